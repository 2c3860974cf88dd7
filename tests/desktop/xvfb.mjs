// What the desktop tests (and the screenshot tool and the window bench) share: waiting for
// a condition, a virtual display of their own, the web engine's WebDriver, and one
// WebDriver call.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function until(what, fn, ms = 20000) {
  const end = Date.now() + ms;
  let last;
  while (Date.now() < end) {
    try {
      const v = await fn();
      if (v) return v;
    } catch (err) {
      last = err;
    }
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
}

/**
 * An Xvfb of our own: a number whose lock file no other X server holds, kept only once
 * the lock file names our Xvfb (a server on another's number gives up).
 */
export async function startXvfb({ width, height }) {
  for (let attempt = 0; ; attempt++) {
    const n = 100 + Math.floor(Math.random() * 800);
    if (fs.existsSync(`/tmp/.X${n}-lock`)) continue;
    const server = spawn('Xvfb', [`:${n}`, '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], { stdio: 'ignore' });
    const owned = () => fs.readFileSync(`/tmp/.X${n}-lock`, 'utf8').trim() === String(server.pid) && fs.existsSync(`/tmp/.X11-unix/X${n}`);
    const ok = await until(`Xvfb on :${n}`, () => server.exitCode !== null || server.signalCode !== null || owned(), 10000).then(
      () => server.exitCode === null && server.signalCode === null && owned(),
      () => false,
    );
    if (ok) return { server, display: `:${n}` };
    server.kill('SIGTERM');
    if (attempt >= 5) throw new Error('no free display for Xvfb');
  }
}

/**
 * The environment of a program on the virtual display with a private home: its data,
 * cache, settings and runtime folders all below `home`, no accessibility bus.
 * @param {string} home @param {string} display like ":123"
 */
export function desktopEnv(home, display) {
  fs.mkdirSync(path.join(home, 'runtime'), { recursive: true, mode: 0o700 });
  return {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_RUNTIME_DIR: path.join(home, 'runtime'),
    NO_AT_BRIDGE: '1',
  };
}

/** A loopback port that nothing listens on now. @returns {Promise<number>} */
export function freePort() {
  return new Promise((resolve) => {
    const srv = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = srv.address();
      srv.close(() => resolve(port));
    });
  });
}

/**
 * WebKitWebDriver on a free loopback port, with the environment `env`; answers once it
 * takes requests (a driver that never does is ended).
 * @returns {Promise<{ driver: import('node:child_process').ChildProcess, driverUrl: string }>}
 */
export async function startWebDriver(env) {
  const port = await freePort();
  const driverUrl = `http://127.0.0.1:${port}`;
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  try {
    await until('WebKitWebDriver', async () => (await fetch(`${driverUrl}/status`)).ok);
  } catch (err) {
    driver.kill('SIGTERM');
    throw err;
  }
  return { driver, driverUrl };
}

/** One WebDriver call against the driver at `driverUrl()`; answers the reply's value. */
export function webDriver(driverUrl) {
  return async (method, route, body) => {
    const res = await fetch(`${driverUrl()}${route}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`${method} ${route}: ${JSON.stringify(json.value)}`);
    return json.value;
  };
}

/**
 * A WebDriver session of `program` (started with --automation) through the call `wd`:
 * its id and a function that runs a script in its page with arguments.
 * @param {ReturnType<typeof webDriver>} wd @param {string} program
 */
export async function programSession(wd, program) {
  const { sessionId: id } = await wd('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: program, args: ['--automation'] } } },
  });
  /** @param {string} source @param {...unknown} args */
  const script = (source, ...args) => wd('POST', `/session/${id}/execute/sync`, { script: source, args });
  return { id, script };
}
