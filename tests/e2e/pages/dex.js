// Page object of the Pokédex: list, search, filters, detail dialog and evolution overlay.
import { DEVSTACK } from '../harness.js';

/** @param {import('playwright-core').Page} page */
export function dexPage(page) {
  const text = (selector) => page.locator(selector).textContent();
  const po = {
    page,
    waitForList: () => page.waitForFunction(() => document.querySelectorAll('#grid .poke').length > 0),
    /** Waits until names are localized (the list is rendered again once the name tables settle). */
    waitForNames: (id, name) =>
      page.waitForFunction(([i, n]) => document.querySelector(`#grid button[data-id="${i}"] .name`)?.textContent === n, [id, name]),
    /** Long lists are filled over a few frames. */
    waitForCardCount: (n) => page.waitForFunction((c) => document.querySelectorAll('#grid .poke').length === c, n),
    status: () => text('#status'),
    waitForStatus: (value) => page.waitForFunction((t) => document.getElementById('status')?.textContent === t, value),
    search: (query) => page.fill('#search', query),
    clear: () => page.click('#clear'),
    suggestions: () =>
      page.locator('#suggestions .suggest').evaluateAll((els) =>
        els.map((el) => ({
          id: Number(el.getAttribute('data-id')),
          text: el.textContent,
        })),
      ),
    cardIds: () => page.locator('#grid .poke button').evaluateAll((els) => els.map((el) => Number(el.getAttribute('data-id')))),
    cards: () =>
      page.locator('#grid .poke').evaluateAll((els) =>
        els.map((el) => ({
          id: Number(el.querySelector('button')?.getAttribute('data-id')),
          no: el.querySelector('.no')?.textContent,
          name: el.querySelector('.name')?.textContent,
          loading: el.querySelector('img')?.getAttribute('loading'),
        })),
      ),
    chooseGame: (value) => page.selectOption('#dexFilter', value),
    chooseType: (value) => page.selectOption('#dexTypeFilter', value),
    typeValue: () => page.locator('#dexTypeFilter').inputValue(),
    toggleShowAll: () => page.click('#showAllPokemon'),
    toggleMC: () => page.click('#showMCPokemon'),
    captions: async () => [await text('#showAllPokemon'), await text('#showMCPokemon')],
    searchText: () => page.locator('#search').inputValue(),

    // ---- detail dialog ----
    async openCard(id) {
      await page.click(`#grid button[data-id="${id}"]`);
      await po.waitForDetail();
    },
    waitForDetail: () => page.waitForSelector('#modalbody .dex-detail, #modalbody h2:text-is("Fehler")'),
    /** Waits until the dialog shows a view whose heading is the given name. */
    waitForHeading: (name) => page.waitForFunction((n) => document.querySelector('#modalbody .dex-detail h2')?.textContent === n, name),
    heading: () => text('#modalbody h2'),
    modalText: () => text('#modalbody'),
    detailLine: () => text('#modalbody .detail-line'),
    types: () => page.locator('#modalbody .detail-types .pill').allTextContents(),
    formButtons: () =>
      page.locator('#forms .form-choice').evaluateAll((els) =>
        els.map((el) => ({
          label: el.textContent,
          active: el.classList.contains('active'),
          mc: el.getAttribute('data-mc'),
        })),
      ),
    chooseForm: (label) => page.click(`#forms .form-choice:has-text("${label}")`),
    abilities: () => page.locator('#modalbody .ability-button').allTextContents(),
    description: () => text('#modalbody .dex-text'),
    baseStats: () =>
      page
        .locator('#modalbody .stat-row strong')
        .allTextContents()
        .then((v) => v.map(Number)),
    maxStats: () =>
      page
        .locator('#maxStatsBox strong')
        .allTextContents()
        .then((v) => v.map(Number)),
    chooseNature: (index) => page.selectOption('#dexNature', String(index)),
    hasMoveChooser: () =>
      page
        .locator('#dexMoveMode')
        .count()
        .then((n) => n > 0),
    moveGroupHeadings: () => page.locator('#dexNormalMoves .move-group h4').allTextContents(),
    async showChampionsMoves() {
      await page.selectOption('#dexMoveMode', 'champions');
      await page.waitForSelector('#dexChampionsMoves .champ-move-item, #dexChampionsMoves p:not(:has-text("…"))');
    },
    championsMoves: () => page.locator('#dexChampionsMoves .move-info-link').allTextContents(),
    listsShown: () =>
      page.evaluate(() =>
        ['dexNormalMoves', 'dexChampionsMoves'].map((id) => {
          const el = document.getElementById(id);
          return Boolean(el && !el.hidden && getComputedStyle(el).display !== 'none');
        }),
      ),
    closeDetail: () => page.click('#close'),
    detailShown: () => page.locator('#modal').isVisible(),

    // ---- evolution overlay ----
    async openEvolutions() {
      await page.click('#openEvolutions');
      await page.waitForSelector('#infoBody .evolution-card, #infoBody p:text-matches("konnten nicht|could not")');
    },
    evolutionCards: () =>
      page.locator('#infoBody .evolution-card').evaluateAll((els) =>
        els.map((el) => ({
          name: el.querySelector('strong')?.textContent,
          requirement: el.querySelector('.muted')?.textContent,
        })),
      ),
    infoTitle: () => text('#infoTitle'),
    infoText: () => text('#infoBody'),
    moreInfo: (name) => page.click(`#infoBody .evolution-card:has(strong:text-is("${name}")) .evo-more-info`),
    pokeInfo: (name) => page.click(`#infoBody .evolution-card:has(strong:text-is("${name}")) .evo-poke-info`),
    requirementCards: () => page.locator('#infoBody .evo-requirement-card').allTextContents(),
    backShown: () => page.locator('#infoBack').isVisible(),
    back: () => page.click('#infoBack'),
  };
  return po;
}

