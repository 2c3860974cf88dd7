// Shared set-up for the account service tests: a service on a free port over a
// temporary data folder, and the real browser client library talking to it.
import { chmod, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createClient } from '@supabase/supabase-js';
import { startAccountService } from '../../../devstack/account/index.js';
import { ORIGINS } from '../../../devstack/ports.js';

export const REDIRECT = `${ORIGINS.serve}/index.html`;
export const PASSWORD = 'Secret123';

let counter = 0;
export const uniqueEmail = (label) => `${label}.${process.pid}.${Date.now()}.${(counter += 1)}@example.test`;

/** Rate limits off: the scenario tests sign in far more often than a person would. */
export const NO_RATE_LIMITS = Object.freeze({
  signIn: { perClient: null, perAddress: null },
  signUp: { perClient: null, perAddress: null },
  recover: { perClient: null, perAddress: null },
  token: { perClient: null },
  currentPassword: { perClient: null, perAddress: null },
});

/** A temporary folder; as root open to passing through, so the postgres user reaches a cluster inside. */
export async function tempDir(prefix) {
  const dir = await mkdtemp(join(tmpdir(), prefix));
  if (process.getuid?.() === 0) await chmod(dir, 0o711);
  return dir;
}

export async function startTemp(options = {}) {
  const dataDir = options.dataDir ?? (await tempDir('cvt-account-test-'));
  const logs = [];
  const service = await startAccountService({
    port: 0,
    dataDir,
    log: (line) => logs.push(line),
    rateLimits: NO_RATE_LIMITS,
    ...options,
  });
  return {
    service,
    dataDir,
    logs,
    async stop({ keepData = false } = {}) {
      await service.close();
      if (!keepData) await rm(dataDir, { recursive: true, force: true });
    },
  };
}

export function client(service) {
  return createClient(service.url, service.settings.publishableKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: class {} },
  });
}

export async function mailbox(service, email) {
  const res = await fetch(`${service.url}/__mailbox?email=${encodeURIComponent(email)}`);
  return (await res.json()).messages;
}

/** Follows an e-mail link the way a browser would and reads where it leads. */
export async function followLink(link) {
  const res = await fetch(link, { redirect: 'manual' });
  const location = res.headers.get('location');
  const [base, fragment = ''] = location.split('#');
  return { status: res.status, base, params: Object.fromEntries(new URLSearchParams(fragment)) };
}

/** Signs up, confirms through the mailbox link and signs in; returns a signed-in client. */
export async function confirmedUser(service, label, password = PASSWORD) {
  const email = uniqueEmail(label);
  const sb = client(service);
  const { error } = await sb.auth.signUp({ email, password, options: { emailRedirectTo: REDIRECT } });
  if (error) throw error;
  const [message] = (await mailbox(service, email)).filter((m) => m.type === 'signup');
  await followLink(message.link);
  const signIn = await sb.auth.signInWithPassword({ email, password });
  if (signIn.error) throw signIn.error;
  return { sb, email, user: signIn.data.user, session: signIn.data.session };
}

export const snapshot = (name, slots = 6) => ({
  format: 'corvantis-team',
  version: 1,
  name,
  savedAt: '2025-01-31T10:00:00.000Z',
  slots: Array.from({ length: slots }, (_, i) => ({ pokemonId: String(i + 1), formLabel: `Form ${i + 1}` })),
});
