// The account stand-in under hostile use: rate limits, sign-up that reveals nothing,
// over-long passwords, deeply nested bodies and over-large team rows.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { createLimiter, DEFAULT_RATE_LIMITS, mergeRateLimits } from '../../../devstack/account/limits.js';
import { jsonDepth } from '../../../devstack/account/http.js';
import { readFileSync } from 'node:fs';
import { resolveSettings, SETUP_SQL_PATH } from '../../../devstack/account/index.js';
import { TEAM_DATA_MAX_BYTES, teamDataStoredBytes, teamFitsAccountRow } from '../../../web/src/teams/account-teams-rules.js';
import { client, confirmedUser, mailbox, NO_RATE_LIMITS, PASSWORD, REDIRECT, snapshot, startTemp, uniqueEmail } from './support.js';

describe('rate limit buckets', () => {
  test('a bucket holds its limit, refills over its window and names the wait', () => {
    let t = 0;
    const settings = { rateLimits: mergeRateLimits(DEFAULT_RATE_LIMITS, { signIn: { perAddress: { limit: 3, seconds: 60 } } }) };
    const limiter = createLimiter(settings, () => t);
    const take = () => limiter.take('signIn', 'perAddress', 'a@example.test');
    assert.deepEqual([take(), take(), take()], [0, 0, 0]);
    assert.equal(take(), 20); // one request comes back every 20 s
    assert.equal(limiter.take('signIn', 'perAddress', 'b@example.test'), 0, 'another key has its own bucket');
    t = 19_000;
    assert.equal(take(), 1);
    t = 20_000;
    assert.equal(take(), 0);
    t = 1_000_000;
    assert.deepEqual([take(), take(), take(), take()], [0, 0, 0, 20], 'a full bucket holds no more than the limit');
    settings.rateLimits.signIn.perAddress = null;
    assert.equal(take(), 0, 'null switches the limit off');
  });

  test('malformed settings are refused rather than read as no limit', () => {
    for (const patch of [
      { signin: {} },
      { signIn: { perIp: null } },
      { signIn: { perClient: { limit: 0, seconds: 1 } } },
      { token: { perClient: { limit: 5 } } },
      [],
    ]) {
      assert.throws(() => mergeRateLimits(DEFAULT_RATE_LIMITS, patch), undefined, JSON.stringify(patch));
    }
  });
});

