// Page object of the team builder: toolbar, the six slot panels, the recent and local
// team cards, the team-link dialog, the shared-team preview and the text dialog.
import { DEVSTACK } from '../harness.js';

/** @param {import('playwright-core').Page} page */
export function builderPage(page) {
  const slot = (i) => page.locator(`#teamBuilderSlots .team-builder-slot[data-slot="${i}"]`);
  const api = {
    page,
    slot,
    async open() {
      await page.click('#menuToggle');
      await page.click('#mainNav .nav[data-page="builder"]');
    },
    /** Waits until the builder has drawn its six panels and the name tables and item list are in. */
    async ready() {
      await page.waitForFunction(() => document.querySelectorAll('#teamBuilderSlots .team-builder-slot').length === 6);
      await page.waitForLoadState('networkidle');
    },
    total: () => page.locator('#teamBuilderTotal').textContent(),
    status: () => page.locator('#teamBuilderSaveStatus').textContent(),
    /** Waits until the status line reads `text` (saving and loading finish a moment after the click). */
    waitForStatus: (text) => page.waitForFunction((t) => document.getElementById('teamBuilderSaveStatus')?.textContent === t, text),
    slotName: (i) => slot(i).locator('.team-builder-slot-name').textContent(),
    isOpen: (i) => slot(i).evaluate((el) => el.hasAttribute('open')),
    async expand(i) {
      if (!(await api.isOpen(i)))
        await slot(i)
          .locator('summary')
          .click({ position: { x: 5, y: 5 } });
    },
    /** Waits until no slot is loading. */
    settled: () =>
      page.waitForFunction(
        () => ![...document.querySelectorAll('.team-builder-slot-name')].some((n) => /Set wird geladen|Loading set/.test(n.textContent)),
      ),
    async searchPokemon(i, text) {
      await api.expand(i);
      const box = slot(i).locator(`[data-builder-search="${i}"]`);
      await box.fill('');
      await box.type(text);
    },
    suggestionIds: (i) =>
      slot(i)
        .locator(`[data-builder-suggestions="${i}"] [data-builder-id]`)
        .evaluateAll((els) => els.map((e) => Number(e.getAttribute('data-builder-id')))),
    async choosePokemon(i, text, id) {
      await api.searchPokemon(i, text);
      await slot(i).locator(`[data-builder-pick="${i}"][data-builder-id="${id}"]`).click();
      await api.settled();
    },
    formOptions: (i) => slot(i).locator(`[data-builder-form="${i}"] option`).allTextContents(),
    async chooseForm(i, label) {
      await api.expand(i);
      await slot(i).locator(`[data-builder-form="${i}"]`).selectOption({ label });
      await api.settled();
    },
    async chooseNature(i, index) {
      await api.expand(i);
      await slot(i).locator(`[data-builder-nature="${i}"]`).selectOption(String(index));
    },
    natureValue: (i) => slot(i).locator(`[data-builder-nature="${i}"]`).inputValue(),
    async chooseItem(i, text) {
      await api.expand(i);
      const box = slot(i).locator(`[data-builder-item-search="${i}"]`);
      await box.fill(text);
      await box.press('Enter');
    },
    itemText: (i) => slot(i).locator(`[data-builder-item-search="${i}"]`).inputValue(),
    abilityValue: (i) => slot(i).locator(`[data-builder-ability="${i}"]`).inputValue(),
    abilityLabels: (i) => slot(i).locator(`[data-builder-ability="${i}"] option`).allTextContents(),
    async chooseMove(i, position, text) {
      await api.expand(i);
      const box = slot(i).locator(`[data-builder-move-search="${position}"]`);
      await box.fill(text);
      await box.press('Enter');
    },
    moveTexts: (i) =>
      slot(i)
        .locator('[data-builder-move-search]')
        .evaluateAll((els) => els.map((e) => e.value)),
    async setStatPoints(i, key, value) {
      await api.expand(i);
      const box = slot(i).locator(`[data-builder-ev="${key}"]`);
      await box.fill(String(value));
      await box.press('Tab');
    },
    statPoints: (i) =>
      slot(i)
        .locator('[data-builder-ev]')
        .evaluateAll((els) => els.map((e) => Number(e.value))),
    evTotal: (i) =>
      slot(i)
        .locator('.team-builder-ev-total')
        .evaluate((el) => ({ text: el.firstChild.textContent.trim(), over: el.classList.contains('over') })),
    stats: (i) => slot(i).locator('.team-builder-stat strong').allTextContents(),
    toCalculator: (i) => page.locator(`#teamBuilderSlots [data-team-to-calc="${i}"]`).click(),
    setName: (name) => page.fill('#teamBuilderName', name),
    name: () => page.inputValue('#teamBuilderName'),
    /** Saves locally and waits for the save's own message (it lands a moment after the click). */
    async save() {
      await page.evaluate(() => {
        document.getElementById('teamBuilderSaveStatus').textContent = '';
      });
      await page.click('#teamBuilderSave');
      await page.waitForFunction(() => document.getElementById('teamBuilderSaveStatus')?.textContent !== '');
    },
    newTeam: () => page.click('#teamBuilderNew'),
    /** Exports the current team; resolves to the downloaded file's name and text. */
    async exportFile() {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#teamBuilderExport')]);
      const stream = await download.createReadStream();
      let text = '';
      for await (const chunk of stream) text += chunk;
      return { name: download.suggestedFilename(), text };
    },
    async importFile(name, text) {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#teamBuilderImport')]);
      await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
    },
    recentNames: () => page.locator('#recentTeamsList .team-card-name').allTextContents(),
    loadRecent: (index = 0) => page.locator('#recentTeamsList [data-recent-id]').nth(index).click(),
    // Team-link dialog and shared-team preview
    openLinkDialog: () => page.click('#teamBuilderLoadLink'),
    async pasteLink(text) {
      await page.fill('#teamLinkInput', text);
      await page.click('#teamLinkLoad');
    },
    linkStatus: () => page.locator('#teamLinkStatus').textContent(),
    linkDialogShown: () => page.locator('#teamLinkDialog').isVisible(),
    preview: () => page.locator('#cvtSharePreview'),
    previewShown: () => page.locator('#cvtSharePreview').isVisible(),
    previewTitle: () => page.locator('#cvtShareTitle').textContent(),
    previewCards: () =>
      page.locator('#cvtSharePreview .cvt-share-mon').evaluateAll((cards) =>
        cards.map((c) => ({
          empty: c.classList.contains('cvt-share-empty'),
          name: c.querySelector('.cvt-share-mon-name')?.textContent ?? '',
          form: c.querySelector('.cvt-share-form')?.textContent ?? null,
          item: c.querySelector('.cvt-share-item-name')?.textContent ?? null,
          meta: c.querySelector('.cvt-share-meta')?.textContent ?? null,
          moves: [...c.querySelectorAll('.cvt-share-move')].map((m) => m.textContent),
          sprite: c.querySelector('.cvt-share-sprite')?.getAttribute('src') ?? null,
        })),
      ),
    takeOver: () => page.click('#cvtSharePreview .cvt-share-import'),
    closePreview: () => page.click('#cvtSharePreview .cvt-share-cancel'),
    // Text import and export
    async exportText() {
      await page.click('#teamBuilderTextExport');
      const text = await page.inputValue('#teamTextInput');
      await page.click('#teamTextCancel');
      return text;
    },
    async importText(text) {
      await page.click('#teamBuilderTextImport');
      await page.fill('#teamTextInput', text);
      await page.click('#teamTextApply');
      // Done when the dialog has closed (imported) or shows why it did not.
      await page.waitForFunction(
        () => !document.getElementById('teamTextDialog').open || document.getElementById('teamTextStatus').textContent !== '',
      );
    },
    textDialogStatus: () => page.locator('#teamTextStatus').textContent(),
  };
  return api;
}

