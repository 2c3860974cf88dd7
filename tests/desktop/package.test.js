// The program as a user installs it. `make package` builds the Debian package, which is
// unpacked with dpkg-deb -x into a temporary root (never installed into this machine),
// checked with Debian's validators and lintian, and its program started on a virtual
// display; `make install` and `make uninstall` into a DESTDIR leave nothing of ours.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { until, startXvfb } from './xvfb.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ID = 'app.corvantis.windows';
const VERSION = /^project\(corvantis VERSION ([0-9.]+)/m.exec(fs.readFileSync(path.join(root, 'CMakeLists.txt'), 'utf8'))[1];
const SCREENSHOTS = ['dex-grid', 'form-detail', 'meta-ranking', 'matchups'];

// The files of an installation below its prefix.
const installed = (bindir) => [
  `${bindir}/corvantis`,
  `share/applications/${ID}.desktop`,
  ...[16, 32, 48, 64, 128, 256].map((s) => `share/icons/hicolor/${s}x${s}/apps/${ID}.png`),
  `share/icons/hicolor/scalable/apps/${ID}.svg`,
  `share/man/man6/corvantis.6.gz`,
  `share/metainfo/${ID}.metainfo.xml`,
];

// The make run by a test is its own: not a job of a make that started the tests, and
// with the default install folders.
const makeEnv = Object.fromEntries(
  Object.entries(process.env).filter(([k]) => !/^(MAKEFLAGS|MFLAGS|MAKELEVEL|PREFIX|DESTDIR|BINDIR)$/.test(k)),
);
function make(...args) {
  const res = spawnSync('make', ['--no-print-directory', ...args], { cwd: root, env: makeEnv, encoding: 'utf8', maxBuffer: 256 << 20 });
  assert.equal(res.status, 0, `make ${args.join(' ')}:\n${res.stdout.slice(-4000)}\n${res.stderr.slice(-4000)}`);
  return res.stdout;
}

/** Every file (not folder) below dir, as sorted relative paths. */
function filesBelow(dir) {
  return fs
    .readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => !e.isDirectory())
    .map((e) => path.relative(dir, path.join(e.parentPath ?? e.path, e.name)))
    .sort();
}

function desktopEntry(file) {
  const fields = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^([A-Za-z]+)=(.*)$/.exec(line);
    if (m) fields[m[1]] = m[2];
  }
  return fields;
}

let deb;
let unpacked;
let scratch;
let xvfb;
let display;

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-package-'));
  deb = make('package').trim().split('\n').pop();
  unpacked = path.join(scratch, 'root');
  execFileSync('dpkg-deb', ['-x', deb, unpacked]);
  ({ server: xvfb, display } = await startXvfb({ width: 1920, height: 1080 }));
});

