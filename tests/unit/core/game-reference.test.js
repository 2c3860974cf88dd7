import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeGameDamage } from '../../../web/src/core/game-damage.js';
import { referenceRange, referenceScenarios } from './reference-scenarios.js';

// The game path against @smogon/calc in its Champions mode, over generated scenarios with
// equal stats: every lowest and highest damage agrees. The scenarios leave out the one rule
// where the game path follows the simulator package instead (see reference-scenarios.js).
test('the game path agrees with the reference library on every min and max of 1000 scenarios', () => {
  const scenarios = referenceScenarios(1000);
  const differing = scenarios.flatMap((scenario, i) => {
    const r = computeGameDamage(scenario.ours);
    const ours = r.kind === 'damage' ? [r.min, r.max] : [0, 0];
    const theirs = referenceRange(scenario.lib);
    return ours[0] === theirs[0] && ours[1] === theirs[1] ? [] : [`${i} ${scenario.label}: ${ours.join('–')} vs ${theirs.join('–')}`];
  });
  assert.deepEqual(differing, []);
  // The scenarios reach the parts that matter: immunities, criticals, spread, multi-hit, items.
  const kinds = scenarios.map((s) => computeGameDamage(s.ours).kind);
  assert.ok(kinds.filter((k) => k === 'immune').length >= 50);
  assert.ok(scenarios.filter((s) => s.ours.critical).length >= 80);
  assert.ok(scenarios.filter((s) => s.ours.targetArea === 'opponents').length >= 80);
  assert.ok(scenarios.filter((s) => s.ours.hits > 1).length >= 5);
});
