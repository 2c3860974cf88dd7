// The matchup grid in Chromium against corvantis-serve and the local data mirror: a team of
// six with four damaging moves each against the live ranking's top twelve (four damaging
// moves each), all cells computed again by a change of the grid's doubles effects, as the
// page times its own computation (the pure core, no page access), and the longest timer
// task of the drawing that follows (the computation with the first slice of rows, then the
// later slices). Beside them, the same grid in Node from the records the page used.
import { DEVSTACK, launchBrowser, NEUTRAL_MIRROR_HEADERS, neutralMirror, startServe } from '../tests/e2e/harness.js';
import { builderPage } from '../tests/e2e/pages/builder.js';
import { matchupsPage } from '../tests/e2e/pages/matchups.js';

const RUNS = Number(process.env.BENCH_RUNS || 21);
const GOAL_MS = 50;
const SLICE_GOAL_MS = 16;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const TEAM = [
  [
    'Garchomp @ Life Orb',
    'Ability: Rough Skin',
    'EVs: 2 HP / 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Earthquake',
    '- Dragon Claw',
    '- Rock Slide',
    '- Fire Fang',
  ],
  [
    'Charizard @ Charcoal',
    'Ability: Blaze',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Flamethrower',
    '- Air Slash',
    '- Heat Wave',
    '- Dragon Pulse',
  ],
  [
    'Gengar @ Focus Sash',
    'Ability: Cursed Body',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Shadow Ball',
    '- Sludge Bomb',
    '- Thunderbolt',
    '- Dazzling Gleam',
  ],
  [
    'Dragonite @ Leftovers',
    'Ability: Multiscale',
    'EVs: 32 HP / 32 Atk',
    'Adamant Nature',
    '- Extreme Speed',
    '- Dragon Claw',
    '- Earthquake',
    '- Fire Punch',
  ],
  [
    'Pikachu @ Light Ball',
    'Ability: Static',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Thunderbolt',
    '- Grass Knot',
    '- Fake Out',
    '- Iron Tail',
  ],
  [
    'Absol @ Black Glasses',
    'Ability: Super Luck',
    'EVs: 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Knock Off',
    '- Sucker Punch',
    '- Psycho Cut',
    '- Play Rough',
  ],
]
  .map((set) => set.join('\n'))
  .join('\n\n');

const get = async (path) => (await fetch(`${DEVSTACK.mirror}${path}`, { headers: NEUTRAL_MIRROR_HEADERS })).json();
const key = (name) =>
  String(name)
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');
const damaging = (move) => Number(move?.power) > 0;

/**
 * Set changes that give every opponent of the top twelve four damaging moves: its profile's
 * damaging moves, then further ones from its learnset, as a user would pick them on the page.
 */
async function fourMovesEach() {
  const meta = await get('/battledata/data/builder/meta-doubles.json');
  const changes = {};
  for (const entry of meta.pokemon.slice(0, 12)) {
    const rows = (await get(`/battledata/api/battle/Doubles/${entry.showdownId}`)).rows.filter((r) => r.category === 'Moves');
    const record = await get(`/pokeapi/api/v2/pokemon/${entry.name.toLowerCase().replace(/[^a-z0-9]+/g, '-')}`);
    const slugOf = new Map(record.moves.map((m) => [key(m.move.name), m.move.name]));
    const chosen = [];
    const candidates = [...rows.map((r) => key(r.name)), ...slugOf.keys()];
    for (const k of candidates) {
      if (chosen.length === 4 || chosen.includes(k) || !slugOf.has(k)) continue;
      if (damaging(await get(`/pokeapi/api/v2/move/${slugOf.get(k)}`))) chosen.push(k);
    }
    const fromProfile = rows.map((r) => key(r.name)).filter((k) => chosen.includes(k));
    if (fromProfile.length < 4 && chosen.length === 4) changes[entry.showdownId] = { moves: chosen };
  }
  return changes;
}

const serve = await startServe({ profile: 'devstack' });
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await neutralMirror(context);
  // Times every timer callback, so the tasks of the drawing can be read back.
  await context.addInitScript(() => {
    const original = window.setTimeout;
    window.__tasks = [];
    window.setTimeout = (fn, ms, ...args) =>
      original(() => {
        const started = performance.now();
        try {
          fn(...args);
        } finally {
          window.__tasks.push(performance.now() - started);
        }
      }, ms);
  });
  const page = await context.newPage();
  // Kept for the tab, as the page keeps a user's set changes for the session.
  const changes = await fourMovesEach();
  await page.goto(`${serve.url}/__seed`);
  await page.evaluate((c) => sessionStorage.setItem('cvk-matchup-session-v1', JSON.stringify({ changes: c })), changes);
  await page.goto(`${serve.url}/index.html?page=builder`);
  const builder = builderPage(page);
  await builder.ready();
  await builder.importText(TEAM);
  await builder.settled();
  const matchups = matchupsPage(page);
  await matchups.open();
  await matchups.waitForGrid(6, 12);

  /** One whole grid: Helping Hand switched, every cell computed again and drawn. */
  const once = async () => {
    const before = await page.locator('#matchupGrid').getAttribute('data-drawn');
    await page.evaluate(() => {
      window.__tasks = [];
      const box = document.querySelector('#matchupDoubles [data-doubles="helpingHand"]');
      box.checked = !box.checked;
      box.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await page.waitForFunction((d) => document.getElementById('matchupGrid').dataset.drawn !== d, before);
    return page.evaluate(() => {
      const data = document.getElementById('matchupGrid').dataset;
      return {
        computeMs: Number(data.computeMs),
        calculations: Number(data.calculations),
        cells: Number(data.computedCells),
        longestTask: Math.max(...window.__tasks),
      };
    });
  };
  await page.locator('#matchupDoubles summary').click();
  for (let i = 0; i < 5; i++) await once();
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await once());
  const compute = median(runs.map((r) => r.computeMs));
  const longest = Math.max(...runs.map((r) => r.longestTask));
  const longestMedian = median(runs.map((r) => r.longestTask));
  const { calculations, cells } = runs[0];
  const f = (x) => x.toFixed(1);
  console.log(`matchup grid: ${f(compute)} ms for ${calculations} calculations (goal <= ${GOAL_MS})`);
  console.log(`matchup grid longest drawing slice: ${f(longest)} ms (goal <= ${SLICE_GOAL_MS})`);
  console.log(
    `matchup grid details: ${cells} cells, median of ${RUNS}; computation ratio ${(compute / GOAL_MS).toFixed(2)}; ` +
      `longest slice (the computation with the first rows) median ${f(longestMedian)} ms, ratio ${(longest / SLICE_GOAL_MS).toFixed(2)}`,
  );
  await context.close();
} finally {
  await browser.close();
  await serve.close();
}
