// The page frame as a person meets it: restoring the page, the menu, the language switch,
// the start-up status line, overlays and Escape, notices, the header's wrap.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp, DEVSTACK } from './harness.js';
import { framePage } from './pages/frame.js';

const app = useApp();

/**
 * Opens the app in a context of its own: `offline` makes every request to the mirror fail
 * as a dropped connection (a machine without network); `trapDialogs` records alert,
 * confirm and prompt calls from the first script on; `hostile` has the mirror mark every
 * name and text with markup.
 * @param {{ query?: string, storage?: Record<string,string>, offline?: boolean, trapDialogs?: boolean, hostile?: boolean }} [opts]
 */
async function openCustom(opts = {}) {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 } });
  app.opened.push({ close: () => context.close() });
  if (opts.offline) await context.route(`${DEVSTACK.mirror}/**`, (route) => route.abort('connectionrefused'));
  // Per-request switch: other test files may change the mirror's shared switches meanwhile.
  if (opts.hostile) {
    await context.route(`${DEVSTACK.mirror}/**`, (route) =>
      route.continue({ headers: { ...route.request().headers(), 'x-mirror-hostile': '1' } }),
    );
  }
  if (opts.trapDialogs) {
    await context.addInitScript(() => {
      window.__dialogCalls = [];
      for (const name of ['alert', 'confirm', 'prompt'])
        window[name] = (msg) => {
          window.__dialogCalls.push(`${name}: ${msg}`);
        };
    });
  }
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (err) => pageErrors.push(err));
  if (opts.storage) {
    await page.goto(`${app.baseUrl}/__seed`);
    await page.evaluate((entries) => {
      for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
    }, opts.storage);
  }
  await page.goto(`${app.baseUrl}/index.html${opts.query ?? ''}`);
  return { page, pageErrors };
}

const openOffline = (opts = {}) => openCustom({ ...opts, offline: true });

describe('page restore and menu', () => {
  const cases = [
    { name: 'address beats storage', query: '?page=calc', stored: 'meta', shown: 'calc' },
    { name: 'stored page', query: '', stored: 'builder', shown: 'builder' },
    { name: 'unknown stored page', query: '', stored: 'xyz', shown: 'dex' },
    { name: 'unknown address page falls back to storage', query: '?page=nope', stored: 'randomizer', shown: 'randomizer' },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page } = await app.open({ query: c.query, storage: { 'cvk-active-page': c.stored } });
      const frame = framePage(page);
      assert.deepEqual(await frame.shownPage(), [c.shown]);
      assert.equal(await frame.storedPage(), c.shown);
      assert.equal(new URLSearchParams(await frame.addressQuery()).get('page'), c.shown);
    });
  }

  test('choosing a page in the menu shows and stores it and closes the menu', async () => {
    const { page } = await app.open({ query: '?keep=1#notes' });
    const frame = framePage(page);
    assert.equal(await frame.menuShown(), false);
    await frame.toggleMenu();
    assert.equal(await frame.menuExpanded(), 'true');
    assert.equal(await frame.menuShown(), true);
    await page.click('#mainNav .nav[data-page="randomizer"]');
    assert.deepEqual(await frame.shownPage(), ['randomizer']);
    assert.equal(await frame.menuExpanded(), 'false');
    assert.equal(await frame.menuShown(), false);
    assert.equal(await frame.storedPage(), 'randomizer');
    assert.equal(await page.evaluate(() => location.search + location.hash), '?keep=1&page=randomizer#notes');
    assert.deepEqual(await frame.menuLabels(), [
      'Pokédex',
      'Battle Calculator',
      'Randomizer',
      'Team-Builder',
      'Meine Teams',
      'Meta & Teams',
      'Matchups',
    ]);
  });

  test("the account page takes the pages' place; a page chosen meanwhile shows when it is left", async () => {
    const { page } = await app.open({ query: '?page=dex' });
    const frame = framePage(page);
    await page.evaluate(() => window.cvtShowAccountPage(true));
    assert.equal(await page.locator('#accountPanel').isVisible(), true);
    assert.deepEqual(await frame.shownPage(), []);
    await frame.choosePage('calc');
    assert.deepEqual(await frame.shownPage(), []);
    await page.evaluate(() => window.cvtShowAccountPage(false));
    assert.equal(await page.locator('#accountPanel').isVisible(), false);
    assert.deepEqual(await frame.shownPage(), ['calc']);
  });

  test('a click outside the menu closes it', async () => {
    const { page } = await app.open();
    const frame = framePage(page);
    await frame.toggleMenu();
    await page.mouse.click(30, 500);
    assert.equal(await frame.menuShown(), false);
    assert.equal(await frame.menuExpanded(), 'false');
    await frame.toggleMenu();
    await frame.toggleMenu();
    assert.equal(await frame.menuShown(), false);
  });
});

