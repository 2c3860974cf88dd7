// A calculation as the user starts it: from the click on the calculate button to the
// result written with its analysis panel and the rows of all four move slots (each row
// requests its move record again), with warm caches (the records were requested before),
// in Chromium against corvantis-serve and the local data mirror. Beside it, its floor:
// the move record's request alone, which every calculation makes again.
import { launchBrowser, startServe } from '../tests/e2e/harness.js';
import { calcPage } from '../tests/e2e/pages/calc.js';

const RUNS = Number(process.env.BENCH_RUNS || 31);
const GOAL_MS = 16;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const serve = await startServe({ profile: 'devstack' });
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${serve.url}/index.html?page=calc`);
  const calc = calcPage(page);
  await calc.ready();
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', 'bisaknosp');
  await calc.waitForPokemon('def', 'Bisaknosp');
  await calc.waitForMoves();
  await calc.pickMove(1, 'thunderbolt');
  await calc.pickMove(2, 'quick attack');
  await calc.pickMove(3, 'iron tail');
  await calc.pickMove(4, 'grass knot');
  await calc.activateRow(1);
  await page.waitForFunction(() => document.querySelectorAll('#calcMoveRows .calc-move-row').length === 4);
  await calc.result();

  const clickToResult = () =>
    page.evaluate(
      () =>
        new Promise((resolve) => {
          const area = document.getElementById('damageResult');
          const rows = document.getElementById('calcMoveRows');
          const drawnBefore = rows.dataset.drawn;
          let started = 0;
          const observer = new MutationObserver(() => {
            if (!area.querySelector('.damage-number') || !document.querySelector('#calcAnalysis .calc-ko-line')) return;
            if (rows.dataset.drawn === drawnBefore || rows.children.length !== 4) return;
            observer.disconnect();
            resolve(performance.now() - started);
          });
          observer.observe(area.parentElement, { childList: true, subtree: true, attributes: true });
          started = performance.now();
          document.getElementById('calcButton').click();
        }),
    );
  const moveRequest = () =>
    page.evaluate(async () => {
      const url = performance
        .getEntriesByType('resource')
        .map((e) => e.name)
        .findLast((name) => /\/move\/\d+$/.test(name));
      const started = performance.now();
      await (await fetch(url)).json();
      return performance.now() - started;
    });

  for (let i = 0; i < 5; i++) await clickToResult();
  const clicks = [];
  const floors = [];
  for (let i = 0; i < RUNS; i++) {
    clicks.push(await clickToResult());
    floors.push(await moveRequest());
  }
  const click = median(clicks);
  const floor = median(floors);
  const f = (x) => x.toFixed(1);
  console.log(
    `calc click to result with analysis panel and four move rows (warm caches): ${f(click)} ms (goal ≤ ${GOAL_MS} ms, ratio ${(click / GOAL_MS).toFixed(2)}; median of ${RUNS})`,
  );
  console.log(`calc move record request alone: ${f(floor)} ms (floor of the click, ratio ${(click / floor).toFixed(2)})`);
  await context.close();
} finally {
  await browser.close();
  await serve.close();
}
