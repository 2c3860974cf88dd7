import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  buildSnapshot,
  isTeamSnapshot,
  readStatPoints,
  readNature,
  readMoves,
  readAbility,
  findFormOption,
  statPointInput,
  moveChoiceAllowed,
  teamBuilderAbilityList,
  teamExportFileName,
  teamBuilderBlankSlot,
  snapshotSlotSpecies,
  filledSlotCount,
} from '../../../web/src/core/snapshot.js';

const six = () => Array.from({ length: 6 }, () => ({ pokemonId: null }));

test('snapshot validation accepts version 1 as number or text and nothing else', () => {
  const cases = [
    [{ format: 'corvantis-team', version: 1, slots: six() }, true],
    [{ format: 'corvantis-team', version: '1', slots: six() }, true],
    [{ format: 'corvantis-team', version: 2, slots: six() }, false],
    [{ format: 'corvantis-team', version: 1, slots: six().slice(1) }, false],
    [{ format: 'corvantis-team', version: 1, slots: [...six(), {}] }, false],
    [{ format: 'Corvantis-Team', version: 1, slots: six() }, false],
    [{ format: 'corvantis-team', version: 1, slots: {} }, false],
    [null, false],
    [[], false],
  ];
  for (const [value, ok] of cases) assert.equal(isTeamSnapshot(value), ok, JSON.stringify(value));
});

test('writing a snapshot: species id fallbacks, form label, blank name and empty slots', () => {
  const filled = {
    ...teamBuilderBlankSlot(),
    pokemon: { id: 10034, name: 'charizard-mega-x', speciesId: 6, _formName: 'Mega-Glurak X' },
    base: { id: 6, speciesId: 6 },
    _formLabel: 'Mega-Glurak X',
    nature: 14,
    item: '42',
    ability: '66',
    moveValues: ['flareblitz', '', 'dragonclaw', ''],
    ev: { hp: 2, atk: 32, def: 0, spa: 0, spd: 0, spe: 32 },
  };
  const noSpeciesId = { ...teamBuilderBlankSlot(), pokemon: { id: 25, name: 'pikachu' } };
  const snap = buildSnapshot([filled, noSpeciesId], '   ', Date.UTC(2025, 0, 31, 18, 4, 5, 123));
  assert.equal(snap.name, 'Mein Team');
  assert.equal(snap.savedAt, '2025-01-31T18:04:05.123Z');
  assert.equal(snap.slots.length, 6);
  assert.deepEqual(snap.slots[0], {
    pokemonId: 6,
    formLabel: 'Mega-Glurak X',
    formId: 10034,
    nature: 14,
    item: '42',
    ability: '66',
    moves: ['flareblitz', '', 'dragonclaw', ''],
    ev: { hp: 2, atk: 32, def: 0, spa: 0, spd: 0, spe: 32 },
  });
  assert.equal(snap.slots[1].pokemonId, 25);
  assert.equal(snap.slots[1].formLabel, 'pikachu');
  assert.deepEqual(snap.slots[5], {
    pokemonId: null,
    formLabel: null,
    formId: null,
    nature: 0,
    item: '',
    ability: '',
    moves: ['', '', '', ''],
    ev: { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0 },
  });
  assert.equal(filledSlotCount(snap), 2);
});

test('stat points read back: clamp per stat, then later stats lose the budget first', () => {
  const cases = [
    [{ hp: 32, atk: 32, def: 32 }, [32, 32, 2, 0, 0, 0]],
    [{ hp: 40, atk: -3, def: 'x', spa: '10', spd: 12.7, spe: 99 }, [32, 0, 0, 10, 12, 12]],
    [{ spe: 32, spd: 32, spa: 32 }, [0, 0, 0, 32, 32, 2]],
    [null, [0, 0, 0, 0, 0, 0]],
  ];
  for (const [ev, want] of cases) assert.deepEqual(Object.values(readStatPoints(ev)), want, JSON.stringify(ev));
});

