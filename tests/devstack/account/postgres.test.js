// The same table scenarios on Debian's PostgreSQL server, in a private
// cluster started for this file.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { findPostgresBin } from '../../../devstack/account/db.js';
import { crossUser, teamLifecycle } from './scenarios.js';
import { startTemp } from './support.js';

const bin = findPostgresBin();
const skip = bin ? false : 'PostgreSQL server binaries not found under /usr/lib/postgresql (apt-get install postgresql)';

describe('saved_teams over the PostgreSQL server', { skip }, () => {
  let temp;
  before(async () => {
    temp = await startTemp({ backend: 'postgres' });
  });
  after(async () => {
    await temp?.stop();
  });

  test('save, list, fetch, rename and delete as the app does', () => teamLifecycle(temp.service));

  test('users reach only their own rows', () => crossUser(temp.service));

  test('the cluster lives in the data folder and writes with fsync on', async () => {
    const { default: pg } = await import('pg');
    const db = new pg.Client({ host: join(temp.dataDir, 'postgres', 'sock'), user: 'postgres', database: 'postgres' });
    await db.connect();
    try {
      const { rows } = await db.query("select current_setting('fsync') as fsync, current_setting('data_directory') as dir");
      assert.deepEqual(rows, [{ fsync: 'on', dir: join(temp.dataDir, 'postgres', 'data') }]);
    } finally {
      await db.end();
    }
  });
});
