// delete-account: removes the calling user's account teams and then the user.
//
// POST, header "Authorization: Bearer <the user's access token>", no body.
// Answers JSON: { "ok": true } on success, { "error": "…" } otherwise.
//
// The access token is checked with the auth service itself (auth.getUser),
// so the function works with the project's JWT signing keys whatever they are;
// the service role key never leaves the function runtime.
import { createClient } from 'npm:@supabase/supabase-js@2';

const corsHeaders = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'POST, OPTIONS',
  'Access-Control-Allow-Headers':
    'apikey, authorization, content-type, x-client-info, x-supabase-api-version',
};

function json(body: Record<string, unknown>, status: number): Response {
  return new Response(JSON.stringify(body), {
    status,
    headers: { ...corsHeaders, 'Content-Type': 'application/json' },
  });
}

const supabaseUrl = Deno.env.get('SUPABASE_URL') ?? '';
const serviceRoleKey = Deno.env.get('SUPABASE_SERVICE_ROLE_KEY') ?? '';

Deno.serve(async (req: Request): Promise<Response> => {
  if (req.method === 'OPTIONS') return new Response('ok', { headers: corsHeaders });
  if (req.method !== 'POST') return json({ error: 'Method not allowed' }, 405);
  if (!supabaseUrl || !serviceRoleKey) return json({ error: 'Function is not configured' }, 500);

  const match = /^Bearer\s+(\S+)\s*$/i.exec(req.headers.get('Authorization') ?? '');
  if (!match) return json({ error: 'Missing access token' }, 401);

  const admin = createClient(supabaseUrl, serviceRoleKey, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
  });

  const { data: found, error: userError } = await admin.auth.getUser(match[1]);
  if (userError || !found?.user) return json({ error: 'Invalid or expired access token' }, 401);
  const userId = found.user.id;

  const { error: teamsError } = await admin.from('saved_teams').delete().eq('user_id', userId);
  if (teamsError) return json({ error: 'Could not delete the account teams' }, 500);

  const { error: deleteError } = await admin.auth.admin.deleteUser(userId);
  if (deleteError) return json({ error: 'Could not delete the account' }, 500);

  return json({ ok: true }, 200);
});
