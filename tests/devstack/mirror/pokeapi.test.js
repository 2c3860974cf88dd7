// The PokéAPI stand-in answers in PokéAPI's shapes: the fields the app reads,
// with the right types, absolute addresses on the mirror's own origin, and ids.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { ORIGINS } from '../../../devstack/ports.js';
import { useMirror, getJson, control } from './support.js';

const ctx = useMirror();
const rid = (url) => Number(/\/(\d+)\/$/.exec(url)?.[1]);

describe('species list', () => {
  it('gives the first 1025 Pokémon in national order, addressed on the mirror', async () => {
    const list = await getJson(`${ctx.api}/pokemon?limit=1025`);
    assert.equal(list.results.length, 1025);
    assert.ok(list.count > 1025, 'forms follow the species');
    assert.equal(list.previous, null);
    assert.equal(list.next, `${ctx.api}/pokemon?offset=1025&limit=1025`);
    list.results.forEach((r, i) => assert.equal(r.url, `${ctx.api}/pokemon/${i + 1}/`));
    const names = Object.fromEntries([1, 25, 29, 83, 122, 386, 487, 669, 772, 1025].map((id) => [id, list.results[id - 1].name]));
    assert.deepEqual(names, {
      1: 'bulbasaur',
      25: 'pikachu',
      29: 'nidoran-f',
      83: 'farfetchd',
      122: 'mr-mime',
      386: 'deoxys-normal',
      487: 'giratina-altered',
      669: 'flabebe',
      772: 'type-null',
      1025: 'pecharunt',
    });
    const rest = await getJson(list.next);
    assert.equal(rest.results[0].url.match(/\/pokemon\/(\d+)\/$/)[1], '10001');
  });

  it('uses the host the request came to in every address', async () => {
    const viaLocalhost = ctx.api.replace('127.0.0.1', 'localhost');
    const list = await getJson(`${viaLocalhost}/pokemon?limit=2`);
    assert.ok(list.results.every((r) => r.url.startsWith(`${viaLocalhost}/pokemon/`)));
  });
});

