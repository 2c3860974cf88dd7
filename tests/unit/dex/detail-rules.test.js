import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mainSeriesMoveGroups, maxLevel50Stats, mcFormSupplied, pickText, fromTenths } from '../../../web/src/dex/detail-rules.js';

const stats = (...bases) => ({ stats: bases.map((base_stat) => ({ base_stat })) });

test('maximum stats at level 50 for a nature', () => {
  assert.deepEqual(maxLevel50Stats(stats(100, 100, 100, 100, 100, 100), 0), [207, 167, 152, 136, 152, 152]);
  assert.deepEqual(maxLevel50Stats(stats(100, 100, 100, 100, 100, 100), 20), [207, 152, 152, 152, 152, 152]);
  assert.deepEqual(maxLevel50Stats(stats(80, 0, 0, 0, 0, 0), 12), [187, 46, 52, 52, 52, 57]);
  assert.deepEqual(maxLevel50Stats({}, 0), [107, 57, 52, 46, 52, 52]);
});

const move = (id, slug, ...details) => ({
  move: { name: slug, url: `https://x/api/v2/move/${id}/` },
  version_group_details: details.map(([method, level]) => ({ level_learned_at: level, move_learn_method: { name: method } })),
});

test('main-series moves: one entry per group, level of the first detail, fixed group order', () => {
  const record = {
    moves: [
      move(1, 'pound', ['level-up', 12], ['level-up', 1], ['machine', 0]),
      move(2, 'ember', ['level-up', 5], ['egg', 0]),
      move(3, 'arm-thrust', ['level-up', 12], ['tutor', 0]),
      move(4, 'ueberrollen', ['machine', 0], ['form-change', 0]),
      move(5, 'volt-tackle', ['stadium-surfing-pikachu', 0], ['light-ball-egg', 0]),
    ],
  };
  const names = { 1: 'Pfund', 2: 'Glut', 4: 'Überrollen', 3: '' };
  const groups = mainSeriesMoveGroups(record, (id) => names[id] ?? '');
  assert.deepEqual(
    groups.map((g) => [g.de, g.en, g.moves.map((m) => `${m.name}/${m.level}`)]),
    [
      ['Durch Levelaufstieg', 'Level Up', ['Glut/5', 'Arm Thrust/12', 'Pfund/12']],
      ['TM / VM', 'TM / HM', ['Pfund/0', 'Überrollen/0']],
      ['Attacken-Lehrer', 'Move Tutor', ['Arm Thrust/0']],
      ['Ei-Attacke', 'Egg Move', ['Glut/0']],
      ['Spezial', 'Special', ['Volt Tackle/0']],
      ['Weitere', 'Other', ['Überrollen/0', 'Volt Tackle/0']],
    ],
  );
  assert.deepEqual(
    mainSeriesMoveGroups({}, () => ''),
    [],
  );
});

test('the M-C form button is left out when PokéAPI already supplies the form', () => {
  const v = (label, name) => ({ label, name });
  const cases = [
    ['Mega-Absol Z', [v('absol', 'absol'), v('mega absol', 'absol-mega')], false],
    ['Mega-Absol Z', [v('absol', 'absol'), v('absol – mega z', 'absol-mega-z')], true],
    ['Mega-Absol Z', [v('mega-absol z', 'whatever')], true],
    ['Mega-Tectass', [v('tectass', 'golisopod')], false],
    ['Mega-Tectass', [v('tectass', 'golisopod'), v('tectass – mega', 'golisopod-mega')], true],
  ];
  for (const [label, varieties, supplied] of cases)
    assert.equal(mcFormSupplied(label, varieties), supplied, `${label} ${varieties.map((x) => x.name)}`);
});

test('Pokédex text in the interface language, else English; heights in metres', () => {
  const entries = [
    { flavor_text: 'Erste\nZeile\fzwei', language: { name: 'fr' } },
    { flavor_text: 'English\ntext', language: { name: 'en' } },
    { flavor_text: 'Deutsch\ftext', language: { name: 'de' } },
  ];
  assert.equal(pickText(entries, 'flavor_text', 'de'), 'Deutsch text');
  assert.equal(pickText(entries.slice(0, 2), 'flavor_text', 'de'), 'English text');
  assert.equal(pickText([], 'flavor_text', 'en'), '');
  assert.deepEqual([fromTenths(7), fromTenths(10), fromTenths(69), fromTenths(undefined)], ['0.7', '1', '6.9', '0']);
});

test("a form is named with its species: English by the form file's Pokémon name, German species first", async () => {
  const { formTitle } = await import('../../../web/src/dex/detail-rules.js');
  const { localized } = await import('../../../web/src/data/names.js');
  Object.assign(localized.de.pokemon, { 26: 'Raichu', 6: 'Glurak', 479: 'Rotom', 25: 'Pikachu' });
  Object.assign(localized.en.pokemon, { 26: 'Raichu', 6: 'Charizard', 479: 'Rotom', 25: 'Pikachu' });
  Object.assign(localized.de.form, { 90026: 'Alola-Form', 90006: 'Mega-Glurak X', 90479: 'Wasch-Rotom' });
  Object.assign(localized.en.form, { 90026: 'Alolan Form', 90006: 'Mega Charizard X', 90479: 'Wash Rotom', 90025: 'Original Cap' });
  Object.assign(localized.en.formPokemon, { 90026: 'Alolan Raichu', 90006: 'Mega Charizard X', 90479: 'Wash Rotom' });
  const cases = [
    [['raichu-alola', 26, 'raichu', 90026], 'Raichu – Alola-Form', 'Alolan Raichu'],
    [['charizard-mega-x', 6, 'charizard', 90006], 'Mega-Glurak X', 'Mega Charizard X'],
    [['rotom-wash', 479, 'rotom', 90479], 'Wasch-Rotom', 'Wash Rotom'],
    // No German row: the English form name, still after the species.
    [['pikachu-original-cap', 25, 'pikachu', 90025], 'Pikachu – Original Cap', 'Pikachu – Original Cap'],
    [['raichu', 26, 'raichu', undefined], 'Raichu', 'Raichu'],
    [['espinodon-mega', 998, 'baxcalibur', undefined], 'Mega-Espinodon', 'Mega-Espinodon'],
  ];
  for (const [[name, species, slug, form], de, en] of cases) {
    assert.equal(formTitle({ name }, species, slug, form, 'de'), de, `${name} de`);
    assert.equal(formTitle({ name }, species, slug, form, 'en'), en, `${name} en`);
  }
});
