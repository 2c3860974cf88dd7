// Page object of the randomizer page.

/** @param {import('playwright-core').Page} page */
export function randomizerPage(page) {
  return {
    page,
    async open() {
      await page.click('#menuToggle');
      await page.click('#mainNav .nav[data-page="randomizer"]');
    },
    /** Draws with a Mega count and waits for the cards (or the error text). */
    async draw(megaCount) {
      await page.selectOption('#randomizerMega', String(megaCount));
      await page.click('#randomizeButton');
      await page.waitForFunction(
        () => !document.querySelector('#randomizerTeam .randomizer-loading') && !document.getElementById('randomizeButton').disabled,
      );
    },
    cards: () =>
      page.locator('#randomizerTeam .randomizer-card').evaluateAll((cards) =>
        cards.map((c) => ({
          number: c.querySelector('.randomizer-number')?.textContent,
          name: c.querySelector('.randomizer-name')?.textContent,
          mega: c.classList.contains('mega'),
          badge: c.querySelector('.randomizer-mega')?.textContent ?? null,
          sprite: c.querySelector('.randomizer-pic')?.getAttribute('src'),
          alt: c.querySelector('.randomizer-pic')?.getAttribute('alt'),
        })),
      ),
    message: () => page.locator('#randomizerTeam .randomizer-empty').textContent(),
  };
}