describe('Pokémon and species records', () => {
  it('pokemon/25 has the fields the app reads, by id and by slug alike', async () => {
    const mon = await getJson(`${ctx.api}/pokemon/25`);
    assert.deepEqual(await getJson(`${ctx.api}/pokemon/pikachu/`), mon);
    assert.equal(mon.id, 25);
    assert.equal(mon.name, 'pikachu');
    assert.deepEqual(
      mon.types.map((t) => [t.type.name, t.type.url]),
      [['electric', `${ctx.api}/type/13/`]],
    );
    assert.deepEqual(
      mon.stats.map((s) => [s.stat.name, s.base_stat]),
      [
        ['hp', 35],
        ['attack', 55],
        ['defense', 40],
        ['special-attack', 50],
        ['special-defense', 50],
        ['speed', 90],
      ],
    );
    assert.deepEqual(
      mon.abilities.map((a) => [a.ability.name, a.is_hidden, rid(a.ability.url)]),
      [
        ['static', false, 9],
        ['lightning-rod', true, 31],
      ],
    );
    assert.equal(mon.height, 4);
    assert.equal(mon.weight, 60);
    assert.equal(rid(mon.forms[0].url), 25);
    assert.equal(mon.sprites.front_default, `${ctx.url}/sprites/sprites/pokemon/25.png`);
    const tb = mon.moves.find((m) => m.move.name === 'thunderbolt');
    assert.equal(rid(tb.move.url), 85);
    for (const d of tb.version_group_details) {
      assert.equal(typeof d.level_learned_at, 'number');
      assert.ok(['level-up', 'machine', 'tutor', 'egg'].includes(d.move_learn_method.name));
    }
    const levelUp = mon.moves.flatMap((m) => m.version_group_details).filter((d) => d.move_learn_method.name === 'level-up');
    assert.ok(levelUp.some((d) => d.level_learned_at > 1));
  });

  it('species varieties list the default first and lead to form records with ids from 10001', async () => {
    const sp = await getJson(`${ctx.api}/pokemon-species/26/`);
    assert.deepEqual(await getJson(`${ctx.api}/pokemon-species/raichu`), sp);
    assert.equal(sp.varieties[0].is_default, true);
    assert.equal(sp.varieties[0].pokemon.name, 'raichu');
    assert.ok(sp.varieties.slice(1).every((v) => v.is_default === false && rid(v.pokemon.url) >= 10001));
    const names = sp.varieties.map((v) => v.pokemon.name);
    assert.deepEqual(names.slice(0, 2), ['raichu', 'raichu-alola']);
    const alola = await getJson(sp.varieties[1].pokemon.url);
    assert.equal(alola.name, 'raichu-alola');
    assert.deepEqual(
      alola.types.map((t) => t.type.name),
      ['electric', 'psychic'],
    );
    assert.equal(alola.species.url, `${ctx.api}/pokemon-species/26/`);
    assert.ok(alola.moves.length > 0);
    for (const slug of ['charizard-mega-x', 'deoxys-attack', 'rotom-wash', 'giratina-origin']) {
      assert.equal((await getJson(`${ctx.api}/pokemon/${slug}`)).name, slug);
    }
  });

  it("a form the Pokémon changes into lists its parent's moves and its own, by form change", async () => {
    const moveNames = async (slug) => (await getJson(`${ctx.api}/pokemon/${slug}`)).moves.map((m) => m.move.name);
    const [rotom, wash] = [await moveNames('rotom'), await moveNames('rotom-wash')];
    assert.ok(!rotom.includes('hydro-pump'));
    assert.deepEqual(
      wash.filter((m) => !rotom.includes(m)),
      ['hydro-pump'],
    );
    assert.ok(rotom.every((m) => wash.includes(m)));
    const slot = (await getJson(`${ctx.api}/pokemon/rotom-wash`)).moves.find((m) => m.move.name === 'hydro-pump');
    assert.equal(slot.version_group_details[0].move_learn_method.name, 'form-change');
  });

  it("species carry texts in both languages (with PokéAPI's line breaks), genera and the chain address", async () => {
    const sp = await getJson(`${ctx.api}/pokemon-species/25`);
    const langs = sp.flavor_text_entries.map((e) => e.language.name);
    assert.ok(langs.includes('en') && langs.includes('de'));
    assert.match(sp.flavor_text_entries[0].flavor_text, /[\f\n]/);
    assert.ok(sp.genera.some((g) => g.language.name === 'de' && g.genus));
    assert.equal(sp.names.find((n) => n.language.name === 'de').name, 'Pikachu');
    assert.equal(sp.evolution_chain.url, `${ctx.api}/evolution-chain/10/`);
  });

  it('leaves the regulation forms out unless the switch adds one', async () => {
    const without = await getJson(`${ctx.api}/pokemon-species/359`);
    assert.deepEqual(
      without.varieties.map((v) => v.pokemon.name),
      ['absol', 'absol-mega'],
    );
    assert.equal((await fetch(`${ctx.api}/pokemon/absol-mega-z`)).status, 404);
    try {
      assert.equal((await control(ctx, 'POST', { mcForm: true })).status, 200);
      const withForm = await getJson(`${ctx.api}/pokemon-species/359`);
      const added = withForm.varieties.at(-1).pokemon;
      assert.equal(added.name, 'absol-mega-z');
      const rec = await getJson(added.url);
      assert.deepEqual(
        rec.types.map((t) => t.type.name),
        ['dark', 'ghost'],
      );
      assert.deepEqual(
        rec.stats.map((s) => s.base_stat),
        [65, 154, 60, 75, 60, 151],
      );
    } finally {
      await control(ctx, 'DELETE');
    }
  });
});