after(() => {
  xvfb?.kill('SIGTERM');
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

test("the package holds the program with its desktop integration and Debian's documents, and no development tool", () => {
  const arch = execFileSync('dpkg', ['--print-architecture'], { encoding: 'utf8' }).trim();
  assert.equal(path.basename(deb), `corvantis_${VERSION}_${arch}.deb`);
  assert.deepEqual(
    filesBelow(unpacked),
    [...installed('games').map((f) => `usr/${f}`), 'usr/share/doc/corvantis/changelog.gz', 'usr/share/doc/corvantis/copyright'].sort(),
  );

  const field = (name) => execFileSync('dpkg-deb', ['-f', deb, name], { encoding: 'utf8' }).trim();
  assert.deepEqual([field('Package'), field('Version'), field('Architecture'), field('Section')], ['corvantis', VERSION, arch, 'games']);
  assert.match(field('Maintainer'), /^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$/);
  const depends = field('Depends')
    .split(/,\s*/)
    .map((d) => d.split(' ')[0]);
  for (const lib of ['libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libsecret-1-0', 'libbrotli1'])
    assert.ok(depends.includes(lib), `Depends names ${lib}: ${depends}`);

  // No maintainer scripts: Debian's triggers refresh the icon cache and the desktop database.
  const control = path.join(scratch, 'control');
  execFileSync('dpkg-deb', ['-e', deb, control]);
  assert.deepEqual(fs.readdirSync(control).sort(), ['control', 'md5sums']);

  const sections = execFileSync('readelf', ['-S', '-W', path.join(unpacked, 'usr/games/corvantis')], { encoding: 'utf8' });
  assert.doesNotMatch(sections, /\.symtab|\.debug_|\.comment/, 'the program is stripped');
  const changelog = execFileSync('gzip', ['-dc', path.join(unpacked, 'usr/share/doc/corvantis/changelog.gz')], { encoding: 'utf8' });
  assert.match(changelog, new RegExp(`^corvantis \\(${VERSION.replace(/\./g, '\\.')}\\) unstable; urgency=medium\n`));
});

test("the desktop entry and the metainfo pass Debian's validators and name the installed program, icon and window class", () => {
  const share = path.join(unpacked, 'usr/share');
  const entryFile = path.join(share, 'applications', `${ID}.desktop`);
  const validated = spawnSync('desktop-file-validate', [entryFile], { encoding: 'utf8' });
  assert.equal(validated.status, 0, validated.stdout + validated.stderr);
  assert.doesNotMatch(validated.stdout + validated.stderr, /error:/);

  const entry = desktopEntry(entryFile);
  assert.equal(entry.Exec, '/usr/games/corvantis');
  assert.ok(fs.statSync(path.join(unpacked, entry.Exec)).mode & 0o111, 'Exec names the installed program');
  assert.equal(entry.Icon, ID);
  assert.equal(entry.StartupWMClass, path.basename(entryFile, '.desktop'));
  assert.equal(entry.Categories, 'Game;StrategyGame;');

  const metainfoFile = path.join(share, 'metainfo', `${ID}.metainfo.xml`);
  const appstream = spawnSync('appstreamcli', ['validate', '--no-net', '--explain', metainfoFile], { encoding: 'utf8' });
  assert.equal(appstream.status, 0, appstream.stdout + appstream.stderr);
  const metainfo = fs.readFileSync(metainfoFile, 'utf8');
  assert.match(metainfo, new RegExp(`<release version="${VERSION}" date="\\d{4}-\\d{2}-\\d{2}"/>`));
  assert.match(metainfo, new RegExp(`<launchable type="desktop-id">${ID}\\.desktop</launchable>`));
  assert.match(metainfo, /<summary xml:lang="de">/);
  assert.match(metainfo, /<p xml:lang="de">/);
  // A screenshot for each picture in docs/screenshots/, none for a missing one.
  for (const name of SCREENSHOTS) {
    const present = fs.existsSync(path.join(root, 'docs/screenshots', `${name}.png`));
    assert.equal(metainfo.includes(`/${name}.png</image>`), present, `screenshot ${name}`);
  }

  const man = execFileSync('gzip', ['-dc', path.join(share, 'man/man6/corvantis.6.gz')], { encoding: 'utf8' });
  assert.match(man, new RegExp(`^\\.TH CORVANTIS 6 "[^"]+" "Corvantis ${VERSION.replace(/\./g, '\\.')}"`, 'm'));

  // The installed program's own command line, and the man page lists the same options.
  const program = path.join(unpacked, 'usr/games/corvantis');
  assert.equal(execFileSync(program, ['--version'], { encoding: 'utf8' }), `Corvantis ${VERSION}\n`);
  const help = execFileSync(program, ['--help'], { encoding: 'utf8' });
  const options = help.match(/--[a-z-]+/g);
  assert.deepEqual(options, ['--help', '--version', '--automation', '--report-load']);
  for (const option of options) assert.ok(man.includes(option.replace(/-/g, '\\-')), option);
  const refused = spawnSync(program, ['--fullscreen'], { encoding: 'utf8' });
  assert.deepEqual([refused.status, refused.stderr.split('\n')[0]], [2, "corvantis: unknown option '--fullscreen'"]);
});

test('lintian reports no errors on the package', () => {
  const res = spawnSync('lintian', ['--fail-on', 'error', deb], { encoding: 'utf8' });
  const output = res.stdout + res.stderr;
  assert.doesNotMatch(output, /^E: /m, output);
  assert.equal(res.status, 0, output);
});

/** Icon sizes in the window's _NET_WM_ICON, e.g. ['16x16', '256x256']. */
function windowIconSizes(env, id) {
  const icons = execFileSync('xprop', ['-id', id, '-len', '100000000', '_NET_WM_ICON'], { env, encoding: 'utf8', maxBuffer: 256 << 20 });
  return [...icons.matchAll(/Icon \((\d+) x (\d+)\)/g)].map((m) => `${m[1]}x${m[2]}`).sort();
}

test("the unpacked program opens its window under its desktop entry's name, with the theme's icons, or its own without them", async () => {
  const home = path.join(scratch, 'home');
  const env = {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    NO_AT_BRIDGE: '1',
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
  };
  const cases = [
    { theme: 'installed', dataDirs: `${path.join(unpacked, 'usr/share')}:/usr/share` },
    { theme: 'absent', dataDirs: '/usr/share' },
  ];
  for (const { theme, dataDirs } of cases) {
    const child = spawn(path.join(unpacked, 'usr/games/corvantis'), [], {
      env: { ...env, XDG_DATA_DIRS: dataDirs },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (d) => {
      stderr += d;
    });
    const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
    try {
      const id = await until(`the window of the unpacked program (theme ${theme})`, () => {
        if (child.exitCode !== null) throw new Error(`it exited with ${child.exitCode}: ${stderr}`);
        return execFileSync('xdotool', ['search', '--pid', String(child.pid), '--onlyvisible', '--name', '^Corvantis$'], {
          env,
          encoding: 'utf8',
        })
          .trim()
          .split('\n')[0];
      });
      assert.equal(execFileSync('xprop', ['-id', id, 'WM_CLASS'], { env, encoding: 'utf8' }).trim(), `WM_CLASS(STRING) = "${ID}", "${ID}"`);
      const sizes = windowIconSizes(env, id);
      if (theme === 'installed') {
        for (const size of ['16x16', '32x32', '48x48', '64x64', '128x128', '256x256'])
          assert.ok(sizes.includes(size), `${size} in ${sizes}`);
      } else {
        assert.deepEqual(sizes, ['256x256']);
      }
    } finally {
      child.kill('SIGTERM');
    }
    assert.deepEqual(await exited, { code: 0, signal: null }, stderr);
  }
});

test('make install puts exactly the listed files under DESTDIR and PREFIX, and make uninstall removes them and nothing else', () => {
  const cases = [
    { args: [], prefix: '/usr/local', bindir: 'bin' },
    { args: ['PREFIX=/opt/corvantis', 'BINDIR=games'], prefix: '/opt/corvantis', bindir: 'games' },
  ];
  for (const { args, prefix, bindir } of cases) {
    const destdir = fs.mkdtempSync(path.join(scratch, 'destdir-'));
    // Another program's entry in the same folder stays where it is.
    const foreign = path.join(prefix.slice(1), 'share/applications/other.desktop');
    fs.mkdirSync(path.dirname(path.join(destdir, foreign)), { recursive: true });
    fs.writeFileSync(path.join(destdir, foreign), '[Desktop Entry]\n');

    make('install', 'CORVANTIS_CONFIG=config/public.json', `DESTDIR=${destdir}`, ...args);
    const ours = installed(bindir).map((f) => path.join(prefix.slice(1), f));
    assert.deepEqual(filesBelow(destdir), [...ours, foreign].sort());
    assert.equal(desktopEntry(path.join(destdir, prefix, `share/applications/${ID}.desktop`)).Exec, `${prefix}/${bindir}/corvantis`);
    assert.ok(fs.statSync(path.join(destdir, prefix, bindir, 'corvantis')).mode & 0o111);

    make('uninstall', `DESTDIR=${destdir}`, ...args);
    assert.deepEqual(filesBelow(destdir), [foreign]);
  }
});
