// The start page as the embedded asset table serves it: head, style sheet, account
// client library and configuration block.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';

const app = useApp();

test('the start page head loads the style sheet, the client library and the configuration', async () => {
  const { page, pageErrors } = await app.open();
  assert.equal(await page.title(), 'Corvantis – v8.23');
  const head = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    charset: document.characterSet,
    viewport: document.querySelector('meta[name=viewport]')?.content,
    theme: document.querySelector('meta[name=theme-color]')?.content,
    sheet: document.querySelector('link[rel=stylesheet]')?.getAttribute('href'),
    sheetLoaded: [...document.styleSheets].some((s) => s.href && s.href.endsWith('/style.css?v=9.0') && s.cssRules.length > 0),
    // the style sheet gives the page its dark background (no sheet: transparent)
    styled: getComputedStyle(document.body).backgroundColor !== 'rgba(0, 0, 0, 0)',
    styleBlocks: [...document.querySelectorAll('head style')].map((s) => s.id),
    client: typeof window.supabase?.createClient,
    url: window.CVT_SUPABASE_URL,
    key: window.CVT_SUPABASE_PUBLISHABLE_KEY,
    appScript: [...document.scripts].at(-1)?.getAttribute('src'),
    clientBeforeApp:
      [...document.scripts].findIndex((s) => /supabase/.test(s.src)) < [...document.scripts].findIndex((s) => /app\.js/.test(s.src)),
  }));
  assert.deepEqual(head, {
    lang: 'de',
    charset: 'UTF-8',
    viewport: 'width=device-width,initial-scale=1',
    theme: '#0b1020',
    sheet: 'style.css?v=9.0',
    sheetLoaded: true,
    styled: true,
    styleBlocks: ['v14-calculator', 'v16-field-controls', 'v19-hpbar', 'rage-fist-stacks-v1', 'v812-brand-account'],
    client: 'function',
    url: DEVSTACK.account,
    key: 'sb_publishable_corvantisLocalDevstackKey000000',
    appScript: 'app.js?v=9.0',
    clientBeforeApp: true,
  });
  assert.deepEqual(pageErrors, []);
});

test('assets answer as the desktop program answers: query ignored, unknown paths not found', async () => {
  const { page } = await app.open();
  const answers = await page.evaluate(async () => {
    const get = async (p) => {
      const r = await fetch(p);
      return [r.status, r.headers.get('content-type'), (await r.text()).length];
    };
    return {
      plain: await get('style.css'),
      query: await get('style.css?v=7'),
      missing: await get('nope.js'),
      dotdot: await get('/%2e%2e/etc/passwd'),
    };
  });
  assert.deepEqual(answers.plain, answers.query);
  assert.equal(answers.plain[1], 'text/css; charset=utf-8');
  assert.equal(answers.missing[0], 404);
  assert.equal(answers.dotdot[0], 404);
});
