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
  const record = { moves: [
    move(1, 'pound', ['level-up', 12], ['level-up', 1], ['machine', 0]),
    move(2, 'ember', ['level-up', 5], ['egg', 0]),
    move(3, 'arm-thrust', ['level-up', 12], ['tutor', 0]),
    move(4, 'ueberrollen', ['machine', 0], ['form-change', 0]),
    move(5, 'volt-tackle', ['stadium-surfing-pikachu', 0], ['light-ball-egg', 0]),
  ] };
  const names = { 1: 'Pfund', 2: 'Glut', 4: 'Überrollen', 3: '' };
  const groups = mainSeriesMoveGroups(record, (id) => names[id] ?? '');
  assert.deepEqual(groups.map((g) => [g.de, g.en, g.moves.map((m) => `${m.name}/${m.level}`)]), [
    ['Durch Levelaufstieg', 'Level Up', ['Glut/5', 'Arm Thrust/12', 'Pfund/12']],
    ['TM / VM', 'TM / HM', ['Pfund/0', 'Überrollen/0']],
    ['Attacken-Lehrer', 'Move Tutor', ['Arm Thrust/0']],
    ['Ei-Attacke', 'Egg Move', ['Glut/0']],
    ['Spezial', 'Special', ['Volt Tackle/0']],
    ['Weitere', 'Other', ['Überrollen/0', 'Volt Tackle/0']],
  ]);
  assert.deepEqual(mainSeriesMoveGroups({}, () => ''), []);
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
  for (const [label, varieties, supplied] of cases) assert.equal(mcFormSupplied(label, varieties), supplied, `${label} ${varieties.map((x) => x.name)}`);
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
