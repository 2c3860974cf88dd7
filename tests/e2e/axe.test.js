// The accessibility checker axe-core over every page state a user meets, in German and
// English, on a wide and a narrow window: no violation of the WCAG 2.1 A and AA rules.
// One browser context per language and width; the states of a page follow one another in
// one load where one leads to the next, and a page is loaded afresh where it does not.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { DEVSTACK, NEUTRAL_MIRROR_HEADERS, useApp } from './harness.js';
import { accountPage, confirmedUser } from './pages/account.js';
import { emptySlot, tokenOf } from './share-fixtures.js';

const app = useApp({ port: DEVSTACK.servePort });
const AXE_SOURCE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const WCAG_21_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

const SHARED = tokenOf({
  format: 'corvantis-team',
  version: 1,
  name: 'Axe',
  savedAt: '2025-01-31T18:04:05.123Z',
  slots: [
    { ...emptySlot(), pokemonId: 6, formLabel: 'Basisform', formId: 6, item: '', moves: ['flamethrower', '', '', ''] },
    ...Array.from({ length: 5 }, emptySlot),
  ],
});

/** Opens a page of the app in the shared context and waits until its start-up has run. */
async function load(page, query, hash = '') {
  await page.goto(`${app.baseUrl}/index.html${query}${hash}`);
  await page.waitForFunction(() => document.querySelectorAll('#grid .poke').length > 0);
  await page.waitForLoadState('networkidle');
}

const NAMES = { de: { attacker: 'glura', defender: 'bisaflo' }, en: { attacker: 'chariza', defender: 'venusau' } };

const visible = (page, selector) => page.locator(selector).first().waitFor({ state: 'visible' });

/**
 * The page states, in the order they are reached. Each step brings the page from the state
 * before it (or from nothing, when it loads) into its own.
 * @type {Array<[string, (page: import('playwright-core').Page, lang: 'de'|'en') => Promise<void>]>}
 */
