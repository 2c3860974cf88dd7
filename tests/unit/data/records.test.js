import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRecordLoader } from '../../../web/src/data/records.js';

const BASE = 'https://api.example/api/v2';

/** A JSON GET whose answers the test settles by hand; it records every request. */
function manualGet() {
  const calls = [];
  const get = (url, timeout) =>
    new Promise((resolve, reject) => {
      calls.push({ url, timeout, resolve, reject });
    });
  return { calls, get };
}

test('record addresses are the root, the kind and the key', async () => {
  const { calls, get } = manualGet();
  const loader = createRecordLoader(BASE, get);
  const cases = [
    [() => loader.pokemon(25), `${BASE}/pokemon/25`],
    [() => loader.species('25'), `${BASE}/pokemon-species/25`],
    [() => loader.move('overdrive'), `${BASE}/move/overdrive`],
    [() => loader.ability('tough claws'), `${BASE}/ability/tough%20claws`],
    [() => loader.item(1), `${BASE}/item/1`],
    [() => loader.evolutionChain(10), `${BASE}/evolution-chain/10`],
    [() => loader.type('fire'), `${BASE}/type/fire`],
    [() => loader.speciesList(), `${BASE}/pokemon?limit=1025`],
    [() => loader.itemList(), `${BASE}/item?limit=10000`],
  ];
  for (const [ask] of cases) ask();
  assert.deepEqual(
    calls.map((c) => c.url),
    cases.map(([, url]) => url),
  );
  assert.equal(loader.address('type', 'fire'), `${BASE}/type/fire`);
});

test('callers asking at the same time share one request and get their own copies', async () => {
  const { calls, get } = manualGet();
  const loader = createRecordLoader(BASE, get);
  // The first caller changes its record as soon as it arrives; the second caller must not see that.
  const first = loader.pokemon(25).then((record) => Object.assign(record, { speciesId: 'changed' }));
  const second = loader.pokemon(25);
  const other = loader.pokemon(26);
  assert.equal(calls.length, 2);
  calls[0].resolve({ id: 25, name: 'pikachu' });
  calls[1].resolve({ id: 26 });
  assert.equal((await first).speciesId, 'changed');
  assert.deepEqual(await second, { id: 25, name: 'pikachu' });
  assert.deepEqual(await other, { id: 26 });
});

test('a settled request is not kept: asking again requests again, except for type records', async () => {
  const { calls, get } = manualGet();
  const loader = createRecordLoader(BASE, get);
  const move = loader.move(1);
  calls[0].resolve({ id: 1 });
  await move;
  const again = loader.move(1);
  assert.equal(calls.length, 2);
  calls[1].resolve({ id: 1 });
  await again;

  const fire = loader.type(10);
  calls[2].resolve({ id: 10, name: 'fire' });
  assert.equal((await fire).name, 'fire');
  assert.equal((await loader.type('10')).name, 'fire');
  assert.equal(calls.length, 3);
  assert.equal(loader.keptTypeById(10)?.name, 'fire');
});

test('a failed request is shared by its callers and then forgotten', async () => {
  const { calls, get } = manualGet();
  const loader = createRecordLoader(BASE, get);
  const a = loader.type('ghost');
  const b = loader.type('ghost');
  calls[0].reject(new Error('503'));
  await assert.rejects(a, /503/);
  await assert.rejects(b, /503/);
  assert.equal(loader.typeRecords.size, 0);
  const retry = loader.type('ghost');
  assert.equal(calls.length, 2);
  calls[1].resolve({ id: 8, name: 'ghost' });
  assert.equal((await retry).id, 8);
  assert.equal(loader.keptTypeById(8)?.name, 'ghost');
});

test('the same address with another time-out is its own request, and the time-out is passed on', () => {
  const { calls, get } = manualGet();
  const loader = createRecordLoader(BASE, get);
  loader.ability(5);
  loader.ability(5, 4000);
  loader.ability(5, 4000);
  assert.deepEqual(
    calls.map((c) => c.timeout),
    [undefined, 4000],
  );
});
