// Page object of the Meta & Teams page and the profiles it opens in the information overlay.

/** @param {import('playwright-core').Page} page */
export function metaPage(page) {
  const text = (selector) => page.locator(selector).textContent();
  return {
    page,
    status: () => text('#metaStatus'),
    /** Waits until the status line matches (a RegExp source) and returns it. */
    async waitForStatus(pattern) {
      await page.waitForFunction(
        (p) => new RegExp(p).test(document.getElementById('metaStatus')?.textContent ?? ''),
        pattern.source ?? pattern,
      );
      return text('#metaStatus');
    },
    chooseView: (view) => page.selectOption('#metaView', view),
    viewShown: async () => ({
      teams: await page.locator('#metaTeamsView').isVisible(),
      pokemon: await page.locator('#metaPokemonView').isVisible(),
    }),
    sourceLink: () => page.locator('#metaSourceLink').getAttribute('href'),
    badges: () =>
      Promise.all(['#metaTeamsSourceBadge', '#metaBestSourceBadge', '#metaPokemonSourceBadge', '#metaConcreteSourceBadge'].map(text)),
    concreteCardShown: () => page.locator('#meta .meta-concrete').isVisible(),

    /** Pair rows as [rank text, first label, second label, score line]. */
    pairRows: () =>
      page.$$eval('#metaTeamRows .meta-team-row', (rows) =>
        rows.map((row) => [
          row.querySelector('.meta-row-rank')?.textContent ?? '',
          ...[...row.querySelectorAll('.meta-team-poke-button')].map((b) => b.textContent),
          row.querySelector('.meta-row-score')?.innerText.replace(/\s+/g, ' ') ?? '',
        ]),
      ),
    /** The service names the pair rows' buttons carry. */
    pairNames: () =>
      page.$$eval('#metaTeamRows .meta-team-row', (rows) =>
        rows.map((row) => [...row.querySelectorAll('.meta-team-poke-button')].map((b) => b.getAttribute('data-meta-name'))),
      ),
    teamRowsText: () => page.locator('#metaTeamRows').innerText(),
    moreStats: () => ({ caption: text('#metaMoreStats'), shown: page.locator('#metaMoreStats').isVisible() }),
    moreStatsCaption: () => text('#metaMoreStats'),
    clickMoreStats: () => page.click('#metaMoreStats'),
    waitForPairRows: (n) => page.waitForFunction((count) => document.querySelectorAll('#metaTeamRows .meta-team-row').length === count, n),

    /** Published team cards as [player, record, event, six labels]. */
    bestTeams: () =>
      page.$$eval('#metaBestRows .meta-best-team', (cards) =>
        cards.map((card) => [
          card.querySelector('.meta-best-head strong')?.textContent ?? '',
          card.querySelector('.meta-record')?.textContent ?? '',
          card.querySelector('.meta-event')?.textContent ?? '',
          [...card.querySelectorAll('.meta-team-poke-button')].map((b) => b.textContent),
        ]),
      ),
    bestRowsText: () => page.locator('#metaBestRows').innerText(),
    moreBestCaption: () => text('#metaMoreBest'),
    clickMoreBest: () => page.click('#metaMoreBest'),
    waitForBestTeams: (n) =>
      page.waitForFunction((count) => document.querySelectorAll('#metaBestRows .meta-best-team').length === count, n),
    openTeamProfile: (index) => page.locator('#metaBestRows .meta-profile-button').nth(index).click(),

    /** Ranking rows as {rank, label, right, bar width style, tooltip}. */
    rankingRows: () =>
      page.$$eval('#metaPokemonRows .meta-pokemon-row', (rows) =>
        rows.map((row) => ({
          rank: row.querySelector('.meta-pokemon-rank')?.textContent ?? '',
          label: row.querySelector('.meta-pokemon-name')?.textContent ?? '',
          right: row.querySelector('.meta-pokemon-right')?.textContent ?? '',
          bar: row.querySelector('.meta-pokemon-bar > span')?.style.width ?? '',
          tooltip: row.getAttribute('title') ?? '',
        })),
      ),
    pokemonRowsText: () => page.locator('#metaPokemonRows').innerText(),
    openRankingRow: (index) => page.locator('#metaPokemonRows .meta-pokemon-row').nth(index).click(),
    /** Clicks the first name button with this label. */
    openName: (label) => page.locator('#metaTeamsView .meta-team-poke-button', { hasText: label }).first().click(),

    // Information overlay
    infoTitle: () => text('#infoTitle'),
    infoEvent: () => page.locator('#infoBody .meta-profile-event').textContent(),
    infoText: () => page.locator('#infoBody').innerText(),
    infoShown: () => page.locator('#infoModal').isVisible(),
    /** Waits until the overlay's loading note is gone. */
    waitForProfile: () => page.waitForFunction(() => !document.querySelector('#infoBody .meta-profile-loading')),
    profileSections: () => page.$$eval('#infoBody .meta-profile-section h3', (hs) => hs.map((h) => h.textContent)),
    profileItems: (list) =>
      page.$$eval(`#infoBody .meta-profile-section[data-list="${list}"] li`, (items) =>
        items.map((li) => li.innerText.replace(/\s+/g, ' ')),
      ),
    setCards: () =>
      page.$$eval('#infoBody .meta-profile-poke-button', (cards) => cards.map((c) => c.innerText.replace(/\s+/g, ' ').trim())),
    openSetCard: (index) => page.locator('#infoBody .meta-profile-poke-button').nth(index).click(),
    infoLinks: () => page.$$eval('#infoBody a', (links) => links.map((a) => [a.textContent, a.getAttribute('href'), a.target])),
  };
}
