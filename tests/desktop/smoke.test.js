// The real desktop program in a real window on a virtual display: size, position and
// minimum size of the window, the start page rendered from the embedded assets, local
// storage kept across a restart, a reload served again, and a clean exit on close.
// The page is driven through WebKitWebDriver, the web engine's own WebDriver.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStandIns } from '../../devstack/services.mjs';
import { confirmedUser } from '../e2e/pages/account.js';
import { desktopEnv, programSession, sleep, startWebDriver, until, startXvfb, webDriver } from './xvfb.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const program = path.join(root, 'build/devstack/corvantis');
const xclose = path.join(root, 'build/devstack/cmake/corvantis-xclose');
const SCREEN = { width: 1920, height: 1080 };

let xvfb;
let driver;
let bus;
let keyringDaemon;
let env;
let home;
let driverUrl;

function x(cmd, ...args) {
  return execFileSync(cmd, args, { env, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim();
}

/** The visible "Corvantis" window, of the given process only when a pid is named. */
function findWindow(pid) {
  try {
    // xdotool matches any of its conditions unless told to match all of them.
    const byPid = pid ? ['--all', '--pid', String(pid)] : [];
    return x('xdotool', 'search', ...byPid, '--onlyvisible', '--name', '^Corvantis$').split('\n')[0] || null;
  } catch {
    return null;
  }
}

function geometry(id) {
  const info = x('xwininfo', '-id', id);
  const num = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: num('Absolute upper-left X'), y: num('Absolute upper-left Y'), width: num('Width'), height: num('Height') };
}

const wd = webDriver(() => driverUrl);

/**
 * True once no program holds its data folder. A closed window's process may still be
 * ending, and a start in that moment would only hand over to it (one program per
 * data folder) and end.
 */
function dataFolderFree() {
  const data = path.join(home, 'data');
  const locks = fs.existsSync(data)
    ? fs
        .readdirSync(data)
        .map((d) => path.join(data, d, 'instance.lock'))
        .filter((f) => fs.existsSync(f))
    : [];
  try {
    for (const lock of locks) execFileSync('flock', ['--nonblock', lock, 'true'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

/** Waits for the team builder's slots, then shows its page. */
async function showBuilder(session) {
  await until(
    'the team builder',
    async () => (await session.script("return document.querySelectorAll('#teamBuilderSlots [data-slot]').length")) > 0,
  );
  await session.script("document.querySelector('[data-page=builder]').click(); return true");
}

/** Puts Pikachu into the first slot (an empty team offers no file). */
async function fillFirstSlot(session) {
  await session.script(`const box = document.querySelector('[data-builder-search="0"]');
    box.value = '25'; box.dispatchEvent(new Event('input', { bubbles: true })); return true`);
  await until('the suggestion', async () =>
    session.script(`const pick = document.querySelector('[data-builder-pick="0"][data-builder-id="25"]');
      if (pick) pick.click(); return Boolean(pick)`),
  );
  await until('the slot', async () =>
    /Pikachu/.test(
      await session.script(
        "return document.getElementById('teamBuilderTotal').textContent + document.querySelector('.team-builder-slot-name')?.textContent",
      ),
    ),
  );
}

async function newSession() {
  await until('the last program to end', dataFolderFree);
  const { id, script } = await programSession(wd, program);
  // Posts one message to the native session bridge and returns its answer.
  const bridge = (message) =>
    wd('POST', `/session/${id}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
      window.corvantisSession.postMessage(arguments[0]).then(done, (e) => done({ error: String(e) }));`,
      args: [message],
    });
  await until('the start page', async () => (await script('return document.readyState')) === 'complete');
  return { id, script, bridge, end: () => wd('DELETE', `/session/${id}`) };
}

before(async () => {
  home = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-desktop-'));
  const own = await startXvfb(SCREEN);
  xvfb = own.server;
  const { display } = own;
  env = desktopEnv(home, display);
  await until('the virtual display', () => fs.existsSync(`/tmp/.X11-unix/X${display.slice(1)}`));
  // A private session bus with an unlocked login keyring, as on a user's desktop.
  bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
  env.DBUS_SESSION_BUS_ADDRESS = await new Promise((resolve) => {
    let text = '';
    bus.stdout.on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(text.trim());
    });
  });
  keyringDaemon = spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
    env,
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  keyringDaemon.stdin.end('desktop-test-password');
  await until('the keyring on the session bus', () =>
    x(
      'dbus-send',
      '--session',
      '--print-reply',
      '--dest=org.freedesktop.DBus',
      '/org/freedesktop/DBus',
      'org.freedesktop.DBus.NameHasOwner',
      'string:org.freedesktop.secrets',
    ).endsWith('boolean true'),
  );
  ({ driver, driverUrl } = await startWebDriver(env));
});

after(async () => {
  driver?.kill('SIGTERM');
  keyringDaemon?.kill('SIGTERM');
  bus?.kill('SIGTERM');
  xvfb?.kill('SIGTERM');
  // The web engine's helper processes may still be writing their caches for a moment.
  for (let i = 0; home && i < 20; i++) {
    await sleep(250);
    try {
      fs.rmSync(home, { recursive: true, force: true });
      break;
    } catch {
      /* still in use */
    }
  }
});

test('the window opens at 1280 x 900, centred, and refuses to shrink below 900 x 650', async () => {
  const session = await newSession();
  try {
    const id = await until('the window "Corvantis"', () => findWindow());
    const g = geometry(id);
    assert.deepEqual({ width: g.width, height: g.height }, { width: 1280, height: 900 });
    assert.deepEqual({ x: g.x, y: g.y }, { x: (SCREEN.width - 1280) / 2, y: (SCREEN.height - 900) / 2 });
    x('xdotool', 'windowsize', id, '400', '300');
    // The resize lands in its own time: compare the size the window settles at.
    let shrunk = geometry(id);
    for (let i = 0; i < 50 && (shrunk.width !== 900 || shrunk.height !== 650); i++) {
      await sleep(100);
      shrunk = geometry(id);
    }
    assert.deepEqual({ width: shrunk.width, height: shrunk.height }, { width: 900, height: 650 });
  } finally {
    await session.end();
  }
});

test('the start page renders from the embedded assets and storage survives a restart and a reload', async () => {
  const value = `kept-${Date.now()}`;
  const first = await newSession();
  try {
    assert.equal(await first.script('return document.title'), 'Corvantis – v8.23');
    assert.equal(await first.script('return location.origin + location.pathname'), 'corvantis://app/index.html');
    const shot = await wd('GET', `/session/${first.id}/screenshot`);
    const png = path.join(home, 'shot.png');
    fs.writeFileSync(png, Buffer.from(shot, 'base64'));
    const colours = Number(x('convert', png, '-format', '%k', 'info:'));
    assert.ok(colours > 8, `the page is drawn (${colours} colours)`);
    await first.script(`localStorage.setItem('corvantis-desktop-check', '${value}'); return true`);
  } finally {
    await first.end();
  }
  await until('the first window to close', () => !findWindow());

  const second = await newSession();
  try {
    assert.equal(await second.script(`return localStorage.getItem('corvantis-desktop-check')`), value);
    await second.script('window.__beforeReload = 1; location.reload(); return true');
    await until(
      'the reloaded page',
      async () => await second.script('return document.readyState === "complete" && window.__beforeReload === undefined'),
    );
    assert.equal(await second.script('return document.title'), 'Corvantis – v8.23');
    assert.equal(await second.script(`return localStorage.getItem('corvantis-desktop-check')`), value);
  } finally {
    await second.end();
  }
});

function filesContaining(dir, needle) {
  const hits = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true, recursive: true })) {
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    if (entry.isFile() && fs.readFileSync(file).includes(needle)) hits.push(file);
  }
  return hits;
}

