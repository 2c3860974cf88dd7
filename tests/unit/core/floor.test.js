// The pure floor stays pure: the readers of outside teams load a handful of core modules,
// never a page, and the lint zone refuses a core module that reaches past core/ or
// touches the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ESLint } from 'eslint';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const core = path.join(root, 'web/src/core');

/** Every module a module loads, itself included, by following its static imports and re-exports. */
function importClosure(entry) {
  const seen = new Set();
  const pending = [path.resolve(entry)];
  const specifier = /(?:^|\n)\s*(?:import|export)\s[^'"]*?from\s*['"]([^'"]+)['"]|(?:^|\n)\s*import\s*['"]([^'"]+)['"]/g;
  while (pending.length) {
    const file = pending.pop();
    if (seen.has(file)) continue;
    seen.add(file);
    const text = fs.readFileSync(file, 'utf8');
    for (const match of text.matchAll(specifier)) {
      const target = match[1] ?? match[2];
      assert.ok(target.startsWith('.'), `${path.relative(root, file)} imports the package ${target}`);
      pending.push(path.resolve(path.dirname(file), target));
    }
  }
  return [...seen];
}

const BROWSER = /\b(?:document|window|localStorage|sessionStorage|fetch|navigator|location)\b\s*[.(]/;

test('the share-token and snapshot readers load a few core modules and no page', () => {
  for (const [entry, most] of [
    ['share-token.js', 15],
    ['snapshot.js', 15],
    ['showdown-text.js', 15],
  ]) {
    const closure = importClosure(path.join(core, entry));
    assert.ok(closure.length <= most, `${entry} loads ${closure.length} modules`);
    for (const file of closure) {
      assert.ok(file.startsWith(core + path.sep), `${entry} reaches ${path.relative(root, file)}`);
      assert.doesNotMatch(fs.readFileSync(file, 'utf8'), BROWSER, `${path.relative(root, file)} touches the browser`);
    }
  }
});

test('the lint zone refuses a core module that imports past core or uses a browser global', async () => {
  const eslint = new ESLint({ cwd: root, ruleFilter: ({ ruleId }) => ruleId !== 'import-x/no-unused-modules' });
  const probe = [
    "import { uiLang } from '../i18n/lang.js';",
    "import { CONFIG } from '../config.js';",
    "import { Dex } from 'pokemon-showdown';",
    "import { byLang } from './lang.js';",
    'export const probe = () => [document.title, localStorage.length, fetch, uiLang, CONFIG, Dex, byLang];',
  ].join('\n');
  const found = async (file, text = probe) => {
    const [result] = await eslint.lintText(text, { filePath: path.join(root, file) });
    return result.messages.map((m) => `${m.line}:${m.ruleId}${m.ruleId === 'no-undef' ? `:${m.message.split("'")[1]}` : ''}`);
  };
  const inCore = await found('web/src/core/probe.js');
  for (const expected of [
    '1:import-x/no-restricted-paths',
    '2:import-x/no-restricted-paths',
    '3:no-restricted-imports',
    '5:no-undef:document',
    '5:no-undef:localStorage',
    '5:no-undef:fetch',
  ]) {
    assert.ok(inCore.includes(expected), `${expected} in ${inCore.join(', ')}`);
  }
  assert.ok(!inCore.some((m) => m.startsWith('4:')), 'a core module may import core');
  // The same text is fine in a page, which stands above core, data and i18n.
  assert.deepEqual(await found('web/src/calc/probe.js', probe.replace("'./lang.js'", "'../core/lang.js'")), []);
});
