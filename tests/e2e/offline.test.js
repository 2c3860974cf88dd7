// The program without network. After one session online, with the engine's HTTP cache
// cleared and every request to the data sources failing, a reload still shows the
// Pokédex, a detail view, a calculation and the team builder from the stored copies, and
// says so. With nothing stored, each page shows its failure with a button that tries
// again once the sources answer.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp, DEVSTACK, NEUTRAL_MIRROR_HEADERS } from './harness.js';
import { dexPage } from './pages/dex.js';
import { builderPage } from './pages/builder.js';
import { accountPage } from './pages/account.js';
import { onlineSession, thunderboltOnCharizard } from './sessions.js';

const app = useApp();

/**
 * A context whose mirror requests see the neutral switches, and can be cut off: `fail`
 * is 'drop' (no network: the connection is refused) or a status the mirror answers with.
 */
async function openContext({ lang = 'de', fail = /** @type {null|'drop'|number} */ (null) } = {}) {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 } });
  app.opened.push({ close: () => context.close() });
  const state = { fail };
  await context.route(`${DEVSTACK.mirror}/**`, (route) => {
    if (state.fail === 'drop') return route.abort('internetdisconnected');
    const headers = { ...route.request().headers(), ...NEUTRAL_MIRROR_HEADERS };
    if (typeof state.fail === 'number') headers['x-mirror-status'] = String(state.fail);
    return route.continue({ headers });
  });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (err) => pageErrors.push(err));
  await page.goto(`${app.baseUrl}/__seed`);
  await page.evaluate((l) => localStorage.setItem('cvk-language', l), lang);
  const cdp = await context.newCDPSession(page);
  return {
    context,
    page,
    pageErrors,
    state,
    /** Empties the engine's HTTP cache, so only the program's own store can answer. */
    clearHttpCache: () => cdp.send('Network.clearBrowserCache'),
    goto: (query = '') => page.goto(`${app.baseUrl}/index.html${query}`),
  };
}

const note = (page) => page.locator('#storedDataNote');

describe('stored copies after a session online', () => {
  for (const fail of ['drop', 503]) {
    test(`a reload with every source failing (${fail}) shows the Pokédex, a detail, a calculation and the builder`, async () => {
      const ctx = await openContext({ lang: 'en' });
      const { page } = ctx;
      const { result } = await onlineSession(page, app.baseUrl);
      // The copies are written in the background: wait until the store has settled.
      await page.waitForTimeout(500);
      assert.equal(await note(page).isHidden(), true, 'no note while online');

      await ctx.clearHttpCache();
      ctx.state.fail = fail;
      const dex = dexPage(page);
      await ctx.goto('?page=dex');
      await dex.waitForList();
      assert.match(await dex.status(), /^1025 Pokémon loaded$/);
      await note(page).waitFor({ state: 'visible' });
      const year = String(new Date().getFullYear());
      assert.match(await note(page).textContent(), new RegExp(`^Offline: stored data from .*${year}`));

      await dex.search('25');
      await dex.openCard(25);
      await dex.waitForHeading('Pikachu');
      assert.deepEqual(await dex.types(), ['Electric']);
      // The sprite comes from its stored copy.
      await page.waitForFunction(() => document.querySelector('#modalbody img')?.naturalWidth > 0);
      await dex.closeDetail();

      await thunderboltOnCharizard(page);
      assert.equal(await page.locator('#damageResult').innerText(), result);

      const builder = builderPage(page);
      await builder.open();
      await page.waitForFunction(() => document.querySelectorAll('#teamBuilderSlots .team-builder-slot').length === 6);
      await builder.choosePokemon(0, 'charizard', 6);
      assert.match(await builder.slotName(0), /Charizard/);
      assert.deepEqual(ctx.pageErrors, []);
    });
  }
});

