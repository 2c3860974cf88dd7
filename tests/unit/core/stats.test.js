import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  clampStatPoints,
  natureData,
  natureEnglish,
  natureLabel,
  natureMultiplier,
  natureOptionsHtml,
  teamBuilderStats,
} from '../../../web/src/core/stats.js';

const record = (...bases) => ({ stats: bases.map((base_stat) => ({ base_stat })) });
const HART = 0;
const MAESSIG = 8;
const ROBUST = 20;

test('level-50 stats follow the Stat Points formula', () => {
  const cases = [
    // [bases, nature, points, expected]
    [[80, 0, 0, 0, 0, 0], ROBUST, {}, [155, 20, 20, 20, 20, 20]],
    [[80, 0, 0, 0, 0, 0], ROBUST, { hp: 32 }, [187, 20, 20, 20, 20, 20]],
    [[0, 100, 0, 0, 0, 0], HART, { atk: 32 }, [75, 167, 20, 18, 20, 20]],
    [[0, 100, 0, 0, 0, 0], MAESSIG, { atk: 32 }, [75, 136, 20, 22, 20, 20]],
    [[0, 100, 0, 0, 0, 0], ROBUST, { atk: 32 }, [75, 152, 20, 20, 20, 20]],
    [[100, 100, 100, 100, 100, 100], HART, { hp: 32, atk: 32, def: 32, spa: 32, spd: 32, spe: 32 }, [207, 167, 152, 136, 152, 152]],
  ];
  for (const [bases, nature, points, expected] of cases) {
    assert.deepEqual(teamBuilderStats(record(...bases), nature, points), expected, `${bases} nature ${nature}`);
  }
});

test('Stat Points are clamped to 0..32 wherever they are used', () => {
  for (const [raw, expected] of [
    [40, 32],
    ['40', 32],
    [-3, 0],
    ['', 0],
    ['  ', 0],
    [undefined, 0],
    ['abc', 0],
    ['12', 12],
    [32, 32],
  ]) {
    assert.equal(clampStatPoints(raw), expected, `clamp ${JSON.stringify(raw)}`);
  }
  assert.deepEqual(teamBuilderStats(record(0, 0, 0, 0, 0, 0), ROBUST, { hp: 40, atk: -3, def: '' }), [107, 20, 20, 20, 20, 20]);
});

test('a record without base stats gives no team-builder stats; a non-numeric nature counts as Hart', () => {
  assert.deepEqual(teamBuilderStats({ stats: [] }, 0, {}), []);
  assert.deepEqual(teamBuilderStats({}, 0, {}), []);
  assert.equal(natureMultiplier('x', 'atk'), 1.1);
  assert.equal(natureMultiplier(20, 'atk'), 1);
});

test('natures: order, English names and labels in both languages', () => {
  assert.equal(natureData.length, 25);
  assert.deepEqual(
    natureData.map((row) => natureEnglish[row.de]),
    [
      'Adamant',
      'Lonely',
      'Brave',
      'Naughty',
      'Bold',
      'Impish',
      'Lax',
      'Relaxed',
      'Modest',
      'Mild',
      'Quiet',
      'Rash',
      'Timid',
      'Hasty',
      'Jolly',
      'Naive',
      'Calm',
      'Gentle',
      'Careful',
      'Sassy',
      'Hardy',
      'Serious',
      'Bashful',
      'Quirky',
      'Docile',
    ],
  );
  const labels = [
    [HART, 'de', 'Hart (+Angriff, \u2212Sp. Angriff)'],
    [HART, 'en', 'Adamant (+Attack, \u2212Sp. Atk)'],
    [19, 'en', 'Sassy (+Sp. Def, \u2212Speed)'],
    [ROBUST, 'de', 'Robust (neutral)'],
    [ROBUST, 'en', 'Hardy (neutral)'],
  ];
  for (const [index, lang, expected] of labels) assert.equal(natureLabel(natureData[index], lang), expected);
  const options = natureOptionsHtml(14, 'de');
  assert.equal((options.match(/<option /g) || []).length, 25);
  assert.match(options, /<option value="14" selected>Froh/);
  assert.equal((options.match(/selected/g) || []).length, 1);
});

test('a calculator side: stats and the Stat Points total from what its inputs wrote into the store', async () => {
  const { calcEV, calcLevel50Stats } = await import('../../../web/src/calc/stats.js');
  const { readControl } = await import('../../../web/src/calc/inputs.js');
  const ids = ['atkNature', 'atk-hp', 'atk-atk', 'atk-def', 'atk-spa', 'atk-spd', 'atk-spe'];
  const elements = {
    atkNature: { value: '8' },
    'atk-hp': { value: '32' },
    'atk-atk': { value: '40' },
    'atk-def': { value: '-3' },
    'atk-spa': { value: '' },
    'atk-spd': { value: '2' },
    'atk-spe': { value: 'x' },
    atkTotal: { textContent: '', style: { color: '' } },
  };
  const previous = globalThis.document;
  globalThis.document = { getElementById: (id) => elements[id] ?? null };
  try {
    readControl(...ids);
    assert.deepEqual(calcLevel50Stats(record(80, 100, 50, 100, 50, 50), 'atk'), [187, 136, 70, 132, 72, 70]);
    assert.equal(calcEV('atk'), 66);
    assert.equal(elements.atkTotal.textContent, 'Statuswertpunkte: 66 / 66');
    assert.equal(elements.atkTotal.style.color, '');
    elements['atk-spe'].value = '1';
    readControl('atk-spe');
    assert.equal(calcEV('atk'), 67);
    assert.equal(elements.atkTotal.style.color, '#ff9a9a', 'above 66 is signalled, not enforced');
    assert.deepEqual(calcLevel50Stats(record(80, 100, 50, 100, 50, 50), 'atk'), [187, 136, 70, 132, 72, 71]);
    assert.deepEqual(calcLevel50Stats({}, 'def'), [75, 22, 20, 18, 20, 20], 'a side without inputs or base stats: no points, Hart');
  } finally {
    globalThis.document = previous;
  }
});
