// ESLint over every JavaScript file of ours (`make lint`, part of `make check`).
// Beyond the recommended rules it keeps the front end's floors from coming undone:
// no import circle, no import running up a floor, no export that nobody imports.
import js from '@eslint/js';
import importX from 'eslint-plugin-import-x';
import globals from 'globals';

// The floors of web/src, lowest first: a folder may import its own floor and the
// floors below it, never one above; pages reach each other only through a page's
// small public face, its index.js. core is the pure floor: the game's rules and
// vocabulary, no page, no browser.
const FLOORS = [['core'], ['ui'], ['i18n', 'data'], ['dex', 'calc', 'teams', 'account', 'meta', 'matchups'], ['frame']];
const floorZones = FLOORS.flatMap((floor, level) =>
  floor.map((folder) => ({
    target: `./web/src/${folder}`,
    from: FLOORS.slice(level + 1)
      .flat()
      .map((higher) => `./web/src/${higher}`),
    message: `web/src/${folder} sits below the folders it may not import (floors: core → ui → i18n/data → pages → frame).`,
  })),
).filter((zone) => zone.from.length > 0);
// A page is reached from another page or the frame only through its index.js.
const PAGES = FLOORS[3];
const faceZones = PAGES.map((page) => ({
  target: [...PAGES.filter((other) => other !== page), 'frame'].map((folder) => `./web/src/${folder}`),
  from: `./web/src/${page}`,
  except: ['./index.js'],
  message: `another page or the frame reaches web/src/${page} only through its index.js.`,
}));
// core imports core only: not the build configuration, not the entry, no package.
const coreZone = {
  target: './web/src/core',
  from: './web/src',
  except: ['./core'],
  message: 'web/src/core imports only web/src/core: it runs without a page, a browser or the build.',
};
/** What a core module may use beyond the language itself: text encoding and Base64, as Node has them too. */
const CORE_GLOBALS = { TextEncoder: 'readonly', TextDecoder: 'readonly', atob: 'readonly', btoa: 'readonly', structuredClone: 'readonly' };

export default [
  { ignores: ['build/', 'node_modules/', '.devstack-data/', 'supabase/'] },
  js.configs.recommended,
  {
    files: ['**/*.js', '**/*.mjs', '**/*.cjs'],
    plugins: { 'import-x': importX },
    languageOptions: { ecmaVersion: 2024, sourceType: 'module' },
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    settings: { 'import-x/extensions': ['.js', '.mjs', '.cjs'] },
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none', ignoreRestSiblings: true }],
      'import-x/no-unresolved': ['error', { ignore: ['\\?'] }],
      'import-x/named': 'error',
      'import-x/no-duplicates': 'error',
      'import-x/no-self-import': 'error',
      'import-x/no-useless-path-segments': 'error',
      'import-x/no-cycle': ['error', { ignoreExternal: true }],
      'import-x/no-restricted-paths': ['error', { zones: [...floorZones, ...faceZones, coreZone] }],
    },
  },
  {
    // The front end: a browser page, bundled into one script; its pure floor sees no browser.
    files: ['web/src/**/*.js'],
    ignores: ['web/src/core/**'],
    languageOptions: { globals: { ...globals.browser } },
  },
  {
    // core: the language's own globals and CORE_GLOBALS only, so document, window,
    // localStorage or fetch there is an undefined name; no package either.
    files: ['web/src/core/**/*.js'],
    languageOptions: { globals: { ...CORE_GLOBALS } },
    rules: {
      'no-restricted-imports': ['error', { patterns: [{ regex: '^[^.]', message: 'web/src/core imports only web/src/core.' }] }],
    },
  },
  {
    files: ['web/src/**/*.js'],
    rules: {
      // Every export is imported somewhere (a page, another module or a test),
      // counted over all of our code; main.js is the bundle's entry. The rule cannot
      // follow an import() whose address is built at run time: the tests of the game
      // data and of the information views take a fresh copy of their module per test
      // (its caches are module state), so the exports of those three are not counted.
      'import-x/no-unused-modules': [
        'error',
        {
          unusedExports: true,
          src: ['web/src', 'tests', 'bench', 'tools', 'devstack'],
          ignoreExports: ['web/src/main.js', 'web/src/data/champions.js', 'web/src/dex/ability-info.js', 'web/src/dex/move-info.js'],
        },
      ],
    },
  },
  {
    // Node programs: the stand-ins, build tools, tests and benchmarks. Tests and
    // benchmarks also hand functions to the browser (page.evaluate), which see its globals.
    files: ['devstack/**', 'tools/**', 'tests/**', 'bench/**', '*.js', '*.mjs'],
    languageOptions: { globals: { ...globals.node } },
  },
  {
    files: ['tests/e2e/**', 'tests/desktop/**', 'tests/devstack/**', 'bench/**'],
    languageOptions: { globals: { ...globals.browser } },
  },
];
