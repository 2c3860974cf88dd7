// Desktop shell: cold start (launch → start page loaded) and resident memory of the
// shell with the web engine's processes, each against two floors measured in the same
// interleaved rounds: a bare WebKitGTK window loading an empty page, and the same bare
// window loading the program's own start page and style sheet with every script
// removed (what the page costs before any of our code runs). Stripped binary size;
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
 * A run of a window; with `grid`, also until the program reports its first Pokédex grid
 * painted; with `paint`, until a floor reports its first frame after the load.
 */
async function once(bin, args, env, { grid = false, paint = false } = {}) {
  const started = process.hrtime.bigint();
  const child = spawn(bin, args, { env, stdio: ['ignore', 'pipe', 'ignore'] });
  let text = '';
  const seen = (pattern, what) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${path.basename(bin)}: no ${what} in 30 s`)), 30000);
      const check = () => {
        const failed = /first (?:grid|paint) not reported: (.*)/.exec(text);
        if (failed) reject(new Error(`${path.basename(bin)}: first grid not reported: ${failed[1]}`));
        if (!pattern.test(text)) return;
        clearTimeout(timer);
        child.stdout.off('data', onData);
        resolve(Number(process.hrtime.bigint() - started) / 1e6);
      };
      const onData = (d) => {
        text += d;
        check();
      };
      child.stdout.on('data', onData);
      check();
    });
  const loadedMs = await seen(/start page loaded/, 'load');
  const gridMs = grid ? await seen(/first grid painted/, 'first grid') : NaN;
  const paintMs = paint ? await seen(/first paint after/, 'first paint') : NaN;
  // A run for the first frame only measures no memory.
  await sleep(paint ? 0 : 1500);
  const mem = paint ? {} : memory(child.pid);
  child.kill('SIGTERM');
  await new Promise((r) => (child.exitCode !== null ? r() : child.once('exit', r)));
  return { loadedMs, gridMs, paintMs, ...mem };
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
  await once(program, ['--report-load'], env, { grid: true });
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
    app.push(await once(program, ['--report-load'], env, { grid: true }));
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
