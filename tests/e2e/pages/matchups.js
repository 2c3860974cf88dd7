// Page object of the matchup page: team choice, opponents with their sets, progress,
// summary and the grid of cells with their two halves.

/** @param {import('playwright-core').Page} page */
export function matchupsPage(page) {
  const cell = (own, foe) => page.locator(`#matchupGridBody td.matchup-cell[data-own="${own}"][data-foe="${foe}"]`);
  return {
    page,
    cell,
    half: (own, foe, direction) => cell(own, foe).locator(`[data-direction="${direction}"]`),
    async open() {
      await page.click('#menuToggle');
      await page.click('#mainNav .nav[data-page="matchups"]');
    },
    /** Waits until the grid holds rows × columns cells and no profile is still loading. */
    async waitForGrid(rows, columns) {
      await page.waitForFunction(
        ([r, c]) =>
          document.querySelectorAll('#matchupGridBody tr').length === r &&
          document.querySelectorAll('#matchupGridBody td.matchup-cell').length === r * c &&
          document.getElementById('matchupProgressWrap').hidden,
        [rows, columns],
        { timeout: 60000 },
      );
    },
    foeKeys: () => page.locator('#matchupGridHead th[data-foe]').evaluateAll((ths) => ths.map((th) => th.getAttribute('data-foe'))),
    /** Every cell's text by "own|foe". */
    cellTexts: () =>
      page
        .locator('#matchupGridBody td.matchup-cell')
        .evaluateAll((tds) => Object.fromEntries(tds.map((td) => [`${td.dataset.own}|${td.dataset.foe}`, td.textContent]))),
    /** The two halves of every cell: their knock-out lines. */
    koLines: () => page.locator('#matchupGridBody .matchup-half .matchup-ko').allTextContents(),
    status: () => page.locator('#matchupStatus').textContent(),
    progressText: () => page.locator('#matchupProgressText').textContent(),
    opponent: (key) => page.locator(`#matchupOpponents .matchup-opponent[data-foe="${key}"]`),
    async editSet(key) {
      const card = page.locator(`#matchupOpponents .matchup-opponent[data-foe="${key}"]`);
      await card.locator('details.matchup-edit summary').click();
      await card.locator('[data-edit="item"]').waitFor();
      return card;
    },
    summaryRows: () => page.locator('#matchupSummary .matchup-summary-row').allTextContents(),
  };
}