test('the account session lives in the keyring: it survives a restart and never reaches the storage files', async () => {
  // Another project's key: the app's own client owns sb-127-auth-token and drops a session it cannot use.
  const PROBE_KEY = 'sb-bridge-probe-auth-token';
  const session = JSON.stringify({ access_token: `token-${Date.now()}`, refresh_token: 'r', user: { email: 'a@example.org' } });
  const first = await newSession();
  try {
    assert.deepEqual(await first.bridge({ op: 'set', key: PROBE_KEY, value: session }), { ok: true, value: null, reason: '' });
    assert.deepEqual(await first.bridge({ op: 'get', key: 'cvk-language' }), { ok: false, value: null, reason: 'not a session key' });
  } finally {
    await first.end();
  }
  await until('the first window to close', () => !findWindow());
  const second = await newSession();
  try {
    assert.deepEqual(await second.bridge({ op: 'get', key: PROBE_KEY }), { ok: true, value: session, reason: '' });
    assert.deepEqual(filesContaining(path.join(home, 'data'), JSON.parse(session).access_token), []);
    assert.deepEqual(filesContaining(path.join(home, 'cache'), JSON.parse(session).access_token), []);
    assert.equal((await second.bridge({ op: 'remove', key: PROBE_KEY })).ok, true);
    assert.deepEqual(await second.bridge({ op: 'get', key: PROBE_KEY }), { ok: true, value: null, reason: '' });
  } finally {
    await second.end();
  }
});

