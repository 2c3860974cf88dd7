// Table scenarios run on both database back ends.
import assert from 'node:assert/strict';
import { confirmedUser, PASSWORD, snapshot } from './support.js';

const LIST_COLUMNS = 'id,name,team_data,created_at,updated_at';

/** Save, list, fetch, rename and delete, with the query forms the app uses. */
export async function teamLifecycle(service) {
  const { sb, user } = await confirmedUser(service, 'lifecycle');
  const table = () => sb.from('saved_teams');

  const inserted = await table()
    .insert({ user_id: user.id, name: 'Regen', team_data: snapshot('Regen'), updated_at: '2025-01-01T00:00:00.000Z' })
    .select('id')
    .single();
  assert.equal(inserted.error, null);
  assert.equal(inserted.status, 201);
  assert.deepEqual(Object.keys(inserted.data), ['id']);
  const second = await table()
    .insert({ user_id: user.id, name: 'Sonne', team_data: snapshot('Sonne', 3), updated_at: '2025-02-01T00:00:00.000Z' })
    .select('id')
    .single();

  const list = await table().select(LIST_COLUMNS).eq('user_id', user.id).order('updated_at', { ascending: false });
  assert.equal(list.error, null);
  assert.deepEqual(
    list.data.map((r) => r.name),
    ['Sonne', 'Regen'],
  );
  assert.deepEqual(list.data[1].team_data, snapshot('Regen'));
  assert.ok(list.data[0].created_at);

  // Save over the edited row: one row back; a row that is gone: none back.
  const saved = await table()
    .update({ user_id: user.id, name: 'Regen 2', team_data: snapshot('Regen 2'), updated_at: '2025-03-01T00:00:00.000Z' })
    .eq('id', inserted.data.id)
    .eq('user_id', user.id)
    .select('id');
  assert.deepEqual(saved.data, [{ id: inserted.data.id }]);
  const gone = await table().update({ name: 'x' }).eq('id', '00000000-0000-4000-8000-000000000000').eq('user_id', user.id).select('id');
  assert.deepEqual(gone.data, []);

  const fetched = await table().select('id,name,team_data').eq('id', inserted.data.id).eq('user_id', user.id).single();
  assert.equal(fetched.data.name, 'Regen 2');
  assert.equal(fetched.data.team_data.name, 'Regen 2');

  const renamed = await table()
    .update({ name: 'Hagel', team_data: snapshot('Hagel'), updated_at: '2025-04-01T00:00:00.000Z' })
    .eq('id', second.data.id)
    .eq('user_id', user.id);
  assert.equal(renamed.error, null);
  assert.equal(renamed.status, 204);

  const removed = await table().delete().eq('id', inserted.data.id).eq('user_id', user.id);
  assert.equal(removed.status, 204);
  const missing = await table().select('id,name,team_data').eq('id', inserted.data.id).eq('user_id', user.id).single();
  assert.equal(missing.status, 406);
  assert.equal(missing.error.code, 'PGRST116');

  const after = await table().select(LIST_COLUMNS).eq('user_id', user.id).order('updated_at', { ascending: false });
  assert.deepEqual(
    after.data.map((r) => r.name),
    ['Hagel'],
  );
}

/** Two users: neither reaches the other's rows, whatever the request says. */
export async function crossUser(service) {
  const alice = await confirmedUser(service, 'alice');
  const bob = await confirmedUser(service, 'bob');
  const own = await alice.sb
    .from('saved_teams')
    .insert({ user_id: alice.user.id, name: 'Alices Team', team_data: snapshot('Alices Team'), updated_at: new Date().toISOString() })
    .select('id')
    .single();
  const aliceRow = own.data.id;

  // Bob names Alice's id in his filters.
  const peek = await bob.sb.from('saved_teams').select('id,name').eq('user_id', alice.user.id);
  assert.deepEqual(peek.data, []);
  const peekAll = await bob.sb.from('saved_teams').select('id,name');
  assert.deepEqual(peekAll.data, []);
  const fetchOne = await bob.sb.from('saved_teams').select('id').eq('id', aliceRow).eq('user_id', alice.user.id).single();
  assert.equal(fetchOne.error.code, 'PGRST116');

  const overwrite = await bob.sb
    .from('saved_teams')
    .update({ name: 'gestohlen' })
    .eq('id', aliceRow)
    .eq('user_id', alice.user.id)
    .select('id');
  assert.deepEqual(overwrite.data, []);
  await bob.sb.from('saved_teams').delete().eq('id', aliceRow);

  // Bob writes rows in Alice's name.
  const forgedInsert = await bob.sb
    .from('saved_teams')
    .insert({ user_id: alice.user.id, name: 'Untergeschoben', team_data: snapshot('x'), updated_at: new Date().toISOString() })
    .select('id')
    .single();
  assert.equal(forgedInsert.status, 403);
  assert.equal(forgedInsert.error.code, '42501');
  assert.match(forgedInsert.error.message, /row-level security/);

  const bobs = await bob.sb
    .from('saved_teams')
    .insert({ user_id: bob.user.id, name: 'Bobs Team', team_data: snapshot('Bobs Team'), updated_at: new Date().toISOString() })
    .select('id')
    .single();
  const handOver = await bob.sb.from('saved_teams').update({ user_id: alice.user.id }).eq('id', bobs.data.id).select('id');
  assert.equal(handOver.error.code, '42501');

  // Signed out (publishable key only): nothing at all.
  const anonymous = await alice.sb.auth.signOut({ scope: 'local' }).then(() => alice.sb.from('saved_teams').select('id'));
  assert.equal(anonymous.status, 401);

  await alice.sb.auth.signInWithPassword({ email: alice.email, password: PASSWORD });
  const mine = await alice.sb.from('saved_teams').select('id,name,user_id').eq('user_id', alice.user.id);
  assert.deepEqual(mine.data, [{ id: aliceRow, name: 'Alices Team', user_id: alice.user.id }]);
}
