// Start-up: time from navigation to the first Pokédex grid painted, beside the time the
// species-list response takes in the same load (its floor: the grid cannot come before
// the list). Each run is a fresh browser context (empty HTTP cache) against
// corvantis-serve and the local data mirror.
import { launchBrowser, startServe } from '../tests/e2e/harness.js';

const RUNS = Number(process.env.BENCH_RUNS || 7);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Installed before the page's own scripts: notes when #grid first holds a card and
// takes the start of the next rendering frame, the one that paints it.
function watchFirstGrid() {
  const observer = new MutationObserver(() => {
    if (!document.querySelector('#grid > *')) return;
    observer.disconnect();
    window.__firstGridBuilt = performance.now();
    requestAnimationFrame((frameStart) => {
      window.__firstGridPainted = Math.max(frameStart, window.__firstGridBuilt);
    });
  });
  observer.observe(document, { childList: true, subtree: true });
}

async function once(browser, baseUrl) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  try {
    await context.addInitScript(watchFirstGrid);
    const page = await context.newPage();
    await page.goto(`${baseUrl}/index.html`);
    try {
      await page.waitForFunction(() => window.__firstGridPainted !== undefined, null, { timeout: 30000 });
    } catch (err) {
      const status = await page
        .locator('#status')
        .textContent()
        .catch(() => '');
      throw new Error(`${err.message.split('\n')[0]}; status line: ${status}`, { cause: err });
    }
    return await page.evaluate(() => {
      const list = performance.getEntriesByType('resource').find((e) => e.name.includes('/pokemon?limit=1025'));
      return {
        grid: window.__firstGridPainted,
        built: window.__firstGridBuilt,
        listResponse: list ? list.responseEnd - list.startTime : NaN,
        listDone: list ? list.responseEnd : NaN,
      };
    });
  } finally {
    await context.close();
  }
}

const serve = await startServe({ profile: 'devstack' });
const browser = await launchBrowser();
try {
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    try {
      runs.push(await once(browser, serve.url));
    } catch (err) {
      console.log(`frame-first-grid: no grid painted (${err.message.split('\n')[0]})`);
      process.exitCode = 1;
      break;
    }
  }
  if (runs.length === RUNS) {
    const grid = median(runs.map((r) => r.grid));
    const list = median(runs.map((r) => r.listResponse));
    const listDone = median(runs.map((r) => r.listDone));
    const f = (x) => x.toFixed(1);
    const built = median(runs.map((r) => r.built - r.listDone));
    console.log(
      `first Pokédex grid painted: ${f(grid)} ms after navigation (floor ${f(listDone)} ms species list arrived, ratio ${(grid / listDone).toFixed(2)})`,
    );
    const painted = median(runs.map((r) => r.grid - r.listDone));
    console.log(
      `species list to painted grid: ${f(painted)} ms (floor ${f(list)} ms species-list response time, ratio ${f(painted / list)})`,
    );
    console.log(`species list to grid built: ${f(built)} ms (median of ${RUNS})`);
  }
} finally {
  await browser.close();
  await serve.close();
}
