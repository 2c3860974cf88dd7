// The same table scenarios on Debian's PostgreSQL server, in a private
// cluster started for this file.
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
});