describe('start-up against the data mirror', () => {
  test('the status line counts the species list, in the chosen language', async () => {
    const list = await (await fetch(`${DEVSTACK.mirror}/pokeapi/api/v2/pokemon?limit=1025`)).json();
    const count = Math.min(list.results.length, 1025);
    for (const [lang, text] of [
      ['de', `${count} Pokémon geladen`],
      ['en', `${count} Pokémon loaded`],
    ]) {
      const { page, pageErrors } = await app.open({ storage: { 'cvk-language': lang } });
      await framePage(page).waitForDexStatus(text);
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      assert.deepEqual(pageErrors, []);
    }
  });

  test('a restored Meta page starts loading its data before the species list has arrived', async () => {
    const context = await app.browser.newContext();
    app.opened.push({ close: () => context.close() });
    let metaRequested = false;
    let seenBeforeList = null;
    context.on('request', (request) => {
      if (request.url().startsWith(`${DEVSTACK.mirror}/battledata`)) metaRequested = true;
    });
    // Hold the species list back until the Meta page has asked for its data (or 5 s passed).
    await context.route(/\/pokemon\?limit=1025$/, async (route) => {
      for (let waited = 0; !metaRequested && waited < 5000; waited += 50) await new Promise((r) => setTimeout(r, 50));
      seenBeforeList = metaRequested;
      await route.continue();
    });
    const page = await context.newPage();
    await page.goto(`${app.baseUrl}/index.html?page=meta`);
    await framePage(page).waitForDexStatus(/Pokémon geladen$/);
    assert.equal(seenBeforeList, true);
    assert.deepEqual(await framePage(page).shownPage(), ['meta']);
  });

  test('the chosen Pokédex type stays chosen when the names arrive and the language is applied again', async () => {
    const context = await app.browser.newContext();
    app.opened.push({ close: () => context.close() });
    let release;
    const namesHeld = new Promise((resolve) => {
      release = resolve;
    });
    await context.route(/\.csv$/, async (route) => {
      await namesHeld;
      await route.continue();
    });
    const page = await context.newPage();
    await page.goto(`${app.baseUrl}/index.html`);
    const frame = framePage(page);
    await frame.waitForDexStatus(/Pokémon geladen$/);
    await page.selectOption('#dexTypeFilter', 'fire');
    release();
    // Charmander's German name shows once the name tables are in and the list is drawn again.
    await page.locator('#grid').getByText('Glumanda').first().waitFor();
    assert.equal(await page.locator('#dexTypeFilter').inputValue(), 'fire');
    assert.equal(await page.locator('#dexTypeFilter option').count(), 19);
  });

  test('hostile texts from the data services reach the page as text only', async () => {
    const { page, pageErrors } = await openCustom({ query: '?page=dex', trapDialogs: true, hostile: true });
    await page.waitForFunction(() => /Pokémon geladen$/.test(document.getElementById('status')?.textContent ?? ''));
    // Let the name tables settle and the lists render again with the hostile names.
    await page.waitForLoadState('networkidle');
    const injected = await page.evaluate(() => {
      const own = new Set([...document.querySelectorAll('script')].filter((s) => /app\.js|config\.js|supabase/.test(s.src)));
      return {
        scripts: [...document.querySelectorAll('script')].filter((s) => !own.has(s)).length,
        handlers: [...document.querySelectorAll('*')]
          .filter((el) => [...el.attributes].some((a) => /^on/i.test(a.name)))
          .map((el) => el.outerHTML.slice(0, 80)),
        flagged: Object.keys(window).filter((k) => /pwn|xss|hostile/i.test(k)),
      };
    });
    assert.deepEqual(injected, { scripts: 0, handlers: [], flagged: [] });
    // The names did arrive: the payload is on the page, as text.
    assert.match(await page.locator('#dex').innerText(), /<img src=x onerror=/);
    assert.deepEqual(await page.evaluate(() => window.__dialogCalls), []);
    assert.deepEqual(pageErrors, []);
  });
});

