import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  metaDexIdIn,
  metaFormSlug,
  metaLabelFor,
  metaPercent,
  metaRankBarWidth,
  metaShortForm,
  metaStatusLine,
} from '../../../web/src/meta/labels.js';
import { META_CONCRETE_TEAMS, META_GERMAN_NAMES } from '../../../web/src/meta/tables.js';

const SPECIES = [
  { name: 'charizard', id: 6 },
  { name: 'raichu', id: 26 },
  { name: 'salamence', id: 373 },
  { name: 'basculegion', id: 902 },
  { name: 'sneasler', id: 903 },
];
const NAMES = {
  de: { 373: 'Brutalanda', 902: 'Salmagnis', 903: 'Snieboss' },
  en: { 373: 'Salamence', 902: 'Basculegion', 903: 'Sneasler' },
};
const speciesName = (id, lang) => NAMES[lang][id] || (lang === 'de' ? NAMES.en[id] || '' : '');
const label = (name, lang) =>
  metaLabelFor(name, { lang, dexId: metaDexIdIn(name, SPECIES), speciesName, baseId: metaDexIdIn(name.trim().split('-')[0], SPECIES) });

describe('Pokédex numbers of service spellings', () => {
  const cases = [
    ['Sneasler', 903],
    ['SNEASLER', 903],
    ['Salamence-Mega', 373],
    ['Arcanine-Hisui', 10230],
    ['Floette-Eternal-Mega', 670],
    ['Basculegion-F', 902],
    ['Raichu-Alola', 26],
    ['Unknownmon', 0],
  ];
  for (const [name, id] of cases) test(name, () => assert.equal(metaDexIdIn(name, SPECIES), id));
});

describe('shown labels', () => {
  const cases = [
    ['Salamence-Mega', 'de', 'Mega-Brutalanda', 'a Mega keeps its Mega name'],
    ['Salamence-Mega', 'en', 'Mega Salamence'],
    ['Basculegion-F', 'en', 'Basculegion-F', 'a form keeps its suffix'],
    ['Basculegion-F', 'de', 'Salmagnis', 'German table first'],
    ['Sneasler-Hisui-Mega', 'en', 'Mega Sneasler-Hisui', 'the form stays behind the species'],
    ['Salamence-Wash', 'de', 'Brutalanda-Wash'],
    ['Charizard-Mega-Y', 'en', 'Mega Charizard Y', 'no English name: the short form, with the letter'],
    ['Raichu-Mega-Y', 'de', 'Mega-Raichu Y', 'German table'],
    ['Garchomp-Mega-Z', 'de', 'Mega-Knakrack Z'],
    ['Raichu-Alola', 'de', 'Raichu Alola', 'no name known for 26: the short form keeps the regional suffix'],
    ['Arcanine-Hisui', 'en', 'Arcanine Hisui'],
    ['mystery-mon-mega', 'en', 'Mystery mon mega', 'without a number the suffix stays'],
    ['  Sneasler ', 'de', 'Snieboss'],
  ];
  for (const [name, lang, expected, note] of cases) test(`${name} (${lang})`, () => assert.equal(label(name, lang), expected, note));

  test('the PokéAPI name of a spelling, for its own picture', () => {
    const cases = [
      ['Rotom-Heat', 'rotom-heat'],
      ['Absol-Mega', 'absol-mega'],
      ['Charizard-Mega-Y', 'charizard-mega-y'],
      ['Floette-Eternal-Mega', 'floette-mega'],
      ['Garchomp', ''],
    ];
    for (const [name, slug] of cases) assert.equal(metaFormSlug(name), slug, name);
  });

  test('short forms drop every Mega suffix in any case', () => {
    assert.deepEqual(['Garchomp-Mega-Z', 'Tyranitar-MEGA', 'Charizard-mega-x', 'Floette-Eternal'].map(metaShortForm), [
      'Garchomp',
      'Tyranitar',
      'Charizard',
      'Floette Eternal',
    ]);
  });

  test('built-in tables', () => {
    assert.equal(Object.keys(META_GERMAN_NAMES).length, 54);
    assert.deepEqual(
      META_CONCRETE_TEAMS.map((team) => team.record),
      ['13-1', '13-2', '12-0', '10-1', '10-0', '12-0', '9-0'],
    );
    for (const team of META_CONCRETE_TEAMS) {
      assert.equal(team.pokemon.length, 6);
      for (const set of team.pokemon) assert.equal(set.moves.length, 4, set.name);
    }
  });
});

describe('number formats', () => {
  test('percentages round halves upward to one decimal', () => {
    assert.deepEqual([50, 12.25, 12.24, 0.05, 99.95].map(metaPercent), ['50.0%', '12.3%', '12.2%', '0.1%', '100.0%']);
  });
  test('bar widths by rank', () => {
    assert.deepEqual([1, 2, 29, 30, 31, 0, -1].map(metaRankBarWidth), [100, 96.8, 10.4, 8, 8, 0, 0]);
  });
});

describe('status line', () => {
  const meta = (fields) => ({ season: 'Current', ranked: [1, 2, 3], pairs: [], pairLoading: false, ...fields });
  const cases = [
    [meta({ season: 'Reg M-C' }), 'pokemon', 'de', 'Live-API · Reg M-C · 3 gerankte Pokémon · aktualisiert 10:00'],
    [meta({}), 'pokemon', 'en', 'Live API · 3 ranked Pokémon · updated 10:00'],
    [meta({ pairLoading: true }), 'teams', 'de', 'Live-API · Ranking geladen · Teampartner-Daten werden geladen …'],
    [meta({ pairLoading: true, season: 'S2' }), 'teams', 'en', 'Live API · S2 · ranking loaded · loading teammate data …'],
    [meta({ pairs: [1, 2] }), 'teams', 'de', 'Live-API · 2 Team-Kombinationen · aktualisiert 10:00'],
    [meta({}), 'teams', 'de', 'Live-API · noch keine aktuellen Team-Kombinationen · geprüft 10:00'],
    [meta({}), 'teams', 'en', 'Live API · no current team combinations · checked 10:00'],
  ];
  for (const [state, view, lang, expected] of cases) {
    test(expected, () => assert.equal(metaStatusLine(state, view, lang, '10:00'), expected));
  }
});
