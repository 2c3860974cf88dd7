import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  teamBuilderLoadSavedList, teamBuilderWriteSavedList, teamBuilderMarkRecent, teamBuilderRecentLoad,
  teamBuilderForgetRecent, teamBuilderNewId, TEAM_BUILDER_STORAGE_KEY, TEAM_RECENT_KEY,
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
  assert.equal(teamBuilderWriteSavedList([], storage, (p) => logged.push(p)), false);
  assert.equal(storage.data.get(TEAM_BUILDER_STORAGE_KEY), before);
  assert.deepEqual(logged, ['Team Builder storage write:']);
});

test('recent list: one entry per source and id, newest first, at most 30', () => {
  const storage = memory();
  for (let i = 1; i <= 31; i += 1) teamBuilderMarkRecent('local', `team-${i}`, `T${i}`, { name: `T${i}` }, storage, i * 1000);
  let list = teamBuilderRecentLoad(storage);
  assert.equal(list.length, 30);
  assert.equal(list[0].id, 'team-31');
  assert.equal(list.at(-1).id, 'team-2', 'the oldest use is dropped');

  teamBuilderMarkRecent('local', 'team-5', 'again', null, storage, 99_000);
  teamBuilderMarkRecent('account', 'team-5', '', { name: 'from snapshot' }, storage, 100_000);
  list = teamBuilderRecentLoad(storage);
  assert.equal(list.length, 30);
  assert.deepEqual(list.slice(0, 2).map((e) => [e.source, e.id, e.name]), [['account', 'team-5', 'from snapshot'], ['local', 'team-5', 'again']]);
  assert.equal(list.filter((e) => e.source === 'local' && e.id === 'team-5').length, 1);
  assert.equal(list[1].lastUsedAt, '1970-01-01T00:01:39.000Z');

  teamBuilderForgetRecent('local', 'team-5', storage);
  assert.equal(teamBuilderRecentLoad(storage).some((e) => e.source === 'local' && e.id === 'team-5'), false);
  assert.equal(teamBuilderRecentLoad(storage)[0].source, 'account');
});

test('recording a use survives a full storage and an unreadable recent list', () => {
  const full = memory({ [TEAM_RECENT_KEY]: 'garbage' }, { full: true });
  assert.equal(teamBuilderMarkRecent('local', 'x', 'n', {}, full).length, 1);
  assert.deepEqual(teamBuilderRecentLoad(memory({ [TEAM_RECENT_KEY]: '{"a":1}' })), []);
});

test('new ids: "team-", the time, six base-36 characters', () => {
  assert.match(teamBuilderNewId(1700000000000), /^team-1700000000000-[0-9a-z]{6}$/);
  assert.equal(teamBuilderNewId(5, () => 0.999), 'team-5-zzzzzz');
});
