// The client library's browser bundle on a page of another origin, as the app
// loads it: every call passes the preflight, and an e-mail link opened in the
// browser lands on the page with a session the client takes up.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { launchBrowser } from '../../e2e/harness.js';
import { mailbox, PASSWORD, startTemp, uniqueEmail } from './support.js';

// The page's client, made by the page below; page.evaluate functions reach it.
/* global sb */
const BUNDLE = new URL('../../../node_modules/@supabase/supabase-js/dist/umd/supabase.js', import.meta.url);

describe('account service from a browser page', () => {
  let temp;
  let browser;
  let site;
  let origin;
  before(async () => {
    temp = await startTemp();
    const bundle = await readFile(BUNDLE);
    site = createServer((req, res) => {
      if (req.url === '/supabase.js') {
        res.writeHead(200, { 'Content-Type': 'text/javascript' });
        res.end(bundle);
        return;
      }
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end(`<!doctype html><script src="/supabase.js"></script><script>
        window.sb = supabase.createClient(${JSON.stringify(temp.service.url)}, ${JSON.stringify(temp.service.settings.publishableKey)});
        window.events = [];
        sb.auth.onAuthStateChange((event) => events.push(event));
      </script>`);
    });
    await new Promise((resolve) => site.listen(0, '127.0.0.1', resolve));
    origin = `http://127.0.0.1:${site.address().port}`;
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    site?.close();
    await temp?.stop();
  });

  test('sign-up link, sign-in, teams, password change, delete-account', async () => {
    const page = await browser.newPage();
    const corsFailures = [];
    page.on('console', (m) => {
      if (/CORS|Access-Control/.test(m.text())) corsFailures.push(m.text());
    });
    await page.goto(`${origin}/index.html`);
    const email = uniqueEmail('browser');
    const signUp = await page.evaluate(
      async ([mail, password, redirect]) => {
        const { data, error } = await sb.auth.signUp({ email: mail, password, options: { emailRedirectTo: redirect } });
        return { error: error?.message ?? null, session: Boolean(data.session) };
      },
      [email, PASSWORD, `${origin}/index.html`],
    );
    assert.deepEqual(signUp, { error: null, session: false });

    const [message] = await mailbox(temp.service, email);
    await page.goto(message.link);
    await page.waitForFunction(() => window.events.includes('SIGNED_IN'));
    const landed = await page.evaluate(async () => ({
      hash: location.hash,
      path: location.pathname,
      email: (await sb.auth.getSession()).data.session?.user.email,
    }));
    assert.deepEqual(landed, { hash: '', path: '/index.html', email });

    const outcome = await page.evaluate(async (password) => {
      const r = {};
      const { data: s } = await sb.auth.getSession();
      const userId = s.session.user.id;
      const teams = () => sb.from('saved_teams');
      const ins = await teams()
        .insert({
          user_id: userId,
          name: 'Web',
          team_data: { format: 'corvantis-team', version: 1, slots: [] },
          updated_at: new Date().toISOString(),
        })
        .select('id')
        .single();
      r.insert = ins.status;
      const list = await teams()
        .select('id,name,team_data,created_at,updated_at')
        .eq('user_id', userId)
        .order('updated_at', { ascending: false });
      r.list = list.data.map((t) => t.name);
      r.rename = (await teams().update({ name: 'Web 2' }).eq('id', ins.data.id).eq('user_id', userId)).status;
      r.fetch = (await teams().select('id,name,team_data').eq('id', ins.data.id).eq('user_id', userId).single()).data.name;
      r.wrongPassword = (await sb.auth.updateUser({ password: 'Other1234', current_password: 'nope' })).error?.code;
      r.user = (await sb.auth.getUser()).data.user.email;
      const fn = await sb.functions.invoke('delete-account', {
        method: 'POST',
        headers: { Authorization: `Bearer ${s.session.access_token}` },
      });
      r.deleted = fn.data;
      await sb.auth.signOut({ scope: 'local' });
      r.after = (await sb.auth.getSession()).data.session;
      r.signIn = (await sb.auth.signInWithPassword({ email: s.session.user.email, password })).error?.code;
      return r;
    }, PASSWORD);
    assert.deepEqual(outcome, {
      insert: 201,
      list: ['Web'],
      rename: 204,
      fetch: 'Web 2',
      wrongPassword: 'current_password_mismatch',
      user: email,
      deleted: { ok: true },
      after: null,
      signIn: 'invalid_credentials',
    });
    assert.deepEqual(corsFailures, []);
  });
});
