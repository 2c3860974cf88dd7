import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readableSlot } from '../../../web/src/core/readable-slot.js';

const NAMES = {
  species: (id) => ({ 479: 'Rotom', 670: 'Floette', 727: 'Fuegro' })[id] ?? '',
  ability: (key) => ({ 26: 'Schwebe', 70: 'Dürre' })[key] ?? '',
  move: (key) => ({ heatwave: 'Hitzewelle', fakeout: 'Mogelhieb' })[key] ?? '',
};
const NOTHING = { species: () => '', ability: () => '', move: () => '' };

test('a stored slot reads by display names, with the stored values as fallback', () => {
  const cases = [
    [
      'base form',
      { formLabel: 'Basisform', ability: '70', moves: ['heatwave', 'fakeout', '', ''] },
      727,
      NAMES,
      { name: 'Fuegro', formLine: '', ability: 'Dürre', moves: ['Hitzewelle', 'Mogelhieb'] },
    ],
    [
      'English base form',
      { formLabel: 'Base form', ability: '', moves: [] },
      727,
      NAMES,
      { name: 'Fuegro', formLine: '', ability: '', moves: [] },
    ],
    [
      'a form under the species name',
      { formLabel: 'Rotom – Wash Rotom', ability: '26', moves: ['hydropump'] },
      479,
      NAMES,
      { name: 'Rotom', formLine: 'Rotom – Wash Rotom', ability: 'Schwebe', moves: ['hydropump'] },
    ],
    [
      'a label equal to the species name',
      { formLabel: 'rotom', moves: null },
      479,
      NAMES,
      { name: 'Rotom', formLine: '', ability: '', moves: [] },
    ],
    [
      'nothing resolves: the stored values',
      { formLabel: 'Floette – Eternal', ability: '70', moves: ['lightofruin', 7] },
      670,
      NOTHING,
      { name: 'Floette – Eternal', formLine: '', ability: '70', moves: ['lightofruin', '7'] },
    ],
    [
      'nothing resolves, base form: the number',
      { formLabel: 'Basisform', ability: 'aura guard' },
      448,
      NOTHING,
      { name: '448', formLine: '', ability: 'aura guard', moves: [] },
    ],
    [
      'more than four moves and a label that is markup',
      { formLabel: '<b>x</b>', moves: ['a', 'b', 'c', 'd', 'e'] },
      727,
      NAMES,
      { name: 'Fuegro', formLine: '<b>x</b>', ability: '', moves: ['a', 'b', 'c', 'd'] },
    ],
  ];
  for (const [name, slot, speciesId, names, want] of cases) {
    const got = readableSlot(slot, speciesId, names);
    assert.deepEqual(
      { name: got.name, formLine: got.formLine, ability: got.ability.text, moves: got.moves.map((m) => m.text) },
      want,
      name,
    );
  }
  const got = readableSlot({ formLabel: 'Basisform', ability: '70', moves: ['heatwave', '', 'fakeout'] }, 727, NAMES);
  assert.deepEqual([got.formLabel, got.ability.stored, got.moves.map((m) => m.stored)], ['Basisform', '70', ['heatwave', 'fakeout']]);
});
