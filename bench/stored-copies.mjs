// The stored copies of game data in Chromium against corvantis-serve and the data mirror:
// how large the program's own store grows after one session (the Pokédex with a detail,
// a calculation, the team builder with a Pokémon) and after "Save game data for offline
// use" of the whole roster, and how long that save takes, each beside the store's bound.
import { launchBrowser, neutralMirror, startServe } from '../tests/e2e/harness.js';
import { onlineSession } from '../tests/e2e/sessions.js';

const BOUND_MIB = 300;
const mib = (bytes) => bytes / (1024 * 1024);

const serve = await startServe({ profile: 'devstack', port: 17800 });
const browser = await launchBrowser();

/** Entries and bytes of the store, as its ledger counts them (the copies' own size headers). */
function storeSize(page) {
  return page.evaluate(async () => {
    const store = await caches.open('corvantis-game-data-v1');
    let bytes = 0;
    const keys = await store.keys();
    for (const key of keys) bytes += Number((await store.match(key)).headers.get('x-corvantis-stored-bytes')) || 0;
    return { entries: keys.length, bytes };
  });
}

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await neutralMirror(context);
  const page = await context.newPage();
  await page.goto(`${serve.url}/__seed`);
  await page.evaluate(() => localStorage.setItem('cvk-language', 'en'));
  await onlineSession(page, serve.url);
  await page.waitForTimeout(1000);
  const session = await storeSize(page);
  console.log(
    `store after one session: ${session.entries} entries, ${mib(session.bytes).toFixed(1)} MiB` +
      ` (${((mib(session.bytes) / BOUND_MIB) * 100).toFixed(1)} % of the ${BOUND_MIB} MiB bound)`,
  );

  await page.click('#menuToggle');
  await page.click('#mainNav .nav[data-page="dex"]');
  const started = performance.now();
  await page.click('#offlineSave');
  await page.waitForFunction(() => /^Ready for offline use/.test(document.getElementById('offlineStatus').textContent), null, {
    timeout: 300000,
  });
  const seconds = (performance.now() - started) / 1000;
  const saved = await storeSize(page);
  console.log(
    `store after saving the roster for offline use: ${saved.entries} entries, ${mib(saved.bytes).toFixed(1)} MiB` +
      ` (${((mib(saved.bytes) / BOUND_MIB) * 100).toFixed(1)} % of the bound), saved in ${seconds.toFixed(1)} s`,
  );
  const again = performance.now();
  await page.click('#offlineSave');
  await page.waitForFunction(() => /\(0 fetched now\)\.$/.test(document.getElementById('offlineStatus').textContent), null, {
    timeout: 300000,
  });
  console.log(`a second save with everything stored: ${((performance.now() - again) / 1000).toFixed(1)} s, nothing fetched`);
  await context.close();
} finally {
  await browser.close();
  await serve.close();
}