describe('type, move, ability and item records', () => {
  it('type relations combine to the Grass/Poison weaknesses', async () => {
    const grass = await getJson(`${ctx.api}/type/grass`);
    assert.deepEqual(await getJson(`${ctx.api}/type/12/`), grass);
    const poison = await getJson(`${ctx.api}/type/4/`);
    const m = {};
    for (const t of [grass, poison]) {
      for (const r of t.damage_relations.double_damage_from) m[rid(r.url)] = (m[rid(r.url)] ?? 1) * 2;
      for (const r of t.damage_relations.half_damage_from) m[rid(r.url)] = (m[rid(r.url)] ?? 1) * 0.5;
      for (const r of t.damage_relations.no_damage_from) m[rid(r.url)] = 0;
    }
    const weak = Object.entries(m)
      .filter(([, v]) => v > 1)
      .map(([id, v]) => [Number(id), v]);
    const resist = Object.entries(m)
      .filter(([, v]) => v < 1)
      .map(([id, v]) => [Number(id), v]);
    assert.deepEqual(weak, [
      [3, 2],
      [10, 2],
      [14, 2],
      [15, 2],
    ]);
    assert.deepEqual(resist, [
      [2, 0.5],
      [11, 0.5],
      [12, 0.25],
      [13, 0.5],
      [18, 0.5],
    ]);
    assert.ok(grass.pokemon.some((p) => p.pokemon.url === `${ctx.api}/pokemon/1/`));
    const ground = await getJson(`${ctx.api}/type/ground`);
    assert.deepEqual(
      ground.damage_relations.no_damage_from.map((r) => r.name),
      ['electric'],
    );
  });

  it('moves give power, accuracy, class, target, hit counts and English texts', async () => {
    const cases = [
      ['bullet-seed', { id: 331, power: 25, accuracy: 100, dc: 'physical', min: 2, max: 5 }],
      ['thunderbolt', { id: 85, power: 90, accuracy: 100, dc: 'special', min: null, max: null }],
      ['swift', { id: 129, power: 60, accuracy: null, dc: 'special', min: null, max: null }],
      ['double-kick', { id: 24, power: 30, accuracy: 100, dc: 'physical', min: 2, max: 2 }],
      ['protect', { id: 182, power: null, accuracy: null, dc: 'status', min: null, max: null }],
    ];
    for (const [slug, want] of cases) {
      const mv = await getJson(`${ctx.api}/move/${slug}`);
      assert.deepEqual(
        { id: mv.id, power: mv.power, accuracy: mv.accuracy, dc: mv.damage_class.name, min: mv.meta.min_hits, max: mv.meta.max_hits },
        want,
        slug,
      );
      assert.equal(typeof mv.target.name, 'string');
      assert.ok(mv.effect_entries[0].short_effect);
      assert.ok(mv.flavor_text_entries.find((e) => e.language.name === 'en').flavor_text);
    }
    assert.equal((await getJson(`${ctx.api}/move/85`)).name, 'thunderbolt');
    assert.equal((await getJson(`${ctx.api}/move/heat-wave`)).target.name, 'all-opponents');
  });

  it('abilities list their learners with is_hidden', async () => {
    const rod = await getJson(`${ctx.api}/ability/lightning-rod`);
    assert.equal(rod.id, 31);
    assert.ok(rod.effect_entries[0].effect && rod.effect_entries[0].language.name === 'en');
    assert.ok(rod.flavor_text_entries[0].flavor_text);
    const pika = rod.pokemon.find((p) => p.pokemon.name === 'pikachu');
    assert.equal(pika.is_hidden, true);
    assert.equal(pika.pokemon.url, `${ctx.api}/pokemon/25/`);
    assert.equal((await getJson(`${ctx.api}/ability/9`)).pokemon.find((p) => p.pokemon.name === 'pikachu').is_hidden, false);
  });

  it("the item list's position plus one is the item id", async () => {
    const list = await getJson(`${ctx.api}/item?limit=10000`);
    assert.equal(list.results.length, list.count);
    list.results.forEach((r, i) => assert.equal(rid(r.url), i + 1));
    const slugs = new Set(list.results.map((r) => r.name));
    for (const s of ['leftovers', 'choice-scarf', 'kings-rock', 'never-melt-ice', 'charizardite-x', 'absolite-z', 'sitrus-berry'])
      assert.ok(slugs.has(s), s);
    const at = list.results.findIndex((r) => r.name === 'leftovers');
    assert.equal((await getJson(`${ctx.api}/item/${at + 1}`)).name, 'leftovers');
  });
});

