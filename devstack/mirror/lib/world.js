// The index behind every PokéAPI answer: species 1–1025 under their national
// numbers, alternative forms from 10001 upward, moves and abilities under their
// game numbers, items numbered in list order, the 18 types (plus stellar,
// unknown and shadow) under PokéAPI's ids. Built once from the registry
// packages; records are made from it on demand.
import { loadSources } from './source.js';
import { slugify, toId, DEFAULT_POKEMON_SLUGS, formSlug } from './slug.js';

export const TYPE_IDS = {
  normal: 1,
  fighting: 2,
  flying: 3,
  poison: 4,
  ground: 5,
  rock: 6,
  bug: 7,
  ghost: 8,
  steel: 9,
  fire: 10,
  water: 11,
  grass: 12,
  electric: 13,
  psychic: 14,
  ice: 15,
  dragon: 16,
  dark: 17,
  fairy: 18,
  stellar: 19,
  unknown: 10001,
  shadow: 10002,
};

// The regulation forms that PokéAPI does not know (yet). They stay hidden until
// a run or the control endpoint switches one on.
export const MC_FORM_SLUGS = ['absol-mega-z', 'garchomp-mega-z', 'lucario-mega-z', 'golisopod-mega', 'baxcalibur-mega'];

const EXCLUDED_NONSTANDARD = new Set(['CAP', 'Custom']);

export function generationOfSpecies(num) {
  const ends = [151, 251, 386, 493, 649, 721, 809, 905, 1025];
  return ends.findIndex((end) => num <= end) + 1;
}

let world = null;

export function getWorld() {
  if (world) return world;
  const src = loadSources();
  const w = {
    src,
    species: new Map(), // id → { id, slug, sd, defaultPokemonId, varietyIds }
    pokemon: new Map(), // id → { id, slug, sd, speciesId, isDefault, mc }
    pokemonBySlug: new Map(),
    speciesBySlug: new Map(),
    moves: new Map(), // id → { id, slug, sdId, sd }
    moveBySdId: new Map(),
    moveBySlug: new Map(),
    abilities: new Map(),
    abilityBySdId: new Map(),
    abilityBySlug: new Map(),
    items: new Map(),
    itemBySdId: new Map(),
    itemBySlug: new Map(),
    types: new Map(), // id → { id, slug, sdName }
    typeBySlug: new Map(),
    chains: new Map(), // id → root species id
    chainOfSpecies: new Map(),
  };

  for (const [slug, id] of Object.entries(TYPE_IDS)) {
    const t = { id, slug, sdName: slug[0].toUpperCase() + slug.slice(1) };
    w.types.set(id, t);
    w.typeBySlug.set(slug, t);
  }

  // Species and their default Pokémon.
  const bySpeciesName = new Map();
  for (const [sdId, sd] of Object.entries(src.pokedex)) {
    if (!(sd.num >= 1 && sd.num <= 1025) || sd.baseSpecies) continue;
    const slug = slugify(sd.name);
    const sp = { id: sd.num, slug, sd, sdId, defaultPokemonId: sd.num, varietyIds: [sd.num] };
    w.species.set(sp.id, sp);
    w.speciesBySlug.set(slug, sp);
    bySpeciesName.set(sd.name, sp);
    const mon = { id: sd.num, slug: DEFAULT_POKEMON_SLUGS[sd.num] ?? slug, sd, sdId, speciesId: sd.num, isDefault: true, mc: false };
    w.pokemon.set(mon.id, mon);
    w.pokemonBySlug.set(mon.slug, mon);
  }

  // Alternative forms, numbered from 10001 in national order; the regulation
  // forms come last so that switching them on changes no other id.
  const forms = [];
  for (const [sdId, sd] of Object.entries(src.pokedex)) {
    if (!(sd.num >= 1 && sd.num <= 1025) || !sd.baseSpecies || sd.isCosmeticForme || !sd.types) continue;
    if (EXCLUDED_NONSTANDARD.has(src.formatsData[sdId]?.isNonstandard)) continue;
    const base = bySpeciesName.get(sd.baseSpecies);
    if (!base) continue;
    const order = (base.sd.formeOrder ?? []).indexOf(sd.name);
    const slug = formSlug(sd.num, sd.name);
    forms.push({ sdId, sd, base, slug, order: order < 0 ? 999 : order, mc: MC_FORM_SLUGS.includes(slug) });
  }
  forms.sort((a, b) => a.mc - b.mc || a.sd.num - b.sd.num || a.order - b.order || a.slug.localeCompare(b.slug));
  let nextFormId = 10001;
  for (const f of forms) {
    if (w.pokemonBySlug.has(f.slug)) continue;
    const mon = { id: nextFormId++, slug: f.slug, sd: f.sd, sdId: f.sdId, speciesId: f.base.id, isDefault: false, mc: f.mc };
    w.pokemon.set(mon.id, mon);
    w.pokemonBySlug.set(mon.slug, mon);
    f.base.varietyIds.push(mon.id);
  }

  // Moves: Showdown's numbers are the games' move numbers, as at PokéAPI.
  // Variants sharing a number (Hidden Power of each type) and the G-Max moves
  // PokéAPI lacks are left out.
  for (const [sdId, sd] of Object.entries(src.moves)) {
    if (!(sd.num >= 1 && sd.num < 1000) || sd.isNonstandard === 'CAP' || w.moves.has(sd.num)) continue;
    if (sdId.startsWith('hiddenpower') && sdId !== 'hiddenpower') continue;
    const mv = { id: sd.num, slug: slugify(sd.name), sdId, sd };
    w.moves.set(mv.id, mv);
    w.moveBySdId.set(sdId, mv);
    w.moveBySlug.set(mv.slug, mv);
  }

  for (const [sdId, sd] of Object.entries(src.abilities)) {
    if (!(sd.num >= 1) || sd.isNonstandard === 'CAP' || w.abilities.has(sd.num)) continue;
    const ab = { id: sd.num, slug: slugify(sd.name), sdId, sd };
    w.abilities.set(ab.id, ab);
    w.abilityBySdId.set(sdId, ab);
    w.abilityBySlug.set(ab.slug, ab);
  }

  w.moves = new Map([...w.moves].sort((a, b) => a[0] - b[0]));
  w.abilities = new Map([...w.abilities].sort((a, b) => a[0] - b[0]));

  // Items are numbered 1… in the order of their game numbers, so that a
  // position in the item list plus one is the item's id.
  const items = Object.entries(src.items)
    .filter(([, sd]) => sd.num >= 1 && sd.isNonstandard !== 'CAP')
    .sort((a, b) => a[1].num - b[1].num || a[1].name.localeCompare(b[1].name));
  let itemId = 1;
  for (const [sdId, sd] of items) {
    const slug = slugify(sd.name);
    if (w.itemBySlug.has(slug)) continue;
    const it = { id: itemId++, slug, sdId, sd };
    w.items.set(it.id, it);
    w.itemBySdId.set(sdId, it);
    w.itemBySlug.set(slug, it);
  }

  // Evolution chains: one per family root, numbered in national order.
  const childrenOf = new Map();
  for (const sp of w.species.values()) {
    if (!sp.sd.prevo) continue;
    const prevoSd = src.pokedex[toId(sp.sd.prevo)];
    const parent = prevoSd && w.species.get(prevoSd.num);
    if (!parent || parent.id === sp.id) continue;
    sp.parentId = parent.id;
    if (!childrenOf.has(parent.id)) childrenOf.set(parent.id, []);
    childrenOf.get(parent.id).push(sp.id);
  }
  w.childrenOf = childrenOf;
  // Chains are numbered by the lowest national number in the family, as
  // PokéAPI does (Pichu's family is chain 10, after Ekans').
  const families = [];
  for (const sp of w.species.values()) {
    if (sp.parentId) continue;
    const members = [];
    const stack = [sp.id];
    while (stack.length) {
      const cur = stack.pop();
      members.push(cur);
      stack.push(...(childrenOf.get(cur) ?? []));
    }
    families.push({ root: sp.id, members, first: Math.min(...members) });
  }
  families.sort((a, b) => a.first - b.first);
  families.forEach((fam, i) => {
    w.chains.set(i + 1, fam.root);
    for (const m of fam.members) w.chainOfSpecies.set(m, i + 1);
  });

  // Reverse indexes: Pokémon by type and by ability.
  w.pokemonByType = new Map();
  w.pokemonByAbility = new Map();
  for (const mon of w.pokemon.values()) {
    mon.sd.types.forEach((t, i) => {
      const type = w.typeBySlug.get(t.toLowerCase());
      if (!type) return;
      if (!w.pokemonByType.has(type.id)) w.pokemonByType.set(type.id, []);
      w.pokemonByType.get(type.id).push({ mon, slot: i + 1 });
    });
    for (const a of pokemonAbilities(w, mon)) {
      if (!w.pokemonByAbility.has(a.ability.id)) w.pokemonByAbility.set(a.ability.id, []);
      w.pokemonByAbility.get(a.ability.id).push({ mon, slot: a.slot, hidden: a.hidden });
    }
  }
  world = w;
  return w;
}

