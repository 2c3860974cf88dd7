// The factories of a calculation: what a side, a move and the field become, and that the
// core computes the same from plain move facts as from PokéAPI's record.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeDamage, makeField, makeMove, makeSide, makeTypeChart } from '../../../web/src/core/calculation.js';

const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const bases = (...values) => values.map((base_stat) => ({ base_stat }));
// Base 130 Attack with 32 Stat Points and Hart (+Attack) gives 200; base 100 Defence with none, neutral, 120.
const attackerRecord = { name: 'garchomp', types: typed('dragon', 'ground'), stats: bases(108, 130, 95, 80, 85, 102) };
const defenderRecord = { name: 'snorlax', types: typed('normal'), stats: bases(100, 110, 100, 65, 110, 30) };
const normal = {
  name: 'normal',
  damage_relations: { no_damage_from: [{ name: 'ghost' }], double_damage_from: [{ name: 'fighting' }], half_damage_from: [] },
};

test('a side: Stat Points cut to 0..32, stats from base, nature and points, an item needs a slug', () => {
  const side = makeSide({
    record: attackerRecord,
    nature: 0,
    statPoints: { atk: 40, hp: '12', spe: -3, spa: 'x' },
    item: { label: 'Nothing' },
  });
  assert.deepEqual(side.statPoints, { hp: 12, atk: 32, def: 0, spa: 0, spd: 0, spe: 0 });
  assert.deepEqual(side.stats, [195, 200, 115, 90, 105, 122]);
  assert.equal(side.item, null);
  assert.deepEqual(makeSide({ record: null }).stats, [75, 22, 20, 18, 20, 20], 'no record: base 0, the default nature Hart');
});

test('the worked example from the factories: 76–90, and the same from plain move facts', () => {
  const calculation = (move) => ({
    attacker: makeSide({ record: attackerRecord, nature: 0, statPoints: { atk: 32 } }),
    defender: makeSide({ record: defenderRecord, nature: 20 }),
    move,
    field: makeField(),
  });
  const chart = makeTypeChart([normal]);
  const record = { name: 'dragon-claw', power: 80, type: { name: 'dragon' }, damage_class: { name: 'physical' } };
  const fromRecord = computeDamage(calculation(record), chart);
  assert.deepEqual([fromRecord.min, fromRecord.max, fromRecord.hp], [76, 90, 175]);
  const facts = makeMove({ name: 'Dragon Claw', type: 'Dragon', category: 'Physical', power: 80 });
  assert.deepEqual(computeDamage(calculation(facts), chart).rolls, fromRecord.rolls);
});

test('with the roles exchanged, each side keeps its HP: a remaining share powers its Water Spout, a current HP is its share as target', () => {
  const chart = makeTypeChart([normal]);
  const spout = { name: 'water-spout', power: 150, type: { name: 'water' }, damage_class: { name: 'special' } };
  const atHalf = makeSide({ record: defenderRecord, nature: 20, remainingPct: '50' });
  const target = makeSide({ record: attackerRecord, nature: 20, currentHp: '90' });
  const r = computeDamage({ attacker: atHalf, defender: target, move: spout, field: makeField() }, chart);
  assert.equal(r.basePower, 75);
  assert.equal(r.remainingPct, (90 / 183) * 100);
});
