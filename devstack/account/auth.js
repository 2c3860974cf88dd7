// The authentication interface (/auth/v1): sign-up, password and refresh
// grants, the user record, password recovery, e-mail change, sign-out, and
// the /verify links that the mailbox hands out.
import { createHash, randomBytes } from 'node:crypto';
import { bearerToken, readJson, send } from './http.js';
import { signJwt, verifyJwt } from './jwt.js';
import { clientAddress, createLimiter } from './limits.js';
import { burnPasswordCheck, hashPassword, verifyPassword } from './passwords.js';

const EMAIL_RE = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const UUID_RE = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

export const digest = (text) => createHash('sha256').update(text).digest('hex');
const newToken = () => randomBytes(28).toString('hex');

/** Replies in the auth service's error shape. */
export function authError(req, res, status, errorCode, msg, extra = {}, headers = {}) {
  const versioned = Boolean(req.headers['x-supabase-api-version']);
  const body = versioned
    ? { code: errorCode, error_code: errorCode, msg, ...extra }
    : { code: status, error_code: errorCode, msg, ...extra };
  send(res, status, body, { 'X-Supabase-Api-Version': '2024-01-01', ...headers });
}

// The hosted service hashes with bcrypt, which reads only 72 bytes: it refuses longer ones.
export const PASSWORD_MAX_BYTES = 72;
const tooLong = (password) => Buffer.byteLength(password, 'utf8') > PASSWORD_MAX_BYTES;
const tooLongReply = (req, res) =>
  authError(req, res, 400, 'validation_failed', `Password cannot be longer than ${PASSWORD_MAX_BYTES} characters`);

const ok = (res, status, body) => send(res, status, body, { 'X-Supabase-Api-Version': '2024-01-01' });

function normalizeEmail(value) {
  if (typeof value !== 'string') return null;
  const email = value.trim().toLowerCase();
  return email.length <= 255 && EMAIL_RE.test(email) ? email : null;
}

/** Reasons a password fails the service's rules (empty list: acceptable). */
export function passwordProblems(password, settings) {
  const reasons = [];
  if (password.length < settings.passwordMinLength) reasons.push('length');
  if (settings.passwordRequireCharacters && !(/[a-z]/.test(password) && /[A-Z]/.test(password) && /[0-9]/.test(password))) {
    reasons.push('characters');
  }
  return reasons;
}

function weakPassword(req, res, settings, reasons) {
  const msg = reasons.includes('length')
    ? `Password should be at least ${settings.passwordMinLength} characters.`
    : 'Password should contain at least one character of each: abcdefghijklmnopqrstuvwxyz, ABCDEFGHIJKLMNOPQRSTUVWXYZ, 0123456789.';
  authError(req, res, 422, 'weak_password', msg, { weak_password: { reasons, message: msg } });
}

/** The PKCE challenge of a request body: null (implicit flow), a challenge, or 'invalid'. */
function readChallenge(body) {
  const challenge = body?.code_challenge;
  const method = body?.code_challenge_method;
  if ((challenge === undefined || challenge === null || challenge === '') && !method) return null;
  const m = typeof method === 'string' ? method.toLowerCase() : '';
  if (!['s256', 'plain'].includes(m) || typeof challenge !== 'string' || !/^[A-Za-z0-9._~-]{43,128}$/.test(challenge)) {
    return 'invalid';
  }
  return { challenge, method: m };
}

const challengeMatches = (pkce, verifier) =>
  pkce.method === 'plain' ? verifier === pkce.challenge : createHash('sha256').update(verifier).digest('base64url') === pkce.challenge;

// A redirect goes only to an allowed address; anything else falls back to the
// site address, so a link can never carry a session to a foreign page.
function globToRegExp(pattern) {
  let out = '';
  for (let i = 0; i < pattern.length; i += 1) {
    const ch = pattern[i];
    if (ch === '*' && pattern[i + 1] === '*') {
      out += '.*';
      i += 1;
    } else if (ch === '*') {
      out += '[^/.?#]*';
    } else {
      out += ch.replace(/[.+?^${}()|[\]\\]/g, '\\$&');
    }
  }
  return new RegExp(`^${out}$`);
}