describe('evolution chains', () => {
  const details = (node) => node.evolution_details[0];
  it('are trees of species with their conditions', async () => {
    const pika = await getJson(`${ctx.api}/evolution-chain/10/`);
    assert.equal(pika.chain.species.name, 'pichu');
    assert.deepEqual(pika.chain.evolution_details, []);
    const pikachu = pika.chain.evolves_to[0];
    assert.equal(pikachu.species.name, 'pikachu');
    assert.equal(details(pikachu).min_happiness, 160);
    const raichu = pikachu.evolves_to[0];
    assert.equal(details(raichu).trigger.name, 'use-item');
    assert.equal(details(raichu).item.name, 'thunder-stone');

    const eevee = await getJson((await getJson(`${ctx.api}/pokemon-species/133`)).evolution_chain.url);
    const byName = Object.fromEntries(eevee.chain.evolves_to.map((n) => [n.species.name, details(n)]));
    assert.equal(Object.keys(byName).length, 8);
    assert.equal(byName.vaporeon.item.name, 'water-stone');
    assert.equal(byName.umbreon.time_of_day, 'night');
    assert.equal(byName.sylveon.known_move_type.name, 'fairy');
    const d = byName.espeon;
    for (const k of [
      'trigger',
      'item',
      'held_item',
      'location',
      'known_move',
      'known_move_type',
      'party_species',
      'party_type',
      'trade_species',
      'min_level',
      'min_happiness',
      'min_beauty',
      'min_affection',
      'time_of_day',
      'gender',
      'needs_overworld_rain',
      'relative_physical_stats',
      'turn_upside_down',
    ]) {
      assert.ok(k in d, k);
    }
    const charmander = await getJson(`${ctx.api}/evolution-chain/2/`);
    assert.equal(details(charmander.chain.evolves_to[0]).min_level, 16);
    assert.equal(charmander.chain.evolves_to[0].evolves_to[0].species.url, `${ctx.api}/pokemon-species/6/`);
  });
});

describe('unknown resources', () => {
  it('answer 404 like PokéAPI', async () => {
    for (const path of [
      'pokemon/0',
      'pokemon/99999',
      'pokemon/not-a-pokemon',
      'pokemon-species/1026',
      'type/99',
      'move/fly-to-the-moon',
      'ability/0',
      'item/999999',
      'evolution-chain/99999',
      'berry/1',
      'pokemon/%E0%A4%A',
    ]) {
      assert.equal((await fetch(`${ctx.api}/${path}`)).status, 404, path);
    }
  });

  it('records are cacheable and open to any origin', async () => {
    const res = await fetch(`${ctx.api}/pokemon/1`, { headers: { origin: ORIGINS.serve } });
    assert.equal(res.headers.get('access-control-allow-origin'), '*');
    assert.match(res.headers.get('cache-control'), /max-age=\d+/);
    assert.match(res.headers.get('content-type'), /^application\/json/);
    const pre = await fetch(`${ctx.api}/pokemon/1`, {
      method: 'OPTIONS',
      headers: { origin: ORIGINS.serve, 'access-control-request-method': 'GET', 'access-control-request-headers': 'x-mirror-delay' },
    });
    assert.equal(pre.status, 204);
    assert.equal(pre.headers.get('access-control-allow-origin'), '*');
    assert.equal(pre.headers.get('access-control-allow-headers'), 'x-mirror-delay');
  });
});
