// Page object of the My Teams page: the source choice, the account and local panels and
// their cards.

/** @param {import('playwright-core').Page} page */
export function myTeamsAccountPage(page) {
  const cloudCard = (name) =>
    page.locator('#teamBuilderCloudTeams .team-builder-saved-card', { has: page.locator('.team-card-name', { hasText: name }) });
  const api = {
    async open() {
      await page.click('#menuToggle');
      await page.click('#mainNav .nav[data-page="myteams"]');
    },
    source: () => page.inputValue('#myTeamsSource'),
    sourceDisabled: () => page.locator('#myTeamsSource').isDisabled(),
    chooseSource: (value) => page.selectOption('#myTeamsSource', value),
    refresh: () => page.click('#myTeamsRefresh'),
    accountPanelShown: () => page.locator('#myTeamsAccountPanel').isVisible(),
    localPanelShown: () => page.locator('#myTeamsLocalPanel').isVisible(),
    cloudStatus: () => page.locator('#teamBuilderCloudStatus').textContent(),
    waitForCloudStatus: (pattern) =>
      page.waitForFunction(
        (source) => new RegExp(source).test(document.getElementById('teamBuilderCloudStatus')?.textContent ?? ''),
        pattern instanceof RegExp ? pattern.source : pattern,
      ),
    cloudNames: () => page.locator('#teamBuilderCloudTeams .team-card-name').allTextContents(),
    cloudEmptyText: () => page.locator('#teamBuilderCloudTeams .team-card-empty').textContent(),
    cloudCard,
    cloudCards: () =>
      page.locator('#teamBuilderCloudTeams .team-builder-saved-card').evaluateAll((cards) =>
        cards.map((c) => ({
          name: c.querySelector('.team-card-name')?.textContent ?? '',
          count: c.querySelector('.team-card-count')?.textContent ?? '',
          date: c.querySelector('.team-card-date')?.textContent ?? '',
          active: c.classList.contains('active'),
          pictures: [...c.querySelectorAll('.team-card-mon')].map((m) => ({
            src: m.querySelector('img')?.getAttribute('src'),
            caption: m.querySelector('figcaption')?.textContent,
          })),
          actions: [...c.querySelectorAll('[data-cloud-team-action]')].map((b) => b.getAttribute('data-cloud-team-action')),
        })),
      ),
    cloudAction: (name, action) => cloudCard(name).locator(`[data-cloud-team-action="${action}"]`).click(),
  };
  return api;
}
