// Page object of the information overlay's ability, move and effect views.

/** @param {import('playwright-core').Page} page */
export function infoPage(page) {
  const po = {
    title: () => page.locator('#infoTitle').textContent(),
    text: () => page.locator('#infoBody').textContent(),
    shown: () => page.locator('#infoModal').isVisible(),
    /** Waits until the overlay shows a finished view of the given kind. */
    waitForAbility: () => page.waitForSelector('#infoBody #showAbilityLearners'),
    waitForMove: () => page.waitForSelector('#infoBody #showChampionsLearners'),
    waitForTitle: (value) => page.waitForFunction((t) => document.getElementById('infoTitle')?.textContent === t, value),
    description: () => page.locator('#infoBody .info-description').textContent(),
    /** The effect buttons as [key, caption]. */
    effectLinks: () =>
      page.locator('#infoBody .effect-link').evaluateAll((els) => els.map((el) => [el.getAttribute('data-effect'), el.textContent])),
    clickEffect: (caption) => page.click(`#infoBody .effect-link:text-is("${caption}")`),
    effectAttributes: () =>
      page.locator('#infoBody .effect-link').evaluateAll((els) => els.map((el) => el.getAttributeNames().sort().join(' '))),

    // ---- learner lists (ability or move) ----
    async showLearners() {
      await page.click('#infoBody .info-learners-toggle');
      await page.waitForSelector('#infoBody .info-learners-box .info-learners, #infoBody .info-learners-box p');
    },
    learners: () =>
      page.locator('#infoBody .info-learner').evaluateAll((els) =>
        els.map((el) => ({
          dex: Number(/(\d+)\.png$/.exec(el.querySelector('img')?.getAttribute('src') ?? '')?.[1]),
          label: el.querySelector('.info-learner-name')?.textContent,
          note: el.querySelector('.info-learner-note')?.textContent ?? '',
        })),
      ),
    learnerBoxText: () => page.locator('#infoBody .info-learners-box').textContent(),

    // ---- move view ----
    fields: () =>
      page
        .locator('#infoBody .move-info-field')
        .evaluateAll((els) =>
          Object.fromEntries(
            els.map((el) => [
              el.getAttribute('data-field'),
              [el.querySelector('.move-info-label')?.textContent, el.querySelector('.move-info-value')?.textContent],
            ]),
          ),
        ),
    traits: () => page.locator('#infoBody .move-trait').allTextContents(),
    effect: () => page.locator('#infoBody .move-info-effect').textContent(),
  };
  return po;
}