/** Page object of the local team list on the My Teams page. */
export function myTeamsPage(page) {
  const card = (name) =>
    page.locator('#teamBuilderSavedTeams .team-builder-saved-card', { has: page.locator('.team-card-name', { hasText: name }) });
  return {
    async open() {
      await page.click('#menuToggle');
      await page.click('#mainNav .nav[data-page="myteams"]');
    },
    names: () => page.locator('#teamBuilderSavedTeams .team-card-name').allTextContents(),
    counts: () => page.locator('#teamBuilderSavedTeams .team-card-count').allTextContents(),
    activeNames: () => page.locator('#teamBuilderSavedTeams .team-builder-saved-card.active .team-card-name').allTextContents(),
    action: (name, action) => card(name).locator(`[data-team-action="${action}"]`).click(),
  };
}

const NO_FAULTS = { delay: 0, status: 0, drop: 0, malformed: 0, hostile: 0 };

/**
 * Opens the app like the harness does, but every request to the data mirror carries its
 * own switches ("__" query parameters, which win over the shared ones), so tests running
 * elsewhere at the same time cannot change what this page is served. `faults` may be
 * changed while the page is open: [{ match, status?, hostile?, … }], first match wins.
 * @param {{browser: any, baseUrl: string, opened: any[]}} app the harness's useApp()
 * @param {{query?: string, hash?: string, storage?: Record<string,string>, waitUntil?: string, viewport?: {width: number, height: number},
 *   faults?: Array<Record<string, unknown> & {match: string}>}} [opts]
 */
