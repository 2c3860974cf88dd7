import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import {
  parseTeamText,
  writeTeamText,
  statPointsFromEvLine,
  textSpeciesName,
  matchTextSpecies,
  matchTextForm,
  matchTextNature,
  teamTextImportMessage,
  TEAM_TEXT_MAX_CHARS,
} from '../../../web/src/core/showdown-text.js';

const { Teams } = createRequire(import.meta.url)('pokemon-showdown');
const sp = (hp, atk, def, spa, spd, spe) => ({ hp, atk, def, spa, spd, spe });

const SETS = [
  {
    species: 'Charizard-Mega-Y',
    item: 'Charizardite Y',
    ability: 'Drought',
    nature: 'Timid',
    statPoints: sp(2, 0, 0, 32, 0, 32),
    moves: ['Heat Wave', 'Solar Beam', 'Protect', 'Air Slash'],
  },
  {
    species: 'Rotom-Wash',
    item: 'Sitrus Berry',
    ability: 'Levitate',
    nature: 'Bold',
    statPoints: sp(32, 0, 20, 0, 14, 0),
    moves: ['Hydro Pump', 'Volt Switch'],
  },
  {
    species: 'Floette-Eternal',
    item: '',
    ability: 'Flower Veil',
    nature: 'Modest',
    statPoints: sp(0, 0, 0, 32, 2, 32),
    moves: ['Light of Ruin'],
  },
  { species: 'Indeedee-F', item: '', ability: 'Psychic Surge', nature: 'Hardy', statPoints: sp(0, 0, 0, 0, 0, 0), moves: ['Follow Me'] },
];

function core(set) {
  return { species: set.species, item: set.item, ability: set.ability, nature: set.nature, statPoints: set.statPoints, moves: set.moves };
}

test("the writer produces the simulator's own export byte for byte, and it reads back to the same sets", () => {
  const ours = writeTeamText(SETS);
  const theirs = Teams.export(
    SETS.map((s) => ({ species: s.species, item: s.item, ability: s.ability, nature: s.nature, moves: s.moves, evs: s.statPoints })),
  );
  assert.equal(ours, theirs);
  assert.ok(ours.endsWith('  \n\n'));
  const back = parseTeamText(ours);
  assert.deepEqual(back.sets.map(core), SETS.map(core));
  assert.deepEqual(
    back.sets.map((s) => s.dropped),
    SETS.map(() => []),
  );
});

test('EVs line: all values 0–32 are Stat Points, any value over 32 makes classic EVs; both are cut as a file is', () => {
  const cases = [
    [{ atk: 32, spe: 32 }, sp(0, 32, 0, 0, 0, 32), false, false],
    [{ hp: 31, atk: 31, def: 31 }, sp(31, 31, 4, 0, 0, 0), false, true],
    [{ hp: 32, atk: 32, spe: 5 }, sp(32, 32, 0, 0, 0, 2), false, true],
    [{ hp: 33, def: 33 }, sp(4, 0, 4, 0, 0, 0), true, false],
    [{ atk: 252, spe: 252, hp: 4 }, sp(1, 32, 0, 0, 0, 32), true, false],
    [{ hp: 252, def: 252, spd: 4 }, sp(32, 0, 32, 0, 1, 0), true, false],
    [{ def: 508 }, sp(0, 0, 32, 0, 0, 0), true, true],
    [{ hp: 252, atk: 252, def: 252 }, sp(32, 32, 2, 0, 0, 0), true, true],
  ];
  for (const [values, statPoints, converted, cut] of cases) {
    assert.deepEqual(statPointsFromEvLine(values), { statPoints, converted, cut }, JSON.stringify(values));
  }
});

const paste = (...lines) => lines.join('\n');
const status = (text, lang = 'de', unresolved = []) => teamTextImportMessage(parseTeamText(text), unresolved, lang);