export function resolveRedirect(candidate, settings) {
  if (typeof candidate !== 'string' || candidate === '') return settings.siteUrl;
  let url;
  try {
    url = new URL(candidate);
  } catch {
    return settings.siteUrl;
  }
  if (url.username || url.password) return settings.siteUrl;
  const href = url.href;
  const allowed = [settings.siteUrl, ...settings.redirectUrls].some((pattern) => {
    if (pattern === href) return true;
    return globToRegExp(pattern).test(href);
  });
  return allowed ? href : settings.siteUrl;
}

const USER_COLUMNS = `id, email, email_confirmed_at, confirmation_sent_at, recovery_sent_at, email_change,
  email_change_sent_at, email_change_confirm_status, last_sign_in_at, raw_user_meta_data, created_at, updated_at`;

async function oneUser(q, where, params) {
  const rows = await q(
    `select row_to_json(u)::text as j, u.encrypted_password as pw from (select ${USER_COLUMNS}, encrypted_password from auth.users where ${where}) u`,
    params,
  );
  if (!rows.length) return null;
  const user = JSON.parse(rows[0].j);
  delete user.encrypted_password;
  return { ...user, pw: rows[0].pw };
}

export function userJson(u) {
  const identity = {
    identity_id: u.id,
    id: u.id,
    user_id: u.id,
    identity_data: { email: u.email, email_verified: Boolean(u.email_confirmed_at), phone_verified: false, sub: u.id },
    provider: 'email',
    last_sign_in_at: u.last_sign_in_at,
    created_at: u.created_at,
    updated_at: u.updated_at,
    email: u.email,
  };
  const user = {
    id: u.id,
    aud: 'authenticated',
    role: 'authenticated',
    email: u.email,
    email_confirmed_at: u.email_confirmed_at ?? undefined,
    phone: '',
    confirmation_sent_at: u.confirmation_sent_at ?? undefined,
    confirmed_at: u.email_confirmed_at ?? undefined,
    recovery_sent_at: u.recovery_sent_at ?? undefined,
    new_email: u.email_change ?? undefined,
    email_change_sent_at: u.email_change_sent_at ?? undefined,
    last_sign_in_at: u.last_sign_in_at ?? undefined,
    app_metadata: { provider: 'email', providers: ['email'] },
    user_metadata: u.raw_user_meta_data ?? {},
    identities: u.email_confirmed_at ? [identity] : [],
    created_at: u.created_at,
    updated_at: u.updated_at,
    is_anonymous: false,
  };
  return JSON.parse(JSON.stringify(user)); // drops the undefined fields
}

