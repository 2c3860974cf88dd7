import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import {
  parseTeamText, writeTeamText, statPointsFromEvLine, textSpeciesName, matchTextSpecies, matchTextForm,
  matchTextNature, TEAM_TEXT_MAX_CHARS,
} from '../../../web/src/teams/showdown-text.js';

const { Teams } = createRequire(import.meta.url)('pokemon-showdown');
const sp = (hp, atk, def, spa, spd, spe) => ({ hp, atk, def, spa, spd, spe });

const SETS = [
  { species: 'Charizard-Mega-Y', item: 'Charizardite Y', ability: 'Drought', nature: 'Timid', statPoints: sp(2, 0, 0, 32, 0, 32), moves: ['Heat Wave', 'Solar Beam', 'Protect', 'Air Slash'] },
  { species: 'Garchomp', item: 'Choice Scarf', ability: 'Rough Skin', nature: 'Jolly', statPoints: sp(0, 32, 0, 0, 2, 32), moves: ['Earthquake', 'Dragon Claw', 'Rock Slide', 'U-turn'] },
  { species: 'Indeedee-F', item: '', ability: 'Psychic Surge', nature: 'Hardy', statPoints: sp(0, 0, 0, 0, 0, 0), moves: ['Follow Me'] },
];

function core(set) {
  return { species: set.species, item: set.item, ability: set.ability, nature: set.nature, statPoints: set.statPoints, moves: set.moves };
}

test("the writer produces the simulator exporter's text, and both read back to the same sets", () => {
  const ours = writeTeamText(SETS);
  const theirs = SETS.map((s) => Teams.exportSet({
    species: s.species, item: s.item, ability: s.ability, nature: s.nature, moves: s.moves,
    evs: { hp: s.statPoints.hp, atk: s.statPoints.atk, def: s.statPoints.def, spa: s.statPoints.spa, spd: s.statPoints.spd, spe: s.statPoints.spe },
  })).join('\n');
  assert.equal(ours, theirs);
  assert.deepEqual(parseTeamText(ours).sets.map(core), SETS.map(core));
});

test('a full simulator export with nickname, gender, level, shiny, tera and IVs reads as its set', () => {
  const text = '=== [gen9championsvgc2026regma] Sonnenteam ===\n\n' + Teams.exportSet({
    name: 'Fluffy', species: 'Indeedee-F', gender: 'F', item: 'Psychic Seed', ability: 'Psychic Surge', level: 50, shiny: true,
    teraType: 'Fairy', evs: { hp: 252, atk: 0, def: 4, spa: 252, spd: 0, spe: 0 }, ivs: { hp: 31, atk: 0, def: 31, spa: 31, spd: 31, spe: 31 },
    nature: 'Modest', moves: ['Follow Me', 'Psychic', 'Helping Hand', 'Trick Room'],
  }).replace(/\n/g, '\r\n');
  const { name, sets, problems } = parseTeamText(text);
  assert.equal(name, 'Sonnenteam');
  assert.deepEqual(problems, []);
  assert.equal(sets.length, 1);
  assert.deepEqual(core(sets[0]), {
    species: 'Indeedee-F', item: 'Psychic Seed', ability: 'Psychic Surge', nature: 'Modest',
    statPoints: sp(32, 0, 1, 32, 0, 0), moves: ['Follow Me', 'Psychic', 'Helping Hand', 'Trick Room'],
  });
  assert.equal(sets[0].nickname, 'Fluffy');
  assert.equal(sets[0].converted, true);
});

test('EVs line: Stat Points when they fit the budget, else classic EVs converted', () => {
  const cases = [
    [{ atk: 32, spe: 32 }, sp(0, 32, 0, 0, 0, 32), false],
    [{ hp: 2, atk: 32, spe: 32 }, sp(2, 32, 0, 0, 0, 32), false],
    [{ hp: 32, atk: 32, spe: 5 }, sp(4, 4, 0, 0, 0, 1), true],
    [{ atk: 252, spe: 252, hp: 4 }, sp(1, 32, 0, 0, 0, 32), true],
    [{ atk: 33 }, sp(0, 4, 0, 0, 0, 0), true],
    [{ def: 508 }, sp(0, 0, 32, 0, 0, 0), true],
  ];
  for (const [values, want, converted] of cases) {
    assert.deepEqual(statPointsFromEvLine(values), { statPoints: want, converted }, JSON.stringify(values));
  }
});

