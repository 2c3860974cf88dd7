import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { hitRange, keptHitCount, remainingTypesAfterLoss, targetAreaOptionsForMove } from '../../../web/src/core/move-rules.js';
import { suggestionsFor } from '../../../web/src/calc/search.js';
import { exactEntry } from '../../../web/src/data/species.js';
import { buildCalcItems } from '../../../web/src/core/items.js';
import { normalizeAbilityName, normalizeItemName, normalizeMoveName } from '../../../web/src/core/names.js';

describe('hit counts', () => {
  test('offered counts and the count kept on a repeat choice', () => {
    const cases = [
      ['population bomb', { name: 'population-bomb', meta: { min_hits: 10, max_hits: 10 } }, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 10],
      ['fixed three hits', { name: 'triple-axel', meta: { min_hits: 3, max_hits: 3 } }, [1, 2, 3], 3],
      ['two to five', { name: 'bullet-seed', meta: { min_hits: 2, max_hits: 5 } }, [2, 3, 4, 5], 5],
      ['single hit without meta', { name: 'tackle' }, [1], 1],
    ];
    for (const [name, move, offered, max] of cases) {
      const range = hitRange(move);
      assert.deepEqual(range.offered, offered, name);
      assert.equal(range.max, max, name);
    }
    const axel = hitRange({ name: 'triple-axel', meta: { min_hits: 3, max_hits: 3 } });
    assert.equal(keptHitCount(axel, true, 1), 1, 'a chosen 1 stays when the move is chosen again');
    assert.equal(keptHitCount(axel, false, 1), 3, 'another move starts at the highest count');
    assert.equal(keptHitCount(hitRange({ name: 'bullet-seed', meta: { min_hits: 2, max_hits: 5 } }), true, 1), 5);
  });
});

describe('target areas', () => {
  test('the widest area follows the target; Expanding Force widens under Psychic Terrain', () => {
    const cases = [
      [{ name: 'earthquake', target: { name: 'all-other-pokemon' } }, 'none', ['one', 'opponents', 'others'], 'others'],
      [{ name: 'rock-slide', target: { name: 'all-opponents' } }, 'none', ['one', 'opponents'], 'opponents'],
      [{ name: 'expanding-force', target: { name: 'selected-pokemon' } }, 'none', ['one'], 'one'],
      [{ name: 'expanding-force', target: { name: 'selected-pokemon' } }, 'psychic', ['one', 'opponents'], 'opponents'],
      [{ name: 'tackle' }, 'none', ['one'], 'one'],
    ];
    for (const [move, field, allowed, defaultArea] of cases) {
      assert.deepEqual(targetAreaOptionsForMove(move, field), { allowed, defaultArea, widest: defaultArea }, `${move.name} ${field}`);
    }
  });
});

describe('type loss', () => {
  test('Burn Up and Double Shock leave the other types', () => {
    assert.deepEqual(remainingTypesAfterLoss(['burn-up', 'tackle'], ['fire', 'flying']), ['flying']);
    assert.deepEqual(remainingTypesAfterLoss(['double-shock'], ['electric']), []);
    assert.deepEqual(remainingTypesAfterLoss(['burn-up'], ['water']), []);
    assert.deepEqual(remainingTypesAfterLoss(['burn-up', 'double-shock'], ['fire', 'electric']), ['fire', 'electric']);
  });
});

describe('suggestions and names', () => {
  const mons = [
    { id: 2, name: 'ivysaur', label: 'Bisaknosp' },
    { id: 25, name: 'pikachu', label: 'Pikachu' },
    { id: 26, name: 'raichu', label: 'Raichu' },
  ];
  test('exact picks by number, padded number, name or label', () => {
    assert.equal(exactEntry(mons, '2')?.id, 2);
    assert.equal(exactEntry(mons, '25')?.id, 25);
    assert.equal(exactEntry(mons, '0025')?.id, 25);
    assert.equal(exactEntry(mons, 'bisaknosp')?.id, 2);
    assert.equal(exactEntry(mons, 'pika'), undefined);
    assert.equal(exactEntry(mons, ''), undefined);
    assert.deepEqual(
      suggestionsFor(mons, 'chu').map((m) => m.id),
      [25, 26],
    );
    assert.equal(
      suggestionsFor(
        Array.from({ length: 30 }, (_, i) => ({ id: i + 1, name: `m${i}`, label: `M${i}` })),
        '',
      ).length,
      12,
    );
  });

  test('name keys', () => {
    assert.equal(normalizeAbilityName('Tough__Claws-- '), 'tough claws');
    assert.equal(normalizeMoveName('rage-fist'), 'rage fist');
    assert.equal(normalizeItemName('Life__Orb'), 'life-orb');
  });

  test('the item list keeps only held items, numbered by list position, in German order', () => {
    const list = { results: [{ name: 'master-ball' }, { name: 'zoom-lens' }, { name: 'choice-scarf' }, { name: 'abomasite' }] };
    const names = { 2: 'Zoomlinse', 3: 'Wahlschal', 4: 'Rexblisarnit' };
    assert.deepEqual(
      buildCalcItems(list, (id, slug) => names[id] ?? slug),
      [
        { id: 4, name: 'Rexblisarnit', raw: 'abomasite' },
        { id: 3, name: 'Wahlschal', raw: 'choice-scarf' },
        { id: 2, name: 'Zoomlinse', raw: 'zoom-lens' },
      ],
    );
  });
});
