import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { computeDamage } from '../../../web/src/core/damage.js';
import { resultDigest, sweepCases } from './damage-sweep.js';

const expected = JSON.parse(fs.readFileSync(new URL('./fixtures/damage-sweep.json', import.meta.url), 'utf8'));

test('every case of the sweep gives the numbers and notes it gave before the steps were named', () => {
  const cases = sweepCases();
  assert.equal(cases.length, expected.length);
  const differing = cases.flatMap((input, i) => (resultDigest(computeDamage(input)) === expected[i] ? [] : [i]));
  assert.deepEqual(differing, []);
});
