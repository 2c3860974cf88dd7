import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { computeDamage, makeField, makeSide, makeTypeChart } from '../../../web/src/core/calculation.js';
import { resultDigest, sweepCases, SWEEP_TYPES } from './damage-sweep.js';

const expected = JSON.parse(fs.readFileSync(new URL('./fixtures/damage-sweep.json', import.meta.url), 'utf8'));

/** A neutral nature (Robust), so that base stats alone give the level-50 stats a case names. */
const NEUTRAL = 20;
const withBases = (record, stats) => ({ ...record, stats: stats.map((value, i) => ({ base_stat: value - (i === 0 ? 75 : 20) })) });

/** A case of the sweep as the calculator's factories build it: two sides, the move and the field. */
function calculation(c) {
  const attacker = makeSide({
    record: withBases(c.attacker, c.attackerStats),
    nature: NEUTRAL,
    ability: c.attackerAbility,
    item: c.attackerItem,
    status: c.burned ? 4 : 0,
    stages: { atk: c.stages?.atk, spa: c.stages?.spa },
    currentHp: c.attackerCurrentHp,
    currentType: c.attackerTypeLoss,
  });
  const defender = makeSide({
    record: withBases(c.defender, c.defenderStats),
    nature: NEUTRAL,
    ability: c.defenderAbility,
    abilityLabel: c.defenderAbilityLabel,
    item: c.defenderItem,
    stages: { def: c.stages?.def, spd: c.stages?.spd },
    remainingPct: c.defenderRemainingHp,
    currentType: c.defenderTypeOverride,
  });
  const field = makeField({
    terrain: c.field,
    weather: c.weather,
    critical: c.critical,
    targetArea: c.targetArea,
    hits: c.hits,
    stacks: c.stacks,
    charged: c.charged,
    forceSTAB: c.forceSTAB,
  });
  return { attacker, defender, move: c.move, field };
}

test('every case of the sweep, built by the factories, gives the numbers and notes it gave before the steps were named', () => {
  const cases = sweepCases();
  assert.equal(cases.length, expected.length);
  const chart = makeTypeChart(Object.values(SWEEP_TYPES));
  const differing = cases.flatMap((c, i) => {
    const built = calculation(c);
    assert.deepEqual(built.attacker.stats, c.attackerStats);
    return resultDigest(computeDamage(built, chart)) === expected[i] ? [] : [i];
  });
  assert.deepEqual(differing, []);
});
