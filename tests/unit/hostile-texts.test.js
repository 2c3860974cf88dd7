import { test } from 'node:test';
import assert from 'node:assert/strict';
import { HOSTILE_TEXTS } from './support/hostile-texts.js';

// Each reader of outside text gets the inputs that made backtracking patterns quadratic or
// cubic, at its size limit. They only have to finish: the test run's time limit is the
// guard, and the times themselves are printed by `make bench`.
test('every reader of outside text finishes on hostile input at its size limit', () => {
  for (const c of HOSTILE_TEXTS) {
    const input = c.input();
    assert.equal(input.length, c.limit, `${c.reader}: ${c.name}`);
    c.run(input);
  }
});