describe('account stand-in refuses abuse the way the hosted service does', () => {
  let temp;
  let service;
  const key = () => service.settings.publishableKey;
  const post = (path, body, headers = {}) =>
    fetch(`${service.url}/auth/v1/${path}`, {
      method: 'POST',
      headers: { apikey: key(), 'Content-Type': 'application/json', 'X-Supabase-Api-Version': '2024-01-01', ...headers },
      body: typeof body === 'string' ? body : JSON.stringify(body),
    });
  const put = (path, body, token, from) =>
    fetch(`${service.url}/auth/v1/${path}`, {
      method: 'PUT',
      headers: { apikey: key(), Authorization: `Bearer ${token}`, 'Content-Type': 'application/json', 'X-Test-Client': from },
      body: JSON.stringify(body),
    });
  const setLimits = (rateLimits) =>
    fetch(`${service.url}/__settings`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ rateLimits }),
    });
  before(async () => {
    temp = await startTemp({ clientAddressHeader: 'X-Test-Client' });
    service = temp.service;
  });
  after(async () => {
    await temp?.stop();
  });

  test('sign-in, sign-up, recovery and token calls get 429 with Retry-After once a bucket is empty', async () => {
    const { email, session } = await confirmedUser(service, 'limited');
    const two = { limit: 2, seconds: 60 };
    const cases = [
      // [label, limits, request(i), error code]
      [
        'failed sign-ins per address and client',
        { signIn: { perAddress: two } },
        () => post('token?grant_type=password', { email, password: 'Wrong1234' }, { 'X-Test-Client': '10.0.0.1' }),
        'over_request_rate_limit',
      ],
      [
        'current-password checks per client',
        { currentPassword: { perClient: two } },
        (i) => put('user', { password: `Next${i}Pass9`, current_password: 'Wrong1234' }, session.access_token, '10.0.1.1'),
        'over_request_rate_limit',
      ],
      [
        'sign-in per client, over changing addresses',
        { signIn: { perClient: two } },
        (i) =>
          post('token?grant_type=password', { email: `guess${i}@example.test`, password: 'Wrong1234' }, { 'X-Test-Client': '10.1.0.1' }),
        'over_request_rate_limit',
      ],
      [
        'sign-up per address',
        { signUp: { perAddress: { limit: 1, seconds: 60 } } },
        (i) => post('signup', { email: 'again@example.test', password: PASSWORD }, { 'X-Test-Client': `10.2.0.${i}` }),
        'over_email_send_rate_limit',
      ],
      [
        'sign-up per client',
        { signUp: { perClient: two } },
        (i) => post('signup', { email: uniqueEmail(`many${i}`), password: PASSWORD }, { 'X-Test-Client': '10.3.0.1' }),
        'over_request_rate_limit',
      ],
      [
        'recovery per address',
        { recover: { perAddress: { limit: 1, seconds: 60 } } },
        (i) => post('recover', { email }, { 'X-Test-Client': `10.4.0.${i}` }),
        'over_email_send_rate_limit',
      ],
      [
        'recovery per client',
        { recover: { perClient: two } },
        (i) => post('recover', { email: `nobody${i}@example.test` }, { 'X-Test-Client': '10.5.0.1' }),
        'over_request_rate_limit',
      ],
      [
        'token refresh per client',
        { token: { perClient: two } },
        () => post('token?grant_type=refresh_token', { refresh_token: session.refresh_token }, { 'X-Test-Client': '10.6.0.1' }),
        'over_request_rate_limit',
      ],
    ];
    try {
      for (const [label, limits, request, code] of cases) {
        await setLimits(NO_RATE_LIMITS);
        assert.equal((await setLimits(limits)).status, 200, label);
        const [budget] = Object.values(Object.values(limits)[0]);
        const allowed = budget.limit;
        for (let i = 0; i < allowed; i += 1) assert.notEqual((await request(i)).status, 429, `${label}: request ${i + 1}`);
        const res = await request(allowed);
        assert.equal(res.status, 429, label);
        assert.ok(Number(res.headers.get('retry-after')) >= 1, `${label}: Retry-After`);
        assert.equal((await res.json()).error_code, code, label);
      }
    } finally {
      await setLimits(NO_RATE_LIMITS);
    }
  });

  test("someone else's wrong passwords never lock the owner out; wrong current passwords are slowed per user", async () => {
    const { email, session } = await confirmedUser(service, 'owner');
    await setLimits({ signIn: { perAddress: { limit: 2, seconds: 300 } }, currentPassword: { perAddress: { limit: 2, seconds: 300 } } });
    try {
      const signIn = (password, from) => post('token?grant_type=password', { email, password }, { 'X-Test-Client': from });
      const attacker = [];
      for (let i = 0; i < 5; i += 1) attacker.push((await signIn('Wrong1234', '10.8.0.1')).status);
      assert.deepEqual(attacker, [400, 400, 429, 429, 429]);
      assert.equal((await signIn(PASSWORD, '10.8.0.1')).status, 429, 'the guessing client is slowed, right password or not');
      assert.equal((await signIn(PASSWORD, '10.8.0.2')).status, 200, 'the owner signs in from elsewhere');
      // Right sign-ins cost nothing: the owner signs in again and again.
      for (let i = 0; i < 3; i += 1) assert.equal((await signIn(PASSWORD, '10.8.0.2')).status, 200);

      const change = (current, from) => put('user', { password: 'Brand9New', current_password: current }, session.access_token, from);
      const checks = [];
      for (const from of ['10.8.1.1', '10.8.1.2', '10.8.1.3']) checks.push((await change('Wrong1234', from)).status);
      assert.deepEqual(checks, [400, 400, 429], 'wrong current passwords count per user, from any client');
    } finally {
      await setLimits(NO_RATE_LIMITS);
    }
  });

  test('NUL and malformed text in what the auth endpoints read answer 400, never 500', async () => {
    const { session } = await confirmedUser(service, 'nul');
    const raw = (path, bytes) =>
      fetch(`${service.url}/auth/v1/${path}`, {
        method: 'POST',
        headers: { apikey: key(), 'Content-Type': 'application/json' },
        body: bytes,
      });
    const cases = [
      ['sign-in, NUL in the address', () => post('token?grant_type=password', { email: 'a\u0000b@example.test', password: PASSWORD })],
      ['sign-up, NUL in the address', () => post('signup', { email: 'a\u0000b@example.test', password: PASSWORD })],
      ['sign-up, NUL in the metadata', () => post('signup', { email: uniqueEmail('meta'), password: PASSWORD, data: { name: 'x\u0000' } })],
      ['sign-up, a lone surrogate in the address', () => post('signup', { email: 'a\ud800b@example.test', password: PASSWORD })],
      ['recovery, NUL in the address', () => post('recover', { email: 'a\u0000b@example.test' })],
      ['user change, NUL in the metadata', () => put('user', { data: { ['k\u0000']: 1 } }, session.access_token, '10.9.0.1')],
      ['user change, NUL in the new address', () => put('user', { email: 'n\u0000@example.test' }, session.access_token, '10.9.0.1')],
      [
        'sign-in, bytes that are no UTF-8',
        () => raw('token?grant_type=password', Buffer.from([0x7b, 0x22, 0xff, 0xfe, 0x22, 0x3a, 0x31, 0x7d])),
      ],
      ['verification, NUL in the address', () => fetch(`${service.url}/auth/v1/verify?type=signup&token=a%00b&redirect_to=x`)],
    ];
    for (const [label, request] of cases) {
      const res = await request();
      assert.equal(res.status, 400, label);
    }
    assert.deepEqual(
      temp.logs.filter((line) => /failed/.test(line)),
      [],
    );
  });

  test('limits come from the environment as JSON over the defaults; bad JSON stops the start', () => {
    const env = { CORVANTIS_ACCOUNT_RATE_LIMITS: '{"signIn":{"perAddress":{"limit":100,"seconds":60}},"token":{"perClient":null}}' };
    const { rateLimits } = resolveSettings({}, env);
    assert.deepEqual(rateLimits.signIn, { perClient: DEFAULT_RATE_LIMITS.signIn.perClient, perAddress: { limit: 100, seconds: 60 } });
    assert.equal(rateLimits.token.perClient, null);
    assert.deepEqual(resolveSettings({}, {}).rateLimits, DEFAULT_RATE_LIMITS);
    assert.throws(() => resolveSettings({}, { CORVANTIS_ACCOUNT_RATE_LIMITS: 'signIn=5' }), /not JSON/);
  });

  test('the client library reports a 429 as a refusal with its status', async () => {
    await setLimits({ signIn: { perAddress: { limit: 1, seconds: 300 } } });
    // (every other bucket is off in this service)
    try {
      const sb = client(service);
      const email = uniqueEmail('lib');
      await sb.auth.signInWithPassword({ email, password: PASSWORD });
      const { error } = await sb.auth.signInWithPassword({ email, password: PASSWORD });
      assert.equal(error.status, 429);
      assert.equal(error.code, 'over_request_rate_limit');
    } finally {
      await setLimits(NO_RATE_LIMITS);
    }
  });

  test('sign-up for a confirmed address looks like a new sign-up and changes nothing', async () => {
    const { email, user } = await confirmedUser(service, 'known');
    const sb = client(service);
    const fresh = await sb.auth.signUp({ email: uniqueEmail('fresh'), password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const known = await sb.auth.signUp({ email, password: 'Other12345', options: { emailRedirectTo: REDIRECT } });
    assert.equal(known.error, null);
    assert.equal(known.data.session, null);
    assert.deepEqual(Object.keys(known.data.user).sort(), Object.keys(fresh.data.user).sort());
    assert.deepEqual(known.data.user.identities, []);
    assert.notEqual(known.data.user.id, user.id);
    assert.equal(known.data.user.email, email);

    assert.deepEqual(
      (await mailbox(service, email)).map((m) => m.type),
      ['signup'],
      'no second mail',
    );
    const [{ n }] = await service.db.query('select count(*)::int as n from auth.users where email = $1', [email]);
    assert.equal(n, 1);
    assert.equal((await client(service).auth.signInWithPassword({ email, password: PASSWORD })).error, null);
    assert.equal((await client(service).auth.signInWithPassword({ email, password: 'Other12345' })).error.code, 'invalid_credentials');
  });

  test('passwords over 72 bytes are refused; 72 bytes are fine', async () => {
    const at72 = `Aa1${'ä'.repeat(34)}x`; // 3 + 68 + 1 bytes
    const at73 = `Aa1${'ä'.repeat(35)}`; // 3 + 70 bytes, only 38 characters
    const big = `Aa1${'x'.repeat(900_000)}`;
    for (const password of [at73, big]) {
      const res = await post('signup', { email: uniqueEmail('long'), password });
      assert.equal(res.status, 400);
      assert.deepEqual(await res.json(), {
        code: 'validation_failed',
        error_code: 'validation_failed',
        msg: 'Password cannot be longer than 72 characters',
      });
    }
    const email = uniqueEmail('exact');
    assert.equal((await post('signup', { email, password: at72 })).status, 200);

    const { sb } = await confirmedUser(service, 'changer');
    const change = await sb.auth.updateUser({ password: at73, current_password: PASSWORD });
    assert.equal(change.error.status, 400);
    assert.match(change.error.message, /longer than 72/);

    const signIn = await post('token?grant_type=password', { email, password: big });
    assert.equal(signIn.status, 400);
    assert.equal((await signIn.json()).error_code, 'invalid_credentials');
  });

  test('bodies nested deeper than 64 levels answer 400 on every interface', async () => {
    const deep = (n) => `${'['.repeat(n)}${']'.repeat(n)}`;
    const { session } = await confirmedUser(service, 'deep');
    const rest = (body) =>
      fetch(`${service.url}/rest/v1/saved_teams`, {
        method: 'POST',
        headers: { apikey: key(), Authorization: `Bearer ${session.access_token}`, 'Content-Type': 'application/json' },
        body,
      });
    const bodies = [
      deep(100_000),
      deep(65),
      // Bodies that parse and then overflow the stack when written back (500 before).
      `{"email":"deep@example.test","password":"${PASSWORD}","data":{"x":${deep(100_000)}}}`,
      `{"name":"x","team_data":${deep(100_000)}}`,
    ];
    for (const body of bodies) {
      const auth = await post('signup', body);
      assert.equal(auth.status, 400);
      assert.equal((await auth.json()).error_code, 'bad_json');
      const table = await rest(body);
      assert.equal(table.status, 400);
      assert.equal((await table.json()).code, 'PGRST102');
    }
    // 64 levels still parse, and then meet the ordinary checks.
    const ok = await post('signup', `{"email":"not-an-address","data":${deep(63)}}`);
    assert.equal((await ok.json()).msg, 'Unable to validate email address: invalid format');
    assert.deepEqual(temp.logs, []);
  });

  test('nesting is counted outside strings only', () => {
    assert.deepEqual(
      [jsonDepth('{}'), jsonDepth('[[1],[[2]]]'), jsonDepth('"[[[["'), jsonDepth('["\\"[[", {"a": "]]]"}]'), jsonDepth('1')],
      [1, 3, 0, 2, 0],
    );
  });

  test('the page measures a team as the table does, so it refuses exactly what the table would', async () => {
    const samples = [
      snapshot('Größte Straße 🐉 "quoted" <b> \\ \u0001\t\n/\u2028'),
      { ...snapshot('x'), slots: [{ a: [1, 2.5, -3, true, null, { 'k:,"': 'v,:' }] }, [], {}, '', 0, [[[]]]] },
      { ...snapshot('ß'.repeat(1000)), nested: { deeper: { list: Array.from({ length: 50 }, (_, i) => ({ i, s: `,${i}:` })) } } },
    ];
    for (const value of samples) {
      const [{ n }] = await service.db.query('select octet_length($1::jsonb::text)::int as n', [JSON.stringify(value)]);
      assert.equal(teamDataStoredBytes(value), n, JSON.stringify(value).slice(0, 60));
    }
    const { sb, user } = await confirmedUser(service, 'edge');
    const base = { ...snapshot('Rand'), padding: '' };
    const atLimit = { ...base, padding: 'x'.repeat(TEAM_DATA_MAX_BYTES - teamDataStoredBytes(base)) };
    assert.equal(teamDataStoredBytes(atLimit), TEAM_DATA_MAX_BYTES);
    assert.equal(teamFitsAccountRow(atLimit), true);
    const overLimit = { ...atLimit, padding: `${atLimit.padding}x` };
    assert.equal(teamFitsAccountRow(overLimit), false);
    const row = (team) => ({ user_id: user.id, name: 'Rand', team_data: team, updated_at: new Date().toISOString() });
    assert.equal((await sb.from('saved_teams').insert(row(atLimit))).error, null);
    assert.equal((await sb.from('saved_teams').insert(row(overLimit))).error.code, '23514');
  });

  test('a name over 60 characters and a 101st team of one account are refused by the table itself', async () => {
    const { sb, user } = await confirmedUser(service, 'rows');
    const row = (name) => ({ user_id: user.id, name, team_data: snapshot(name), updated_at: new Date().toISOString() });
    const long = await sb.from('saved_teams').insert(row('ß'.repeat(61)));
    assert.equal(long.error?.code, '23514');
    assert.match(long.error.message, /saved_teams_name_length/);
    assert.equal((await sb.from('saved_teams').insert(row('ß'.repeat(60)))).error, null);
    // 99 rows, then 10 inserts at the same moment: exactly one takes the last place.
    assert.equal((await sb.from('saved_teams').insert(Array.from({ length: 98 }, (_, i) => row(`t${i}`)))).error, null);
    const racing = await Promise.all(Array.from({ length: 10 }, (_, i) => sb.from('saved_teams').insert(row(`race${i}`))));
    assert.equal(racing.filter((r) => r.error === null).length, 1);
    for (const r of racing.filter((x) => x.error)) assert.match(r.error.message, /saved_teams_row_limit/);
    const { data: rows } = await sb.from('saved_teams').select('id');
    assert.equal(rows.length, 100);
    const [first] = rows;
    assert.equal(
      (await sb.from('saved_teams').update({ name: 'still fine' }).eq('id', first.id)).error,
      null,
      'a full account can still rename',
    );
  });

  test('the bounds leave rows stored before them in place: the setup runs again over them', async () => {
    const { user } = await confirmedUser(service, 'old');
    await service.db.exec(
      'alter table public.saved_teams disable trigger saved_teams_row_limit; alter table public.saved_teams drop constraint saved_teams_name_length',
    );
    try {
      await service.db.query(
        `insert into public.saved_teams (user_id, name, team_data) select $1, repeat('n', 70), '{}'::jsonb from generate_series(1, 101)`,
        [user.id],
      );
    } finally {
      await service.db.exec('alter table public.saved_teams enable trigger saved_teams_row_limit');
    }
    await service.db.exec(readFileSync(SETUP_SQL_PATH, 'utf8'));
    const [{ n }] = await service.db.query('select count(*)::int as n from public.saved_teams where user_id = $1', [user.id]);
    assert.equal(n, 101);
  });

  test('a team_data row over 256 KiB is refused by the table itself', async () => {
    const { sb, user } = await confirmedUser(service, 'big');
    const withPadding = (bytes) => ({ ...snapshot('Groß'), padding: 'x'.repeat(bytes) });
    const row = (team) => ({ user_id: user.id, name: 'Groß', team_data: team, updated_at: new Date().toISOString() });
    const tooBig = await sb
      .from('saved_teams')
      .insert(row(withPadding(262_144)))
      .select('id');
    assert.equal(tooBig.error.code, '23514');
    assert.match(tooBig.error.message, /saved_teams_team_data_size/);
    const fits = await sb
      .from('saved_teams')
      .insert(row(withPadding(200_000)))
      .select('id')
      .single();
    assert.equal(fits.error, null);
    const grown = await sb
      .from('saved_teams')
      .update({ team_data: withPadding(300_000) })
      .eq('id', fits.data.id)
      .select('id');
    assert.equal(grown.error.code, '23514');
  });
});
