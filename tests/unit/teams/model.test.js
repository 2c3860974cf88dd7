import { test, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import * as model from '../../../web/src/teams/model.js';
import { DEFAULT_TEAM_NAME, TEAM_FORMAT, TEAM_VERSION } from '../../../web/src/core/snapshot.js';
import {
  TEAM_BUILDER_STORAGE_KEY,
  TEAM_RECENT_KEY,
  teamBuilderLoadSavedList,
  teamBuilderRecentLoad,
} from '../../../web/src/teams/storage.js';
import { memory } from './memory-storage.js';

// Slots without a species load nothing, so these run without any data service.
const snapshot = (name) => ({ format: TEAM_FORMAT, version: TEAM_VERSION, name, slots: Array.from({ length: 6 }, () => ({})) });
const saved = (id, name) => ({ id, ...snapshot(name), updatedAt: '2025-01-31T10:00:00.000Z' });
const withSaved = (...entries) => memory({ [TEAM_BUILDER_STORAGE_KEY]: JSON.stringify(entries) });
const current = () => ({
  id: model.teamBuilderTeam.teamBuilderCurrentId,
  name: model.teamBuilderTeam.teamBuilderCurrentName,
  accountId: model.teamBuilderTeam.teamBuilderCloudCurrentId,
});
const recent = (storage) => teamBuilderRecentLoad(storage).map((e) => [e.source, e.id, e.name]);
const names = (storage) => teamBuilderLoadSavedList(storage).map((e) => [e.id, e.name]);

beforeEach(() => model.teamBuilderResetState());

test('saving: a new entry goes first and becomes the current team; saving again replaces it in place', async () => {
  const storage = withSaved(saved('team-old', 'Old'));
  const first = await model.teamBuilderSaveLocal('Rain', storage);
  assert.equal(first.ok, true);
  assert.match(first.id, /^team-\d+-[0-9a-z]{6}$/);
  assert.deepEqual(current(), { id: first.id, name: 'Rain', accountId: null });
  assert.deepEqual(names(storage), [
    [first.id, 'Rain'],
    ['team-old', 'Old'],
  ]);

  const second = await model.teamBuilderSaveLocal('Rain 2', storage);
  assert.equal(second.id, first.id);
  assert.deepEqual(names(storage), [
    [first.id, 'Rain 2'],
    ['team-old', 'Old'],
  ]);
  assert.deepEqual(recent(storage), [['local', first.id, 'Rain 2']], 'one recent entry per team');
});

test('saving into a full storage fails and changes neither the current team nor the recent list', async (t) => {
  t.mock.method(console, 'error', () => {});
  const storage = memory({}, { full: true });
  assert.deepEqual(await model.teamBuilderSaveLocal('Rain', storage), { ok: false });
  assert.deepEqual(current(), { id: null, name: '', accountId: null });
  assert.deepEqual(recent(storage), []);
});

test('importing a team file: each refusal names its reason; a good file is saved as a new current entry', async (t) => {
  t.mock.method(console, 'error', () => {});
  const cases = [
    ['{not json', 'json'],
    [JSON.stringify({ format: 'another-app', version: 1, slots: [] }), 'incompatible'],
    [JSON.stringify({ ...snapshot('Five'), slots: [{}, {}, {}, {}, {}] }), 'incompatible'],
  ];
  for (const [text, reason] of cases) {
    const storage = memory();
    const result = await model.teamBuilderImportText(text, storage);
    assert.equal(result.ok, false, text);
    assert.equal(result.reason, reason, text);
    assert.deepEqual(names(storage), [], text);
  }

  const storage = withSaved(saved('team-old', 'Old'));
  const result = await model.teamBuilderImportText(JSON.stringify(snapshot('Sun')), storage);
  assert.equal(result.ok, true);
  assert.notEqual(result.id, 'team-old');
  assert.deepEqual(names(storage), [
    [result.id, 'Sun'],
    ['team-old', 'Old'],
  ]);
  assert.deepEqual(current(), { id: result.id, name: 'Sun', accountId: null });
  assert.deepEqual(recent(storage), [['local', result.id, 'Sun']]);

  const full = memory({}, { full: true });
  const refused = await model.teamBuilderImportText(JSON.stringify(snapshot('Hail')), full);
  assert.equal(refused.reason, 'storage');
  assert.deepEqual(current(), { id: null, name: 'Hail', accountId: null }, 'the team is shown, but saved nowhere');
});

test('loading a saved team makes it the current one and marks its use; other ids load nothing', async (t) => {
  t.mock.method(console, 'error', () => {});
  const storage = withSaved(saved('team-1', 'Rain'), saved('team-2', ''), { id: 'team-bad', format: 'x', slots: [] });
  assert.deepEqual(await model.teamBuilderLoadSaved('team-9', storage), { ok: false, reason: 'missing' });
  assert.equal((await model.teamBuilderLoadSaved('team-bad', storage)).reason, 'incompatible');

  assert.deepEqual(await model.teamBuilderLoadSaved('team-1', storage), { ok: true, name: 'Rain' });
  assert.deepEqual(current(), { id: 'team-1', name: 'Rain', accountId: null });
  assert.deepEqual(await model.teamBuilderLoadSaved('team-2', storage), { ok: true, name: DEFAULT_TEAM_NAME });
  assert.deepEqual(recent(storage), [
    ['local', 'team-2', DEFAULT_TEAM_NAME],
    ['local', 'team-1', 'Rain'],
  ]);
});

test('a loaded account team is the current row, and its recent entry carries its user', async () => {
  const storage = memory();
  await model.teamBuilderAdoptLoaded(
    { name: 'Cloud', accountId: '41' },
    { source: 'account', id: 41, snapshot: snapshot('Cloud'), userId: 'u-1' },
    storage,
  );
  assert.deepEqual(current(), { id: null, name: 'Cloud', accountId: '41' });
  const [entry] = teamBuilderRecentLoad(storage);
  assert.deepEqual([entry.source, entry.id, entry.name, entry.userId], ['account', '41', 'Cloud', 'u-1']);
});

test('renaming: a blank answer keeps the name, and the current team follows its new name', async () => {
  const storage = withSaved(saved('team-1', 'Rain'), saved('team-2', 'Sun'));
  await model.teamBuilderLoadSaved('team-1', storage);
  const cases = [
    ['team-2', '  Sand  ', { ok: true, name: 'Sand', current: false }],
    ['team-2', '   ', { ok: true, name: 'Sand', current: false }],
    ['team-1', 'Storm', { ok: true, name: 'Storm', current: true }],
    ['team-9', 'Nobody', { ok: false, reason: 'missing' }],
    ['team-2', 'x'.repeat(61), { ok: false, reason: 'long' }],
    ['team-2', ` ${'x'.repeat(60)} `, { ok: true, name: 'x'.repeat(60), current: false }],
    ['team-2', 'Sand', { ok: true, name: 'Sand', current: false }],
  ];
  for (const [id, answer, want] of cases)
    assert.deepEqual(await model.teamBuilderRenameSaved(id, answer, storage), want, `${id} ${answer}`);
  assert.deepEqual(names(storage), [
    ['team-1', 'Storm'],
    ['team-2', 'Sand'],
  ]);
  assert.equal(model.teamBuilderTeam.teamBuilderCurrentName, 'Storm');
});

test('a rename the storage does not take is reported, and the current name stays', async (t) => {
  t.mock.method(console, 'error', () => {});
  const full = memory({ [TEAM_BUILDER_STORAGE_KEY]: JSON.stringify([saved('team-1', 'Rain')]) }, { full: true });
  await model.teamBuilderLoadSaved('team-1', full);
  assert.deepEqual(await model.teamBuilderRenameSaved('team-1', 'Storm', full), { ok: false, reason: 'storage' });
  assert.equal(model.teamBuilderTeam.teamBuilderCurrentName, 'Rain');
  assert.deepEqual(names(full), [['team-1', 'Rain']]);
});

test('deleting forgets the local recent use, and a deleted current team is current no more', async () => {
  const storage = withSaved(saved('team-1', 'Rain'), saved('team-2', 'Sun'));
  storage.setItem(TEAM_RECENT_KEY, JSON.stringify([{ source: 'account', id: 'team-1', name: 'Row', snapshot: {} }]));
  await model.teamBuilderLoadSaved('team-1', storage);
  await model.teamBuilderLoadSaved('team-2', storage);

  assert.equal(await model.teamBuilderDeleteSaved('team-1', storage), true);
  assert.deepEqual(names(storage), [['team-2', 'Sun']]);
  assert.deepEqual(
    recent(storage),
    [
      ['local', 'team-2', 'Sun'],
      ['account', 'team-1', 'Row'],
    ],
    'an account row of the same id stays',
  );
  assert.deepEqual(current(), { id: 'team-2', name: 'Sun', accountId: null });

  assert.equal(await model.teamBuilderDeleteSaved('team-2', storage), true);
  assert.deepEqual(current(), { id: null, name: '', accountId: null });
  assert.equal(await model.teamBuilderDeleteSaved('team-2', storage), false);
});

test('exporting: a saved entry as stored, the current slots under a name, nothing for an unknown id', () => {
  const storage = withSaved(saved('team-1', 'Rain'));
  assert.deepEqual(model.teamBuilderExportValue('team-1', 'ignored', storage), saved('team-1', 'Rain'));
  assert.equal(model.teamBuilderExportValue('team-9', 'ignored', storage), null);
  const value = model.teamBuilderExportValue(undefined, 'Sun', storage);
  assert.deepEqual([value.format, value.name, value.slots.length], [TEAM_FORMAT, 'Sun', 6]);
});

test('unsaved changes: an edit marks the team, a save or a load clears the mark, a failed save keeps it', async (t) => {
  t.mock.method(console, 'error', () => {});
  const storage = memory({});
  model.teamBuilderState[0].pokemon = { id: 25, name: 'pikachu', speciesId: 25 };
  assert.equal(model.teamBuilderHasUnsavedChanges(), false, 'nothing edited yet');
  model.teamBuilderSetItem(0, '132');
  assert.equal(model.teamBuilderHasUnsavedChanges(), true);
  assert.equal((await model.teamBuilderSaveLocal('Rain', storage)).ok, true);
  assert.equal(model.teamBuilderHasUnsavedChanges(), false);
  model.teamBuilderSetEV(0, 'hp', 4);
  assert.equal((await model.teamBuilderSaveLocal('Rain', memory({}, { full: true }))).ok, false);
  assert.equal(model.teamBuilderHasUnsavedChanges(), true, 'a failed save leaves the changes unsaved');
  await model.teamBuilderAdoptLoaded({ name: 'Rain' }, { source: 'local', id: 'team-1', snapshot: snapshot('Rain') }, storage);
  assert.equal(model.teamBuilderHasUnsavedChanges(), false);
  model.setTeamBuilderUnsaved(true);
  model.teamBuilderResetState();
  assert.equal(model.teamBuilderHasUnsavedChanges(), false, 'an empty team has nothing to lose');
});
