// Start-up: time from navigation to the first Pokédex grid painted, beside the time the
// species-list response takes in the same load (its floor: the grid cannot come before
// the list). Each run is a fresh browser context (empty HTTP cache) against
// corvantis-serve and the local data mirror.
import { launchBrowser, startServe } from '../tests/e2e/harness.js';

const RUNS = Number(process.env.BENCH_RUNS || 7);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Installed before the page's own scripts: notes when #grid first holds a card and
// then waits two frames, so the figure is the grid as painted, not only built.
function watchFirstGrid() {
  const observer = new MutationObserver(() => {
    if (!document.querySelector('#grid > *')) return;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => { window.__firstGridPainted = performance.now(); }));
  });
  observer.observe(document, { childList: true, subtree: true });
}

async function once(browser, baseUrl) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  try {
    await context.addInitScript(watchFirstGrid);
    const page = await context.newPage();
    await page.goto(`${baseUrl}/index.html`);
    await page.waitForFunction(() => window.__firstGridPainted !== undefined, null, { timeout: 30000 });
    return await page.evaluate(() => {
      const list = performance.getEntriesByType('resource').find((e) => e.name.includes('/pokemon?limit=1025'));
      return {
        grid: window.__firstGridPainted,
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
    console.log(`first Pokédex grid painted: ${f(grid)} ms after navigation (floor ${f(list)} ms species-list response, ratio ${f(grid / list)})`);
    console.log(`grid after species list arrived: ${f(grid - listDone)} ms (list arrived at ${f(listDone)} ms, median of ${RUNS})`);
  }
} finally {
  await browser.close();
  await serve.close();
}
