import { test } from 'node:test';
import assert from 'node:assert/strict';
import { slotToCalculatorSide } from '../../../web/src/core/calc-slot.js';
import { teamBuilderBlankSlot } from '../../../web/src/core/snapshot.js';

const slot = (over) => ({ ...teamBuilderBlankSlot(), ...over });

test('a builder slot maps to what setCalculatorSide takes', () => {
  const garchomp = { id: 445, name: 'garchomp', speciesId: 445, _formName: 'Garchomp' };
  const cases = [
    ['an empty slot gives nothing', slot({}), null],
    [
      'a full slot',
      slot({
        pokemon: garchomp,
        nature: 14,
        item: '211',
        ability: '24',
        ev: { hp: 2, atk: 32, def: 0, spa: 0, spd: 0, spe: 32 },
        moveValues: ['earthquake', 'dragonclaw', '', 'swordsdance'],
      }),
      {
        speciesId: 445,
        formKey: '445',
        formLabel: 'Garchomp',
        nature: 14,
        itemId: '211',
        abilityId: '24',
        statPoints: { hp: 2, atk: 32, def: 0, spa: 0, spd: 0, spe: 32 },
        moves: ['earthquake', 'dragonclaw', '', 'swordsdance'],
        activeMove: 0,
      },
    ],
    [
      'an M-C form: species from the base, the form key, the chosen label; values clamped; first move in slot 3',
      slot({
        pokemon: { id: 359, name: 'absol-mega', _calcFormId: 'mc-359-mega-z', _formName: 'Mega-Absol Z' },
        base: { id: 359, name: 'absol' },
        _formLabel: 'Mega-Absol Z',
        nature: 31,
        item: '',
        ability: 'Aura Guard',
        ev: { hp: 40, atk: -3, def: 'x', spa: 7.9 },
        moveValues: ['', '', 'suckerpunch', ''],
      }),
      {
        speciesId: 359,
        formKey: 'mc-359-mega-z',
        formLabel: 'Mega-Absol Z',
        nature: 24,
        itemId: '',
        abilityId: 'Aura Guard',
        statPoints: { hp: 32, atk: 0, def: 0, spa: 7, spd: 0, spe: 0 },
        moves: ['', '', 'suckerpunch', ''],
        activeMove: 2,
      },
    ],
    [
      'no moves: no active slot',
      slot({ pokemon: garchomp }),
      {
        speciesId: 445,
        formKey: '445',
        formLabel: 'Garchomp',
        nature: 0,
        itemId: '',
        abilityId: '',
        statPoints: { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0 },
        moves: ['', '', '', ''],
        activeMove: -1,
      },
    ],
  ];
  for (const [name, input, expected] of cases) assert.deepEqual(slotToCalculatorSide(input), expected, name);
});
