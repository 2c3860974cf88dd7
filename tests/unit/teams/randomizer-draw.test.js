import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawRandomizerSpecies, shuffleTeam, uniqueMegaForms, randomPick } from '../../../web/src/teams/randomizer-draw.js';

const ROSTER = [3, 6, 9, 25, 26, 36, 143, 149, 445, 448];
const MEGA = [3, 6, 9, 149, 445, 448];

test('draws m Mega species and 6 − m others, all different', () => {
  for (const m of [0, 1, 2]) {
    for (let round = 0; round < 200; round += 1) {
      const { mega, others } = drawRandomizerSpecies(ROSTER, MEGA, m);
      assert.equal(mega.length, m);
      assert.equal(others.length, 6 - m);
      assert.ok(mega.every((id) => MEGA.includes(id)));
      assert.equal(new Set([...mega, ...others]).size, 6);
    }
  }
});

test('others may be Mega-capable species, shown in their ordinary form', () => {
  const megaOnly = drawRandomizerSpecies([3, 6, 9, 149, 445, 448, 25], MEGA, 0);
  assert.equal(megaOnly.others.filter((id) => MEGA.includes(id)).length >= 5, true);
});

test('a random source that repeats itself does not stall the draw', () => {
  const values = [0, 0, 0, 0.5, 0.99, 0.1, 0.3, 0.7, 0.2, 0.9, 0.6, 0.4];
  let i = 0;
  const random = () => values[i++ % values.length];
  const { mega, others } = drawRandomizerSpecies(ROSTER, MEGA, 2, random);
  assert.equal(new Set([...mega, ...others]).size, 6);
});

test('shuffle swaps by floor(r × (i + 1)) from the end', () => {
  assert.deepEqual(shuffleTeam([1, 2, 3, 4, 5, 6], () => 0), [2, 3, 4, 5, 6, 1]);
  assert.deepEqual(shuffleTeam([1, 2, 3, 4, 5, 6], () => 0.999), [1, 2, 3, 4, 5, 6]);
  assert.equal(randomPick(['a', 'b', 'c'], () => 0.67), 'c');
});

test('Mega forms without repeated labels', () => {
  const forms = [{ name: 'absol-mega', _randomizerLabel: 'Mega-Absol' }, { name: 'absol-mega-z', _randomizerLabel: 'Mega-Absol Z' }, { name: 'x', _randomizerLabel: 'mega-absol z' }, { name: 'only-name' }, { name: 'ONLY-NAME' }];
  assert.deepEqual(uniqueMegaForms(forms).map((f) => f.name), ['absol-mega', 'absol-mega-z', 'only-name']);
});
