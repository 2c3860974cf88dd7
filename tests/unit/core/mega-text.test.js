// Megas in the simulators' team text: the game's Mega Stone table, reading "X @ X-ite" as
// the Mega, and an exported six that the simulator's validator for the game's doubles
// format accepts and the simulator writes back byte for byte.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { CHAMPIONS_MEGA_STONES, championsMegaFor, championsMegaStoneOf } from '../../../web/src/core/mega-stones.js';
import { natureData, natureEnglish } from '../../../web/src/core/stats.js';
import { teamBuilderAbilityList } from '../../../web/src/core/snapshot.js';
import { writeTeamText } from '../../../web/src/core/showdown-text.js';
import { slotTextSet } from '../../../web/src/core/text-sets.js';
import { deriveMegaStones } from '../../../tools/derive-mega-stones.mjs';
import { findPokemon, pokemonRecord } from '../../../devstack/mirror/lib/pokeapi.js';
import { getWorld } from '../../../devstack/mirror/lib/world.js';

const { Dex, Teams, TeamValidator } = createRequire(import.meta.url)('pokemon-showdown');
const validator = TeamValidator.get('gen9championsvgc2026regmb');

test('the Mega Stone table is what the game data set gives, under the data mirror’s names', () => {
  assert.deepEqual(
    Object.fromEntries(Object.entries(CHAMPIONS_MEGA_STONES).map(([stone, pairs]) => [stone, pairs.map((p) => [...p])])),
    Object.fromEntries(deriveMegaStones()),
  );
  const known = getWorld().pokemonBySlug;
  for (const pairs of Object.values(CHAMPIONS_MEGA_STONES)) {
    for (const [holder, mega] of pairs) assert.ok(known.has(holder) && known.has(mega), `${holder} → ${mega}`);
  }
});

test('a Pokémon holding its own Mega Stone is that Mega; any other item leaves the form the text named', () => {
  const cases = [
    ['X @ X-ite', 'garchomp', 'garchompite', 'garchomp-mega'],
    ['X @ X-ite Z', 'garchomp', 'garchompite-z', 'garchomp-mega-z'],
    ['X @ X-ite Y', 'charizard', 'charizardite-y', 'charizard-mega-y'],
    ['X-Mega @ X-ite: already the Mega', 'garchomp-mega', 'garchompite', ''],
    ['a foreign stone', 'garchomp', 'charizardite-y', ''],
    ['no stone', 'garchomp', 'life-orb', ''],
    ['no item', 'garchomp', '', ''],
    ['the stone is the Eternal Flower’s, not the plain form’s', 'floette', 'floettite', ''],
    ['Floette-Eternal @ Floettite', 'floette-eternal', 'floettite', 'floette-mega'],
    ['one stone, a Mega per gender', 'meowstic-female', 'meowsticite', 'meowstic-f-mega'],
  ];
  for (const [name, holder, stone, mega] of cases) assert.equal(championsMegaFor(holder, stone), mega, name);
  assert.deepEqual(championsMegaStoneOf('charizard-mega-x'), { holder: 'charizard', stone: 'charizardite-x' });
  assert.equal(championsMegaStoneOf('garchomp'), null);
});

// A slot as the builder holds it, from the data mirror's records.
const record = (slug) => {
  const mon = findPokemon(slug, { mcForm: true });
  return { ...pokemonRecord(mon), speciesId: mon.speciesId };
};
const ITEM_IDS = new Map();
const item = (raw) => {
  if (!ITEM_IDS.has(raw)) ITEM_IDS.set(raw, ITEM_IDS.size + 1);
  return { id: ITEM_IDS.get(raw), raw };
};
function slot(speciesSlug, formSlug, { stone = '', ability = 0, nature = 'Jolly', moves = [], ev = {}, forms = [] }) {
  const base = record(speciesSlug);
  const pokemon = formSlug ? record(formSlug) : base;
  const options = [base, ...(formSlug ? [pokemon] : []), ...forms.map(record)];
  return {
    base,
    pokemon,
    formOptions: options.map((p) => ({ id: p.id, label: p.name, pokemon: p })),
    moves: moves.map((name) => ({ name })),
    moveValues: [...moves.map((m) => m.toLowerCase().replace(/[^a-z0-9]/g, '')), '', '', '', ''].slice(0, 4),
    nature: natureData.findIndex((row) => natureEnglish[row.de] === nature),
    item: stone,
    ability: teamBuilderAbilityList(pokemon)[ability]?.key ?? '',
    ev: { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0, ...ev },
  };
}

const ENGLISH = {
  species: (id) => getWorld().src.speciesNames.en[id - 1],
  ability: (a) => Dex.abilities.get(a.name).name,
  item: (i) => Dex.items.get(i.raw).name,
  nature: (index) => natureEnglish[natureData[index].de] ?? '',
};

test('an exported six with Megas passes the simulator’s validator, and the simulator writes it back unchanged', () => {
  const team = [
    slot('garchomp', 'garchomp-mega', { stone: 'garchompite', moves: ['Earthquake', 'Dragon Claw', 'Protect'], ev: { atk: 32, spe: 32 } }),
    slot('charizard', 'charizard-mega-y', { stone: 'charizardite-y', nature: 'Timid', moves: ['Heat Wave', 'Protect'], ev: { spa: 32 } }),
    slot('rotom', 'rotom-wash', { stone: 'sitrus-berry', nature: 'Modest', moves: ['Hydro Pump', 'Thunderbolt'], ev: { hp: 32, spa: 32 } }),
    // The Eternal Flower holds Floette's stone, the female Meowstic one of Meowstic's two Megas.
    slot('floette', 'floette-mega', {
      stone: 'floettite',
      forms: ['floette-eternal'],
      nature: 'Modest',
      moves: ['Moonblast'],
      ev: { spa: 32 },
    }),
    slot('meowstic-male', 'meowstic-f-mega', { stone: 'meowsticite', forms: ['meowstic-female'], moves: ['Fake Out'], ev: { hp: 32 } }),
    slot('incineroar', '', { stone: 'choice-scarf', ability: 1, nature: 'Careful', moves: ['Fake Out', 'Flare Blitz'], ev: { hp: 32 } }),
  ];
  const text = writeTeamText(team.map((s) => slotTextSet(s, item(s.item), ENGLISH)));
  assert.match(text, /^Garchomp @ Garchompite {2}\nAbility: Sand Veil {2}\n/, 'a Mega as its holder with the holder’s first ability');
  assert.match(text, /\n\nCharizard @ Charizardite Y {2}\nAbility: Blaze {2}\n/);
  assert.match(text, /\n\nFloette-Eternal @ Floettite {2}\n[^]*\n\nMeowstic-F @ Meowsticite {2}\n/);
  assert.equal(Teams.export(Teams.import(text)), text, 'the simulator reads and writes the same text');
  assert.equal(validator.validateTeam(Teams.import(text)), null);

  // The package's validator does not know the M-C Megas yet; their text follows the same rule.
  const absol = slot('absol', 'absol-mega-z', { stone: 'absolite-z', moves: ['Sucker Punch'] });
  assert.match(writeTeamText([slotTextSet(absol, item('absolite-z'), ENGLISH)]), /^Absol @ Absolite Z {2}\nAbility: Pressure {2}\n/);
});
