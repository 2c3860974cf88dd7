import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  drawRandomizerSpecies,
  shuffleTeam,
  uniqueMegaForms,
  randomPick,
  randomizerTeamSnapshot,
} from '../../../web/src/teams/randomizer-draw.js';
import { isTeamSnapshot } from '../../../web/src/core/snapshot.js';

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
  assert.deepEqual(
    shuffleTeam([1, 2, 3, 4, 5, 6], () => 0),
    [2, 3, 4, 5, 6, 1],
  );
  assert.deepEqual(
    shuffleTeam([1, 2, 3, 4, 5, 6], () => 0.999),
    [1, 2, 3, 4, 5, 6],
  );
  assert.equal(
    randomPick(['a', 'b', 'c'], () => 0.67),
    'c',
  );
});

test('Mega forms without repeated labels', () => {
  const forms = [
    { name: 'absol-mega', _randomizerLabel: 'Mega-Absol' },
    { name: 'absol-mega-z', _randomizerLabel: 'Mega-Absol Z' },
    { name: 'x', _randomizerLabel: 'mega-absol z' },
    { name: 'only-name' },
    { name: 'ONLY-NAME' },
  ];
  assert.deepEqual(
    uniqueMegaForms(forms).map((f) => f.name),
    ['absol-mega', 'absol-mega-z', 'only-name'],
  );
});

test('a drawn team becomes a snapshot of its species and forms, with nothing else chosen', () => {
  const team = [
    { id: 6, mega: true, form: { id: 10035, _randomizerLabel: 'Glurak – Mega Y' } },
    { id: 359, mega: true, form: { id: 359, _mcLabel: 'Mega-Absol Z', _randomizerLabel: 'Mega-Absol Z' } },
    { id: 479, mega: false, form: { id: 10146, _randomizerLabel: 'Rotom – Wash Rotom' } },
    { id: 94, mega: true, form: null },
    { id: 25, mega: false, form: null },
    { id: 143, mega: false, form: null },
  ];
  const snapshot = randomizerTeamSnapshot(team, ' ', Date.UTC(2025, 0, 31, 18, 4, 5, 123));
  assert.ok(isTeamSnapshot(snapshot));
  assert.equal(snapshot.name, 'Mein Team');
  assert.equal(snapshot.savedAt, '2025-01-31T18:04:05.123Z');
  assert.deepEqual(
    snapshot.slots.map((s) => [s.pokemonId, s.formLabel, s.formId]),
    [
      [6, 'Glurak – Mega Y', 10035],
      [359, 'Mega-Absol Z', 359],
      [479, 'Rotom – Wash Rotom', 10146],
      [94, null, null],
      [25, null, null],
      [143, null, null],
    ],
  );
  for (const slot of snapshot.slots) {
    assert.deepEqual(
      [slot.nature, slot.item, slot.ability, slot.moves, Object.values(slot.ev)],
      [0, '', '', ['', '', '', ''], [0, 0, 0, 0, 0, 0]],
    );
  }
});