const STATES = [
  ['Pokédex: the grid', (page) => load(page, '?page=dex')],
  [
    'Pokédex: suggestions open',
    async (page) => {
      await page.click('#search');
      await page.locator('#search').pressSequentially('pika');
      await visible(page, '#suggestions button');
    },
  ],
  [
    'Pokédex: type filter and count',
    async (page) => {
      await page.keyboard.press('Escape');
      await page.fill('#search', '');
      await page.selectOption('#dexTypeFilter', 'fire');
      await page.waitForFunction(() => /\d/.test(document.getElementById('status')?.textContent ?? ''));
    },
  ],
  [
    'Pokédex: detail dialog',
    async (page) => {
      await load(page, '?page=dex');
      await page.click('#grid button[data-id="6"]');
      await page.waitForSelector('#modalbody .dex-detail');
      await page.waitForLoadState('networkidle');
    },
  ],
  [
    'Pokédex: Champions move list',
    async (page) => {
      await page.selectOption('#dexMoveMode', 'champions');
      await visible(page, '#dexChampionsMoves .move-info-link');
    },
  ],
  [
    'Pokédex: move information',
    async (page) => {
      await page.locator('#dexChampionsMoves .move-info-link').first().click();
      await page.waitForFunction(() => !/…/.test(document.getElementById('infoBody')?.textContent ?? '…'));
    },
  ],
  [
    'Pokédex: ability information',
    async (page) => {
      await page.click('#infoClose');
      await page.click('#modalbody .ability-button');
      await page.waitForFunction(() => !/…/.test(document.getElementById('infoBody')?.textContent ?? '…'));
    },
  ],
  [
    'Pokédex: evolution line',
    async (page) => {
      await page.click('#infoClose');
      await page.click('#openEvolutions');
      await visible(page, '#infoBody .evo-more-info');
    },
  ],
  [
    'Pokédex: evolution details with the back button',
    async (page) => {
      await page.locator('#infoBody .evo-more-info').first().click();
      await visible(page, '#infoBack');
    },
  ],
  [
    'Calculator: empty',
    async (page) => {
      await load(page, '?page=calc');
      await page.waitForFunction(() => document.querySelectorAll('#atkNature option').length === 25);
    },
  ],
  [
    'Calculator: attacker suggestions open',
    async (page, lang) => {
      await page.click('#atkSearch');
      await page.locator('#atkSearch').pressSequentially(NAMES[lang].attacker);
      await visible(page, '#atkSuggestions button');
    },
  ],
  [
    'Calculator: a result with its analysis and the doubles effects',
    async (page, lang) => {
      await page.keyboard.press('Enter');
      await page.keyboard.type(NAMES[lang].defender);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.activeElement?.id === 'moveSearch');
      await page.keyboard.type('flamethrower');
      await page.keyboard.press('Enter');
      await visible(page, '#calcAnalysis .calc-ko-line');
      await page.evaluate(() => {
        document.getElementById('doublesEffects').open = true;
      });
    },
  ],
  [
    'Calculator: the pinned summary',
    async (page) => {
      await page.evaluate(() => window.scrollTo(0, 0));
      await visible(page, '#calcResultSummary');
    },
  ],
  ['Randomizer: before a draw', (page) => load(page, '?page=randomizer')],
  [
    'Randomizer: a team drawn',
    async (page) => {
      await page.click('#randomizeButton');
      await visible(page, '#randomizerTeam .randomizer-card');
      await page.waitForLoadState('networkidle');
    },
  ],
  ['Team builder: empty', (page) => load(page, '?page=builder')],
  [
    'Team builder: a filled slot, open',
    async (page, lang) => {
      await page.fill('[data-builder-search="0"]', NAMES[lang].attacker);
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        () => !/Set wird geladen|Loading set/.test(document.getElementById('teamBuilderSlots')?.textContent ?? ''),
      );
      await page.waitForLoadState('networkidle');
    },
  ],
  [
    'Team builder: the text dialog',
    async (page) => {
      await page.click('#teamBuilderTextExport');
      await visible(page, '#teamTextDialog');
    },
  ],
  [
    'Team builder: the team-link dialog with a refusal',
    async (page) => {
      await page.click('#teamTextCancel');
      await page.click('#teamBuilderLoadLink');
      await page.click('#teamLinkLoad');
      await page.waitForFunction(() => document.getElementById('teamLinkStatus')?.textContent !== '');
    },
  ],
  [
    'Team builder: the shared-team preview',
    async (page) => {
      // Another query than the page before, so that the address loads anew.
      await load(page, '?page=dex', `#share-team=${SHARED}`);
      await visible(page, '#cvtSharePreview .cvt-share-mon');
    },
  ],
  [
    'My Teams: a local team',
    async (page) => {
      await page.click('#cvtSharePreview .cvt-share-import');
      await page.waitForSelector('#cvtSharePreview', { state: 'detached' });
      // The save's own message, not the take-over's before it.
      await page.evaluate(() => {
        document.getElementById('teamBuilderSaveStatus').textContent = '';
      });
      await page.click('#teamBuilderSave');
      await page.waitForFunction(() => localStorage.getItem('corvantis-saved-teams-v1'));
      await load(page, '?page=myteams');
      await visible(page, '#teamBuilderSavedTeams .team-card-name');
    },
  ],
  [
    'Matchups: the saved team against the meta',
    async (page) => {
      await load(page, '?page=matchups');
      await page.waitForFunction(() => document.getElementById('matchupProgressWrap')?.hidden !== false);
      await page.waitForLoadState('networkidle');
    },
  ],
  [
    'Matchups: opponent suggestions open',
    async (page) => {
      await page.click('#matchupAddSearch');
      await page.locator('#matchupAddSearch').pressSequentially('pika');
      await visible(page, '#matchupAddSuggestions button');
    },
  ],
  [
    'Meta: teams',
    async (page) => {
      await load(page, '?page=meta');
      await visible(page, '#metaTeamRows .meta-team-row');
    },
  ],
  [
    'Meta: Pokémon ranking',
    async (page) => {
      await page.selectOption('#metaView', 'pokemon');
      await visible(page, '#metaPokemonRows .meta-pokemon-row');
    },
  ],
  [
    'Meta: a usage profile',
    async (page) => {
      await page.locator('#metaPokemonRows .meta-pokemon-row').first().click();
      await page.waitForFunction(() => !document.querySelector('#infoBody .meta-profile-loading'));
      await visible(page, '#infoModal');
    },
  ],
  [
    'Account: the sign-in page',
    async (page) => {
      await load(page, '?page=dex');
      await page.click('#accountEntry');
      await visible(page, '#accountPanel');
    },
  ],
];

/** The account dialog, signed in: a state of its own, as it needs an account. */
const ACCOUNT_DIALOG = 'Account: the change-password dialog, signed in';

async function violations(page) {
  await page.evaluate(AXE_SOURCE);
  return page.evaluate(async (tags) => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: tags },
      // A WCAG 2.1 A rule that axe still counts as experimental.
      rules: { 'label-content-name-mismatch': { enabled: true } },
      resultTypes: ['violations'],
    });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, WCAG_21_AA);
}

describe('axe: no WCAG 2.1 A/AA violation in any page state', () => {
  const user = confirmedUser('axe');
  for (const lang of ['de', 'en']) {
    for (const width of [1280, 420]) {
      test(`${lang}, ${width} px`, async () => {
        const context = await app.browser.newContext({ viewport: { width, height: 900 } });
        await context.route(`${DEVSTACK.mirror}/**`, (route) =>
          route.continue({ headers: { ...route.request().headers(), ...NEUTRAL_MIRROR_HEADERS } }),
        );
        const page = await context.newPage();
        app.opened.push({ close: () => context.close() });
        await page.goto(`${app.baseUrl}/__seed`);
        await page.evaluate((code) => localStorage.setItem('cvk-language', code), lang);
        const found = [];
        for (const [name, reach] of STATES) {
          await reach(page, lang);
          for (const v of await violations(page)) found.push(`${name}: ${v}`);
        }
        // Signed in, the account menu's dialog.
        await load(page, '?page=dex');
        const account = accountPage(page);
        await account.waitForStatus(/\S/);
        await account.signInAs((await user).email);
        await account.openDialog('accountMenuChangePassword');
        await visible(page, '#changePasswordDialog');
        for (const v of await violations(page)) found.push(`${ACCOUNT_DIALOG}: ${v}`);
        await account.signOut().catch(() => {});
        assert.deepEqual(found, []);
      });
    }
  }
});
