// Local stand-in for the account service: auth, the saved_teams table
// interface and the delete-account function over a real PostgreSQL that runs
// supabase/SUPABASE_TEAMS_SETUP.sql unchanged.
import { randomBytes } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { authError, createAuth } from './auth.js';
import { openPglite, openPostgresCluster, openPostgresUrl } from './db.js';
import { createFunctions } from './functions.js';
import { signJwt } from './jwt.js';
import { BodyError, badText, readJson, send } from './http.js';
import { DEFAULT_RATE_LIMITS, mergeRateLimits } from './limits.js';
import { lockDataDir } from './lock.js';
import { createRest, loadTables, RestError } from './rest.js';

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = join(here, '..', '..');
export const SETUP_SQL_PATH = join(repoRoot, 'supabase', 'SUPABASE_TEAMS_SETUP.sql');
const BOOTSTRAP_SQL_PATH = join(here, 'bootstrap.sql');
const PROFILE_PATH = join(repoRoot, 'config', 'devstack.json');

export function defaultDataDir(env = process.env) {
  if (env.CORVANTIS_ACCOUNT_DATA_DIR) return env.CORVANTIS_ACCOUNT_DATA_DIR;
  const base = env.XDG_DATA_HOME || join(homedir(), '.local', 'share');
  return join(base, 'corvantis-devstack', 'account');
}

function readProfile() {
  try {
    return JSON.parse(readFileSync(PROFILE_PATH, 'utf8'));
  } catch {
    return {};
  }
}

/** Settings from the options, then the environment, then the devstack build profile. */
export function resolveSettings(options = {}, env = process.env) {
  const profile = readProfile();
  const publishableKey = options.publishableKey ?? env.CORVANTIS_ACCOUNT_PUBLISHABLE_KEY ?? profile.supabasePublishableKey;
  if (!publishableKey) throw new Error('no publishable key: set CORVANTIS_ACCOUNT_PUBLISHABLE_KEY or config/devstack.json');
  const siteUrl = options.siteUrl ?? env.CORVANTIS_ACCOUNT_SITE_URL ?? profile.authRedirectUrl;
  if (!siteUrl) throw new Error('no site address: set CORVANTIS_ACCOUNT_SITE_URL or config/devstack.json');
  const extraRedirects = (env.CORVANTIS_ACCOUNT_REDIRECT_URLS ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean);
  return {
    publishableKey,
    siteUrl,
    redirectUrls: options.redirectUrls ?? ['http://127.0.0.1:*/**', 'http://localhost:*/**', 'corvantis://app/**', ...extraRedirects],
    confirmEmail: options.confirmEmail ?? env.CORVANTIS_ACCOUNT_AUTOCONFIRM !== '1',
    secureEmailChange: options.secureEmailChange ?? true,
    jwtExpirySeconds: options.jwtExpirySeconds ?? 3600,
    linkExpirySeconds: options.linkExpirySeconds ?? 3600,
    // A rotated refresh token still works this long (two tabs refreshing at once).
    refreshReuseSeconds: options.refreshReuseSeconds ?? 10,
    passwordMinLength: options.passwordMinLength ?? 8,
    passwordRequireCharacters: options.passwordRequireCharacters ?? true,
    rateLimits: rateLimitsFrom(options.rateLimits, env.CORVANTIS_ACCOUNT_RATE_LIMITS),
    // Only behind a proxy of one's own: a header any client can set must not pick the bucket.
    clientAddressHeader: options.clientAddressHeader ?? env.CORVANTIS_ACCOUNT_CLIENT_ADDRESS_HEADER ?? null,
  };
}

// Options win over the environment; the environment holds JSON merged over the defaults.
function rateLimitsFrom(option, envText) {
  if (option !== undefined) return mergeRateLimits(DEFAULT_RATE_LIMITS, option);
  if (envText === undefined || envText.trim() === '') return structuredClone(DEFAULT_RATE_LIMITS);
  let patch;
  try {
    patch = JSON.parse(envText);
  } catch {
    throw new Error('CORVANTIS_ACCOUNT_RATE_LIMITS is not JSON');
  }
  return mergeRateLimits(DEFAULT_RATE_LIMITS, patch);
}

// The signing secret is a setting or made once per data folder; never logged.
async function loadSecret(dataDir, env) {
  if (env.CORVANTIS_ACCOUNT_JWT_SECRET) return env.CORVANTIS_ACCOUNT_JWT_SECRET;
  const file = join(dataDir, 'jwt-secret');
  if (existsSync(file)) {
    const text = (await readFile(file, 'utf8')).trim();
    if (text.length >= 32) return text;
  }
  const secret = randomBytes(32).toString('hex');
  await writeFile(file, `${secret}\n`, { mode: 0o600 });
  return secret;
}

