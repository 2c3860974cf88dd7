// Every call the application makes on the account service, in one place: the client,
// sign-in and account calls, the saved_teams table and the delete-account function.
// Each call answers with what the service gave or throws its error, so callers read one
// shape. Nothing here logs: the callers decide what a failure shows.
import { createSessionStorage } from './session-storage.js';

/** The table of account teams and the columns a list reads. */
export const SAVED_TEAMS = 'saved_teams';
export const LIST_COLUMNS = 'id, name, team_data, created_at, updated_at';
export const ROW_COLUMNS = 'id, name, team_data';

/** The account client; stays null when it could not be created. */
export let cvtSupabase = null;

/** The address the service's confirmation, e-mail-change and reset links lead to. */
export function authRedirectUrl(win = globalThis.window) {
  return String(win?.CVT_AUTH_REDIRECT_URL ?? '');
}

/**
 * Creates the client once from the page's configuration. The session is persisted in
 * the protected session storage, refreshed by the client, and taken from the address
 * after an e-mail link. Throws when the library or the configuration is unusable.
 */
export function cvtCreateSupabase(win = globalThis.window) {
  if (cvtSupabase) return cvtSupabase;
  const lib = win?.supabase;
  if (!lib || typeof lib.createClient !== 'function') throw new Error('Supabase-Bibliothek fehlt');
  cvtSupabase = lib.createClient(String(win.CVT_SUPABASE_URL ?? ''), String(win.CVT_SUPABASE_PUBLISHABLE_KEY ?? ''), {
    auth: {
      storage: createSessionStorage(win),
      persistSession: true,
      autoRefreshToken: true,
      detectSessionInUrl: true,
    },
  });
  return cvtSupabase;
}

/** The client, or a failure for callers that need one. */
function client() {
  if (!cvtSupabase) throw new Error('Supabase ist noch nicht bereit.');
  return cvtSupabase;
}

/** Throws the answer's error, else gives its data. */
function must({ data, error }) {
  if (error) throw error;
  return data;
}

/** @returns {Promise<{ session: any, error: any }>} the current session (or none) and a session error */
export async function getSession() {
  const { data, error } = await client().auth.getSession();
  return { session: error ? null : (data?.session ?? null), error: error ?? null };
}

export function onAuthStateChange(callback) {
  return client().auth.onAuthStateChange(callback);
}

export async function signInWithPassword(email, password) {
  return must(await client().auth.signInWithPassword({ email, password }));
}

/** @returns {Promise<{ user: any, session: any }>} session is null when the address must be confirmed */
export async function signUp(email, password) {
  return must(await client().auth.signUp({ email, password, options: { emailRedirectTo: authRedirectUrl() } }));
}

export async function resetPasswordForEmail(email) {
  return must(await client().auth.resetPasswordForEmail(email, { redirectTo: authRedirectUrl() }));
}

export async function getUser() {
  return must(await client().auth.getUser())?.user ?? null;
}

/** @returns {Promise<any>} the user as the service knows it after the change */
export async function updatePassword(password, currentPassword) {
  return must(await client().auth.updateUser({ password, current_password: currentPassword }))?.user ?? null;
}

export async function updateEmail(email) {
  return must(await client().auth.updateUser({ email }, { emailRedirectTo: authRedirectUrl() }))?.user ?? null;
}

/** Signs out everywhere, or with scope "local" only on this device. */
export async function signOut(scope) {
  const { error } = await client().auth.signOut(scope ? { scope } : undefined);
  if (error) throw error;
}

/**
 * Calls the delete-account function with the session's access token, no body.
 * @returns {Promise<{ data: any, error: any }>} the raw answer: the caller reads its failures
 */
export function invokeDeleteAccount(accessToken) {
  return client().functions.invoke('delete-account', { method: 'POST', headers: { Authorization: `Bearer ${accessToken}` } });
}

// The table saved_teams. Every query is filtered by the signed-in user as well as by the
// service's row rules.

/** Updates an edited row; @returns {Promise<any[]>} the rows matched (none: the row is gone or not the user's) */
export async function updateTeamRow(userId, id, fields) {
  const rows = must(
    await client()
      .from(SAVED_TEAMS)
      .update({ user_id: userId, ...fields })
      .eq('id', id)
      .eq('user_id', userId)
      .select('id'),
  );
  return Array.isArray(rows) ? rows : [];
}

/** Inserts a new row; @returns {Promise<string>} its id */
export async function insertTeamRow(userId, fields) {
  const row = must(
    await client()
      .from(SAVED_TEAMS)
      .insert({ user_id: userId, ...fields })
      .select('id')
      .single(),
  );
  return row.id;
}

/** The user's rows, newest change first. */
export async function listTeamRows(userId) {
  const rows = must(await client().from(SAVED_TEAMS).select(LIST_COLUMNS).eq('user_id', userId).order('updated_at', { ascending: false }));
  return Array.isArray(rows) ? rows : [];
}

/** One row of the user; none is a failure. */
export async function fetchTeamRow(userId, id) {
  return must(await client().from(SAVED_TEAMS).select(ROW_COLUMNS).eq('id', id).eq('user_id', userId).single());
}

export async function renameTeamRow(userId, id, fields) {
  must(await client().from(SAVED_TEAMS).update(fields).eq('id', id).eq('user_id', userId));
}

export async function deleteTeamRow(userId, id) {
  must(await client().from(SAVED_TEAMS).delete().eq('id', id).eq('user_id', userId));
}
