import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  bestMoveIndex,
  computeMatchupGrid,
  effectiveSpeed,
  knockOutVerdict,
  matchupSummary,
  speedOrder,
} from '../../../web/src/matchups/grid.js';
import { makeField, makeSide, makeTypeChart } from '../../../web/src/core/calculation.js';

const damage = (avg, max) => ({ kind: 'damage', avg, max });

test('the best move is the one with the most damage', () => {
  const cases = [
    // name, outcomes per slot, best position
    ['highest average wins', [damage(40, 50), damage(45, 48), damage(30, 60)], 1],
    ['equal averages: the higher maximum', [damage(45, 50), damage(45, 52)], 1],
    ['equal in both: the earlier slot', [damage(45, 50), damage(45, 50)], 0],
    ['moves without damage never win', [{ kind: 'immune' }, null, { kind: 'noPower' }, damage(1, 1)], 3],
    ['nothing deals damage', [{ kind: 'immune' }, null, { kind: 'noPower' }], -1],
    ['no moves', [], -1],
  ];
  for (const [name, outcomes, best] of cases) assert.equal(bestMoveIndex(outcomes), best, name);
});

test('who moves first, ties named as ties', () => {
  const cases = [
    // own Speed, own item, opponent Speed, opponent item, order
    [150, '', 120, '', 'own'],
    [120, '', 150, '', 'foe'],
    [135, '', 135, '', 'tie'],
    // Choice Scarf ×1.5 and Iron Ball ×0.5, floored
    [101, 'choice-scarf', 151, '', 'tie'],
    [101, 'Choice Scarf', 152, '', 'foe'],
    [200, 'iron-ball', 100, '', 'tie'],
    [201, 'iron-ball', 100, 'leftovers', 'tie'],
  ];
  for (const [own, ownItem, foe, foeItem, order] of cases) {
    assert.equal(speedOrder(effectiveSpeed(own, ownItem), effectiveSpeed(foe, foeItem)), order, `${own} ${ownItem} vs ${foe} ${foeItem}`);
  }
});

test('knock-out verdicts: OHKO, 2HKO, and three or more uses or none within four', () => {
  const chance = { numerator: 1n, denominator: 2n };
  const cases = [
    [{ uses: 1, chance }, 1],
    [{ uses: 2, chance }, 2],
    [{ uses: 3, chance }, 3],
    [{ uses: 4, chance }, 3],
    [null, 3],
  ];
  for (const [knockOut, verdict] of cases) assert.equal(knockOutVerdict(knockOut), verdict, JSON.stringify(knockOut?.uses ?? null));
});

test('summary counts per opponent: OHKOs and 2HKOs each way', () => {
  const cell = (out, back) => ({ out: { verdict: out }, in: { verdict: back } });
  // three own Pokémon (rows) against two opponents (columns); 0 is no damage at all
  const cells = [
    [cell(1, 3), cell(2, 1)],
    [cell(1, 2), cell(0, 1)],
    [cell(3, 2), cell(2, 0)],
  ];
  assert.deepEqual(matchupSummary(cells, 2), [
    { outOhko: 2, out2hko: 0, inOhko: 0, in2hko: 2 },
    { outOhko: 0, out2hko: 2, inOhko: 2, in2hko: 0 },
  ]);
  assert.deepEqual(matchupSummary([], 1), [{ outOhko: 0, out2hko: 0, inOhko: 0, in2hko: 0 }]);
});

// A small world of records, enough for the damage core.
const typeRecord = (name, { double = [], half = [], none = [] } = {}) => ({
  name,
  damage_relations: {
    double_damage_from: double.map((n) => ({ name: n })),
    half_damage_from: half.map((n) => ({ name: n })),
    no_damage_from: none.map((n) => ({ name: n })),
  },
});
const TYPES = {
  dragon: typeRecord('dragon', { double: ['dragon', 'ice', 'fairy'], half: ['fire', 'water', 'grass', 'electric'] }),
  ground: typeRecord('ground', { double: ['water', 'grass', 'ice'], half: ['poison', 'rock'], none: ['electric'] }),
  water: typeRecord('water', { double: ['electric', 'grass'], half: ['fire', 'water', 'ice', 'steel'] }),
  flying: typeRecord('flying', { double: ['electric', 'ice', 'rock'], half: ['grass', 'fighting', 'bug'], none: ['ground'] }),
};
const move = (name, power, type, cls, target = 'selected-pokemon') => ({
  name,
  power,
  type: { name: type },
  damage_class: { name: cls },
  target: { name: target },
});
/** A side with its level-50 stats given outright. */
const side = (name, types, stats, moves, item = null) => {
  const record = { id: name.length, name, types: types.map((t, i) => ({ slot: i + 1, type: { name: t, url: `type/${t}` } })), weight: 500 };
  return { side: { ...makeSide({ record, item }), stats }, typeChart: makeTypeChart(types.map((t) => TYPES[t])), moves };
};
const garchomp = side(
  'garchomp',
  ['dragon', 'ground'],
  [183, 182, 115, 100, 105, 154],
  [move('dragon-claw', 80, 'dragon', 'physical'), move('earthquake', 100, 'ground', 'physical', 'all-other-pokemon')],
);
const gyarados = side(
  'gyarados',
  ['water', 'flying'],
  [170, 177, 99, 80, 120, 101],
  [move('waterfall', 80, 'water', 'physical'), move('thunderbolt', 90, 'electric', 'special'), null],
);
const pelipper = side('pelipper', ['water', 'flying'], [167, 70, 120, 115, 90, 85], [move('hurricane', 110, 'flying', 'special')]);
const FIELD = makeField({ format: 'double' });