describe('language and start-up without network', () => {
  test('German by default: the status line reports the failure, the calculator still opens', async () => {
    const { page, pageErrors } = await openOffline({ query: '?page=calc' });
    const frame = framePage(page);
    await frame.waitForDexStatus('Pokémon konnten nicht geladen werden.');
    assert.deepEqual(await frame.shownPage(), ['calc']);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.deepEqual(pageErrors, []);
  });

  test('switching to English on the calculator reloads into the calculator, in English', async () => {
    const { page } = await openOffline({ query: '?page=calc' });
    const frame = framePage(page);
    await frame.waitForDexStatus('Pokémon konnten nicht geladen werden.');
    await frame.chooseLanguage('en');
    await frame.waitForDexStatus('Pokémon could not be loaded.');
    assert.deepEqual(await frame.shownPage(), ['calc']);
    assert.equal(new URLSearchParams(await frame.addressQuery()).get('page'), 'calc');
    assert.equal(await page.evaluate(() => localStorage.getItem('cvk-language')), 'en');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await page.locator('#languageSelect').inputValue(), 'en');
    assert.deepEqual(await frame.menuLabels(), [
      'Pokédex',
      'Battle Calculator',
      'Randomizer',
      'Team Builder',
      'My Teams',
      'Meta & Teams',
      'Matchups',
    ]);
    assert.equal(await page.locator('#menuToggle').textContent(), '☰ Menu');
    assert.equal(await frame.heading('builder'), 'Team Builder');
    assert.equal(await page.locator('#myteams .hero-intro').textContent(), 'Manage local and synchronized teams in one place.');
    const typeOptions = await page.locator('#dexTypeFilter option').allTextContents();
    if (typeOptions.length) assert.deepEqual(typeOptions.slice(0, 3), ['All', 'Normal', 'Fire']);
    const calc = await page.evaluate(() => {
      const text = (sel) => document.querySelector(sel)?.textContent.trim();
      return {
        cards: [text('#attackerCard h2'), text('#defenderCard h2')],
        totals: [text('#atkTotal'), text('#defTotal')],
        labels: [text('label[for=atkSearch]'), text('label[for=atkForm]'), text('label[for=defNature]'), text('label[for=atkSpeedBoost]')],
        critical: text('.calc-critical'),
        button: text('#calcButton'),
        statuses: [...document.querySelectorAll('#defStatus option')].map((o) => o.textContent),
        weather: [...document.querySelectorAll('#weatherStatus option')].map((o) => o.textContent),
        firstMove: document.getElementById('moveSearch')?.placeholder,
        forms: [text('#atkForm'), text('#defForm')],
        textButtons: [text('#teamBuilderTextImport'), text('#teamBuilderTextExport')],
        accessibleNames: ['#mainNav', '#switchCombatants', '#close', '#infoClose'].map((sel) =>
          document.querySelector(sel)?.getAttribute('aria-label'),
        ),
      };
    });
    assert.deepEqual(calc, {
      cards: ['Attacker', 'Defender'],
      totals: ['Stat Points: 0 / 66', 'Stat Points: 0 / 66'],
      labels: ['Search Pokémon', 'Form', 'Nature', 'Speed'],
      critical: 'Critical hit',
      button: 'Move',
      statuses: ['None', 'Sleep', 'Poison', 'Badly Poisoned', 'Burn', 'Paralysis', 'Frozen'],
      weather: ['No Weather', 'Sun', 'Rain', 'Sandstorm', 'Snow'],
      firstMove: 'Select an attacker first …',
      forms: ['Select Pokémon first …', 'Select Pokémon first …'],
      textButtons: ['Import as text', 'Export as text'],
      accessibleNames: ['Menu', 'Switch attacker and defender', 'Close', 'Close'],
    });
    assert.equal(await page.locator('#criticalHit').count(), 1, 'the tick box inside its label survives');
  });

  test('choosing the language already shown does not reload', async () => {
    const { page } = await openOffline({ storage: { 'cvk-language': 'en' } });
    await framePage(page).waitForDexStatus('Pokémon could not be loaded.');
    await page.evaluate(() => {
      window.__sameDocument = true;
      const select = document.getElementById('languageSelect');
      select.value = 'en';
      select.dispatchEvent(new Event('change'));
    });
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.__sameDocument === true), true);
  });
});

