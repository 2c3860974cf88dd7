import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createSessionStorage } from '../../../web/src/account/session-storage.js';

function fakeSessionStorage() {
  const m = new Map();
  return { getItem: (k) => (m.has(k) ? m.get(k) : null), setItem: (k, v) => m.set(k, String(v)), removeItem: (k) => m.delete(k), m };
}

function fakeBridge(answerFor) {
  const sent = [];
  return {
    sent,
    corvantisSession: {
      postMessage: async (msg) => {
        sent.push(msg);
        return answerFor(msg);
      },
    },
  };
}

test('with the native bridge the session goes to the keyring, never to page storage', async () => {
  const keyring = new Map();
  const page = fakeSessionStorage();
  const b = fakeBridge(({ op, key, value }) => {
    if (op === 'set') keyring.set(key, value);
    if (op === 'remove') keyring.delete(key);
    return { ok: true, value: op === 'get' ? (keyring.get(key) ?? null) : null, reason: '' };
  });
  const store = createSessionStorage({ sessionStorage: page, corvantisSession: b.corvantisSession });
  assert.equal(store.kind, 'keyring');
  await store.setItem('sb-127-auth-token', '{"access_token":"a"}');
  assert.equal(await store.getItem('sb-127-auth-token'), '{"access_token":"a"}');
  assert.equal(page.m.size, 0);
  await store.removeItem('sb-127-auth-token');
  assert.equal(await store.getItem('sb-127-auth-token'), null);
  assert.deepEqual(
    b.sent.map((m) => m.op),
    ['set', 'get', 'remove', 'get'],
  );
});

test('an unusable keyring degrades to page-life storage once, with one warning', async () => {
  const page = fakeSessionStorage();
  const warnings = [];
  const b = fakeBridge(() => ({ ok: false, value: null, reason: 'Cannot create an item in a locked collection' }));
  const store = createSessionStorage(
    { sessionStorage: page, corvantisSession: b.corvantisSession },
    { warn: (m, d) => warnings.push([m, d]) },
  );
  await store.setItem('sb-127-auth-token', 'S');
  assert.equal(await store.getItem('sb-127-auth-token'), 'S');
  assert.equal(page.m.get('sb-127-auth-token'), 'S');
  assert.deepEqual(warnings, [['Protected session storage unavailable:', 'Cannot create an item in a locked collection']]);
  assert.equal(b.sent.length, 1, 'the bridge is not asked again once it failed');
});

test('without a bridge the session stays in session storage, or in memory when that is blocked', async () => {
  const page = fakeSessionStorage();
  const store = createSessionStorage({ sessionStorage: page });
  assert.equal(store.kind, 'page');
  store.setItem('k', 'v');
  assert.equal(page.m.get('k'), 'v');
  const blocked = {
    get sessionStorage() {
      throw new Error('SecurityError');
    },
  };
  const mem = createSessionStorage(blocked);
  mem.setItem('k', 'v');
  assert.equal(mem.getItem('k'), 'v');
  mem.removeItem('k');
  assert.equal(mem.getItem('k'), null);
});
