import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createStoredCopies } from '../../../web/src/data/stored-copies.js';
import { memoryCaches } from '../support/memory-caches.js';

/** A network that answers from `answers` (address → status and body, or 'down' for no connection). */
function network(answers) {
  const asked = [];
  const fetchImpl = async (url) => {
    asked.push(url);
    const answer = answers[url];
    if (answer === undefined || answer === 'down') throw new TypeError('Failed to fetch');
    return new Response(answer.body, { status: answer.status ?? 200, headers: { 'content-type': 'application/json' } });
  };
  return { fetchImpl, asked };
}

const A = 'http://mirror/pokeapi/api/v2/pokemon/25';
const B = 'http://mirror/pokeapi/api/v2/pokemon/6';

test('an answer is kept, and when the source cannot be reached the copy answers, whatever its age', async () => {
  const answers = { [A]: { body: '{"name":"pikachu"}' } };
  const net = network(answers);
  const { cacheStorage } = memoryCaches();
  let clock = 1000;
  const copies = createStoredCopies({ cacheStorage, fetchImpl: net.fetchImpl, now: () => clock });
  const used = [];
  copies.onUsed((use) => used.push(use));

  assert.deepEqual(await (await copies.fetch(A)).json(), { name: 'pikachu' });
  await copies.size();
  assert.deepEqual(used, [], 'a network answer is no stored copy');

  clock = 5e12;
  const cases = [
    ['no connection', 'down'],
    ['server down', { status: 503, body: 'unavailable' }],
    ['gateway time-out', { status: 504, body: '' }],
  ];
  for (const [name, answer] of cases) {
    answers[A] = answer;
    const response = await copies.fetch(A);
    assert.equal(response.status, 200, name);
    assert.deepEqual(await response.json(), { name: 'pikachu' }, name);
  }
  assert.deepEqual(
    used.map((u) => u.storedAt),
    [1000, 1000, 1000],
  );
  assert.ok(used.every((u) => u.url === A));
});

test('an address the source does not know stays unknown, and without a copy the failure is the caller’s', async () => {
  const answers = { [A]: { body: '{"name":"pikachu"}' }, [B]: 'down' };
  const net = network(answers);
  const copies = createStoredCopies({ cacheStorage: memoryCaches().cacheStorage, fetchImpl: net.fetchImpl });
  await copies.fetch(A);
  answers[A] = { status: 404, body: 'Not Found' };
  assert.equal((await copies.fetch(A)).status, 404, 'a 404 is an answer, not an outage');
  await assert.rejects(copies.fetch(B), /Failed to fetch/);
  answers[B] = { status: 503, body: '' };
  assert.equal((await copies.fetch(B)).status, 503);
  // A failing answer is never kept over the good copy.
  answers[A] = 'down';
  assert.deepEqual(await (await copies.fetch(A)).json(), { name: 'pikachu' });
});

test('the store is bounded: large answers are not kept, and past the budget the oldest copies go first', async () => {
  const answers = {};
  const urls = Array.from({ length: 6 }, (_, i) => `http://mirror/pokeapi/api/v2/move/${i + 1}`);
  for (const url of urls) answers[url] = { body: 'x'.repeat(100) };
  answers.big = { body: 'x'.repeat(301) };
  const net = network(answers);
  const caches = memoryCaches();
  let clock = 0;
  const copies = createStoredCopies({
    cacheStorage: caches.cacheStorage,
    fetchImpl: net.fetchImpl,
    maxBytes: 500,
    maxEntryBytes: 300,
    now: () => ++clock,
  });
  for (const url of urls.slice(0, 5)) await copies.fetch(url);
  await copies.fetch('big');
  assert.deepEqual(await copies.size(), { entries: 5, bytes: 500 });
  // The sixth passes the budget: the oldest go until nine tenths of it are left.
  await copies.fetch(urls[5]);
  assert.deepEqual(await copies.size(), { entries: 4, bytes: 400 });
  assert.deepEqual((await caches.stored()).sort(), urls.slice(2).sort());
  // A fresh answer replaces its copy and makes it the newest, so it outlives older ones.
  await copies.fetch(urls[2]);
  await copies.fetch(urls[0]);
  assert.deepEqual(await copies.size(), { entries: 5, bytes: 500 });
  await copies.fetch(urls[1]);
  assert.deepEqual(await copies.size(), { entries: 4, bytes: 400 });
  assert.deepEqual((await caches.stored()).sort(), [urls[0], urls[1], urls[2], urls[5]].sort());
});

test('without Cache Storage (a page on an insecure origin) requests go to the network alone', async () => {
  const net = network({ [A]: { body: '{}' } });
  const copies = createStoredCopies({ cacheStorage: () => undefined, fetchImpl: net.fetchImpl });
  assert.equal((await copies.fetch(A)).status, 200);
  assert.deepEqual(await copies.size(), { entries: 0, bytes: 0 });
});
