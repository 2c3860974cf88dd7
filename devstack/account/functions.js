// The function runtime (/functions/v1/<name>). One function: "delete-account",
// with the contract of supabase/functions/delete-account/index.ts: the caller's
// access token is checked with the auth service, then that user's account
// teams and the user are removed.
import { send } from './http.js';

export function createFunctions(ctx, auth) {
  const reply = (res, status, body) => send(res, status, body);

  async function deleteAccount(req, res) {
    if (req.method !== 'POST') return reply(res, 405, { error: 'Method not allowed' });
    const found = await auth.checkUser(req);
    if (found.fail) {
      const missing = found.fail[1] === 'no_authorization';
      return reply(res, 401, { error: missing ? 'Missing access token' : 'Invalid or expired access token' });
    }
    const userId = found.user.id;
    await ctx.db.tx(async (q) => {
      await q('delete from public.saved_teams where user_id = $1::uuid', [userId]);
      await q('delete from auth.users where id = $1::uuid', [userId]);
    });
    return reply(res, 200, { ok: true });
  }

  async function route(req, res, name) {
    if (name === 'delete-account') return deleteAccount(req, res);
    return reply(res, 404, { code: 'NOT_FOUND', message: 'Requested function was not found' });
  }

  return { route };
}
