// The Pokédex list's two heavy moments in Chromium against corvantis-serve and the local
// data mirror: switching the show-all toggle on (1025 cards, filled in slices of about a
// frame) and one search keystroke (the whole pool matched, up to eight suggestions and
// cards). Scripting time is the renderer's script duration (CDP Performance metrics); the
// longest slice is timed around each slice's callback.
import { launchBrowser, neutralMirror, startServe } from '../tests/e2e/harness.js';
import { median, timeTimerCallbacks } from './_timing.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 21);
const GOAL_MS = 16;

const serve = await startServe({ profile: 'devstack' });
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  // The stand-ins may be shared with a test run: ask for their neutral behaviour.
  await neutralMirror(context);
  // Times every timer callback, so the slices of the list filling can be read back.
  await timeTimerCallbacks(context, '__slices');
  const page = await context.newPage();
  await page.goto(`${serve.url}/index.html`);
  // Localized names loaded: the search then matches German names too.
  await page.waitForFunction(() => document.querySelector('#grid button[data-id="6"] .name')?.textContent === 'Glurak', null, {
    timeout: 60000,
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const scriptMs = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value * 1000;

  const showAll = async () => {
    const before = await scriptMs();
    const first = await page.evaluate(() => {
      window.__slices = [];
      const started = performance.now();
      document.getElementById('showAllPokemon').click();
      return performance.now() - started;
    });
    await page.waitForFunction(() => document.querySelectorAll('#grid .poke').length === 1025);
    const total = (await scriptMs()) - before;
    const slices = await page.evaluate(() => window.__slices);
    await page.evaluate(() => document.getElementById('showAllPokemon').click());
    return { first, longest: Math.max(first, ...slices), total };
  };
  const keystroke = async () => {
    await page.evaluate(() => {
      const input = document.getElementById('search');
      input.value = 'p';
      input.dispatchEvent(new Event('input'));
    });
    const before = await scriptMs();
    const wall = await page.evaluate(() => {
      const input = document.getElementById('search');
      const started = performance.now();
      input.value = 'pi';
      input.dispatchEvent(new Event('input'));
      const ms = performance.now() - started;
      if (!document.querySelector('#suggestions .suggest')) throw new Error('no suggestions');
      return ms;
    });
    return { script: (await scriptMs()) - before, wall };
  };

  // The first show-all of a page builds every card; later ones put the built cards back.
  const cold = await showAll();
  for (let i = 0; i < 3; i++) {
    await showAll();
    await keystroke();
  }
  const shows = [];
  const keys = [];
  for (let i = 0; i < RUNS; i++) shows.push(await showAll());
  for (let i = 0; i < RUNS; i++) keys.push(await keystroke());
  const f = (x) => x.toFixed(2);
  const line = (name, v, goal = GOAL_MS) =>
    console.log(`${name}: ${f(v)} ms (goal ≤ ${goal} ms, ratio ${(v / goal).toFixed(3)}; median of ${RUNS})`);
  const once = (name, v, goal = GOAL_MS) =>
    console.log(`${name}: ${f(v)} ms (goal ≤ ${goal} ms, ratio ${(v / goal).toFixed(3)}; first show-all of the page)`);
  once('dex show-all render (cards built), longest slice', cold.longest);
  console.log(
    `dex show-all render (cards built), scripting time of all 1025 cards: ${f(cold.total)} ms (spread over slices; ratio to one frame ${(cold.total / GOAL_MS).toFixed(3)}; first show-all of the page)`,
  );
  line('dex show-all render, first slice (handler)', median(shows.map((s) => s.first)));
  line('dex show-all render, longest slice', median(shows.map((s) => s.longest)));
  const total = median(shows.map((s) => s.total));
  console.log(
    `dex show-all render, scripting time of all 1025 cards: ${f(total)} ms (spread over slices; ratio to one frame ${(total / GOAL_MS).toFixed(3)}; median of ${RUNS})`,
  );
  line('dex search keystroke, scripting time', median(keys.map((k) => k.script)));
  line('dex search keystroke, handler wall time', median(keys.map((k) => k.wall)));
  await context.close();
} finally {
  await browser.close();
  await serve.close();
}
