// Shared harness of the end-to-end tests: Debian's Chromium through playwright-core,
// the app served by the real corvantis-serve (the desktop program's asset table), and
// the local stand-ins on their fixed devstack ports (started by run.mjs).
//
//   import { useApp, mirror } from './harness.js';
//   const app = useApp();                        // one browser + one server per file
//   test('…', async () => {
//     const { page } = await app.open({ query: '?page=calc', storage: { 'cvk-language': 'en' } });
//     …
//   });
import { after, before, afterEach } from 'node:test';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { ORIGINS, PORTS } from '../../devstack/ports.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export const DEVSTACK = Object.freeze({
  servePort: PORTS.serve,
  serve: ORIGINS.serve,
  mirror: ORIGINS.mirror,
  account: ORIGINS.account,
});

export function chromiumPath() {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  // The Debian wrapper script prints a warning on every start; the binary does not.
  for (const p of ['/usr/lib/chromium/chromium', '/usr/bin/chromium']) if (fs.existsSync(p)) return p;
  throw new Error("Chromium not found: install Debian's chromium or set CHROMIUM_PATH");
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // This machine's network is closed: keep Chromium from calling home.
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-default-apps',
    ],
  });
}

/**
 * Starts corvantis-serve of a build profile on 127.0.0.1.
 * @param {{ profile?: string, port?: number }} [opts] port 0 picks a free one
 * @returns {Promise<{ url: string, port: number, close: () => Promise<void> }>}
 */
export async function startServe({ profile = 'devstack', port = 0 } = {}) {
  // A fixed port may still be held for a moment by the server of the file before.
  for (let attempt = 1; ; attempt++) {
    try {
      return await startServeOnce(profile, port);
    } catch (err) {
      if (port === 0 || attempt >= 20 || !/cannot listen/.test(err.message)) throw err;
      await new Promise((r) => setTimeout(r, 250));
    }
  }
}

function startServeOnce(profile, port) {
  const bin = path.join(root, 'build', profile, 'corvantis-serve');
  if (!fs.existsSync(bin)) throw new Error(`${bin} missing: run make build-devstack first`);
  return new Promise((resolve, reject) => {
    const child = spawn(bin, ['--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`corvantis-serve did not start: ${out}`));
    }, 10000);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`corvantis-serve exited (${code}): ${out}`));
    });
    child.stderr.on('data', (d) => {
      out += d;
    });
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (http:\/\/127\.0\.0\.1:(\d+))/.exec(out);
      if (!m) return;
      clearTimeout(timer);
      child.removeAllListeners('exit');
      resolve({
        url: m[1],
        port: Number(m[2]),
        close: () =>
          new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            const force = setTimeout(() => child.kill('SIGKILL'), 3000);
            child.once('exit', () => {
              clearTimeout(force);
              done();
            });
            child.kill('SIGTERM');
          }),
      });
    });
  });
}

async function control(base, method, route, body) {
  const res = await fetch(`${base}${route}`, {
    method,
    headers: body ? { 'content-type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  if (!res.ok) throw new Error(`${method} ${route}: ${res.status}`);
  const text = await res.text();
  return text ? JSON.parse(text) : null;
}

/**
 * Request headers that ask the data mirror for its neutral behaviour, whatever switches
 * another run sharing the stand-ins has set (see devstack/mirror/README.md).
 */
export const NEUTRAL_MIRROR_HEADERS = Object.freeze({
  'x-mirror-delay': '0',
  'x-mirror-status': '0',
  'x-mirror-drop': '0',
  'x-mirror-malformed': '0',
  'x-mirror-hostile': '0',
});

/** Sends every request of a browser context to the data mirror with the neutral headers. */
export function neutralMirror(context) {
  return context.route(`${DEVSTACK.mirror}/**`, (route) =>
    route.continue({ headers: { ...route.request().headers(), ...NEUTRAL_MIRROR_HEADERS } }),
  );
}

/** The data mirror's run-time switches (see devstack/mirror/README.md). */
export const mirror = Object.freeze({
  /** Merges switches: { hostile, delay, status, drop, malformed, rules: [{ match, … }], shapes, mcForm } */
  set: (switches) => control(DEVSTACK.mirror, 'POST', '/__control', switches),
  reset: () => control(DEVSTACK.mirror, 'DELETE', '/__control'),
  requests: () => control(DEVSTACK.mirror, 'GET', '/__requests'),
  clearRequests: () => control(DEVSTACK.mirror, 'DELETE', '/__requests'),
});

/**
 * Opens the app in a fresh browser context.
 * @param {import('playwright-core').Browser} browser
 * @param {string} baseUrl origin of corvantis-serve
 * @param {{ query?: string, hash?: string, storage?: Record<string,string>,
 *   viewport?: { width: number, height: number }, waitUntil?: 'load'|'domcontentloaded'|'networkidle' }} [opts]
 */
export async function openApp(browser, baseUrl, opts = {}) {
  const context = await browser.newContext({ viewport: opts.viewport ?? { width: 1280, height: 900 } });
  const page = await context.newPage();
  const consoleMessages = [];
  const pageErrors = [];
  page.on('console', (msg) => consoleMessages.push({ type: msg.type(), text: msg.text() }));
  page.on('pageerror', (err) => pageErrors.push(err));
  if (opts.storage && Object.keys(opts.storage).length) {
    // Any document of the origin can seed its storage; a missing path is enough.
    await page.goto(`${baseUrl}/__seed`);
    await page.evaluate((entries) => {
      for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
    }, opts.storage);
  }
  await page.goto(`${baseUrl}/index.html${opts.query ?? ''}${opts.hash ?? ''}`, { waitUntil: opts.waitUntil ?? 'load' });
  return { context, page, consoleMessages, pageErrors, close: () => context.close() };
}

/**
 * One browser and one corvantis-serve for the whole test file; the mirror's switches
 * are reset after every test so that no fault leaks into the next one.
 * @param {{ profile?: string, port?: number }} [serveOpts]
 */
export function useApp(serveOpts = {}) {
  const app = {
    /** @type {import('playwright-core').Browser | null} */ browser: null,
    baseUrl: '',
    opened: [],
    async open(opts) {
      const handle = await openApp(app.browser, app.baseUrl, opts);
      app.opened.push(handle);
      return handle;
    },
  };
  let serve;
  before(async () => {
    serve = await startServe(serveOpts);
    app.baseUrl = serve.url;
    app.browser = await launchBrowser();
  });
  afterEach(async () => {
    for (const h of app.opened.splice(0)) await h.close().catch(() => {});
    await mirror.reset().catch(() => {});
  });
  after(async () => {
    await app.browser?.close();
    await serve?.close();
  });
  return app;
}