test('a grid cell: the best move each way, its range and verdict, and the speed order', () => {
  const { cells, calculations } = computeMatchupGrid([garchomp], [gyarados, pelipper], FIELD);
  const [vsGyarados, vsPelipper] = cells[0];
  // Earthquake cannot touch a Flying type: Dragon Claw is the best move.
  assert.equal(vsGyarados.out.move, 0);
  assert.equal(vsGyarados.out.kind, 'damage');
  assert.ok(vsGyarados.out.minPct > 0 && vsGyarados.out.minPct <= vsGyarados.out.maxPct);
  assert.deepEqual(vsGyarados.speed, { order: 'own', own: 154, foe: 101 });
  // Garchomp is immune to Thunderbolt: Waterfall is Gyarados' best move.
  assert.equal(vsGyarados.in.move, 0);
  assert.deepEqual(vsPelipper.speed, { order: 'own', own: 154, foe: 85 });
  // Gyarados: two moves out, two back (one slot empty); Pelipper: two out, one back
  assert.equal(calculations, 2 + 2 + 2 + 1);
});

test('a spread move counts ×0.75 in the grid, as the calculator’s widest target area does', () => {
  const single = side('a', ['dragon'], [183, 182, 115, 100, 105, 154], [move('earthquake', 100, 'ground', 'physical')]);
  const spread = { ...single, moves: [move('earthquake', 100, 'ground', 'physical', 'all-other-pokemon')] };
  const target = side('b', ['dragon'], [183, 182, 115, 100, 105, 100], []);
  const one = computeMatchupGrid([single], [target], FIELD).cells[0][0].out;
  const all = computeMatchupGrid([spread], [target], FIELD).cells[0][0].out;
  assert.ok(all.max < one.max && all.max >= Math.floor(one.max * 0.75) - 1, `${all.max} vs ${one.max}`);
  // An opponent without damaging moves has nothing to show coming back.
  assert.equal(computeMatchupGrid([single], [target], FIELD).cells[0][0].in.kind, 'noMoves');
});

test('only the cells whose sides or field changed are computed again', () => {
  const first = computeMatchupGrid([garchomp, pelipper], [gyarados, pelipper], FIELD);
  assert.equal(first.computed, 4);
  // The same inputs: nothing to compute, the very same cells.
  const same = computeMatchupGrid([garchomp, pelipper], [gyarados, pelipper], FIELD, first.cache);
  assert.equal(same.computed, 0);
  assert.equal(same.cells[1][0], first.cells[1][0]);
  // An opponent's item changes: its column only.
  const lifeOrb = { ...gyarados, side: { ...gyarados.side, item: { slug: 'life-orb', label: 'Life Orb' } } };
  const changed = computeMatchupGrid([garchomp, pelipper], [lifeOrb, pelipper], FIELD, same.cache);
  assert.equal(changed.computed, 2);
  assert.equal(changed.cells[0][1], first.cells[0][1]);
  assert.ok(changed.cells[0][0].in.max > first.cells[0][0].in.max);
  assert.equal(changed.cells[0][0].out.max, first.cells[0][0].out.max);
  // The game mechanics change: everything, as with any change of the field.
  assert.equal(
    computeMatchupGrid([garchomp, pelipper], [lifeOrb, pelipper], makeField({ format: 'double', mechanics: 'game' }), changed.cache)
      .computed,
    4,
  );
  // The field changes: everything.
  const helped = computeMatchupGrid(
    [garchomp, pelipper],
    [lifeOrb, pelipper],
    makeField({ format: 'double', doubles: { helpingHand: true } }),
    changed.cache,
  );
  assert.equal(helped.computed, 4);
});
