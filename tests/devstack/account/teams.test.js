import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { crossUser, teamLifecycle } from './scenarios.js';
import { client, confirmedUser, PASSWORD, snapshot, startTemp } from './support.js';

describe('saved_teams over embedded PostgreSQL', () => {
  let temp;
  before(async () => {
    temp = await startTemp();
  });
  after(async () => {
    await temp?.stop();
  });

  test('save, list, fetch, rename and delete as the app does', () => teamLifecycle(temp.service));

  test('users reach only their own rows', () => crossUser(temp.service));

  test('bad requests get the table interface error and change nothing', async () => {
    const { sb, user, session } = await confirmedUser(temp.service, 'hostile');
    const headers = {
      apikey: temp.service.settings.publishableKey,
      Authorization: `Bearer ${session.access_token}`,
      'Content-Type': 'application/json',
    };
    const base = `${temp.service.url}/rest/v1/saved_teams`;
    const cases = [
      ['malformed JSON', 'POST', '', '{"name":', 400, 'PGRST102'],
      ['array body on update', 'PATCH', '?id=eq.1', '[]', 400, 'PGRST102'],
      ['unknown column in body', 'POST', '', '{"owner":"x"}', 400, 'PGRST204'],
      ['unknown filter column', 'GET', '?owner=eq.x', undefined, 400, '42703'],
      ['unknown operator', 'GET', '?name=like.x', undefined, 400, 'PGRST100'],
      ['SQL as a column name', 'GET', '?select=id%3Bdrop%20table%20saved_teams', undefined, 400, 'PGRST100'],
      ['SQL in a uuid value', 'GET', `?id=eq.${encodeURIComponent("1' or '1'='1")}`, undefined, 400, '22P02'],
      ['unknown table', 'GET', '/../users', undefined, 404, 'PGRST205'],
      ['other schema', 'GET', '', undefined, 406, 'PGRST106', { 'Accept-Profile': 'auth' }],
    ];
    for (const [label, method, suffix, body, status, code, extra = {}] of cases) {
      const url = suffix.startsWith('/') ? `${temp.service.url}/rest/v1/users` : `${base}${suffix}`;
      const res = await fetch(url, { method, headers: { ...headers, ...extra }, body });
      assert.equal(res.status, status, label);
      const reply = await res.json();
      assert.equal(reply.code, code, label);
      assert.equal(typeof reply.message, 'string', label);
    }

    const huge = await fetch(base, { method: 'POST', headers, body: JSON.stringify({ name: 'x'.repeat(2 * 1024 * 1024) }) });
    assert.equal(huge.status, 413);

    // Text that looks like SQL is only ever a value.
    await sb
      .from('saved_teams')
      .insert({ user_id: user.id, name: "'); drop table saved_teams; --", team_data: snapshot('x'), updated_at: new Date().toISOString() });
    const byName = await sb.from('saved_teams').select('name').eq('name', "' or 1=1 --");
    assert.deepEqual(byName.data, []);
    const stored = await sb.from('saved_teams').select('name').eq('user_id', user.id);
    assert.deepEqual(stored.data, [{ name: "'); drop table saved_teams; --" }]);
  });

  test('forged and expired tokens are refused', async () => {
    const { session } = await confirmedUser(temp.service, 'tokens');
    const [head, body] = session.access_token.split('.');
    const claims = JSON.parse(Buffer.from(body, 'base64url').toString());
    const forgedBody = Buffer.from(JSON.stringify({ ...claims, sub: '00000000-0000-4000-8000-000000000001' })).toString('base64url');
    const noneHead = Buffer.from(JSON.stringify({ alg: 'none', typ: 'JWT' })).toString('base64url');
    const forged = [`${head}.${forgedBody}.${session.access_token.split('.')[2]}`, `${noneHead}.${body}.`, 'not-a-token'];
    for (const token of forged) {
      const res = await fetch(`${temp.service.url}/rest/v1/saved_teams?select=id`, {
        headers: { apikey: temp.service.settings.publishableKey, Authorization: `Bearer ${token}` },
      });
      assert.equal(res.status, 401, token);
      const user = await fetch(`${temp.service.url}/auth/v1/user`, {
        headers: { apikey: temp.service.settings.publishableKey, Authorization: `Bearer ${token}` },
      });
      assert.equal(user.status, 403, token);
    }

    temp.service.settings.jwtExpirySeconds = 1;
    try {
      const short = await confirmedUser(temp.service, 'expiring');
      await new Promise((resolve) => setTimeout(resolve, 2100));
      const res = await fetch(`${temp.service.url}/rest/v1/saved_teams?select=id`, {
        headers: { apikey: temp.service.settings.publishableKey, Authorization: `Bearer ${short.session.access_token}` },
      });
      assert.equal(res.status, 401);
      assert.equal((await res.json()).message, 'JWT expired');
      const { error } = await short.sb.auth.getUser(short.session.access_token);
      assert.equal(error.status, 403);
      assert.match(error.message, /expired/);
    } finally {
      temp.service.settings.jwtExpirySeconds = 3600;
    }
  });

  test('accounts and teams survive a restart of the embedded store', async () => {
    const { sb, user, email, session } = await confirmedUser(temp.service, 'restart');
    await sb
      .from('saved_teams')
      .insert({ user_id: user.id, name: 'Bleibt', team_data: snapshot('Bleibt'), updated_at: new Date().toISOString() });
    await temp.service.close();
    temp = await startTemp({ dataDir: temp.dataDir });

    const again = client(temp.service);
    const signIn = await again.auth.signInWithPassword({ email, password: PASSWORD });
    assert.equal(signIn.error, null);
    const rows = await again.from('saved_teams').select('name').eq('user_id', user.id);
    assert.deepEqual(rows.data, [{ name: 'Bleibt' }]);
    // The signing secret is kept per data folder, so sessions carry over too.
    const refreshed = await client(temp.service).auth.refreshSession({ refresh_token: session.refresh_token });
    assert.equal(refreshed.error, null);
    assert.equal(refreshed.data.user.email, email);
  });
});