describe('overlays and notices', () => {
  test('Escape closes the information overlay first and the detail dialog second', async () => {
    const { page, consoleMessages } = await app.open();
    const frame = framePage(page);
    await frame.showDetailDialog();
    await frame.showInfoOverlay('Statik');
    await page.evaluate(() => {
      document.getElementById('infoBack').hidden = false;
    });
    assert.equal(await frame.infoShown(), true);
    await page.keyboard.press('Escape');
    assert.equal(await frame.infoShown(), false);
    assert.equal(await page.locator('#infoBack').isHidden(), true);
    assert.equal(await frame.detailShown(), true);
    await page.keyboard.press('Escape');
    assert.equal(await frame.detailShown(), false);
    assert.equal(await page.evaluate(() => document.body.classList.contains('modal-open')), false);
    assert.deepEqual(
      consoleMessages.filter((m) => /information overlay/.test(m.text)),
      [],
    );
  });

  test('the detail dialog covers the sticky header and the overlay covers both', async () => {
    const { page } = await app.open();
    const frame = framePage(page);
    const header = await frame.box('header.top');
    const headerPoint = [header.x + 40, header.y + header.height / 2];
    assert.equal(await frame.idAt(...headerPoint), 'top');
    await frame.showDetailDialog();
    assert.equal(await frame.idAt(...headerPoint), 'backdrop');
    const card = await frame.box('#modal .modal');
    const cardPoint = [card.x + card.width / 2, card.y + 30];
    await frame.showInfoOverlay('Entwicklungen');
    assert.equal(await frame.idAt(...headerPoint), 'infoBackdrop');
    assert.equal(await frame.hitsInside('#infoModal', ...cardPoint), true);
    // A click on the overlay's backdrop closes it and leaves the dialog open.
    await page.mouse.click(...headerPoint);
    assert.equal(await frame.infoShown(), false);
    assert.equal(await frame.detailShown(), true);
    await page.click('#close');
    assert.equal(await frame.detailShown(), false);
    // The small account dialogs open below the sticky header, which stays in sight above them.
    await frame.choosePage('builder');
    await page.click('#teamBuilderLoadLink');
    await page.locator('#teamLinkDialog').waitFor({ state: 'visible' });
    const dialog = await frame.box('#teamLinkDialog');
    assert.ok(dialog.y >= header.y + header.height - 1, `the dialog begins below the header (${dialog.y})`);
    assert.equal(
      await page.evaluate(() => getComputedStyle(document.getElementById('teamLinkDialog'), '::backdrop').backgroundColor),
      'rgba(0, 0, 0, 0)',
      'nothing darkens the header',
    );
    assert.equal(await frame.idAt(30, 600), 'teamLinkDialog');
  });

  test('a second notice replaces the first and stays its own 5000 ms', async () => {
    const { page } = await app.open();
    const frame = framePage(page);
    await page.clock.install();
    await frame.toast('Team gespeichert.');
    assert.equal(await frame.toastShown(), true);
    await page.clock.runFor(3000);
    await frame.toast('<b>Zweite</b> Meldung');
    assert.equal(await frame.toastText(), '<b>Zweite</b> Meldung');
    await page.clock.runFor(4000); // 7000 ms after the first notice
    assert.equal(await frame.toastShown(), true);
    await page.clock.runFor(1100);
    assert.equal(await frame.toastShown(), false);
  });
});

describe('header layout', () => {
  for (const [width, wrapped] of [
    [700, true],
    [701, false],
  ]) {
    test(`${width} px wide: the language box ${wrapped ? 'takes its own line' : 'sits at the right end'}`, async () => {
      const { page } = await app.open({ viewport: { width, height: 800 } });
      const frame = framePage(page);
      const brand = await frame.box('.brand');
      const language = await frame.box('.language-box');
      const menu = await frame.box('.menu-group');
      const header = await frame.box('header.top');
      const rightEdge = (b) => b.x + b.width;
      if (wrapped) {
        assert.ok(language.y >= brand.y + brand.height - 1, 'below the brand');
        assert.ok(language.y >= menu.y + menu.height - 1, 'below the menu group');
        assert.ok(Math.abs(rightEdge(language) - rightEdge(menu)) <= 1, 'right-aligned');
      } else {
        assert.ok(language.y < brand.y + brand.height && brand.y < language.y + language.height, 'same line as the brand');
        assert.ok(language.x > rightEdge(brand) && rightEdge(language) <= menu.x, 'language box before the menu group');
        assert.ok(header.x + header.width - rightEdge(menu) <= 30, 'at the right end');
      }
    });
  }
});

describe('header on a phone', () => {
  for (const lang of ['de', 'en']) {
    test(`420 px wide: two rows, brand and menu group above the language box (${lang})`, async () => {
      const { page } = await app.open({
        viewport: { width: 420, height: 800 },
        ...(lang === 'en' ? { storage: { 'cvk-language': 'en' } } : {}),
      });
      const frame = framePage(page);
      const brand = await frame.box('.brand');
      const menu = await frame.box('.menu-group');
      const language = await frame.box('.language-box');
      const header = await frame.box('header.top');
      assert.ok(menu.y < brand.y + brand.height && brand.y < menu.y + menu.height, 'menu group beside the brand');
      assert.ok(language.y >= Math.max(brand.y + brand.height, menu.y + menu.height) - 1, 'language box below them');
      assert.ok(header.y + header.height - (language.y + language.height) <= 12, 'no third row below the language box');
      assert.ok(menu.x + menu.width <= 420, 'nothing runs past the edge');
    });
  }
});
