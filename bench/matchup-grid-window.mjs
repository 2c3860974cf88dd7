// The matchup grid in the program's own page engine: the devstack build in its real window
// (WebKitGTK) on a virtual display, driven through WebKitWebDriver, against the local
// stand-ins. The same team and opponents as the Chromium run (matchup-grid.mjs): every cell
// computed again by a change of the grid's doubles effects, as the page times its own
// computation, and the longest timer task of the drawing that follows.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { desktopEnv, programSession, sleep, startWebDriver, startXvfb, until, webDriver } from '../tests/desktop/xvfb.mjs';
import { MATCHUP_BENCH_TEAM, MATCHUP_SESSION_KEY, fourMovesEach, reportMatchupRuns } from './_matchup-team.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const program = path.join(root, 'build/devstack/corvantis');
const RUNS = Number(process.env.BENCH_RUNS || 21);

const children = [];
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-bench-matchups-'));

async function main() {
  const changes = await fourMovesEach();
  const xvfb = await startXvfb({ width: 1920, height: 1080 });
  children.push(xvfb.server);
  const env = desktopEnv(home, xvfb.display);
  const { driver, driverUrl } = await startWebDriver(env);
  children.push(driver);
  const wd = webDriver(() => driverUrl);
  const { id, script } = await programSession(wd, program);
  const waitFor = (what, source, ms = 60000) => until(what, () => script(source), ms);
  try {
    await waitFor('the page', 'return document.readyState === "complete"');
    // The page reads a session's set changes when it starts: they go in before a reload.
    await script(
      'sessionStorage.setItem(arguments[0], JSON.stringify({ changes: arguments[1] })); setTimeout(() => location.reload(), 0); return true',
      MATCHUP_SESSION_KEY,
      changes,
    );
    await sleep(500);
    await waitFor('the page again', 'return document.readyState === "complete" && Boolean(document.getElementById("teamBuilderSlots"))');
    await script('document.querySelector(\'#mainNav .nav[data-page="builder"]\').click(); return true');
    await waitFor('the team builder', 'return document.querySelectorAll("#teamBuilderSlots .team-builder-slot").length === 6');
    await script(
      'document.getElementById("teamBuilderTextImport").click(); document.getElementById("teamTextInput").value = arguments[0]; document.getElementById("teamTextApply").click(); return true',
      MATCHUP_BENCH_TEAM,
    );
    await waitFor(
      'the pasted team',
      'return !document.querySelector("#teamBuilderSlots .team-builder-empty") && ![...document.querySelectorAll("#teamBuilderSlots .team-builder-slot-name")].some((n) => n.textContent.includes("·"))',
    );
    await script('document.querySelector(\'#mainNav .nav[data-page="matchups"]\').click(); return true');
    await waitFor(
      'the matchup grid',
      'return document.querySelectorAll("#matchupGridBody td.matchup-cell").length === 72 && document.getElementById("matchupProgressWrap").hidden',
    );
    // Times every timer callback, so the tasks of the drawing can be read back.
    await script(`
      const original = window.setTimeout;
      window.__tasks = [];
      window.setTimeout = (fn, ms, ...args) => original(() => {
        const started = performance.now();
        try { fn(...args); } finally { window.__tasks.push(performance.now() - started); }
      }, ms);
      return true`);
    const once = async () => {
      const before = await script('return document.getElementById("matchupGrid").dataset.drawn');
      await script(`
        window.__tasks = [];
        const box = document.querySelector('#matchupDoubles [data-doubles="helpingHand"]');
        box.checked = !box.checked;
        box.dispatchEvent(new Event('change', { bubbles: true }));
        return true`);
      await waitFor(
        'the grid drawn again',
        `return document.getElementById("matchupGrid").dataset.drawn !== ${JSON.stringify(before)}`,
        10000,
      );
      return script(`
        const data = document.getElementById('matchupGrid').dataset;
        return { computeMs: Number(data.computeMs), calculations: Number(data.calculations), cells: Number(data.computedCells), computeTask: window.__tasks[0] ?? 0, longestSlice: Math.max(0, ...window.__tasks.slice(1)) };`);
    };
    for (let i = 0; i < 5; i++) await once();
    const runs = [];
    for (let i = 0; i < RUNS; i++) runs.push(await once());
    reportMatchupRuns(runs, '');
  } finally {
    await wd('DELETE', `/session/${id}`).catch(() => {});
  }
}

main()
  .then(
    () => 0,
    (err) => {
      console.error(`matchup-grid-window: ${err.message}`);
      return 1;
    },
  )
  .then(async (code) => {
    for (const child of children.reverse()) child.kill('SIGTERM');
    await sleep(500);
    fs.rmSync(home, { recursive: true, force: true });
    process.exit(code);
  });