// The stand-ins are shared by every test file; a request's own x-mirror-* headers win over
// their global switches, so a context that sends the neutral values sees no one else's faults.
const NEUTRAL = { delay: 0, status: 0, drop: 0, malformed: 0, hostile: 0 };
const mirrorHeaders = (faults) => Object.fromEntries(Object.entries(faults).map(([k, v]) => [`x-mirror-${k}`, String(v)]));

/**
 * Opens the app in a fresh context whose mirror requests carry the neutral fault headers.
 * @param {{browser: import('playwright-core').Browser, baseUrl: string, opened: any[]}} app
 * @param {{lang?: 'de'|'en', faults?: Record<string, string|number>}} [opts] faults for every mirror request
 */
export async function openIsolated(app, { lang = 'de', faults = {} } = {}) {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 } });
  app.opened.push({ close: () => context.close() });
  await context.route(`${DEVSTACK.mirror}/**`, (route) =>
    route.continue({ headers: { ...route.request().headers(), ...mirrorHeaders({ ...NEUTRAL, ...faults }) } }),
  );
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (err) => pageErrors.push(err));
  if (lang === 'en')
    await context.addInitScript(() => {
      try {
        localStorage.setItem('cvk-language', 'en');
      } catch {
        /* not a page of the app */
      }
    });
  await page.goto(`${app.baseUrl}/index.html`);
  return { context, page, pageErrors };
}

/**
 * Sends the matching requests of one page to the mirror with the given fault headers
 * (status, delay …), for all of them or for the first `times`.
 * @param {import('playwright-core').Page} page @param {RegExp} pattern @param {Record<string,string|number>} faults
 * @param {{times?: number}} [opts]
 */
export async function injectFaults(page, pattern, faults, { times } = {}) {
  let left = times ?? Infinity;
  await page.route(pattern, async (route) => {
    const extra = left > 0 ? faults : {};
    left -= 1;
    await route.continue({ headers: { ...route.request().headers(), ...mirrorHeaders({ ...NEUTRAL, ...extra }) } });
  });
}