test('the import status names conversions, cuts and every line read but not kept', () => {
  const cases = [
    [
      'plain set',
      paste('Garchomp @ Life Orb', 'Ability: Rough Skin', 'EVs: 32 Atk / 32 Spe', 'Jolly Nature', '- Earthquake'),
      'Team aus Text geladen.',
      'Team loaded from text.',
    ],
    [
      'classic EVs',
      paste('Garchomp', 'EVs: 252 Atk / 4 SpD / 252 Spe'),
      'Team aus Text geladen. EVs umgerechnet: Garchomp.',
      'Team loaded from text. EVs converted: Garchomp.',
    ],
    [
      'Stat Points over the budget',
      paste('Garchomp', 'EVs: 31 HP / 31 Atk / 31 Def'),
      'Team aus Text geladen. Statuswertpunkte auf 66 gekürzt: Garchomp.',
      'Team loaded from text. Stat Points cut to 66: Garchomp.',
    ],
    [
      'classic EVs cut after converting',
      paste('Garchomp', 'EVs: 252 HP / 252 Atk / 252 Def'),
      'Team aus Text geladen. EVs umgerechnet: Garchomp. Statuswertpunkte auf 66 gekürzt: Garchomp.',
      'Team loaded from text. EVs converted: Garchomp. Stat Points cut to 66: Garchomp.',
    ],
    [
      'nickname and gender',
      paste('Chompy (Garchomp) (F) @ Life Orb', '- Earthquake'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: Spitzname „Chompy“, Geschlecht F',
      'Team loaded from text. Not imported: Garchomp: nickname “Chompy”, gender F',
    ],
    [
      'shiny',
      paste('Garchomp', 'Shiny: Yes'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: Shiny',
      'Team loaded from text. Not imported: Garchomp: shiny',
    ],
    [
      'level',
      paste('Garchomp', 'Level: 100'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: Level 100',
      'Team loaded from text. Not imported: Garchomp: level 100',
    ],
    ['the game’s own level', paste('Garchomp', 'Level: 50', 'Shiny: No'), 'Team aus Text geladen.', 'Team loaded from text.'],
    [
      'Tera type',
      paste('Garchomp', 'Tera Type: Steel'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: Tera-Typ Steel',
      'Team loaded from text. Not imported: Garchomp: Tera Type Steel',
    ],
    [
      'IVs',
      paste('Garchomp', 'IVs: 0 Atk / 30 Spe'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: IVs 0 Atk / 30 Spe',
      'Team loaded from text. Not imported: Garchomp: IVs 0 Atk / 30 Spe',
    ],
    [
      'duplicate and fifth move',
      paste('Garchomp', '- Protect', '- protect', '- Earthquake', '- Rock Slide', '- Dragon Claw', '- Swords Dance'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: protect (doppelt), Swords Dance (5. Attacke)',
      'Team loaded from text. Not imported: Garchomp: protect (duplicate), Swords Dance (fifth move)',
    ],
    [
      'other fields, stray lines and unknown stats',
      paste('Garchomp', 'Happiness: 0', 'EVs: 32 Atk / lots', 'just a note'),
      'Team aus Text geladen. Nicht übernommen: Garchomp: Happiness: 0, lots, just a note',
      'Team loaded from text. Not imported: Garchomp: Happiness: 0, lots, just a note',
    ],
    [
      'a wall of lines is named up to twelve, the rest counted',
      paste('Garchomp', ...Array.from({ length: 14 }, (_, i) => `note ${i + 1}`)),
      `Team aus Text geladen. Nicht übernommen: Garchomp: ${Array.from({ length: 12 }, (_, i) => `note ${i + 1}`).join(', ')}, 2 weitere Zeilen`,
      `Team loaded from text. Not imported: Garchomp: ${Array.from({ length: 12 }, (_, i) => `note ${i + 1}`).join(', ')}, 2 more lines`,
    ],
    [
      'a seventh set',
      ['Garchomp', 'Rotom-Wash', 'Floette-Eternal', 'Pikachu', 'Raichu', 'Absol', 'Mew'].join('\n\n'),
      'Team aus Text geladen. Nicht übernommen: Mew (mehr als 6 Pokémon)',
      'Team loaded from text. Not imported: Mew (more than 6 Pokémon)',
    ],
  ];
  for (const [name, text, de, en] of cases) {
    assert.equal(status(text, 'de'), de, name);
    assert.equal(status(text, 'en'), en, name);
    assert.equal(status(text.replace(/\n/g, '\r\n'), 'de'), de, `${name}, CRLF`);
  }
});

test('the status puts what the roster did not resolve among the set’s lines, in line order', () => {
  const text = paste(
    'Blaze Boy (Charizard) @ Nothing Special',
    'Ability: Solar Power',
    'Tera Type: Fire',
    '- Splash',
    '',
    'Mewtwo',
    '- Psychic',
  );
  const unresolved = [
    [
      { line: 1, kind: 'item', value: 'Nothing Special' },
      { line: 4, kind: 'move', value: 'Splash' },
    ],
    [{ line: 6, kind: 'species', value: 'Mewtwo' }],
  ];
  assert.equal(
    status(text, 'en', unresolved),
    'Team loaded from text. Not imported: Charizard: nickname “Blaze Boy”, Nothing Special, Tera Type Fire, Splash; Mewtwo',
  );
});

test('a full simulator export with CRLF reads as its set, with the team name of its header', () => {
  const text =
    '=== [gen9championsvgc2026regma] Sonnenteam ===\r\n\r\n' +
    Teams.export([
      {
        name: 'Fluffy',
        species: 'Indeedee-F',
        gender: 'F',
        item: 'Psychic Seed',
        ability: 'Psychic Surge',
        level: 50,
        evs: { hp: 252, atk: 0, def: 4, spa: 252, spd: 0, spe: 0 },
        nature: 'Modest',
        moves: ['Follow Me', 'Psychic', 'Helping Hand', 'Trick Room'],
      },
    ]).replace(/\n/g, '\r\n');
  const { name, sets, extraSets } = parseTeamText(text);
  assert.equal(name, 'Sonnenteam');
  assert.deepEqual(extraSets, []);
  assert.deepEqual(core(sets[0]), {
    species: 'Indeedee-F',
    item: 'Psychic Seed',
    ability: 'Psychic Surge',
    nature: 'Modest',
    statPoints: sp(32, 0, 1, 32, 0, 0),
    moves: ['Follow Me', 'Psychic', 'Helping Hand', 'Trick Room'],
  });
  assert.deepEqual(
    sets[0].dropped.map((d) => d.kind),
    ['nickname', 'gender'],
  );
});

test('pastes from other tools: SPs lines and "~" moves', () => {
  const { sets } = parseTeamText(
    paste('Mimikyu  ', 'SPs: 32 HP / 32 Atk / 5 Spe', 'Adamant Nature', '~ Play Rough', '- Hidden Power [Fire]'),
  );
  assert.deepEqual(core(sets[0]), {
    species: 'Mimikyu',
    item: '',
    ability: '',
    nature: 'Adamant',
    statPoints: sp(32, 32, 0, 0, 0, 2),
    moves: ['Play Rough', 'Hidden Power Fire'],
  });
  assert.equal(sets[0].cut, true);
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
    ['Lycanroc', 'lycanroc-midday', 'lycanroc-dusk', 'Lycanroc-Dusk'],
    ['Meowstic', 'meowstic-male', 'meowstic-f-mega', 'Meowstic-F-Mega'],
    ['Gourgeist', 'gourgeist-average', 'gourgeist-super', 'Gourgeist-Super'],
    ['Tauros', 'tauros', 'tauros-paldea-combat-breed', 'Tauros-Paldea-Combat'],
  ];
  for (const [english, slug, form, want] of cases) assert.equal(textSpeciesName(english, slug, form), want, form);
});

test('species, form and nature matching by normalized names', () => {
  const roster = [
    { id: 6, keys: ['charizard'] },
    { id: 876, keys: ['indeedee', 'indeedeemale'] },
    { id: 122, keys: ['mrmime'] },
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
  assert.equal(matchTextForm('paldeacombat', ['paldeacombatbreed', 'paldeablazebreed']), 0);
  assert.equal(matchTextForm('wash', ['heat', 'wash']), 1);
  assert.equal(matchTextNature('jolly', ['Adamant', 'Jolly']), 1);
  assert.equal(matchTextNature('Froh', ['Adamant', 'Jolly']), -1);
});