export async function openPinned(app, opts = {}) {
  const context = await app.browser.newContext({ viewport: opts.viewport ?? { width: 1280, height: 900 } });
  const faults = opts.faults ?? [];
  await context.route(
    (url) => url.href.startsWith(DEVSTACK.mirror),
    (route) => {
      const url = new URL(route.request().url());
      const { match: _m, ...own } = faults.find((f) => url.href.includes(f.match)) ?? { match: '' };
      for (const [k, v] of Object.entries({ ...NO_FAULTS, ...own })) url.searchParams.set(`__${k}`, String(Number(v)));
      return route.continue({ url: url.href });
    },
  );
  const page = await context.newPage();
  const consoleMessages = [];
  const pageErrors = [];
  const requested = [];
  page.on('console', (msg) => consoleMessages.push({ type: msg.type(), text: msg.text() }));
  page.on('pageerror', (err) => pageErrors.push(err));
  page.on('request', (request) => requested.push(request.url()));
  if (opts.storage && Object.keys(opts.storage).length) {
    await page.goto(`${app.baseUrl}/__seed`);
    await page.evaluate((entries) => {
      for (const [k, v] of Object.entries(entries)) localStorage.setItem(k, v);
    }, opts.storage);
  }
  // Listeners the start-up itself must meet (a dialog shown while the page loads).
  opts.beforeLoad?.(page);
  await page.goto(`${app.baseUrl}/index.html${opts.query ?? ''}${opts.hash ?? ''}`, { waitUntil: opts.waitUntil ?? 'load' });
  const handle = { context, page, consoleMessages, pageErrors, requested, faults, close: () => context.close() };
  app.opened.push(handle);
  return handle;
}

/** Opens the app on the team builder (pinned as above) and waits until the builder is drawn. */
export async function openBuilderPage(app, opts = {}) {
  const handle = await openPinned(app, { query: '?page=builder', ...opts });
  const builder = builderPage(handle.page);
  await builder.ready();
  return { ...handle, builder };
}

/** Resolves once `condition` (sync or async) holds, polling; fails after `ms`. */
export async function until(condition, ms = 10000) {
  const end = Date.now() + ms;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error('condition not met in time');
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}