test('the bridge refuses a value holding NUL; frames run no script, and while there is one the bridge answers no one', async () => {
  const KEY = 'sb-frame-probe-auth-token';
  const s = await newSession();
  try {
    assert.deepEqual(await s.bridge({ op: 'set', key: KEY, value: 'a\u0000b' }), {
      ok: false,
      value: null,
      reason: 'value holds a NUL character',
    });
    assert.deepEqual(await s.bridge({ op: 'get', key: KEY }), { ok: true, value: null, reason: '' });
    // Frames an injected piece of markup could bring, each with a script that calls the
    // page's own bridge object (same origin: it could reach it): none of them runs.
    const frameScript = `parent.corvantisSession.postMessage({ op: 'set', key: ${JSON.stringify(KEY)}, value: 'from-frame' })`;
    await s.script(
      `const code = ${JSON.stringify(frameScript)};
      const add = (setup) => { const f = document.createElement('iframe'); setup(f); document.body.append(f); };
      add((f) => (f.src = 'javascript:' + code));
      add((f) => (f.src = URL.createObjectURL(new Blob(['<script>' + code + '<' + '/script>'], { type: 'text/html' }))));
      add((f) => (f.srcdoc = '<script>' + code + '<' + '/script>'));
      return true`,
    );
    await new Promise((resolve) => setTimeout(resolve, 1000));
    // While the document holds a frame the bridge answers no one, the page itself included.
    assert.deepEqual(await s.bridge({ op: 'get', key: KEY }), { ok: false, value: null, reason: 'refused' });
    await s.script("document.querySelectorAll('iframe').forEach((f) => f.remove()); return true");
    assert.deepEqual(await s.bridge({ op: 'get', key: KEY }), { ok: true, value: null, reason: '' });
  } finally {
    await s.end();
  }
});

test('the account client keeps a real sign-in in the keyring: still signed in after a restart, no token in the storage files', async () => {
  const accountDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-desktop-account-'));
  const standIns = await startStandIns({ names: ['account'], accountDataDir });
  try {
    const { email, password } = await confirmedUser('desktop');
    const entryText = (s) => s.script("return document.getElementById('accountEntry').textContent");
    const first = await newSession();
    try {
      await until(
        'the account client',
        async () => (await first.script("return document.getElementById('accountStatus').textContent")) !== '',
      );
      await first.script(`document.getElementById('authEmail').value = ${JSON.stringify(email)};
        document.getElementById('authPassword').value = ${JSON.stringify(password)};
        document.getElementById('authSignIn').click(); return true`);
      await until('the signed-in header', async () => (await entryText(first)) === 'Mein Konto');
    } finally {
      await first.end();
    }
    await until('the first window to close', () => !findWindow());
    const second = await newSession();
    try {
      await until('the signed-in header after the restart', async () => (await entryText(second)) === 'Mein Konto');
      const stored = await second.bridge({ op: 'get', key: 'sb-127-auth-token' });
      const token = JSON.parse(stored.value).refresh_token;
      assert.ok(token);
      assert.equal(await second.script(`return JSON.stringify(Object.entries(localStorage)).includes(${JSON.stringify(token)})`), false);
      assert.deepEqual(filesContaining(path.join(home, 'data'), token), []);
      assert.deepEqual(filesContaining(path.join(home, 'cache'), token), []);
    } finally {
      await second.end();
    }
  } finally {
    await standIns.stop();
    fs.rmSync(accountDataDir, { recursive: true, force: true });
  }
});