test('pastes from other tools: SPs lines, "~" moves, missing items, junk lines, more than six sets', () => {
  const text = [
    'Mimikyu  ', 'SPs: 32 HP / 32 Atk / 2 Spe', 'Adamant Nature', '~ Play Rough', '- Shadow Claw', '- Swords Dance', '- Protect', '- Extra Move',
    'Some comment line', '',
    'Rotom-Wash @ Sitrus Berry', 'EVs: 40 HP / 40 Spe / nonsense', '',
    ...Array.from({ length: 6 }, (_, i) => `Pikachu-${i}\n`),
  ].join('\n');
  const { sets, problems } = parseTeamText(text);
  assert.equal(sets.length, 6);
  assert.deepEqual(core(sets[0]), { species: 'Mimikyu', item: '', ability: '', nature: 'Adamant', statPoints: sp(32, 32, 0, 0, 0, 2), moves: ['Play Rough', 'Shadow Claw', 'Swords Dance', 'Protect'] });
  assert.deepEqual(sets[1].statPoints, sp(5, 0, 0, 0, 0, 5));
  assert.deepEqual(problems, ['Extra Move', 'nonsense', '+2']);
});

test('texts over the limit are refused unread', () => {
  assert.throws(() => parseTeamText('x'.repeat(TEAM_TEXT_MAX_CHARS + 1)), /100000/);
  assert.deepEqual(parseTeamText('').sets, []);
});

test('species names of forms in the simulator spelling', () => {
  const cases = [
    ['Charizard', 'charizard', 'charizard', 'Charizard'],
    ['Charizard', 'charizard', 'charizard-mega-y', 'Charizard-Mega-Y'],
    ['Absol', 'absol', 'absol-mega-z', 'Absol-Mega-Z'],
    ['Ninetales', 'ninetales', 'ninetales-alola', 'Ninetales-Alola'],
    ['Indeedee', 'indeedee-male', 'indeedee-male', 'Indeedee'],
    ['Indeedee', 'indeedee-male', 'indeedee-female', 'Indeedee-F'],
    ['Mr. Mime', 'mr-mime', 'mr-mime-galar', 'Mr. Mime-Galar'],
  ];
  for (const [english, slug, form, want] of cases) assert.equal(textSpeciesName(english, slug, form), want, form);
});

test('species, form and nature matching by normalized names', () => {
  const roster = [
    { id: 6, keys: ['charizard'] }, { id: 876, keys: ['indeedee', 'indeedeemale'] }, { id: 122, keys: ['mrmime'] },
    { id: 359, keys: ['absol'] },
  ];
  assert.deepEqual(matchTextSpecies('Charizard-Mega-Y', roster), { id: 6, rest: 'megay' });
  assert.deepEqual(matchTextSpecies('Indeedee-F', roster), { id: 876, rest: 'f' });
  assert.deepEqual(matchTextSpecies('Mr. Mime-Galar', roster), { id: 122, rest: 'galar' });
  assert.equal(matchTextSpecies('Pikachu', roster), null);
  assert.equal(matchTextForm('megay', ['megax', 'megay']), 1);
  assert.equal(matchTextForm('f', ['female']), 0);
  assert.equal(matchTextForm('megaz', ['mega', 'megaz']), 1);
  assert.equal(matchTextForm('gmax', ['mega']), -1);
  assert.equal(matchTextNature('jolly', ['Adamant', 'Jolly']), 1);
  assert.equal(matchTextNature('Froh', ['Adamant', 'Jolly']), -1);
});
