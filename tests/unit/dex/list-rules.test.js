import { test } from 'node:test';
import assert from 'node:assert/strict';
import { filterDexPool, searchDex, typeRecordPokemonIds } from '../../../web/src/dex/pool.js';
import { speciesNumberLabel } from '../../../web/src/data/species.js';

// Record names without digits, so that only the number rules can match a number.
const letters = (n) => (n < 26 ? String.fromCharCode(97 + n) : letters(Math.floor(n / 26) - 1) + letters(n % 26));
const mons = Array.from({ length: 1025 }, (_, i) => ({ name: `mon-${letters(i)}`, id: i + 1 }));
mons[24].name = 'pikachu';
mons[249].name = 'ho-oh';
const state = (over = {}) => ({ dexFilter: 'all', dexTypeFilter: 'all', showMCOnly: false, showAllPokemon: false, ...over });
const german = { 25: 'Pikachu', 26: 'Raichu', 7: 'Schiggy', 250: 'Ho-Oh' };

test('the pool: game filter, M-C newcomers, and a type only once its set has arrived', () => {
  assert.equal(filterDexPool(mons, state(), undefined).length, 1025);
  assert.equal(filterDexPool(mons, state({ dexFilter: 'champions' }), undefined).length, 231);
  const mc = filterDexPool(mons, state({ dexFilter: 'champions', showMCOnly: true }), undefined);
  assert.equal(mc.length, 23);
  assert.deepEqual(
    mc.slice(0, 3).map((m) => m.id),
    [40, 53, 83],
  );
  const fire = new Set([4, 5, 6, 38, 10034]);
  assert.deepEqual(
    filterDexPool(mons, state({ dexTypeFilter: 'fire' }), fire).map((m) => m.id),
    [4, 5, 6, 38],
  );
  assert.equal(filterDexPool(mons, state({ dexTypeFilter: 'fire' }), undefined).length, 1025, 'pending or failed: no restriction');
  assert.deepEqual(
    filterDexPool(mons, state({ dexTypeFilter: 'fire', dexFilter: 'champions' }), fire).map((m) => m.id),
    [6, 38],
  );
});

test('search by record name, localized name and exact or four-digit number', () => {
  const cases = [
    ['25', (id) => german[id], [25]],
    ['0025', (id) => german[id], [25]],
    ['025', (id) => german[id], []],
    ['  ', (id) => german[id], []],
    ['PIKA', () => '', [25]],
    ['schig', (id) => german[id], [7]],
    ['schig', () => '', []],
    ['ho-o', () => '', [250]],
    ['mon-a', () => '', [1, 27, 28, 29, 30, 31, 32, 33]],
  ];
  for (const [query, names, expected] of cases) {
    assert.deepEqual(
      searchDex(mons, query, names).map((m) => m.id),
      expected,
      `query ${JSON.stringify(query)}`,
    );
  }
});

test('type record numbers come from the addresses that end in pokemon/<number>', () => {
  const ids = typeRecordPokemonIds({
    pokemon: [
      { pokemon: { url: 'http://x/api/v2/pokemon/4/' } },
      { pokemon: { url: 'http://x/api/v2/pokemon/10034' } },
      { pokemon: { url: 'http://x/api/v2/pokemon-form/7/' } },
      { pokemon: { url: 'http://x/api/v2/pokemon/charmander/' } },
      { pokemon: {} },
    ],
  });
  assert.deepEqual([...ids], [4, 10034]);
  assert.deepEqual([...typeRecordPokemonIds({})], []);
  assert.deepEqual([speciesNumberLabel(25), speciesNumberLabel(10033)], ['#0025', '#10033']);
});
