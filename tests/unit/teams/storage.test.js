import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  teamBuilderLoadSavedList,
  teamBuilderWriteSavedList,
  teamBuilderMarkRecent,
  teamBuilderRecentLoad,
  teamBuilderForgetRecent,
  teamBuilderNewId,
  TEAM_BUILDER_STORAGE_KEY,
  TEAM_RECENT_KEY,
  teamBuilderUpdateSavedList,
  teamBuilderUpdateRecent,
  withTeamListsLock,
  recentWithUse,
  TEAM_LISTS_LOCK,
} from '../../../web/src/teams/storage.js';
import { memory } from './memory-storage.js';

const quiet = () => {};

test('saved list reading: faults are empty, invalid entries are skipped', () => {
  const good = { id: 'team-1-a', slots: [] };
  const cases = [
    [undefined, []],
    ['{not json', []],
    ['{"id":"x"}', []],
    [JSON.stringify([good, { id: '', slots: [] }, { id: 'team-2', slots: 'no' }, null, [1], { id: 7, slots: [] }]), [good]],
  ];
  for (const [text, want] of cases) {
    const storage = memory(text === undefined ? {} : { [TEAM_BUILDER_STORAGE_KEY]: text });
    assert.deepEqual(teamBuilderLoadSavedList(storage, quiet), want, String(text));
  }
});

test('a corrupt saved list is kept aside, not lost, when the user next saves', () => {
  const storage = memory({ [TEAM_BUILDER_STORAGE_KEY]: '[{"id":"team-1"' });
  assert.deepEqual(teamBuilderLoadSavedList(storage, quiet), []);
  assert.equal(storage.getItem(TEAM_BUILDER_STORAGE_KEY), '[{"id":"team-1"', 'reading leaves it alone');
  assert.equal(teamBuilderWriteSavedList([{ id: 'team-2', slots: [] }], storage), true);
  assert.equal(storage.getItem(`${TEAM_BUILDER_STORAGE_KEY}-unreadable`), '[{"id":"team-1"');
  assert.deepEqual(JSON.parse(storage.getItem(TEAM_BUILDER_STORAGE_KEY)), [{ id: 'team-2', slots: [] }]);
});

test('a failed write reports failure and leaves the stored list as it was', () => {
  const before = JSON.stringify([{ id: 'team-1', slots: [] }]);
  const storage = memory({ [TEAM_BUILDER_STORAGE_KEY]: before }, { full: true });
  const logged = [];
  assert.equal(
    teamBuilderWriteSavedList([], storage, (p) => logged.push(p)),
    false,
  );
  assert.equal(storage.data.get(TEAM_BUILDER_STORAGE_KEY), before);
  assert.deepEqual(logged, ['Team Builder storage write:']);
});

test('recent list: one entry per source and id, newest first, at most 30', async () => {
  const storage = memory();
  for (let i = 1; i <= 31; i += 1) await teamBuilderMarkRecent('local', `team-${i}`, `T${i}`, { name: `T${i}` }, storage, i * 1000);
  let list = teamBuilderRecentLoad(storage);
  assert.equal(list.length, 30);
  assert.equal(list[0].id, 'team-31');
  assert.equal(list.at(-1).id, 'team-2', 'the oldest use is dropped');

  await teamBuilderMarkRecent('local', 'team-5', 'again', null, storage, 99_000);
  await teamBuilderMarkRecent('account', 'team-5', '', { name: 'from snapshot' }, storage, 100_000);
  list = teamBuilderRecentLoad(storage);
  assert.equal(list.length, 30);
  assert.deepEqual(
    list.slice(0, 2).map((e) => [e.source, e.id, e.name]),
    [
      ['account', 'team-5', 'from snapshot'],
      ['local', 'team-5', 'again'],
    ],
  );
  assert.equal(list.filter((e) => e.source === 'local' && e.id === 'team-5').length, 1);
  assert.equal(list[1].lastUsedAt, '1970-01-01T00:01:39.000Z');

  await teamBuilderForgetRecent('local', 'team-5', storage);
  assert.equal(
    teamBuilderRecentLoad(storage).some((e) => e.source === 'local' && e.id === 'team-5'),
    false,
  );
  assert.equal(teamBuilderRecentLoad(storage)[0].source, 'account');
});

test('recording a use survives a full storage and an unreadable recent list', async () => {
  const full = memory({ [TEAM_RECENT_KEY]: 'garbage' }, { full: true });
  assert.equal((await teamBuilderMarkRecent('local', 'x', 'n', {}, full)).length, 1);
  assert.deepEqual(teamBuilderRecentLoad(memory({ [TEAM_RECENT_KEY]: '{"a":1}' })), []);
});