test('an exported team file is saved in the download folder, never over an earlier one nor through a link', async () => {
  const downloads = path.join(home, 'Downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  // A link that points nowhere already has the name the first export would take.
  const outside = path.join(home, 'outside-the-download-folder.json');
  fs.rmSync(outside, { force: true });
  fs.mkdirSync(downloads, { recursive: true });
  fs.symlinkSync(outside, path.join(downloads, 'Mein_Team.json'));
  const standIns = await startStandIns({ names: ['mirror'] });
  let session;
  try {
    session = await newSession();
    // The builder is set up once the species list has arrived.
    await showBuilder(session);
    await fillFirstSlot(session);
    await session.script("document.getElementById('teamBuilderExport').click(); return true");
    await until('the first file', () => fs.readdirSync(downloads).filter((f) => f.endsWith('.json')).length === 2);
    await session.script("document.getElementById('teamBuilderExport').click(); return true");
    await until('the second file', () => fs.readdirSync(downloads).filter((f) => f.endsWith('.json')).length === 3);
  } finally {
    // A stand-in left running would keep this layer from ever ending.
    await session?.end().catch(() => {});
    await standIns.stop();
  }
  const files = fs
    .readdirSync(downloads)
    .filter((f) => f.endsWith('.json'))
    .sort();
  assert.deepEqual(files, ['Mein_Team (1).json', 'Mein_Team (2).json', 'Mein_Team.json']);
  assert.equal(fs.existsSync(outside), false, 'nothing is written through the link');
  for (const f of files.slice(0, 2)) assert.equal(JSON.parse(fs.readFileSync(path.join(downloads, f), 'utf8')).format, 'corvantis-team');
});

test('a long team name lands under a name cut between characters, and an export that cannot be written says why', async () => {
  const downloads = path.join(home, 'Downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  const standIns = await startStandIns({ names: ['mirror'] });
  let session;
  const toast = () => session.script("const el = document.getElementById('authToast'); return el && !el.hidden ? el.textContent : ''");
  try {
    session = await newSession();
    await showBuilder(session);
    await fillFirstSlot(session);
    // Names from links, files and account rows are not held to the field's length.
    await session.script(`const field = document.getElementById('teamBuilderName');
      field.value = 'a' + 'ä'.repeat(150); field.dispatchEvent(new Event('input')); return true`);
    await session.script("document.getElementById('teamBuilderExport').click(); return true");
    const expected = `a${'ä'.repeat(119)}.json`;
    // The engine creates the file before it has written it: wait for the whole file.
    const written = () => {
      try {
        return JSON.parse(fs.readFileSync(path.join(downloads, expected), 'utf8'));
      } catch {
        return null;
      }
    };
    const saved = await until('the file with the cut name', written);
    assert.equal(saved.format, 'corvantis-team');

    // A download folder that cannot be made: the page shows the failure and its reason.
    fs.rmSync(downloads, { recursive: true, force: true });
    fs.writeFileSync(downloads, 'not a folder');
    await session.script("document.getElementById('teamBuilderExport').click(); return true");
    const shown = await until('the failure notice', async () => ((await toast()).startsWith('Export fehlgeschlagen') ? toast() : ''));
    assert.match(shown, /^Export fehlgeschlagen: .*Downloads.+/);
  } finally {
    await session?.end().catch(() => {});
    await standIns.stop();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});

/** Mean brightness (0 dark … 1 light) of a region of the whole screen. */
function brightness(png, { x: left, y: top, width, height }) {
  return Number(
    x('convert', png, '-crop', `${width}x${height}+${left}+${top}`, '+repage', '-colorspace', 'Gray', '-format', '%[fx:mean]', 'info:'),
  );
}

function visibleWindows() {
  try {
    return x('xdotool', 'search', '--onlyvisible', '--name', '').split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

test('selects and their open lists are drawn dark in the real window', async () => {
  const session = await newSession();
  const screen = path.join(home, 'screen.png');
  // Brightness of a screen region, sampled until it is dark or the wait is over (the
  // window paints in its own time); the last value is the verdict.
  const settle = async (region, limit) => {
    let last = 1;
    await until(
      'a dark region',
      () => {
        x('import', '-window', 'root', screen);
        last = brightness(screen, region);
        return last < limit;
      },
      10000,
    ).catch(() => {});
    return last;
  };
  try {
    const id = await until('the window "Corvantis"', () => findWindow());
    const win = geometry(id);
    // The Pokédex page, whichever page an earlier test left open.
    await session.script("document.querySelector('[data-page=dex]').click(); window.scrollTo(0, 0); return true");
    const rect = await until('the Pokédex filter', async () => {
      const r = await session.script(`const r = document.getElementById('dexFilter').getBoundingClientRect();
        return { x: Math.round(r.x), y: Math.round(r.y), width: Math.round(r.width), height: Math.round(r.height) }`);
      return r.width > 40 && r.height > 20 ? r : null;
    });
    // Inside the field, clear of its border, its text and its arrow. The field colour
    // #080e1b is about 0.05; the engine's own grey select is about 0.2, its light one 0.95.
    const field = { x: win.x + rect.x + 4, y: win.y + rect.y + 4, width: 8, height: rect.height - 8 };
    const closed = await settle(field, 0.12);
    assert.ok(closed < 0.12, `the select has the field colour (brightness ${closed.toFixed(2)})`);

    const before = new Set(visibleWindows());
    x('xdotool', 'mousemove', String(field.x + 20), String(field.y + 4), 'click', '1');
    const list = await until('the open list', () => visibleWindows().find((w) => !before.has(w)));
    const g = geometry(list);
    // Below the first, highlighted entry: the list's own background.
    const rows = { x: g.x + 2, y: g.y + Math.ceil(g.height * 0.6), width: g.width - 4, height: Math.floor(g.height * 0.4) - 2 };
    const open = await settle(rows, 0.35);
    x('xdotool', 'key', 'Escape');
    assert.ok(open < 0.35, `the open list is dark (brightness ${open.toFixed(2)})`);
  } finally {
    await session.end();
  }
});

test('a second start brings the running window to the front and ends with exit code 0', async () => {
  await until('the last program to end', dataFolderFree);
  const first = spawn(program, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  const firstExit = new Promise((resolve) => first.once('exit', resolve));
  try {
    const id = await until('the window "Corvantis"', () => findWindow(first.pid));
    // Hidden, so that being brought back to the front can be seen.
    x('xdotool', 'windowunmap', id);
    await until('the window to be hidden', () => !findWindow(first.pid));
    const second = spawn(program, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    second.stderr.on('data', (d) => (said += d));
    const secondExit = new Promise((resolve) => second.once('exit', (code, signal) => resolve({ code, signal })));
    const result = await Promise.race([secondExit, sleep(20000).then(() => ({ code: 'still running' }))]);
    if (result.code === 'still running') second.kill('SIGKILL');
    assert.deepEqual(result, { code: 0, signal: null });
    assert.equal(
      said,
      `Corvantis is already running for ${path.join(home, 'data', 'app.corvantis.devstack.windows')}; its window was brought to the front.\n`,
    );
    assert.equal(await until('the window in front again', () => findWindow(first.pid)), id);
    assert.deepEqual(x('xdotool', 'search', '--onlyvisible', '--name', '^Corvantis$').split('\n'), [id], 'one window only');
    assert.equal(first.exitCode, null, 'the first program still runs');
  } finally {
    first.kill('SIGTERM');
    await firstExit;
  }
});

test('the demo and the installed program run side by side, each with its own data folder', async () => {
  // The public profile's program, as `make run` and the package build it.
  const make = spawnSync('make', ['--no-print-directory', 'build'], { cwd: root, encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(make.status, 0, make.stdout + make.stderr);
  await until('earlier windows to close', () => !findWindow());
  await until('the last program to end', dataFolderFree);
  const demo = spawn(program, [], { env, stdio: 'ignore' });
  const installed = spawn(path.join(root, 'build/public/corvantis'), [], { env, stdio: 'ignore' });
  try {
    const demoWindow = await until('the demo window', () => findWindow(demo.pid));
    const installedWindow = await until('the installed program window', () => findWindow(installed.pid));
    assert.notEqual(demoWindow, installedWindow);
    await sleep(1000);
    assert.deepEqual([demo.exitCode, installed.exitCode], [null, null], 'both still run');
    for (const id of ['app.corvantis.devstack.windows', 'app.corvantis.windows']) {
      assert.ok(fs.existsSync(path.join(home, 'data', id, 'instance.lock')), id);
    }
  } finally {
    for (const child of [demo, installed]) {
      const gone = new Promise((resolve) => (child.exitCode !== null ? resolve() : child.once('exit', resolve)));
      child.kill('SIGTERM');
      await gone;
    }
  }
});

test('closing the window ends the program with exit code 0', async () => {
  await until('earlier windows to close', () => !findWindow());
  await until('the last program to end', dataFolderFree);
  const child = spawn(program, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => {
    stderr += d;
  });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  // Only this process's window: one of an earlier program may still be going away.
  await until('the window "Corvantis"', () => findWindow(child.pid));
  await sleep(1000);
  const id = findWindow(child.pid);
  assert.ok(id, `the window is still open (exit code ${child.exitCode}, signal ${child.signalCode}): ${stderr}`);
  x(xclose, id);
  const result = await Promise.race([exited, sleep(15000).then(() => ({ code: 'still running' }))]);
  if (result.code === 'still running') child.kill('SIGKILL');
  assert.deepEqual(result, { code: 0, signal: null }, stderr);
});