/** The abilities of a Pokémon in PokéAPI's slots (1, 2, hidden 3). */
export function pokemonAbilities(w, mon) {
  const out = [];
  for (const [key, slot, hidden] of [
    ['0', 1, false],
    ['1', 2, false],
    ['H', 3, true],
  ]) {
    const name = mon.sd.abilities?.[key];
    const ability = name && w.abilityBySdId.get(toId(name));
    if (ability) out.push({ ability, slot, hidden });
  }
  return out;
}

/** Showdown's learnset of a form, falling back to its base species'. */
export function learnsetOf(w, mon) {
  const ls = w.src.learnsets;
  const own = ls[mon.sdId]?.learnset;
  const changes = mon.sd.changesFrom && ls[toId(mon.sd.changesFrom)]?.learnset;
  // A form the Pokémon changes into (Rotom's appliances) knows its parent's moves besides
  // its own, as PokéAPI lists them for the form.
  if (own && changes) {
    const merged = { ...changes };
    for (const [move, codes] of Object.entries(own)) merged[move] = [...(merged[move] ?? []), ...codes];
    return merged;
  }
  if (own) return own;
  if (changes) return changes;
  const base = w.species.get(mon.speciesId);
  return ls[base.sdId]?.learnset ?? {};
}

/** Whether a Pokémon is visible under the current switches. */
export function isVisible(mon, switches) {
  if (!mon.mc) return true;
  const on = switches?.mcForm;
  if (on === true) return mon.slug === MC_FORM_SLUGS[0];
  if (typeof on === 'string') return on === mon.slug;
  if (Array.isArray(on)) return on.includes(mon.slug);
  return false;
}
