// Page object of the frame: header, menu, page sections, overlays, notice.

export const PAGE_IDS = ['dex', 'calc', 'randomizer', 'builder', 'myteams', 'meta', 'matchups'];

/** @param {import('playwright-core').Page} page */
export function framePage(page) {
  return {
    page,
    /** The id of the page section that is shown. */
    shownPage: () =>
      page.evaluate(() =>
        [...document.querySelectorAll('main .page')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
      ),
    storedPage: () => page.evaluate(() => localStorage.getItem('cvk-active-page')),
    addressQuery: () => page.evaluate(() => location.search),
    dexStatus: () => page.locator('#status').textContent(),
    /** Waits for the Pokédex status line to read a text (or match a pattern). */
    waitForDexStatus: (text) =>
      page.waitForFunction(
        ([t, isPattern]) => {
          const shown = document.getElementById('status')?.textContent ?? '';
          return isPattern ? new RegExp(t).test(shown) : shown === t;
        },
        text instanceof RegExp ? [text.source, true] : [text, false],
      ),
    menuLabels: () => page.locator('#mainNav .nav').allTextContents(),
    menuExpanded: () => page.locator('#menuToggle').getAttribute('aria-expanded'),
    menuShown: () => page.locator('#mainNav').isVisible(),
    toggleMenu: () => page.click('#menuToggle'),
    async choosePage(id) {
      await page.click('#menuToggle');
      await page.click(`#mainNav .nav[data-page="${id}"]`);
    },
    heading: (id) => page.locator(`#${id} .hero h1`).textContent(),
    async chooseLanguage(code) {
      await Promise.all([page.waitForEvent('load'), page.selectOption('#languageSelect', code)]);
    },
    /** What a click at a point of the window would hit: the closest element with an id. */
    idAt: (x, y) => page.evaluate(([px, py]) => document.elementFromPoint(px, py)?.closest('[id]')?.id ?? '', [x, y]),
    /** Whether the element hit at a point lies inside the given element. */
    hitsInside: (selector, x, y) =>
      page.evaluate(([sel, px, py]) => Boolean(document.elementFromPoint(px, py)?.closest(sel)), [selector, x, y]),
    showDetailDialog: () =>
      page.evaluate(() => {
        document.getElementById('modalbody').textContent = 'Pikachu';
        const modal = document.getElementById('modal');
        modal.hidden = false;
        modal.showModal();
      }),
    showInfoOverlay: (titleText) =>
      page.evaluate((text) => {
        document.getElementById('infoTitle').textContent = text;
        window.cvtShowInfoModal();
      }, titleText),
    detailShown: () => page.locator('#modal').isVisible(),
    infoShown: () => page.locator('#infoModal').isVisible(),
    toast: (message) => page.evaluate((m) => window.cvtToast(m), message),
    toastText: () => page.locator('#authToast').textContent(),
    toastShown: () => page.locator('#authToast').isVisible(),
    box: (selector) => page.locator(selector).boundingBox(),
  };
}
