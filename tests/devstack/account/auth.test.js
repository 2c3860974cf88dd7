import assert from 'node:assert/strict';
import { stat } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { createClient } from '@supabase/supabase-js';
import { client, confirmedUser, followLink, mailbox, PASSWORD, REDIRECT, snapshot, startTemp, uniqueEmail } from './support.js';

describe('account service auth with the real client library', () => {
  let temp;
  let service;
  before(async () => {
    temp = await startTemp();
    service = temp.service;
  });
  after(async () => {
    await temp?.stop();
  });

  test('sign-up waits for the mailbox link, which signs the user in at the redirect address', async () => {
    const email = uniqueEmail('signup');
    const sb = client(service);
    const signUp = await sb.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    assert.equal(signUp.error, null);
    assert.equal(signUp.data.session, null);
    assert.equal(signUp.data.user.email, email);

    const early = await sb.auth.signInWithPassword({ email, password: PASSWORD });
    assert.equal(early.error.code, 'email_not_confirmed');

    const [message] = await mailbox(service, email);
    assert.equal(message.type, 'signup');
    const landed = await followLink(message.link);
    assert.equal(landed.status, 303);
    assert.equal(landed.base, REDIRECT);
    assert.equal(landed.params.type, 'signup');
    assert.equal(landed.params.token_type, 'bearer');

    const { data, error } = await sb.auth.setSession({
      access_token: landed.params.access_token,
      refresh_token: landed.params.refresh_token,
    });
    assert.equal(error, null);
    assert.equal(data.user.email, email);
    assert.ok(data.user.email_confirmed_at);

    // A link works once.
    const reused = await followLink(message.link);
    assert.equal(reused.params.error_code, 'otp_expired');
  });

  test('sign-up answers with a session when confirmation is off', async () => {
    service.settings.confirmEmail = false;
    try {
      const sb = client(service);
      const email = uniqueEmail('instant');
      const { data, error } = await sb.auth.signUp({ email, password: PASSWORD });
      assert.equal(error, null);
      assert.ok(data.session.access_token);
      const { data: got } = await sb.auth.getSession();
      assert.equal(got.session.user.email, email);
      // Without confirmation a second sign-up could only be a session, so the address is named taken.
      assert.equal((await client(service).auth.signUp({ email, password: PASSWORD })).error.code, 'user_already_exists');
    } finally {
      service.settings.confirmEmail = true;
    }
  });

  test('refused sign-ups and sign-ins carry the service error codes', async () => {
    const { email } = await confirmedUser(service, 'taken');
    const sb = client(service);
    const cases = [
      [() => sb.auth.signInWithPassword({ email, password: 'Wrong1234' }), 400, 'invalid_credentials', 'Invalid login credentials'],
      [
        () => sb.auth.signInWithPassword({ email: uniqueEmail('nobody'), password: PASSWORD }),
        400,
        'invalid_credentials',
        'Invalid login credentials',
      ],
      [
        () => sb.auth.signUp({ email: uniqueEmail('weak'), password: 'short1A' }),
        422,
        'weak_password',
        'Password should be at least 8 characters.',
      ],
      [() => sb.auth.signUp({ email: 'not-an-address', password: PASSWORD }), 400, 'validation_failed', /invalid format/],
    ];
    for (const [call, status, code, message] of cases) {
      const { error } = await call();
      assert.equal(error.status, status, code);
      assert.equal(error.code, code);
      if (message instanceof RegExp) assert.match(error.message, message);
      else assert.equal(error.message, message);
    }
    const weak = await sb.auth.signUp({ email: uniqueEmail('weak'), password: 'alllowercase' });
    assert.equal(weak.error.name, 'AuthWeakPasswordError');
    assert.deepEqual(weak.error.reasons, ['characters']);
  });

  test('password change checks the current password', async () => {
    const { sb, email } = await confirmedUser(service, 'change');
    const wrong = await sb.auth.updateUser({ password: 'NewSecret456', current_password: 'Wrong1234' });
    assert.match(wrong.error.message, /mismatch/i);
    const missing = await sb.auth.updateUser({ password: 'NewSecret456' });
    assert.match(missing.error.message, /current password required/i);

    const done = await sb.auth.updateUser({ password: 'NewSecret456', current_password: PASSWORD });
    assert.equal(done.error, null);
    assert.equal(done.data.user.email, email);
    const old = await client(service).auth.signInWithPassword({ email, password: PASSWORD });
    assert.equal(old.error.code, 'invalid_credentials');
    const fresh = await client(service).auth.signInWithPassword({ email, password: 'NewSecret456' });
    assert.equal(fresh.error, null);
  });

  test('password recovery: a link only for known addresses, and it may set a new password', async () => {
    const { email } = await confirmedUser(service, 'recover');
    const sb = client(service);
    const unknown = uniqueEmail('unknown');
    assert.equal((await sb.auth.resetPasswordForEmail(unknown, { redirectTo: REDIRECT })).error, null);
    assert.deepEqual(await mailbox(service, unknown), []);

    assert.equal((await sb.auth.resetPasswordForEmail(email, { redirectTo: REDIRECT })).error, null);
    const message = (await mailbox(service, email)).find((m) => m.type === 'recovery');
    const landed = await followLink(message.link);
    assert.equal(landed.params.type, 'recovery');
    await sb.auth.setSession({ access_token: landed.params.access_token, refresh_token: landed.params.refresh_token });
    const reset = await sb.auth.updateUser({ password: 'Recovered789', current_password: 'forgotten' });
    assert.equal(reset.error, null);
    const again = await sb.auth.updateUser({ password: 'Recovered000', current_password: 'forgotten' });
    assert.match(again.error.message, /mismatch/);
    assert.equal((await client(service).auth.signInWithPassword({ email, password: 'Recovered789' })).error, null);
  });

  test('e-mail change takes effect once both addresses confirmed their links', async () => {
    const { sb, email } = await confirmedUser(service, 'move');
    const target = uniqueEmail('moved');
    const { data, error } = await sb.auth.updateUser({ email: target }, { emailRedirectTo: REDIRECT });
    assert.equal(error, null);
    assert.equal(data.user.email, email);
    assert.equal(data.user.new_email, target);

    const toOld = (await mailbox(service, email)).find((m) => m.type === 'email_change_current');
    const toNew = (await mailbox(service, target)).find((m) => m.type === 'email_change_new');
    const first = await followLink(toOld.link);
    assert.match(first.params.message, /other email/);
    assert.equal((await sb.auth.getUser()).data.user.email, email);

    const second = await followLink(toNew.link);
    assert.equal(second.params.type, 'email_change');
    assert.equal((await sb.auth.getUser()).data.user.email, target);
    assert.equal((await client(service).auth.signInWithPassword({ email: target, password: PASSWORD })).error, null);
  });

  test('with PKCE a link brings a one-time code that only the code verifier turns into a session', async () => {
    const pkceClient = () =>
      createClient(service.url, service.settings.publishableKey, {
        auth: { flowType: 'pkce', persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
        realtime: { transport: class {} },
      });
    const email = uniqueEmail('pkce');
    const sb = pkceClient();
    await sb.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const [message] = await mailbox(service, email);
    const res = await fetch(message.link, { redirect: 'manual' });
    const landed = new URL(res.headers.get('location'));
    assert.equal(landed.hash, '');
    const code = landed.searchParams.get('code');
    assert.ok(code);

    // A wrong verifier is refused and uses the code up.
    const wrong = await fetch(`${service.url}/auth/v1/token?grant_type=pkce`, {
      method: 'POST',
      headers: { apikey: service.settings.publishableKey, 'Content-Type': 'application/json' },
      body: JSON.stringify({ auth_code: code, code_verifier: 'x'.repeat(56) }),
    });
    assert.equal(wrong.status, 400);
    assert.equal((await wrong.json()).error_code, 'bad_code_verifier');
    assert.equal((await sb.auth.exchangeCodeForSession(code)).error.code, 'flow_state_not_found');

    const recovering = pkceClient();
    await recovering.auth.resetPasswordForEmail(email, { redirectTo: REDIRECT });
    const recovery = (await mailbox(service, email)).find((m) => m.type === 'recovery');
    const recoveryCode = new URL((await fetch(recovery.link, { redirect: 'manual' })).headers.get('location')).searchParams.get('code');
    const exchanged = await recovering.auth.exchangeCodeForSession(recoveryCode);
    assert.equal(exchanged.error, null);
    assert.equal(exchanged.data.session.user.email, email);
    assert.equal(exchanged.data.redirectType, 'recovery');
    assert.equal((await recovering.auth.updateUser({ password: 'ViaPkce123', current_password: 'forgotten' })).error, null);
  });

  test('links never carry a session to an address outside the allowed list', async () => {
    const email = uniqueEmail('redirect');
    await client(service).auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: 'https://evil.example/steal' } });
    const [message] = await mailbox(service, email);
    const landed = await followLink(
      message.link.replace(/redirect_to=[^&]*/, `redirect_to=${encodeURIComponent('http://127.0.0.1:1@evil.example/')}`),
    );
    assert.equal(landed.base, service.settings.siteUrl);
  });

  test('sign-out: local ends this session, global ends all', async () => {
    const { sb, email, session } = await confirmedUser(service, 'signout');
    const other = client(service);
    const second = (await other.auth.signInWithPassword({ email, password: PASSWORD })).data.session;

    assert.equal((await sb.auth.signOut({ scope: 'local' })).error, null);
    assert.equal(
      (await client(service).auth.refreshSession({ refresh_token: session.refresh_token })).error.code,
      'refresh_token_not_found',
    );
    assert.equal((await other.auth.getUser()).error, null);

    assert.equal((await other.auth.signOut()).error, null);
    const ended = await client(service).auth.getUser(second.access_token);
    assert.equal(ended.error.name, 'AuthSessionMissingError');
  });

  test('a refresh token is rotated, and reusing a rotated one ends the session', async () => {
    const { session } = await confirmedUser(service, 'rotate');
    const first = await client(service).auth.refreshSession({ refresh_token: session.refresh_token });
    assert.equal(first.error, null);
    assert.notEqual(first.data.session.refresh_token, session.refresh_token);
    assert.equal(first.data.user.id, session.user.id);

    service.settings.refreshReuseSeconds = 0;
    try {
      const replayed = await client(service).auth.refreshSession({ refresh_token: session.refresh_token });
      assert.equal(replayed.error.code, 'refresh_token_already_used');
      const newest = await client(service).auth.refreshSession({ refresh_token: first.data.session.refresh_token });
      assert.equal(newest.error.code, 'refresh_token_not_found');
    } finally {
      service.settings.refreshReuseSeconds = 10;
    }
  });

  test('delete-account removes the user and the account teams', async () => {
    const { sb, user, email, session } = await confirmedUser(service, 'leaving');
    await sb
      .from('saved_teams')
      .insert({ user_id: user.id, name: 'Weg', team_data: snapshot('Weg'), updated_at: new Date().toISOString() });

    const refused = await client(service).functions.invoke('delete-account', {
      method: 'POST',
      headers: { Authorization: 'Bearer forged.token.here' },
    });
    assert.equal(refused.error.name, 'FunctionsHttpError');
    assert.equal(refused.error.context.status, 401);
    // One value only, or a browser drops the answer.
    assert.equal(refused.error.context.headers.get('access-control-allow-origin'), '*');
    assert.ok((await refused.error.context.json()).error);

    // The admin calls behind the function are closed to the page's key and to user tokens.
    for (const bearer of [service.settings.publishableKey, session.access_token]) {
      const res = await fetch(`${service.url}/auth/v1/admin/users/${user.id}`, {
        method: 'DELETE',
        headers: { apikey: service.settings.publishableKey, Authorization: `Bearer ${bearer}` },
      });
      assert.equal(res.status, 403);
    }

    const { data, error } = await sb.functions.invoke('delete-account', {
      method: 'POST',
      headers: { Authorization: `Bearer ${session.access_token}` },
    });
    assert.equal(error, null);
    assert.deepEqual(data, { ok: true });

    assert.equal((await client(service).auth.signInWithPassword({ email, password: PASSWORD })).error.code, 'invalid_credentials');
    const rows = await service.db.query('select count(*)::int as n from public.saved_teams where user_id = $1::uuid', [user.id]);
    assert.equal(rows[0].n, 0);
  });

  test('the page origin passes the preflight and calls need the publishable key', async () => {
    const preflight = await fetch(`${service.url}/rest/v1/saved_teams`, {
      method: 'OPTIONS',
      headers: {
        Origin: 'corvantis://app',
        'Access-Control-Request-Method': 'PATCH',
        'Access-Control-Request-Headers': 'apikey,authorization,content-type,prefer,accept-profile,x-client-info',
      },
    });
    assert.equal(preflight.status, 200);
    assert.equal(preflight.headers.get('access-control-allow-origin'), '*');
    const allowed = preflight.headers.get('access-control-allow-headers').split(/,\s*/);
    for (const h of [
      'apikey',
      'authorization',
      'content-type',
      'content-profile',
      'accept-profile',
      'prefer',
      'x-client-info',
      'x-supabase-api-version',
    ]) {
      assert.ok(allowed.includes(h), h);
    }
    assert.match(preflight.headers.get('access-control-allow-methods'), /PATCH/);

    // The mailbox holds sign-in links: closed to web pages.
    const fromPage = await fetch(`${service.url}/__mailbox`, { headers: { Origin: 'https://evil.example' } });
    assert.equal(fromPage.status, 403);
    assert.equal(fromPage.headers.get('access-control-allow-origin'), null);
    const settingsFromPage = await fetch(`${service.url}/__settings`, {
      method: 'POST',
      headers: { Origin: 'https://evil.example', 'Content-Type': 'text/plain' },
      body: '{"confirmEmail":false}',
    });
    assert.equal(settingsFromPage.status, 403);
    assert.equal(service.settings.confirmEmail, true);

    for (const apikey of [undefined, 'sb_publishable_wrong']) {
      const res = await fetch(`${service.url}/auth/v1/settings`, { headers: apikey ? { apikey } : {} });
      assert.equal(res.status, 401);
    }
  });

  test('passwords and the signing secret are not kept in clear', async () => {
    const { user } = await confirmedUser(service, 'storage');
    const [row] = await service.db.query('select encrypted_password from auth.users where id = $1::uuid', [user.id]);
    assert.match(row.encrypted_password, /^scrypt\$/);
    assert.ok(!row.encrypted_password.includes(PASSWORD));
    const tokens = await service.db.query('select token_hash from auth.refresh_tokens limit 1');
    assert.match(tokens[0].token_hash, /^[0-9a-f]{64}$/);
    assert.equal((await stat(join(temp.dataDir, 'jwt-secret'))).mode & 0o077, 0);
    assert.deepEqual(temp.logs, []);
  });
});