async function openDatabase(backend, dataDir, options, env) {
  if (backend === 'pglite') return openPglite(join(dataDir, 'pglite'));
  if (backend === 'postgres') {
    const urlText = options.databaseUrl ?? env.CORVANTIS_ACCOUNT_DATABASE_URL;
    return urlText ? openPostgresUrl(urlText) : openPostgresCluster(dataDir);
  }
  throw new Error(`unknown backend "${backend}" (pglite or postgres)`);
}

function apikeyProblem(req, url, ctx) {
  const key = req.headers.apikey ?? url.searchParams.get('apikey');
  if (!key) return { message: 'No API key found in request', hint: 'No `apikey` request header or url param was found.' };
  if (key !== ctx.settings.publishableKey && key !== ctx.serviceRoleKey) {
    return { message: 'Invalid API key', hint: 'Double check your Supabase `anon` or `service_role` API key.' };
  }
  return null;
}

/**
 * Starts the service on 127.0.0.1.
 * @returns {Promise<{url: string, port: number, settings: object, close: () => Promise<void>}>}
 */
export async function startAccountService(options = {}) {
  const env = options.env ?? process.env;
  const { port = 0, backend = env.CORVANTIS_ACCOUNT_BACKEND || 'pglite', log = () => {} } = options;
  const dataDir = options.dataDir ?? defaultDataDir(env);
  const settings = resolveSettings(options, env);
  await mkdir(dataDir, { recursive: true, mode: 0o700 });
  const unlock = await lockDataDir(dataDir);
  let db;
  try {
    const secret = await loadSecret(dataDir, env);
    db = await openDatabase(backend, dataDir, options, env);
    await db.exec(await readFile(BOOTSTRAP_SQL_PATH, 'utf8'));
    await db.exec(await readFile(SETUP_SQL_PATH, 'utf8'));
    // The service role key lives only in this process and in the function runtime.
    const serviceRoleKey = signJwt({ iss: 'corvantis-local', role: 'service_role', iat: 0, exp: 4102444800 }, secret);
    const ctx = { db, settings, secret, serviceRoleKey, url: '', tables: await loadTables(db, ['saved_teams']) };
    const auth = createAuth(ctx);
    const rest = createRest(ctx);
    const functions = await createFunctions(ctx, join(repoRoot, 'supabase', 'functions'));

    const server = createServer((req, res) => {
      handle(req, res).catch((err) => fail(req, res, err));
    });

    async function handle(req, res) {
      const url = new URL(req.url, ctx.url);
      let path;
      try {
        path = decodeURIComponent(url.pathname);
      } catch {
        return send(res, 400, { message: 'Malformed address' });
      }
      if (path.startsWith('/__')) {
        // The mailbox holds sign-in links: no web page may read it or change settings,
        // so these answer without CORS headers and refuse anything a browser page sends.
        const local = (status, body) => send(res, status, body, {}, { cors: false });
        if (req.headers.origin !== undefined || req.method === 'OPTIONS') {
          return local(403, { error: 'test endpoints are not open to web pages' });
        }
        if (path === '/__mailbox') return mailbox(req, res, url, local);
        if (path === '/__settings') return settingsEndpoint(req, res, local);
        return local(404, { error: 'Not found' });
      }
      if (req.method === 'OPTIONS') return send(res, 200, 'ok', { 'Content-Type': 'text/plain' });
      if (path.startsWith('/functions/v1/')) return functions.route(req, res, path.slice('/functions/v1/'.length));
      const isVerify = path === '/auth/v1/verify' && req.method === 'GET';
      if (path.startsWith('/auth/v1/') || path.startsWith('/rest/v1/')) {
        const problem = isVerify ? null : apikeyProblem(req, url, ctx);
        if (problem) return send(res, 401, problem);
      }
      if (path.startsWith('/auth/v1/')) {
        const bad = badText([...url.searchParams]);
        if (bad) return authError(req, res, 400, 'validation_failed', `Request address holds ${bad}`);
        const handled = await auth.route(req, res, url, path.slice('/auth/v1/'.length));
        if (handled === false) return authError(req, res, 404, 'not_found', 'Not found');
        return undefined;
      }
      if (path.startsWith('/rest/v1/')) {
        return rest.handle(req, res, url, path.slice('/rest/v1/'.length));
      }
      return send(res, 404, { message: 'Not found' });
    }

    function fail(req, res, err) {
      const path = (req.url ?? '').split('?')[0];
      if (err instanceof RestError) return send(res, err.status, err.body);
      if (err instanceof BodyError) {
        const status = err.kind === 'too_large' ? 413 : 400;
        if (path.startsWith('/rest/v1/')) {
          return send(res, status, {
            code: err.kind === 'too_large' ? 'PGRST413' : 'PGRST102',
            details: null,
            hint: null,
            message: err.message,
          });
        }
        if (path.startsWith('/auth/v1/')) {
          return authError(req, res, status, err.kind === 'too_large' ? 'request_too_large' : 'bad_json', err.message);
        }
        return send(res, status, { error: err.message });
      }
      // Only the failure's kind and code: request bodies, tokens and parameters stay out of the log.
      log(`account service: ${req.method} ${path} failed: ${err?.code ?? ''} ${err?.message ?? err}`);
      if (path.startsWith('/auth/v1/')) return authError(req, res, 500, 'unexpected_failure', 'Unexpected failure');
      if (path.startsWith('/functions/v1/')) return send(res, 500, { error: 'Unexpected failure' });
      return send(res, 500, { code: 'PGRST000', details: null, hint: null, message: 'Unexpected failure' });
    }

    async function mailbox(req, res, url, local) {
      const email = (url.searchParams.get('email') ?? '').trim().toLowerCase();
      if (req.method === 'DELETE') {
        if (email) await db.query('delete from auth.mailbox where recipient = $1', [email]);
        else await db.query('delete from auth.mailbox');
        return local(204, null);
      }
      if (req.method !== 'GET') return local(405, { error: 'Method not allowed' });
      const rows = await db.query(
        `select coalesce(json_agg(m order by m.id), '[]'::json)::text as body from (
           select id, recipient as "to", kind as type, subject, link, redirect_to, sent_at
             from auth.mailbox where $1 = '' or recipient = $1) m`,
        [email],
      );
      return local(200, `{"messages":${rows[0].body}}`);
    }

    async function settingsEndpoint(req, res, local) {
      const visible = () => ({
        confirmEmail: settings.confirmEmail,
        secureEmailChange: settings.secureEmailChange,
        jwtExpirySeconds: settings.jwtExpirySeconds,
        siteUrl: settings.siteUrl,
        rateLimits: settings.rateLimits,
      });
      if (req.method === 'GET') return local(200, visible());
      if (req.method !== 'POST') return local(405, { error: 'Method not allowed' });
      const body = await readJson(req);
      if (!body || typeof body !== 'object' || Array.isArray(body)) return local(400, { error: 'expected a JSON object' });
      if (body.confirmEmail !== undefined) {
        if (typeof body.confirmEmail !== 'boolean') return local(400, { error: 'confirmEmail must be true or false' });
        settings.confirmEmail = body.confirmEmail;
      }
      if (body.secureEmailChange !== undefined) {
        if (typeof body.secureEmailChange !== 'boolean') return local(400, { error: 'secureEmailChange must be true or false' });
        settings.secureEmailChange = body.secureEmailChange;
      }
      if (body.jwtExpirySeconds !== undefined) {
        const n = body.jwtExpirySeconds;
        if (!Number.isInteger(n) || n < 1 || n > 86400) return local(400, { error: 'jwtExpirySeconds must be 1..86400' });
        settings.jwtExpirySeconds = n;
      }
      if (body.rateLimits !== undefined) {
        try {
          settings.rateLimits = mergeRateLimits(settings.rateLimits, body.rateLimits);
        } catch (err) {
          return local(400, { error: err.message });
        }
      }
      return local(200, visible());
    }

    await new Promise((resolve, reject) => {
      server.once('error', reject);
      server.listen(port, '127.0.0.1', () => {
        server.off('error', reject);
        resolve();
      });
    });
    const actualPort = server.address().port;
    ctx.url = `http://127.0.0.1:${actualPort}`;
    await functions.preload();
    let closing = null;
    return {
      url: ctx.url,
      port: actualPort,
      settings,
      backend: db.kind,
      // The owner's connection, for tests and tools; requests never use it directly for table rows.
      db,
      close() {
        closing ??= (async () => {
          await new Promise((resolve) => {
            server.close(() => resolve());
            server.closeAllConnections?.();
          });
          await db.close();
          await unlock();
        })();
        return closing;
      },
    };
  } catch (err) {
    if (db) await db.close().catch(() => {});
    await unlock();
    throw err;
  }
}