test('new ids: "team-", the time, six base-36 characters', () => {
  assert.match(teamBuilderNewId(1700000000000), /^team-1700000000000-[0-9a-z]{6}$/);
  assert.equal(
    teamBuilderNewId(5, () => 0.999),
    'team-5-zzzzzz',
  );
});

/**
 * A lock manager of one origin as the engine has it: exclusive requests for a name run one
 * at a time, in order, each a task later; shared ones at once; query() lists what is held.
 * A refusing one rejects as a page without access to it does.
 */
function lockManager({ refuse = false } = {}) {
  const tails = new Map();
  const held = new Set();
  const names = [];
  const hold = (name, callback) => {
    held.add(name);
    return Promise.resolve()
      .then(callback)
      .finally(() => held.delete(name));
  };
  return {
    names,
    query: async () => ({ held: [...held].map((name) => ({ name })) }),
    request(name, options, callback = options) {
      if (refuse) return Promise.reject(new DOMException('no lock manager here', 'SecurityError'));
      names.push(name);
      if (options?.mode === 'shared') return hold(name, callback);
      const run = (tails.get(name) ?? Promise.resolve()).then(() => new Promise((r) => setTimeout(r, 0))).then(() => hold(name, callback));
      tails.set(
        name,
        run.then(
          () => undefined,
          () => undefined,
        ),
      );
      return run;
    },
  };
}

test('changes of the stored lists from many windows at once all land, each on the list as it is then', async () => {
  const storage = memory();
  for (const locks of [lockManager(), undefined, lockManager({ refuse: true })]) {
    storage.data.clear();
    // 40 windows save at the same moment; each change adds its entry to the list it is given.
    const saves = Array.from({ length: 40 }, (_, i) =>
      teamBuilderUpdateSavedList((list) => [{ id: `team-${i}`, slots: [] }, ...list], storage, locks),
    );
    const uses = Array.from({ length: 40 }, (_, i) =>
      teamBuilderUpdateRecent((list) => recentWithUse(list, 'local', `team-${i}`, `T${i}`, {}, i), storage, locks),
    );
    const results = await Promise.all(saves);
    await Promise.all(uses);
    assert.ok(results.every((r) => r.written));
    assert.equal(teamBuilderLoadSavedList(storage).length, 40);
    assert.equal(teamBuilderRecentLoad(storage).length, 30, 'the newest 30 uses');
    if (locks?.names) assert.ok(locks.names.every((n) => n.startsWith(TEAM_LISTS_LOCK)));
  }
});

test('a change that writes nothing leaves the list alone; a failed write is reported; a failing change frees the lock', async () => {
  const stored = JSON.stringify([{ id: 'team-1', slots: [] }]);
  const storage = memory({ [TEAM_BUILDER_STORAGE_KEY]: stored });
  const locks = lockManager();
  assert.deepEqual(await teamBuilderUpdateSavedList(() => undefined, storage, locks), {
    written: false,
    list: [{ id: 'team-1', slots: [] }],
  });
  const full = memory({ [TEAM_BUILDER_STORAGE_KEY]: stored }, { full: true });
  const failed = await teamBuilderUpdateSavedList((list) => [...list, { id: 'team-2', slots: [] }], full, locks);
  assert.equal(failed.written, false);
  assert.equal(full.data.get(TEAM_BUILDER_STORAGE_KEY), stored);
  await assert.rejects(
    withTeamListsLock(
      () => {
        throw new Error('inside');
      },
      storage,
      locks,
    ),
    /inside/,
  );
  assert.equal(await withTeamListsLock(() => 'next', storage, locks), 'next');
});

/**
 * Windows of one origin whose storage, as in the engines, sees another window's write only
 * a moment later: each has its own copy, updated a few milliseconds after the write.
 */
function laggingWindows(count, lagMs = 3) {
  const copies = Array.from({ length: count }, () => new Map());
  return copies.map((own) => ({
    getItem: (k) => (own.has(k) ? own.get(k) : null),
    setItem: (k, v) => {
      own.set(k, String(v));
      for (const other of copies) if (other !== own) setTimeout(() => other.set(k, String(v)), lagMs);
    },
  }));
}

test('a change waits until the change before it, made in another window, has reached its window', async () => {
  const [a, b] = laggingWindows(2);
  const locks = lockManager();
  const saves = [];
  for (let i = 0; i < 40; i += 1) {
    for (const [label, storage] of [
      ['a', a],
      ['b', b],
    ]) {
      saves.push(teamBuilderUpdateSavedList((list) => [{ id: `team-${label}${i}`, slots: [] }, ...list], storage, locks));
    }
  }
  await Promise.all(saves);
  await new Promise((r) => setTimeout(r, 20));
  assert.equal(teamBuilderLoadSavedList(a).length, 80);
  assert.equal(teamBuilderLoadSavedList(b).length, 80);
});