describe('saving game data for offline use', () => {
  test('the whole roster is saved with a progress bar; cancelled and resumed, only what is missing is fetched', async () => {
    const ctx = await openContext();
    const { page } = ctx;
    await ctx.goto('?page=dex');
    await dexPage(page).waitForList();
    await page.waitForLoadState('networkidle');
    /** @type {string[][]} the mirror addresses each run asked for */
    const runs = [];
    page.on('request', (r) => {
      if (r.url().startsWith(DEVSTACK.mirror)) runs.at(-1)?.push(r.url());
    });
    const status = () => page.locator('#offlineStatus').textContent();

    runs.push([]);
    await page.click('#offlineSave');
    await page.waitForFunction(() => document.getElementById('offlineProgress').value >= 300);
    assert.equal(await page.locator('#offlineProgress').isVisible(), true);
    assert.match(await status(), /^Spieldaten werden gespeichert … [\d.]+ von [\d.]+$/);
    await page.click('#offlineCancel');
    await page.waitForFunction(() => /^Abgebrochen\./.test(document.getElementById('offlineStatus').textContent));
    assert.equal(await page.locator('#offlineSave').textContent(), 'Fortsetzen');

    runs.push([]);
    await page.click('#offlineSave');
    await page.waitForFunction(() => /^Offline bereit/.test(document.getElementById('offlineStatus').textContent), null, {
      timeout: 120000,
    });
    assert.match(await status(), /^Offline bereit: [\d.]+ Einträge, [\d,]+ MB gespeichert \([\d.]+ jetzt geladen\)\.$/);
    assert.equal(await page.locator('#offlineProgress').isVisible(), false);
    assert.equal(await page.locator('#offlineSave').textContent(), 'Spieldaten für offline speichern');
    // Only the requests the cancel cut off are asked for again.
    const first = new Set(runs[0]);
    const again = runs[1].filter((url) => first.has(url));
    assert.ok(again.length <= 6, `asked again: ${again.join(' ')}`);

    // Every roster species, its forms' records, moves and sprites are stored; a third run fetches nothing.
    const stored = await page.evaluate(async (api) => {
      const store = await caches.open('corvantis-game-data-v1');
      const has = async (path) => Boolean(await store.match(api + path));
      return {
        pikachu: await has('/pokemon/25'),
        bySlug: await has('/pokemon/pikachu'),
        species: await has('/pokemon-species/6'),
        megaForm: await has('/pokemon/charizard-mega-x'),
        move: await has('/move/thunderbolt'),
        type: await has('/type/electric'),
      };
    }, `${DEVSTACK.mirror}/pokeapi/api/v2`);
    assert.deepEqual(
      Object.values(stored),
      Object.values(stored).map(() => true),
      JSON.stringify(stored),
    );
    runs.push([]);
    await page.click('#offlineSave');
    await page.waitForFunction(() => /\(0 jetzt geladen\)\.$/.test(document.getElementById('offlineStatus').textContent), null, {
      timeout: 60000,
    });
    assert.deepEqual(runs[2], []);
  });
});

