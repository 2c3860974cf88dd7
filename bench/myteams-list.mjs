// The My Teams page's two lists in Chromium against corvantis-serve and the local stand-ins:
// 800 teams saved on the device and 500 teams in an account, each drawn again by the
// page's refresh button. A slice is one task of the renderer's main thread that adds
// cards to the list (read from a browser trace: the page marks every change of the list,
// and the task around the mark is the slice); the first slice is the one that puts the
// first cards on screen.
import { launchBrowser, neutralMirror, startServe } from '../tests/e2e/harness.js';
import { accountPage, confirmedUser } from '../tests/e2e/pages/account.js';

const RUNS = Number(process.env.BENCH_RUNS || 7);
const GOAL_MS = 16;
const LOCAL_TEAMS = 800;
const ACCOUNT_TEAMS = 500;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** A full team of six in the stored form; names and members differ per team. */
function snapshot(i) {
  const slots = Array.from({ length: 6 }, (_, k) => ({
    pokemonId: ((i * 7 + k * 131) % 1025) + 1,
    formLabel: `Form ${k}`,
    nature: 0,
    item: '',
    ability: '',
    moves: ['', '', '', ''],
    statPoints: { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0 },
  }));
  const when = new Date(Date.UTC(2025, 0, 1) + i * 60000).toISOString();
  return { format: 'corvantis-team', version: 1, name: `Team ${i}`, savedAt: when, updatedAt: when, slots };
}

const serve = await startServe({ profile: 'devstack', port: 17800 });
const browser = await launchBrowser();

/** Marks every change of the list's children, so the trace shows which tasks drew it. */
function watchList(page, listId) {
  return page.evaluate((id) => {
    const list = document.getElementById(id);
    new MutationObserver(() => performance.mark(`cvt-bench-slice:${list.children.length}`)).observe(list, { childList: true });
  }, listId);
}

/** One redraw from the refresh button; its slices as the durations (ms) of the tasks that drew. */
async function redraw(page, listId, count) {
  // The old cards stay until the redraw replaces them, as they do for the user; they are
  // told apart by a script property, which changes nothing the engine styles.
  await page.evaluate((id) => {
    for (const card of document.getElementById(id).children) card.benchOld = true;
  }, listId);
  await browser.startTracing(page, { categories: ['toplevel', 'blink.user_timing'] });
  // A click event straight on the button: the driver's own click would first lay out the
  // page to find the button, inside the task measured.
  await page.evaluate(() => document.getElementById('myTeamsRefresh').click());
  await page.waitForFunction(
    ([id, n]) => {
      const list = document.getElementById(id);
      return list.children.length === n && ![...list.children].some((card) => card.benchOld);
    },
    [listId, count],
  );
  const trace = JSON.parse((await browser.stopTracing()).toString('utf8'));
  const events = trace.traceEvents;
  const marks = events.filter((e) => e.name?.startsWith('cvt-bench-slice:'));
  const complete = events.filter((e) => e.ph === 'X');
  const isTask = (e) => e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask';
  const slices = [];
  for (const mark of marks) {
    const around = complete.filter((t) => t.pid === mark.pid && t.tid === mark.tid && t.ts <= mark.ts && mark.ts <= t.ts + t.dur);
    // The task around the mark; when the trace names none, the outermost event there.
    const task = (around.some(isTask) ? around.filter(isTask) : around).sort((a, b) => b.dur - a.dur)[0];
    if (task && !slices.includes(task)) slices.push(task);
  }
  if (!slices.length) throw new Error(`no drawing task found in the trace (${marks.length} marks)`);
  const ms = slices.map((t) => t.dur / 1000);
  return { first: ms[0], longest: Math.max(...ms), slices: ms.length };
}

async function measure(name, page, listId, count) {
  await watchList(page, listId);
  await redraw(page, listId, count); // warm: pictures cached, code compiled
  const runs = [];
  for (let i = 0; i < RUNS; i++) runs.push(await redraw(page, listId, count));
  const f = (x) => x.toFixed(2);
  const line = (what, v) =>
    console.log(`${name}, ${what}: ${f(v)} ms (goal ≤ ${GOAL_MS} ms, ratio ${(v / GOAL_MS).toFixed(3)}; median of ${RUNS})`);
  line('first slice', median(runs.map((r) => r.first)));
  line('longest slice', median(runs.map((r) => r.longest)));
  console.log(`${name}, slices: ${median(runs.map((r) => r.slices))} (median of ${RUNS})`);
}

try {
  const open = async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await neutralMirror(context);
    return { context, page: await context.newPage() };
  };

  {
    const { context, page } = await open();
    const saved = Array.from({ length: LOCAL_TEAMS }, (_, i) => ({ ...snapshot(i), id: `local-${i}` }));
    await page.goto(`${serve.url}/__seed`);
    await page.evaluate((list) => localStorage.setItem('corvantis-saved-teams-v1', JSON.stringify(list)), saved);
    await page.goto(`${serve.url}/index.html?page=myteams`);
    await page.waitForFunction((n) => document.getElementById('teamBuilderSavedTeams').children.length === n, LOCAL_TEAMS, {
      timeout: 60000,
    });
    await measure(`My Teams, ${LOCAL_TEAMS} local teams`, page, 'teamBuilderSavedTeams', LOCAL_TEAMS);
    await context.close();
  }

  {
    const user = await confirmedUser('bench');
    const rows = Array.from({ length: ACCOUNT_TEAMS }, (_, i) => {
      const team = snapshot(i);
      return { user_id: user.user.id, name: team.name, team_data: team, updated_at: team.updatedAt };
    });
    const { error } = await user.sb.from('saved_teams').insert(rows);
    if (error) throw error;
    const { context, page } = await open();
    await page.goto(`${serve.url}/index.html?page=builder`);
    const account = accountPage(page);
    await account.waitForStatus(/\S/);
    await account.signInAs(user.email);
    await page.click('#menuToggle');
    await page.click('#mainNav .nav[data-page="myteams"]');
    await page.waitForFunction(() => !document.getElementById('myTeamsSource').disabled);
    await page.selectOption('#myTeamsSource', 'account');
    await page.waitForFunction((n) => document.getElementById('teamBuilderCloudTeams').children.length === n, ACCOUNT_TEAMS, {
      timeout: 60000,
    });
    await measure(`My Teams, account list of ${ACCOUNT_TEAMS} teams`, page, 'teamBuilderCloudTeams', ACCOUNT_TEAMS);
    await context.close();
  }
} finally {
  await browser.close();
  await serve.close();
}
