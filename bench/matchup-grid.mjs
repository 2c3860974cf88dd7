// The matchup grid in Chromium against corvantis-serve and the local data mirror: a team of
// six with four damaging moves each against the live ranking's top twelve (four damaging
// moves each), all cells computed again by a change of the grid's doubles effects, as the
// page times its own computation (the pure core, no page access), and the longest timer
// task of the drawing that follows (the computation, then the slices of rows).
import { launchBrowser, neutralMirror, startServe } from '../tests/e2e/harness.js';
import { MATCHUP_BENCH_TEAM as TEAM, MATCHUP_SESSION_KEY, fourMovesEach, reportMatchupRuns } from './_matchup-team.mjs';
import { builderPage } from '../tests/e2e/pages/builder.js';
import { matchupsPage } from '../tests/e2e/pages/matchups.js';
import { timeTimerCallbacks } from './_timing.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 21);

const serve = await startServe({ profile: 'devstack' });
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await neutralMirror(context);
  // Times every timer callback, so the tasks of the drawing can be read back.
  await timeTimerCallbacks(context, '__tasks');
  const page = await context.newPage();
  // Kept for the tab, as the page keeps a user's set changes for the session.
  const changes = await fourMovesEach();
  await page.goto(`${serve.url}/__seed`);
  await page.evaluate(([key, c]) => sessionStorage.setItem(key, JSON.stringify({ changes: c })), [MATCHUP_SESSION_KEY, changes]);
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
        computeTask: window.__tasks[0] ?? 0,
        longestSlice: Math.max(0, ...window.__tasks.slice(1)),
      };
    });
  };
  await page.locator('#matchupDoubles summary').click();
  for (let i = 0; i < 5; i++) await once();
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await once());
  reportMatchupRuns(runs, 'Chromium');
  await context.close();
} finally {
  await browser.close();
  await serve.close();
}
