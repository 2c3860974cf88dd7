// Desktop shell: cold start (launch → start page loaded, first contentful paint, first
// Pokédex grid) and resident memory of the shell with the web engine's processes, against
// floors measured in the same interleaved rounds. The fair floor is the shell itself
// showing the program's static start page (this build's index.html and style sheet with
// every script removed): same sandbox, storage, scheme and user scripts, none of our page
// code. Beside it: the same with the Pokédex page shown (without scripts no page is), and
// the older floors of a bare WebKitGTK window. Stripped binary size;
// asset table compressed vs raw bytes.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const out = path.join(root, 'build/devstack');
const program = path.join(out, 'corvantis');
const bare = path.join(out, 'cmake/bench-bare-webkit');
const RUNS = Number(process.env.BENCH_RUNS || 7);

execFileSync('cmake', ['--build', path.join(out, 'cmake'), '--target', 'bench-bare-webkit'], { stdio: 'ignore' });

// The same shell with a start page as empty as the floor's: what the shell itself
// costs, apart from what the real start page's scripts and data do.
const emptyWeb = path.join(root, 'build/bench-empty/web');
fs.mkdirSync(emptyWeb, { recursive: true });
fs.writeFileSync(path.join(emptyWeb, 'index.html'), '<!doctype html><title>empty</title>');
execFileSync(
  'cmake',
  [
    '-S',
    root,
    '-B',
    path.join(root, 'build/bench-empty/cmake'),
    `-DCORVANTIS_WEB_DIR=${emptyWeb}`,
    '-DCORVANTIS_TESTS=OFF',
    '-DCMAKE_BUILD_TYPE=Release',
  ],
  { stdio: 'ignore' },
);
execFileSync('cmake', ['--build', path.join(root, 'build/bench-empty/cmake'), '--target', 'corvantis', '-j', '4'], { stdio: 'ignore' });
const emptyShell = path.join(root, 'build/bench-empty/cmake/corvantis');

// The static floor, built from the real files of this build: index.html as assembled
// (partials expanded, configuration block filled) without any script element, beside
// the real style.css.
const staticWeb = path.join(root, 'build/bench-static');
fs.mkdirSync(staticWeb, { recursive: true });
const assembled = fs.readFileSync(path.join(out, 'web/index.html'), 'utf8');
const scriptless = assembled.replace(/<script\b[^>]*>[\s\S]*?<\/script\s*>/gi, '');
if (/<script\b/i.test(scriptless)) throw new Error('static floor: a script element survived');
fs.writeFileSync(path.join(staticWeb, 'index.html'), scriptless);
fs.copyFileSync(path.join(out, 'web/style.css'), path.join(staticWeb, 'style.css'));
const staticPage = path.join(staticWeb, 'index.html');

/** The real shell embedding `web` (index.html, style.css): built once per bench run. */
function shellWith(name, html) {
  const dir = path.join(root, `build/${name}`);
  fs.mkdirSync(path.join(dir, 'web'), { recursive: true });
  fs.writeFileSync(path.join(dir, 'web/index.html'), html);
  fs.copyFileSync(path.join(out, 'web/style.css'), path.join(dir, 'web/style.css'));
  const cmakeDir = path.join(dir, 'cmake');
  execFileSync(
    'cmake',
    ['-S', root, '-B', cmakeDir, `-DCORVANTIS_WEB_DIR=${path.join(dir, 'web')}`, '-DCORVANTIS_TESTS=OFF', '-DCMAKE_BUILD_TYPE=Release'],
    { stdio: 'ignore' },
  );
  execFileSync('cmake', ['--build', cmakeDir, '--target', 'corvantis', '-j', '4'], { stdio: 'ignore' });
  return path.join(cmakeDir, 'corvantis');
}
const staticShell = shellWith('bench-static-shell', scriptless);
// The same with the Pokédex page marked shown, as the first view shows it: what painting
// the page itself costs, apart from our code.
const dexShown = scriptless.replace('<section id="dex" class="page">', '<section id="dex" class="page active">');
if (dexShown === scriptless) throw new Error('static floor: the Pokédex page section was not found');
const dexShell = shellWith('bench-dex-shell', dexShown);

