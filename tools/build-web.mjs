#!/usr/bin/env node
// Assembles the front end that the shell embeds: index.html (page partials expanded,
// configuration block filled from the build profile), style.css (base sheet plus the
// per-page sheets), app.js (one bundled script) and the account client library.
//
//   node tools/build-web.mjs --config config/devstack.json --out build/devstack/web
import { build } from 'esbuild';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(import.meta.url);

function arg(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 && process.argv[i + 1] ? process.argv[i + 1] : fallback;
}

// The profile's addresses the page fetches from or shows pictures of.
const SERVICE_KEYS = [
  'pokeapiBase',
  'pokeapiCsvBase',
  'spriteBase',
  'championsDataBase',
  'showdownBase',
  'serebiiMovesUrl',
  'liveWebBase',
  'liveRawBase',
  'supabaseUrl',
];

// Every value of a build profile: its name, the service addresses and the account values.
const CONFIG_KEYS = ['profile', ...SERVICE_KEYS, 'supabasePublishableKey', 'authRedirectUrl'];

export function readProfile(file) {
  const profile = JSON.parse(fs.readFileSync(file, 'utf8'));
  for (const key of CONFIG_KEYS) {
    if (typeof profile[key] !== 'string') throw new Error(`${file}: "${key}" must be a text`);
  }
  if (!/^[A-Za-z0-9_]{46}$/.test(profile.supabasePublishableKey)) {
    throw new Error(`${file}: "supabasePublishableKey" must be 46 letters, digits or underscores`);
  }
  return Object.fromEntries(CONFIG_KEYS.map((k) => [k, profile[k]]));
}

// A value placed into a script must not be able to close a <script> element around it.
function scriptLiteral(value) {
  return JSON.stringify(value)
    .replace(/</g, '\\u003c')
    .replace(/\u2028/g, '\\u2028')
    .replace(/\u2029/g, '\\u2029');
}

export function expandIncludes(html, dir, depth = 0) {
  if (depth > 8) throw new Error('include nesting too deep');
  return html.replace(/^[ \t]*<!-- @include ([\w./-]+) -->[ \t]*$/gm, (_, rel) => {
    const file = path.join(dir, rel);
    return expandIncludes(fs.readFileSync(file, 'utf8').replace(/\n$/, ''), path.dirname(file), depth + 1);
  });
}

/** The account values the page reads from its window, as a script file of their own (config.js). */
export function configScript(profile) {
  return [
    `window.CVT_SUPABASE_URL = ${scriptLiteral(profile.supabaseUrl)};`,
    `window.CVT_SUPABASE_PUBLISHABLE_KEY = ${scriptLiteral(profile.supabasePublishableKey)};`,
    `window.CVT_AUTH_REDIRECT_URL = ${scriptLiteral(profile.authRedirectUrl)};`,
    '',
  ].join('\n');
}

/**
 * The page's content security policy: scripts only from the program's own files (the
 * shell's injected scripts are the engine's, outside the policy), no frames, plugins or
 * workers, and requests and pictures only to the profile's services. Inline styles stay
 * allowed: the pages draw bars with style attributes.
 */
export function contentSecurityPolicy(profile) {
  const origins = [...new Set(SERVICE_KEYS.map((k) => new URL(profile[k]).origin))].sort();
  return [
    "default-src 'none'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    `img-src 'self' data: blob: ${origins.join(' ')}`,
    `connect-src 'self' ${origins.join(' ')}`,
    "font-src 'self' data:",
    "frame-src 'none'",
    "child-src 'none'",
    "worker-src 'none'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

async function main() {
  const configFile = path.resolve(arg('config', path.join(root, 'config/public.json')));
  const out = path.resolve(arg('out', path.join(root, 'build/public/web')));
  const profile = readProfile(configFile);
  const web = path.join(root, 'web');

  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(path.join(out, 'vendor'), { recursive: true });

  let html = expandIncludes(fs.readFileSync(path.join(web, 'index.html'), 'utf8'), web);
  for (const marker of ['<!-- @csp -->', '<!-- @config -->']) {
    if (!html.includes(marker)) throw new Error(`index.html lacks the ${marker} marker`);
  }
  html = html
    .replace('<!-- @csp -->', () => `<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy(profile)}">`)
    .replace('<!-- @config -->', '<script src="config.js"></script>');
  fs.writeFileSync(path.join(out, 'index.html'), html);
  fs.writeFileSync(path.join(out, 'config.js'), configScript(profile));

  const sheets = [path.join(web, 'style.css')];
  const stylesDir = path.join(web, 'styles');
  if (fs.existsSync(stylesDir)) {
    for (const f of fs
      .readdirSync(stylesDir)
      .filter((f) => f.endsWith('.css'))
      .sort())
      sheets.push(path.join(stylesDir, f));
  }
  fs.writeFileSync(path.join(out, 'style.css'), sheets.map((f) => fs.readFileSync(f, 'utf8')).join('\n'));

  await build({
    entryPoints: [path.join(web, 'src/main.js')],
    bundle: true,
    format: 'iife',
    target: ['es2020'],
    charset: 'utf8',
    legalComments: 'none',
    minify: process.env.CORVANTIS_MINIFY !== '0',
    define: { CVT_BUILD_CONFIG: JSON.stringify(profile) },
    outfile: path.join(out, 'app.js'),
    logLevel: 'warning',
    // The first start-up mark: the application script begins to run.
    banner: { js: "performance.mark('startup:app-start');" },
  });

  const supabaseUmd = path.join(path.dirname(require.resolve('@supabase/supabase-js/package.json')), 'dist/umd/supabase.js');
  fs.copyFileSync(supabaseUmd, path.join(out, 'vendor/supabase.js'));

  // Browsers ask for /favicon.ico on their own; answer with the program icon in the
  // sizes a tab and a window use (16, 32, 48). The larger sizes live in packaging/.
  fs.copyFileSync(path.join(root, 'packaging/icons/favicon.ico'), path.join(out, 'favicon.ico'));

  const assetsDir = path.join(web, 'assets');
  if (fs.existsSync(assetsDir)) fs.cpSync(assetsDir, path.join(out, 'assets'), { recursive: true });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((err) => {
    console.error(`build-web: ${err.message}`);
    process.exit(1);
  });
}
