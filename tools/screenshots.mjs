#!/usr/bin/env node
// Takes the README's screenshots in the real desktop window: the program of the devstack
// build on a virtual display at 1280 x 900, against the local stand-ins, driven through
// WebKitWebDriver; each picture is the whole X window, as a user sees it.
//
//   node tools/screenshots.mjs [--lang de|en] [--out docs/screenshots] [--only NAME.png]
//
// Needs `make build-devstack`, Xvfb, WebKitWebDriver, xdotool and ImageMagick's import.
// The stand-ins use their fixed devstack ports: run it where those are free (or in a
// network namespace of its own).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStandIns } from '../devstack/services.mjs';
import { desktopEnv, programSession, sleep, startWebDriver, startXvfb, until, webDriver } from '../tests/desktop/xvfb.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const program = path.join(root, 'build/devstack/corvantis');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const lang = arg('--lang', 'de');
const out = path.resolve(root, arg('--out', 'docs/screenshots'));
/** One picture to write (the others are passed by), or all when none is named. */
const only = arg('--only', '');

/** The team of the matchup picture, as the simulators write a team. */
const MATCHUP_TEAM = [
  [
    'Garchomp @ Life Orb',
    'Ability: Rough Skin',
    'EVs: 2 HP / 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Earthquake',
    '- Dragon Claw',
    '- Rock Slide',
  ],
  ['Charizard @ Charcoal', 'Ability: Blaze', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Flamethrower', '- Air Slash', '- Heat Wave'],
  ['Gengar @ Focus Sash', 'Ability: Cursed Body', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Shadow Ball', '- Sludge Bomb'],
  ['Dragonite @ Leftovers', 'Ability: Multiscale', 'EVs: 32 HP / 32 Atk', 'Adamant Nature', '- Extreme Speed', '- Dragon Claw'],
  ['Pikachu @ Light Ball', 'Ability: Static', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Thunderbolt', '- Grass Knot'],
  ['Absol @ Black Glasses', 'Ability: Super Luck', 'EVs: 32 Atk / 32 Spe', 'Jolly Nature', '- Knock Off', '- Sucker Punch'],
]
  .map((set) => set.join('\n'))
  .join('\n\n');

const children = [];
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-shots-'));
let standIns = { stop: async () => {} };

async function main() {
  fs.mkdirSync(out, { recursive: true });
  standIns = await startStandIns({ accountDataDir: path.join(home, 'account') });
  const xvfb = await startXvfb({ width: 1920, height: 1080 });
  children.push(xvfb.server);
  const env = desktopEnv(home, xvfb.display);
  const { driver, driverUrl } = await startWebDriver(env);
  children.push(driver);

  const wd = webDriver(() => driverUrl);
  const { id, script } = await programSession(wd, program);
  const ready = () => until('the page', async () => (await script('return document.readyState')) === 'complete', 30000);
  const waitFor = (what, source) => until(what, () => script(source), 30000);
  const element = async (css) => Object.values(await wd('POST', `/session/${id}/element`, { using: 'css selector', value: css }))[0];
  const click = async (css) => wd('POST', `/session/${id}/element/${await element(css)}/click`, {});
  const type = async (css, text) => wd('POST', `/session/${id}/element/${await element(css)}/value`, { text });
  const windowId = () =>
    execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Corvantis$'], { env, encoding: 'utf8' }).trim().split('\n')[0];
  const shoot = async (name) => {
    if (only && name !== only) return;
    // Pictures decode and the last paint lands; then the screen's own pixels where the
    // window stands (a capture of the window alone can lag behind the compositor).
    await script('return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))');
    await sleep(1500);
    const info = execFileSync('xwininfo', ['-id', windowId()], { env, encoding: 'utf8' });
    const num = (label) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)[1]);
    const crop = `${num('Width')}x${num('Height')}+${num('Absolute upper-left X')}+${num('Absolute upper-left Y')}`;
    execFileSync('import', ['-window', 'root', '-crop', crop, '+repage', path.join(out, name)], { env });
    console.log(`screenshots: ${path.relative(root, path.join(out, name))}`);
  };

  /**
   * The pointer off the page's rows and cells, so that no tooltip covers them: the page's
   * own pointer, and the display's, which rests where the window opened.
   */
  const pointerAside = () =>
    execFileSync('xdotool', ['mousemove', '0', '0'], { env }) &&
    wd('POST', `/session/${id}/actions`, {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [{ type: 'pointerMove', x: 5, y: 5, origin: 'viewport' }],
        },
      ],
    });

  try {
    await ready();
    await script('localStorage.setItem("cvk-language", arguments[0]); location.reload(); return true', lang);
    await sleep(300);
    await ready();
    await waitFor(
      'the localized grid',
      'return /geladen|loaded/.test(document.getElementById("status").textContent) && document.querySelectorAll("#grid .poke").length === 24',
    );

    // The Pokédex grid with an open suggestion list.
    await click('#search');
    await type('#search', 'ra');
    await waitFor('suggestions', 'return document.querySelectorAll("#suggestions .suggest").length > 0');
    await waitFor(
      'suggestion pictures',
      'return [...document.querySelectorAll("#suggestions img, #grid img")].slice(0, 14).every((i) => i.complete)',
    );
    await script('document.querySelector("#suggestions .suggest")?.classList.add("suggest-active"); return true');
    await shoot('dex-grid.png');

    // The detail view of a form: Alolan Raichu.
    await script('const s = document.getElementById("search"); s.value = ""; s.dispatchEvent(new Event("input")); return true');
    await type('#search', '26');
    await waitFor('the Raichu card', 'return Boolean(document.querySelector("#grid button[data-id=\\"26\\"]"))');
    await click('#grid button[data-id="26"]');
    await waitFor('the detail view', 'return document.querySelectorAll("#forms .form-choice").length > 1');
    await script('[...document.querySelectorAll("#forms .form-choice")].find((b) => /Alola/.test(b.textContent))?.click(); return true');
    await waitFor('the Alola form', 'return /Alola/.test(document.querySelector("#modalbody .dex-detail h2")?.textContent ?? "")');
    await shoot('form-detail.png');
    await script('document.getElementById("close").click(); return true');

    // The Meta ranking.
    await click('#menuToggle');
    await click('#mainNav .nav[data-page="meta"]');
    await script('const v = document.getElementById("metaView"); v.value = "pokemon"; v.dispatchEvent(new Event("change")); return true');
    await waitFor(
      'the ranking',
      'return document.querySelectorAll("#metaPokemonRows .meta-pokemon-row").length > 0 && /aktualisiert|updated/.test(document.getElementById("metaStatus").textContent)',
    );
    // The ranking card's head just below the sticky header; the pointer off the rows, so
    // that no tooltip covers them.
    await script(
      'const top = document.getElementById("metaPokemonView").getBoundingClientRect().top + scrollY; window.scrollTo(0, top - document.getElementById("top").offsetHeight - 16); return true',
    );
    await pointerAside();
    await shoot('meta-ranking.png');

    // The matchup grid: a pasted team of six against the ranking's top twelve.
    await click('#menuToggle');
    await click('#mainNav .nav[data-page="builder"]');
    await waitFor('the team builder', 'return document.querySelectorAll("#teamBuilderSlots .team-builder-slot").length === 6');
    await click('#teamBuilderTextImport');
    await script('document.getElementById("teamTextInput").value = arguments[0]; return true', MATCHUP_TEAM);
    await click('#teamTextApply');
    await waitFor('the pasted team', 'return !document.getElementById("teamTextDialog").open');
    await waitFor(
      'six loaded slots',
      'return !document.querySelector("#teamBuilderSlots .team-builder-empty") && ![...document.querySelectorAll("#teamBuilderSlots .team-builder-slot-name")].some((n) => n.textContent.includes("·"))',
    );
    await click('#menuToggle');
    await click('#mainNav .nav[data-page="matchups"]');
    await waitFor(
      'the matchup grid',
      'return document.querySelectorAll("#matchupGridBody td.matchup-cell").length === 72 && document.getElementById("matchupProgressWrap").hidden',
    );
    // The legend and the grid's first rows just below the sticky header, with the pointer
    // already off the cells that scroll in under it.
    await pointerAside();
    await script(
      'const top = document.getElementById("matchupLegend").getBoundingClientRect().top + scrollY; window.scrollTo(0, top - document.getElementById("top").offsetHeight - 12); return true',
    );
    await waitFor('the grid pictures', 'return [...document.querySelectorAll("#matchupGrid img")].every((i) => i.complete)');
    await shoot('matchups.png');
  } finally {
    await wd('DELETE', `/session/${id}`).catch(() => {});
  }
}

main()
  .then(
    () => 0,
    (err) => {
      console.error(`screenshots: ${err.message}`);
      return 1;
    },
  )
  .then(async (code) => {
    for (const child of children.reverse()) child.kill('SIGTERM');
    await standIns.stop();
    await sleep(500);
    fs.rmSync(home, { recursive: true, force: true });
    process.exit(code);
  });