test('typing stat points cuts to what the other five leave', () => {
  const ev = { hp: 10, atk: 10, def: 10, spa: 10, spd: 10, spe: 0 };
  assert.equal(statPointInput(ev, 'spe', 40), 16);
  assert.equal(statPointInput(ev, 'spe', 'abc'), 0);
  assert.equal(statPointInput({ ...ev, spe: 16 }, 'hp', 32), 10);
  assert.equal(statPointInput({ hp: 32, atk: 32, def: 20, spa: 0, spd: 0, spe: 0 }, 'spa', 5), 0);
});

test('nature, ability, move and form read rules', () => {
  for (const [value, want] of [
    [3, 3],
    ['7', 7],
    [25, 24],
    [-1, 0],
    [2.5, 2],
    ['Hart', 0],
    [null, 0],
  ]) {
    assert.equal(readNature(value), want, String(value));
  }
  const legal = new Set(['protect', 'earthquake']);
  assert.deepEqual(readMoves(['protect', 'protect', 'splash', 'earthquake', 'protect'], legal), ['protect', 'protect', '', 'earthquake']);
  assert.deepEqual(readMoves('protect', legal), ['', '', '', '']);

  const abilities = [{ key: '65' }, { key: '34' }];
  assert.equal(readAbility('34', abilities), '34');
  assert.equal(readAbility('999', abilities), '65');
  assert.equal(readAbility('34', []), '');

  const options = [
    { id: 359, label: 'Basisform' },
    { id: 10057, label: 'Mega-Absol' },
    { id: 'mc-359-mega-z', label: 'Mega-Absol Z' },
  ];
  assert.equal(findFormOption(options, 'mega-absol z', 359), 2, 'label wins over the shared default id');
  assert.equal(findFormOption(options, 'Base form', 359), 0);
  assert.equal(findFormOption(options, 'Unknown', '10057'), 1);
  assert.equal(findFormOption(options, null, null), -1);
});

test('a move cannot be chosen twice in one slot and must be learnable', () => {
  const legal = ['protect', 'earthquake'];
  assert.equal(moveChoiceAllowed(['protect', '', '', ''], legal, 2, 'protect'), false);
  assert.equal(moveChoiceAllowed(['protect', '', '', ''], legal, 0, 'protect'), true);
  assert.equal(moveChoiceAllowed(['', '', '', ''], legal, 1, 'splash'), false);
  assert.equal(moveChoiceAllowed(['protect', '', '', ''], legal, 1, 'earthquake'), true);
});

test('ability list: keys by address number or normalized name, first of duplicates kept', () => {
  const record = {
    abilities: [
      { ability: { name: 'pressure', url: 'https://x/api/v2/ability/46/' } },
      { ability: { name: 'pressure-again', url: 'https://x/api/v2/ability/46/' } },
      { ability: { name: 'Aura_Guard', url: '' } },
    ],
  };
  assert.deepEqual(
    teamBuilderAbilityList(record).map((a) => [a.key, a.name]),
    [
      ['46', 'pressure'],
      ['aura guard', 'Aura_Guard'],
    ],
  );
  assert.deepEqual(
    teamBuilderAbilityList({ _mcForm: true, _mcAbility: 'Aura Guard', abilities: record.abilities }).map((a) => a.key),
    ['aura guard'],
  );
});

test('slot species: missing, 0 and null leave the slot empty', () => {
  for (const [entry, want] of [
    [{ pokemonId: 25 }, 25],
    [{ pokemonId: '6' }, 6],
    [{ pokemonId: 0 }, 0],
    [{ pokemonId: null }, 0],
    [{}, 0],
    [null, 0],
    [{ pokemonId: 'x' }, 0],
  ]) {
    assert.equal(snapshotSlotSpecies(entry), want, JSON.stringify(entry));
  }
});

test('export file names', () => {
  for (const [name, want] of [
    ['Sonne & Regen!', 'Sonne_Regen.json'],
    ['?!*', 'Mein_Team.json'],
    ['', 'Mein_Team.json'],
    ['Größe  über_alles-2', 'Größe_über_alles-2.json'],
    ['../../etc/passwd', 'etcpasswd.json'],
  ])
    assert.equal(teamExportFileName(name), want, name);
});