describe('with nothing stored', () => {
  test('each page shows its failure with a button that tries again, and works once the sources answer', async () => {
    const ctx = await openContext({ fail: 'drop' });
    const { page } = ctx;
    await ctx.goto('?page=dex');
    const dex = dexPage(page);
    await dex.waitForStatus('Pokémon konnten nicht geladen werden.');
    assert.equal(
      await page.locator('#dexRetry').textContent(),
      'Die Pokémon-Liste kam nicht an: keine Verbindung, oder der Dienst antwortet nicht. Erneut versuchen',
    );

    // The calculator's search says why it offers nothing.
    await page.click('#menuToggle');
    await page.click('#mainNav .nav[data-page="calc"]');
    await page.click('#atkSearch');
    await page.locator('#atkSearch').pressSequentially('pika');
    const calcNotice = page.locator('#atkSuggestions .load-failure');
    await calcNotice.waitFor();
    assert.match(await calcNotice.textContent(), /^Keine Pokémon zur Auswahl: die Pokémon-Liste kam nicht an/);

    // The team builder has its six slots; its search and the text import say what is missing.
    const builder = builderPage(page);
    await builder.open();
    await page.waitForFunction(() => document.querySelectorAll('#teamBuilderSlots .team-builder-slot').length === 6);
    await builder.searchPokemon(0, 'glu');
    const slotNotice = builder.slot(0).locator('[data-builder-suggestions="0"] .load-failure');
    await slotNotice.waitFor();
    assert.match(await slotNotice.textContent(), /^Die Pokémon-Liste fehlt \(keine Verbindung zum Datendienst\)\./);
    await page.click('#teamBuilderTextImport');
    const pasted = '=== [gen9] Regen ===\n\nPelipper\nAbility: Drizzle\n- Hurricane\n';
    await page.fill('#teamTextInput', pasted);
    await page.click('#teamTextApply');
    const textNotice = page.locator('#teamTextStatus .load-failure');
    await textNotice.waitFor();
    assert.match(await textNotice.textContent(), /^Die Pokémon-Liste fehlt .*Der Text bleibt hier stehen\. Erneut versuchen$/);
    assert.equal(await page.inputValue('#teamTextInput'), pasted);

    // The sources answer again: the retry in the text dialog loads the list and takes the team.
    ctx.state.fail = null;
    await textNotice.locator('button').click();
    await page.waitForFunction(
      () => document.getElementById('teamTextDialog')?.open === false || document.getElementById('teamTextDialog')?.hidden,
    );
    await builder.settled();
    assert.equal(await builder.status(), 'Team aus Text geladen.');
    assert.equal(await builder.slotName(0), 'Pelipper');
    assert.equal(await builder.name(), 'Regen');
    assert.equal(await dex.status(), '1025 Pokémon geladen');
    assert.equal(await page.locator('#dexRetry').isHidden(), true);
    assert.deepEqual(ctx.pageErrors, []);
  });

  for (const where of ['dex', 'calc', 'meta']) {
    test(`the retry button of the ${where} page works once the sources answer`, async () => {
      const ctx = await openContext({ fail: 'drop' });
      const { page } = ctx;
      await ctx.goto(`?page=${where}`);
      const dex = dexPage(page);
      if (where === 'dex') {
        await page.locator('#dexRetry button').click();
        await dex.waitForStatus('Pokémon konnten nicht geladen werden.');
        assert.equal(await page.locator('#dexRetry button').isVisible(), true, 'a failed retry offers the next one');
        ctx.state.fail = null;
        // Asking for all Pokémon with no list asks for the list again.
        await dex.toggleShowAll();
        await dex.waitForList();
        assert.equal(await dex.status(), '1025 Pokémon geladen');
      } else if (where === 'calc') {
        await dex.waitForStatus('Pokémon konnten nicht geladen werden.');
        await page.click('#atkSearch');
        await page.locator('#atkSearch').pressSequentially('pika');
        ctx.state.fail = null;
        await page.locator('#atkSuggestions .load-failure button').click();
        await page.locator('#atkSuggestions .calc-suggest').first().waitFor();
        assert.match(await page.locator('#atkSuggestions .calc-suggest').first().textContent(), /Pikachu/);
      } else {
        const retry = page.locator('#metaRetry button');
        await retry.waitFor();
        assert.equal(await page.locator('#metaStatus').textContent(), 'Live-API konnte nicht geladen werden. Bitte erneut versuchen.');
        ctx.state.fail = null;
        await retry.click();
        await page.waitForFunction(
          () =>
            !/konnte nicht/.test(document.getElementById('metaStatus').textContent) &&
            !/geladen …/.test(document.getElementById('metaStatus').textContent),
        );
        assert.equal(await page.locator('#metaRetry').isHidden(), true);
        assert.ok((await page.locator('#metaTeamRows > *').count()) > 0);
      }
    });
  }

  test('a sign-in without a connection to the account service says so in the interface language', async () => {
    for (const [lang, expected] of [
      ['de', 'Anmeldung fehlgeschlagen: Keine Verbindung zum Kontodienst'],
      ['en', 'Sign-in failed: No connection to the account service'],
    ]) {
      const ctx = await openContext({ lang });
      await ctx.context.route(`${DEVSTACK.account}/**`, (route) => route.abort('internetdisconnected'));
      await ctx.goto('?page=dex');
      const account = accountPage(ctx.page);
      await account.openEntry();
      await account.fill('someone@example.test', 'Secret123');
      await account.signIn();
      await account.waitForStatus(/fehlgeschlagen|failed/);
      assert.equal(await account.status(), expected);
    }
  });
});