export function createAuth(ctx) {
  const { db, settings } = ctx;
  const issuer = () => `${ctx.url}/auth/v1`;
  const limiter = ctx.limiter ?? createLimiter(settings);

  /**
   * Takes a request from one bucket; when it is empty, answers 429 with Retry-After and
   * returns true. Requests naming an e-mail address pay per address whether or not an
   * account has it, so the answer tells nothing about the address.
   */
  function refused(req, res, endpoint, scope, key) {
    return tooMany(req, res, endpoint, scope, limiter.take(endpoint, scope, scope === 'perClient' ? clientAddress(req, settings) : key));
  }

  // Failures only fill these buckets (see limits.js): a sign-in's are counted per account
  // and client together, so no one else's guesses lock the owner out; a current-password
  // check's per user, whose session the caller holds already.
  const failureKey = (req, endpoint, account) =>
    endpoint === 'signIn' ? `${account}\u0000${clientAddress(req, settings)}` : String(account);
  function refusedAfterFailures(req, res, endpoint, account) {
    return tooMany(req, res, endpoint, 'perAddress', limiter.wait(endpoint, 'perAddress', failureKey(req, endpoint, account)));
  }
  function countFailure(req, endpoint, account) {
    limiter.take(endpoint, 'perAddress', failureKey(req, endpoint, account));
  }

  function tooMany(req, res, endpoint, scope, wait) {
    if (!wait) return false;
    const headers = { 'Retry-After': String(wait) };
    if (scope === 'perAddress' && endpoint !== 'signIn') {
      authError(
        req,
        res,
        429,
        'over_email_send_rate_limit',
        `For security purposes, you can only request this after ${wait} seconds.`,
        {},
        headers,
      );
    } else {
      authError(req, res, 429, 'over_request_rate_limit', 'Request rate limit reached', {}, headers);
    }
    return true;
  }

  function accessToken(user, sessionId, method, authTime) {
    const now = Math.floor(Date.now() / 1000);
    const claims = {
      aud: 'authenticated',
      exp: now + settings.jwtExpirySeconds,
      iat: now,
      iss: issuer(),
      sub: user.id,
      email: user.email,
      phone: '',
      app_metadata: { provider: 'email', providers: ['email'] },
      user_metadata: user.raw_user_meta_data ?? {},
      role: 'authenticated',
      aal: 'aal1',
      amr: [{ method, timestamp: authTime }],
      session_id: sessionId,
      is_anonymous: false,
    };
    return { token: signJwt(claims, ctx.secret), exp: claims.exp };
  }

  async function issueRefresh(q, sessionId) {
    const refresh = newToken();
    await q('insert into auth.refresh_tokens (token_hash, session_id) values ($1, $2::uuid)', [digest(refresh), sessionId]);
    return refresh;
  }

  async function sessionReply(q, user, sessionId, method, authEpoch) {
    const authTime = Math.floor(Number(authEpoch));
    const { token, exp } = accessToken(user, sessionId, method, authTime);
    const refresh = await issueRefresh(q, sessionId);
    return {
      access_token: token,
      token_type: 'bearer',
      expires_in: settings.jwtExpirySeconds,
      expires_at: exp,
      refresh_token: refresh,
      user: userJson(user),
    };
  }

  async function startSession(q, userId, method) {
    const [row] = await q('update auth.users set last_sign_in_at = now(), updated_at = now() where id = $1::uuid returning id', [userId]);
    if (!row) return null;
    const [session] = await q(
      'insert into auth.sessions (user_id, method) values ($1::uuid, $2) returning id, extract(epoch from created_at)::float8 as auth_time',
      [userId, method],
    );
    const user = await oneUser(q, 'id = $1::uuid', [userId]);
    return sessionReply(q, user, session.id, method, session.auth_time);
  }

  async function sendLink(q, user, kind, email, linkType, redirectTo, pkce = null) {
    const token = newToken();
    await q(
      `insert into auth.one_time_tokens (token_hash, user_id, kind, email, expires_at, code_challenge, code_challenge_method)
       values ($1, $2::uuid, $3, $4, now() + make_interval(secs => $5::int), $6, $7)`,
      [digest(token), user.id, kind, email, String(settings.linkExpirySeconds), pkce?.challenge ?? null, pkce?.method ?? null],
    );
    const link = `${ctx.url}/auth/v1/verify?token=${token}&type=${linkType}&redirect_to=${encodeURIComponent(redirectTo)}`;
    const subjects = {
      signup: 'Confirm Your Signup',
      recovery: 'Reset Your Password',
      email_change_current: 'Confirm Email Change',
      email_change_new: 'Confirm Email Change',
    };
    await q('insert into auth.mailbox (recipient, kind, subject, link, redirect_to) values ($1, $2, $3, $4, $5)', [
      email,
      kind,
      subjects[kind],
      link,
      redirectTo,
    ]);
  }

  /** The signed-in user behind the request's bearer token, or { fail: [status, code, msg] }. */
  async function checkUser(req) {
    const token = bearerToken(req);
    if (!token) return { fail: [401, 'no_authorization', 'This endpoint requires a valid Bearer token'] };
    const checked = verifyJwt(token, ctx.secret);
    if (checked.error) {
      const detail = {
        malformed: 'token is malformed',
        signature: 'signature is invalid',
        expired: 'token has invalid claims: token is expired',
      }[checked.error];
      return { fail: [403, 'bad_jwt', `invalid JWT: unable to parse or verify signature, ${detail}`] };
    }
    const { claims } = checked;
    if (typeof claims.sub !== 'string' || !UUID_RE.test(claims.sub)) {
      return { fail: [403, 'bad_jwt', 'invalid claim: missing sub claim'] };
    }
    const user = await oneUser(db.query, 'id = $1::uuid', [claims.sub]);
    if (!user) return { fail: [403, 'user_not_found', 'User from sub claim in JWT does not exist'] };
    const sessions =
      typeof claims.session_id === 'string' && UUID_RE.test(claims.session_id)
        ? await db.query('select id, method from auth.sessions where id = $1::uuid and user_id = $2::uuid', [claims.session_id, user.id])
        : [];
    if (!sessions.length) {
      return { fail: [403, 'session_not_found', 'Session from session_id claim in JWT does not exist'] };
    }
    return { user, claims, session: sessions[0] };
  }

  async function requireUser(req, res) {
    const found = await checkUser(req);
    if (found.fail) {
      authError(req, res, ...found.fail);
      return null;
    }
    return found;
  }

  async function signup(req, res, url) {
    if (refused(req, res, 'signUp', 'perClient')) return undefined;
    const body = await readJson(req);
    const email = normalizeEmail(body?.email);
    if (!email) return authError(req, res, 400, 'validation_failed', 'Unable to validate email address: invalid format');
    if (typeof body.password !== 'string' || body.password === '') {
      return authError(req, res, 422, 'validation_failed', 'Signup requires a valid password');
    }
    if (tooLong(body.password)) return tooLongReply(req, res);
    if (refused(req, res, 'signUp', 'perAddress', email)) return undefined;
    const reasons = passwordProblems(body.password, settings);
    if (reasons.length) return weakPassword(req, res, settings, reasons);
    const redirectTo = resolveRedirect(url.searchParams.get('redirect_to'), settings);
    const pkce = readChallenge(body);
    if (pkce === 'invalid') return authError(req, res, 400, 'validation_failed', 'Invalid code challenge');
    const metadata = body.data && typeof body.data === 'object' && !Array.isArray(body.data) ? body.data : {};
    const hash = await hashPassword(body.password);
    const reply = await db.tx(async (q) => {
      const existing = await oneUser(q, 'email = $1', [email]);
      if (existing && !settings.confirmEmail) return { taken: true };
      if (existing?.email_confirmed_at) {
        // Answered like a new sign-up (a user that exists nowhere), with no mail and no
        // change, so that sign-up cannot tell which addresses have an account.
        const [row] = await q(
          `select row_to_json(u)::text as j from (select gen_random_uuid() as id, $1::text as email,
             now() as confirmation_sent_at, now() as created_at, now() as updated_at, $2::jsonb as raw_user_meta_data) u`,
          [email, JSON.stringify(metadata)],
        );
        return { user: userJson(JSON.parse(row.j)) };
      }
      if (existing) {
        // Not confirmed yet: send the confirmation again, keep the first password.
        await q('update auth.users set confirmation_sent_at = now() where id = $1::uuid', [existing.id]);
        await sendLink(q, existing, 'signup', email, 'signup', redirectTo, pkce);
        return { user: userJson(await oneUser(q, 'id = $1::uuid', [existing.id])) };
      }
      const [row] = await q(
        `insert into auth.users (email, encrypted_password, email_confirmed_at, confirmation_sent_at, raw_user_meta_data)
         values ($1, $2, case when $3 then null else now() end, case when $3 then now() else null end, $4::jsonb)
         returning id`,
        [email, hash, settings.confirmEmail, JSON.stringify(metadata)],
      );
      const user = await oneUser(q, 'id = $1::uuid', [row.id]);
      if (settings.confirmEmail) {
        await sendLink(q, user, 'signup', email, 'signup', redirectTo, pkce);
        return { user: userJson(user) };
      }
      return { session: await startSession(q, user.id, 'password') };
    });
    if (reply.taken) return authError(req, res, 422, 'user_already_exists', 'User already registered');
    return ok(res, 200, reply.session ?? reply.user);
  }

  async function passwordGrant(req, res) {
    if (refused(req, res, 'signIn', 'perClient')) return undefined;
    const body = await readJson(req);
    const email = normalizeEmail(body?.email);
    const password = typeof body?.password === 'string' ? body.password : '';
    if (email && refusedAfterFailures(req, res, 'signIn', email)) return undefined;
    const failed = () => {
      if (email) countFailure(req, 'signIn', email);
      return authError(req, res, 400, 'invalid_credentials', 'Invalid login credentials');
    };
    // No account can have a longer password, and hashing one would cost for nothing.
    if (tooLong(password)) return failed();
    if (!email || password === '') {
      if (password) await burnPasswordCheck(password);
      return failed();
    }
    const user = await oneUser(db.query, 'email = $1', [email]);
    if (!user) {
      await burnPasswordCheck(password);
      return failed();
    }
    if (!(await verifyPassword(password, user.pw))) return failed();
    if (!user.email_confirmed_at) return authError(req, res, 400, 'email_not_confirmed', 'Email not confirmed');
    const session = await db.tx((q) => startSession(q, user.id, 'password'));
    return ok(res, 200, session);
  }

  async function refreshGrant(req, res) {
    if (refused(req, res, 'token', 'perClient')) return undefined;
    const body = await readJson(req);
    const refresh = typeof body?.refresh_token === 'string' ? body.refresh_token : '';
    if (!refresh) return authError(req, res, 400, 'validation_failed', 'refresh_token required');
    const result = await db.tx(async (q) => {
      const [row] = await q(
        `select r.session_id, s.method, s.user_id, extract(epoch from s.created_at)::float8 as auth_time,
                r.revoked_at is not null as revoked,
                coalesce(extract(epoch from now() - r.revoked_at), 0)::float8 as revoked_for
           from auth.refresh_tokens r join auth.sessions s on s.id = r.session_id
          where r.token_hash = $1 for update of r`,
        [digest(refresh)],
      );
      if (!row) return { error: ['refresh_token_not_found', 'Invalid Refresh Token: Refresh Token Not Found'] };
      if (row.revoked && Number(row.revoked_for) >= settings.refreshReuseSeconds) {
        // A rotated token used again later: treat the session as stolen.
        await q('delete from auth.sessions where id = $1::uuid', [row.session_id]);
        return { error: ['refresh_token_already_used', 'Invalid Refresh Token: Already Used'] };
      }
      if (!row.revoked) {
        await q('update auth.refresh_tokens set revoked_at = now() where token_hash = $1', [digest(refresh)]);
      }
      const user = await oneUser(q, 'id = $1::uuid', [row.user_id]);
      return { session: await sessionReply(q, user, row.session_id, row.method, row.auth_time) };
    });
    if (result.error) return authError(req, res, 400, ...result.error);
    return ok(res, 200, result.session);
  }

  async function pkceGrant(req, res) {
    if (refused(req, res, 'token', 'perClient')) return undefined;
    const body = await readJson(req);
    const code = typeof body?.auth_code === 'string' ? body.auth_code : '';
    const verifier = typeof body?.code_verifier === 'string' ? body.code_verifier : '';
    if (!code || !verifier) {
      return authError(req, res, 400, 'validation_failed', 'invalid request: both auth code and code verifier should be non-empty');
    }
    const result = await db.tx(async (q) => {
      const [flow] = await q(
        `delete from auth.flow_state where auth_code_hash = $1
         returning user_id, kind, code_challenge, code_challenge_method, expires_at > now() as fresh`,
        [digest(code)],
      );
      if (!flow) return { error: [404, 'flow_state_not_found', 'invalid flow state, no valid flow state found'] };
      if (!flow.fresh) return { error: [400, 'flow_state_expired', 'invalid flow state, flow state has expired'] };
      if (!challengeMatches({ challenge: flow.code_challenge, method: flow.code_challenge_method }, verifier)) {
        return { error: [400, 'bad_code_verifier', 'code challenge does not match previously saved code verifier'] };
      }
      return { session: await startSession(q, flow.user_id, flow.kind) };
    });
    if (result.error) return authError(req, res, ...result.error);
    return ok(res, 200, result.session);
  }

  async function getUser(req, res) {
    const auth = await requireUser(req, res);
    if (auth) ok(res, 200, userJson(auth.user));
  }

  async function updateUser(req, res, url) {
    const auth = await requireUser(req, res);
    if (!auth) return;
    const body = await readJson(req);
    if (!body || typeof body !== 'object' || Array.isArray(body)) {
      return authError(req, res, 400, 'validation_failed', 'Request body must be a JSON object');
    }
    const { user, session } = auth;
    let newHash = null;
    if (body.password !== undefined && body.password !== null) {
      if (typeof body.password !== 'string' || body.password === '') {
        return authError(req, res, 422, 'validation_failed', 'Password cannot be empty');
      }
      if (tooLong(body.password)) return tooLongReply(req, res);
      const reasons = passwordProblems(body.password, settings);
      if (reasons.length) return weakPassword(req, res, settings, reasons);
      // A session opened by a recovery link may set a new password without
      // the old one: that is what the link is for.
      if (session.method !== 'recovery') {
        if (typeof body.current_password !== 'string' || body.current_password === '') {
          return authError(req, res, 400, 'current_password_required', 'Current password required when setting new password.');
        }
        if (refused(req, res, 'currentPassword', 'perClient')) return;
        if (refusedAfterFailures(req, res, 'currentPassword', user.id)) return;
        if (tooLong(body.current_password) || !(await verifyPassword(body.current_password, user.pw))) {
          countFailure(req, 'currentPassword', user.id);
          return authError(req, res, 400, 'current_password_mismatch', 'Current password mismatch: the current password is incorrect.');
        }
      }
      if (await verifyPassword(body.password, user.pw)) {
        return authError(req, res, 422, 'same_password', 'New password should be different from the old password.');
      }
      newHash = await hashPassword(body.password);
    }
    let newEmail = null;
    if (body.email !== undefined && body.email !== null) {
      newEmail = normalizeEmail(body.email);
      if (!newEmail) return authError(req, res, 400, 'validation_failed', 'Unable to validate email address: invalid format');
      if (newEmail === user.email) newEmail = null;
    }
    const metadata = body.data && typeof body.data === 'object' && !Array.isArray(body.data) ? JSON.stringify(body.data) : null;
    const redirectTo = resolveRedirect(url.searchParams.get('redirect_to'), settings);
    const pkce = readChallenge(body);
    if (pkce === 'invalid') return authError(req, res, 400, 'validation_failed', 'Invalid code challenge');
    const result = await db.tx(async (q) => {
      if (newEmail) {
        const taken = await q('select 1 from auth.users where email = $1 and id <> $2::uuid', [newEmail, user.id]);
        if (taken.length) return { error: [422, 'email_exists', 'A user with this email address has already been registered'] };
      }
      if (newHash) {
        await q('update auth.users set encrypted_password = $2, updated_at = now() where id = $1::uuid', [user.id, newHash]);
        // A recovery link is good for one new password; later changes need the current one.
        await q("update auth.sessions set method = 'password' where id = $1::uuid and method = 'recovery'", [session.id]);
      }
      if (metadata) {
        await q('update auth.users set raw_user_meta_data = raw_user_meta_data || $2::jsonb, updated_at = now() where id = $1::uuid', [
          user.id,
          metadata,
        ]);
      }
      if (newEmail && !settings.confirmEmail) {
        await q('update auth.users set email = $2, email_change = null, updated_at = now() where id = $1::uuid', [user.id, newEmail]);
      } else if (newEmail) {
        await q("delete from auth.one_time_tokens where user_id = $1::uuid and kind like 'email_change%'", [user.id]);
        await q(
          `update auth.users set email_change = $2, email_change_sent_at = now(), email_change_confirm_status = 0,
                  updated_at = now() where id = $1::uuid`,
          [user.id, newEmail],
        );
        if (settings.secureEmailChange) {
          await sendLink(q, user, 'email_change_current', user.email, 'email_change', redirectTo, pkce);
        }
        await sendLink(q, user, 'email_change_new', newEmail, 'email_change', redirectTo, pkce);
      }
      return { user: userJson(await oneUser(q, 'id = $1::uuid', [user.id])) };
    });
    if (result.error) return authError(req, res, result.error[0], result.error[1], result.error[2]);
    return ok(res, 200, result.user);
  }

  async function recover(req, res, url) {
    if (refused(req, res, 'recover', 'perClient')) return undefined;
    const body = await readJson(req);
    if (typeof body?.email !== 'string' || body.email.trim() === '') {
      return authError(req, res, 422, 'validation_failed', 'Password recovery requires an email');
    }
    const email = normalizeEmail(body.email);
    if (!email) return authError(req, res, 400, 'validation_failed', 'Unable to validate email address: invalid format');
    if (refused(req, res, 'recover', 'perAddress', email)) return undefined;
    const redirectTo = resolveRedirect(url.searchParams.get('redirect_to'), settings);
    const pkce = readChallenge(body);
    if (pkce === 'invalid') return authError(req, res, 400, 'validation_failed', 'Invalid code challenge');
    await db.tx(async (q) => {
      const user = await oneUser(q, 'email = $1', [email]);
      if (!user) return; // the answer never tells whether the address has an account
      await q('update auth.users set recovery_sent_at = now() where id = $1::uuid', [user.id]);
      await sendLink(q, user, 'recovery', email, 'recovery', redirectTo, pkce);
    });
    return ok(res, 200, {});
  }

  async function logout(req, res, url) {
    const scope = url.searchParams.get('scope') ?? 'global';
    if (!['global', 'local', 'others'].includes(scope)) {
      return authError(req, res, 400, 'validation_failed', 'Unsupported logout scope');
    }
    const auth = await requireUser(req, res);
    if (!auth) return;
    const { user, session } = auth;
    if (scope === 'local') await db.query('delete from auth.sessions where id = $1::uuid', [session.id]);
    if (scope === 'global') await db.query('delete from auth.sessions where user_id = $1::uuid', [user.id]);
    if (scope === 'others') {
      await db.query('delete from auth.sessions where user_id = $1::uuid and id <> $2::uuid', [user.id, session.id]);
    }
    send(res, 204, null);
  }

  function redirect(res, target, fragment) {
    const base = target.split('#')[0];
    send(res, 303, null, { Location: `${base}#${new URLSearchParams(fragment).toString()}` });
  }

  async function verify(req, res, url) {
    const type = url.searchParams.get('type');
    const token = url.searchParams.get('token') ?? '';
    const redirectTo = resolveRedirect(url.searchParams.get('redirect_to'), settings);
    const kinds = { signup: ['signup'], recovery: ['recovery'], email_change: ['email_change_current', 'email_change_new'] };
    const invalid = {
      error: 'access_denied',
      error_code: 'otp_expired',
      error_description: 'Email link is invalid or has expired',
    };
    if (!kinds[type] || !/^[0-9a-f]{16,128}$/.test(token)) return redirect(res, redirectTo, invalid);
    const outcome = await db.tx(async (q) => {
      const [row] = await q(
        `delete from auth.one_time_tokens where token_hash = $1 and kind = any($2::text[])
         returning user_id, kind, email, expires_at > now() as fresh, code_challenge, code_challenge_method`,
        [digest(token), `{${kinds[type].join(',')}}`],
      );
      if (!row || !row.fresh) return { fragment: invalid };
      const method = type === 'recovery' ? 'recovery' : 'otp';
      // PKCE: the session is handed out only for the code verifier, not in the address.
      const finish = async (userId) => {
        if (!row.code_challenge) return { session: await startSession(q, userId, method), type };
        const code = newToken();
        await q(
          `insert into auth.flow_state (auth_code_hash, user_id, kind, code_challenge, code_challenge_method, expires_at)
           values ($1, $2::uuid, $3, $4, $5, now() + interval '5 minutes')`,
          [digest(code), userId, method, row.code_challenge, row.code_challenge_method],
        );
        return { code };
      };
      if (type === 'signup' || type === 'recovery') {
        await q('update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1::uuid', [row.user_id]);
        return finish(row.user_id);
      }
      const user = await oneUser(q, 'id = $1::uuid', [row.user_id]);
      const expected = row.kind === 'email_change_current' ? user.email : user.email_change;
      if (!user.email_change || row.email !== expected) return { fragment: invalid };
      const bit = row.kind === 'email_change_current' ? 1 : 2;
      const needed = settings.secureEmailChange ? 3 : 2;
      const status = user.email_change_confirm_status | bit;
      if ((status & needed) !== needed) {
        await q('update auth.users set email_change_confirm_status = $2::smallint where id = $1::uuid', [user.id, String(status)]);
        return {
          fragment: { message: 'Confirmation link accepted. Please proceed to confirm link sent to the other email' },
        };
      }
      const taken = await q('select 1 from auth.users where email = $1 and id <> $2::uuid', [user.email_change, user.id]);
      if (taken.length) return { fragment: { ...invalid, error_code: 'email_exists', error_description: 'Email address already in use' } };
      await q(
        `update auth.users set email = email_change, email_change = null, email_change_confirm_status = 0,
                email_change_sent_at = null, email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now()
          where id = $1::uuid`,
        [user.id],
      );
      return finish(user.id);
    });
    if (outcome.fragment) return redirect(res, redirectTo, outcome.fragment);
    if (outcome.code) {
      const target = new URL(redirectTo);
      target.searchParams.set('code', outcome.code);
      return send(res, 303, null, { Location: target.href });
    }
    const s = outcome.session;
    return redirect(res, redirectTo, {
      access_token: s.access_token,
      expires_at: String(s.expires_at),
      expires_in: String(s.expires_in),
      refresh_token: s.refresh_token,
      token_type: 'bearer',
      type: outcome.type,
    });
  }

  // The admin calls a server-side function makes with the service role key.
  async function admin(req, res, id) {
    const checked = verifyJwt(bearerToken(req) ?? '', ctx.secret);
    if (checked.error || checked.claims.role !== 'service_role') {
      return authError(req, res, 403, 'not_admin', 'User not allowed');
    }
    if (!UUID_RE.test(id)) return authError(req, res, 404, 'user_not_found', 'User not found');
    const user = await oneUser(db.query, 'id = $1::uuid', [id]);
    if (!user) return authError(req, res, 404, 'user_not_found', 'User not found');
    if (req.method === 'GET') return ok(res, 200, userJson(user));
    if (req.method === 'DELETE') {
      await db.query('delete from auth.users where id = $1::uuid', [id]);
      return ok(res, 200, {});
    }
    return authError(req, res, 405, 'method_not_allowed', 'Method not allowed');
  }

  /** Routes /auth/v1/<rest>; returns false when nothing matched. */
  async function route(req, res, url, rest) {
    const m = req.method;
    if (rest === 'verify' && m === 'GET') return verify(req, res, url);
    if (rest === 'health' && m === 'GET') return ok(res, 200, { name: 'corvantis-account', description: 'local account service' });
    if (rest === 'settings' && m === 'GET') {
      return ok(res, 200, {
        external: { email: true, phone: false },
        disable_signup: false,
        mailer_autoconfirm: !settings.confirmEmail,
        phone_autoconfirm: false,
      });
    }
    if (rest === 'signup' && m === 'POST') return signup(req, res, url);
    if (rest === 'token' && m === 'POST') {
      const grant = url.searchParams.get('grant_type');
      if (grant === 'password') return passwordGrant(req, res);
      if (grant === 'refresh_token') return refreshGrant(req, res);
      if (grant === 'pkce') return pkceGrant(req, res);
      return authError(req, res, 400, 'validation_failed', 'unsupported_grant_type');
    }
    if (rest === 'user' && m === 'GET') return getUser(req, res);
    if (rest === 'user' && m === 'PUT') return updateUser(req, res, url);
    if (rest === 'recover' && m === 'POST') return recover(req, res, url);
    if (rest === 'logout' && m === 'POST') return logout(req, res, url);
    if (rest.startsWith('admin/users/')) return admin(req, res, rest.slice('admin/users/'.length));
    return false;
  }

  return { route, checkUser, limiter };
}