// The shell paints on the processor when the machine has no GPU device (or OpenGL is forced
// to software) and the environment has not chosen; then the floors are also measured
// painting that way, so that the page's own cost can be read apart from the paint mode.
// The rule is the shell's own (src/shell/painting.cpp): keep the two alike.
const CPU_PAINTING = 'WEBKIT_SKIA_ENABLE_CPU_RENDERING';
function gpuDevicePresent() {
  if (fs.existsSync('/dev/nvidiactl')) return true;
  try {
    return fs.readdirSync('/dev/dri').some((f) => f.startsWith('renderD'));
  } catch {
    return false;
  }
}
const softwareGl = !!process.env.LIBGL_ALWAYS_SOFTWARE && process.env.LIBGL_ALWAYS_SOFTWARE !== '0';
const shellPaintsOnCpu = process.env[CPU_PAINTING] === undefined && (softwareGl || !gpuDevicePresent());

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function descendants(pid) {
  const all = [pid];
  for (let i = 0; i < all.length; i++) {
    try {
      const kids = fs.readFileSync(`/proc/${all[i]}/task/${all[i]}/children`, 'utf8').trim().split(/\s+/).filter(Boolean);
      all.push(...kids.map(Number));
    } catch {
      /* gone */
    }
  }
  return all;
}

function memory(pid) {
  let rss = 0;
  let pss = 0;
  for (const p of descendants(pid)) {
    try {
      const text = fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(text)[1]);
      pss += Number(/^Pss:\s+(\d+)/m.exec(text)[1]);
    } catch {
      /* gone */
    }
  }
  return { rss: rss / 1024, pss: pss / 1024 };
}

/**
 * A run of a window; with `shellPaint`, also until the shell reports the page's first
 * contentful paint; with `grid`, until it reports the first Pokédex grid painted; with
 * `paint`, until a bare floor reports its first frame after the load.
 */
