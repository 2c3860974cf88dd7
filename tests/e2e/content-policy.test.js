// The page's content security policy: every page works under it, and a frame or link an
// injected piece of markup could bring runs no script, so none reaches the page's objects.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { openPinned } from './pages/builder.js';

const app = useApp();

/** Opens the app with every policy violation recorded in `window.__violations`. */
async function openWatched(query) {
  const handle = await openPinned(app, {
    query,
    beforeLoad: (page) =>
      page.addInitScript(() => {
        window.__violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.__violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
      }),
  });
  await handle.page.waitForLoadState('networkidle');
  return handle;
}

test('every page runs under the policy without one refused request, script or style', async () => {
  const { page, pageErrors } = await openWatched('?page=dex');
  const policy = await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '');
  assert.match(policy, /script-src 'self'(;|$)/);
  assert.match(policy, /frame-src 'none'/);
  for (const name of ['dex', 'calc', 'builder', 'myteams', 'randomizer', 'meta']) {
    await page.evaluate((p) => document.querySelector(`#mainNav .nav[data-page="${p}"]`)?.click(), name);
    await page.waitForLoadState('networkidle');
  }
  assert.deepEqual(await page.evaluate(() => window.__violations), []);
  assert.deepEqual(pageErrors, []);
});

test('javascript:, blob: and srcdoc frames, inline scripts and handlers run nothing', async () => {
  const { page } = await openWatched('?page=dex');
  await page.evaluate(() => {
    window.__reached = [];
    const probe = (how) => `parent.__reached.push('${how}')`;
    const add = (setup) => {
      const frame = document.createElement('iframe');
      setup(frame);
      document.body.append(frame);
    };
    add((f) => (f.src = `javascript:${probe('javascript-frame')}`));
    add((f) => (f.src = URL.createObjectURL(new Blob([`<script>${probe('blob-frame')}</script>`], { type: 'text/html' }))));
    add((f) => (f.srcdoc = `<script>${probe('srcdoc-frame')}</script>`));
    const holder = document.createElement('div');
    holder.innerHTML = `<img src="data:," onerror="${probe('handler')}"><a id="cvtProbeLink" href="javascript:${probe('link')}">x</a>`;
    document.body.append(holder);
    const script = document.createElement('script');
    script.textContent = probe('inline-script');
    document.body.append(script);
    document.getElementById('cvtProbeLink').click();
  });
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => window.__reached), []);
  const refused = await page.evaluate(() => window.__violations.map((v) => v.split(' ')[0]));
  assert.ok(refused.includes('frame-src'), refused.join(', '));
  assert.ok(refused.includes('script-src-elem') || refused.includes('script-src'), refused.join(', '));
});