async function once(bin, args, env, { grid = false, paint = false, shellPaint = false } = {}) {
  const started = process.hrtime.bigint();
  const child = spawn(bin, args, { env, stdio: ['ignore', 'pipe', 'ignore'] });
  // Each line of the report with the time it arrived.
  /** @type {{line: string, at: number}[]} */
  const lines = [];
  let partial = '';
  let wake = () => {};
  child.stdout.on('data', (d) => {
    const at = Number(process.hrtime.bigint() - started) / 1e6;
    const parts = (partial + d).split('\n');
    partial = parts.pop() ?? '';
    for (const line of parts) lines.push({ line, at });
    wake();
  });
  const seen = (pattern, what) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${path.basename(bin)}: no ${what} in 30 s`)), 30000);
      const check = () => {
        const failed = lines.find((l) => / not reported: /.test(l.line));
        if (failed) reject(new Error(`${path.basename(bin)}: ${failed.line}`));
        const hit = lines.find((l) => pattern.test(l.line));
        if (!hit) return;
        clearTimeout(timer);
        resolve(hit);
      };
      wake = check;
      check();
    });
  const loadedMs = (await seen(/^start page loaded/, 'load')).at;
  // The shell reports moments the page timed itself, each with its age when reported.
  const moment = async (name) => {
    const hit = await seen(new RegExp(`^${name} after -?\\d+ ms \\((-?\\d+) ms before this line\\)`), name);
    return hit.at - Number(/\((-?\d+) ms before this line\)/.exec(hit.line)[1]);
  };
  const fcpMs = shellPaint ? await moment('first paint') : NaN;
  const gridMs = grid ? await moment('first grid painted') : NaN;
  const paintMs = paint ? (await seen(/^first paint after/, 'first paint')).at : NaN;
  // The program's own start-up steps, in milliseconds from the navigation.
  /** @type {Record<string, number>} */
  const steps = {};
  if (grid) {
    const hit = await seen(/^start-up steps \(ms from navigation\): /, 'start-up steps');
    for (const part of hit.line.replace(/^[^:]*: /, '').split(', ')) {
      const m = /^(.*) (-?[\d.]+)$/.exec(part);
      if (m) steps[m[1]] = Number(m[2]);
    }
  }
  // A run for the first frame only measures no memory.
  await sleep(paint ? 0 : 1500);
  const mem = paint ? {} : memory(child.pid);
  child.kill('SIGTERM');
  await new Promise((r) => (child.exitCode !== null ? r() : child.once('exit', r)));
  return { loadedMs, fcpMs, gridMs, paintMs, steps, ...mem };
}

const home = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-bench-shell-'));
const display = `:${900 + Math.floor(Math.random() * 90)}`;
const xvfb = spawn('Xvfb', [display, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
const env = {
  ...process.env,
  DISPLAY: display,
  HOME: home,
  XDG_DATA_HOME: path.join(home, 'data'),
  XDG_CACHE_HOME: path.join(home, 'cache'),
  NO_AT_BRIDGE: '1',
};
try {
  for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${display.slice(1)}`); i++) await sleep(100);
  // One unmeasured run of each warms the file cache and the engine's caches.
  await once(program, ['--report-load'], env, { grid: true, shellPaint: true });
  await once(staticShell, ['--report-load'], env, { shellPaint: true });
  await once(dexShell, ['--report-load'], env, { shellPaint: true });
  await once(bare, [], env);
  await once(bare, [staticPage], env);
  await once(emptyShell, ['--report-load'], env);
  const cpuEnv = { ...env, [CPU_PAINTING]: '1' };
  if (shellPaintsOnCpu) {
    await once(bare, [], cpuEnv);
    await once(bare, [staticPage], cpuEnv);
  }
  const app = [];
  const shell = [];
  const staticShellRuns = [];
  const dexShellRuns = [];
  const floor = [];
  const staticFloor = [];
  const cpuFloor = [];
  const cpuStaticFloor = [];
  // The floors' first frame after the load, in runs of their own (see bare_webkit.cpp).
  const floorPaint = [];
  const staticFloorPaint = [];
  const cpuFloorPaint = [];
  const cpuStaticFloorPaint = [];
  for (let i = 0; i < RUNS; i++) {
    app.push(await once(program, ['--report-load'], env, { grid: true, shellPaint: true }));
    staticShellRuns.push(await once(staticShell, ['--report-load'], env, { shellPaint: true }));
    dexShellRuns.push(await once(dexShell, ['--report-load'], env, { shellPaint: true }));
    shell.push(await once(emptyShell, ['--report-load'], env));
    floor.push(await once(bare, [], env));
    floorPaint.push(await once(bare, ['--first-paint'], env, { paint: true }));
    staticFloor.push(await once(bare, [staticPage], env));
    staticFloorPaint.push(await once(bare, ['--first-paint', staticPage], env, { paint: true }));
    if (shellPaintsOnCpu) {
      cpuFloor.push(await once(bare, [], cpuEnv));
      cpuFloorPaint.push(await once(bare, ['--first-paint'], cpuEnv, { paint: true }));
      cpuStaticFloor.push(await once(bare, [staticPage], cpuEnv));
      cpuStaticFloorPaint.push(await once(bare, ['--first-paint', staticPage], cpuEnv, { paint: true }));
    }
  }
  const m = (xs, k) => median(xs.map((x) => x[k]));
  // Every figure against both floors: the empty page, and the static start page.
  // `floorKey`: the floors' figure to hold it against (a bare window paints no grid: its load).
  const line = (name, xs, k, unit, goals, floorKey = k, floors = [floor, staticFloor]) => {
    const a = m(xs, k);
    const e = m(floors[0], floorKey);
    const st = m(floors[1], floorKey);
    const goal = (g) => (g ? `, goal ≤ ${g}` : '');
    console.log(
      `${name}: ${a.toFixed(1)} ${unit} (empty-page floor ${e.toFixed(1)} ${unit}, ratio ${(a / e).toFixed(3)}${goal(goals[0])}; ` +
        `static-page floor ${st.toFixed(1)} ${unit}, ratio ${(a / st).toFixed(3)}${goal(goals[1])})`,
    );
  };
  console.log(
    `floors (median of ${RUNS}): static start page vs empty page: start-up ratio ${(m(staticFloor, 'loadedMs') / m(floor, 'loadedMs')).toFixed(3)}, ` +
      `RSS ratio ${(m(staticFloor, 'rss') / m(floor, 'rss')).toFixed(3)}, PSS ratio ${(m(staticFloor, 'pss') / m(floor, 'pss')).toFixed(3)}`,
  );
  // Against the fair floor: the shell itself showing the static start page.
  const ratio = (k, floorRuns, floorKey = k) => m(app, k) / m(floorRuns, floorKey);
  const fixed = (k, runs) => `${m(runs, k).toFixed(1)} ms`;
  console.log(
    `start-up vs shell floor: ${ratio('loadedMs', staticShellRuns).toFixed(3)} (goal ≤ 1.10; start page loaded, median of ${RUNS}: ` +
      `${fixed('loadedMs', app)} vs ${fixed('loadedMs', staticShellRuns)})`,
  );
  console.log(
    `first paint vs shell floor first paint: ${ratio('fcpMs', staticShellRuns).toFixed(3)} (goal ≤ 1.15; first contentful paint read ` +
      `inside each page, from launch: ${fixed('fcpMs', app)} vs ${fixed('fcpMs', staticShellRuns)})`,
  );
  console.log(
    `first grid painted vs shell floor first paint: ${ratio('gridMs', staticShellRuns, 'fcpMs').toFixed(3)} ` +
      `(${fixed('gridMs', app)}, the frame that first shows a card, timed inside the page)`,
  );
  for (const k of ['rss', 'pss']) {
    console.log(
      `resident memory vs shell floor, ${k.toUpperCase()}: ${ratio(k, staticShellRuns).toFixed(3)} ` +
        `(${m(app, k).toFixed(1)} MiB vs ${m(staticShellRuns, k).toFixed(1)} MiB)`,
    );
  }
  console.log(
    `  shell floor with the Pokédex page shown: start page loaded ${fixed('loadedMs', dexShellRuns)} ` +
      `(ratio ${ratio('loadedMs', dexShellRuns).toFixed(3)}), first paint ${fixed('fcpMs', dexShellRuns)} ` +
      `(ratio ${ratio('fcpMs', dexShellRuns).toFixed(3)})`,
  );
  // The profile of the program's start, step by step (medians; order of the first run).
  const stepNames = Object.keys(app[0].steps);
  console.log(
    `start-up steps, ms from the navigation (median of ${RUNS}): ` +
      stepNames.map((k) => `${k} ${median(app.map((r) => r.steps[k] ?? NaN)).toFixed(1)}`).join(', '),
  );
  line('start-up, launch to start page loaded (median of ' + RUNS + ')', app, 'loadedMs', 'ms', ['1.30', '1.10']);
  line('start-up, launch to first Pokédex grid painted (floors: their start page loaded)', app, 'gridMs', 'ms', [null, null], 'loadedMs');
  line(
    'start-up, launch to first Pokédex grid painted (floors: their first frame after the load)',
    app,
    'gridMs',
    'ms',
    [null, null],
    'paintMs',
    [floorPaint, staticFloorPaint],
  );
  line('start-up of the shell alone, empty start page', shell, 'loadedMs', 'ms', ['1.15', null]);
  line('resident memory, shell + web engine processes, RSS', app, 'rss', 'MiB', [null, '1.15']);
  line('resident memory of the shell alone, empty start page, RSS', shell, 'rss', 'MiB', ['1.10', null]);
  line('resident memory, shell + web engine processes, PSS', app, 'pss', 'MiB', [null, '1.25']);
  line('resident memory of the shell alone, empty start page, PSS', shell, 'pss', 'MiB', ['1.10', null]);
  if (shellPaintsOnCpu) {
    // No goal here: the same figures against floors that paint as the shell does on this machine.
    const cpu = [cpuFloor, cpuStaticFloor];
    console.log(`no GPU device here: the shell paints on the processor; against floors painting the same way (${CPU_PAINTING}=1):`);
    line('  start-up, launch to start page loaded', app, 'loadedMs', 'ms', [null, null], 'loadedMs', cpu);
    line('  start-up, launch to first Pokédex grid painted (floors: their first frame)', app, 'gridMs', 'ms', [null, null], 'paintMs', [
      cpuFloorPaint,
      cpuStaticFloorPaint,
    ]);
    line('  resident memory, shell + web engine processes, RSS', app, 'rss', 'MiB', [null, null], 'rss', cpu);
    line('  resident memory, shell + web engine processes, PSS', app, 'pss', 'MiB', [null, null], 'pss', cpu);
    line('  start-up of the shell alone, empty start page', shell, 'loadedMs', 'ms', [null, null], 'loadedMs', cpu);
    line('  resident memory of the shell alone, empty start page, PSS', shell, 'pss', 'MiB', [null, null], 'pss', cpu);
  }
} finally {
  xvfb.kill('SIGTERM');
  fs.rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

const size = fs.statSync(program).size;
console.log(
  `binary size, stripped, all assets embedded: ${(size / 1024).toFixed(1)} KiB (goal ≤ 2048 KiB, ratio ${(size / (2 * 1024 * 1024)).toFixed(3)})`,
);
const table = fs.readFileSync(path.join(out, 'cmake/embedded_assets.cpp'), 'utf8');
const raw = Number(/kEmbeddedAssetRawBytes = (\d+)/.exec(table)[1]);
const packed = Number(/kEmbeddedAssetPackedBytes = (\d+)/.exec(table)[1]);
console.log(
  `asset table: ${(packed / 1024).toFixed(1)} KiB compressed vs ${(raw / 1024).toFixed(1)} KiB raw (ratio ${(packed / raw).toFixed(3)})`,
);
