// The program by keyboard alone: every overlay keeps the focus inside, closes on Escape and
// hands the focus back to what opened it; a page change focuses its heading; the menu
// closes on Escape and when focus leaves it; one calculation takes few key presses.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { builderPage, openBuilderPage, openPinned } from './pages/builder.js';
import { accountPage, confirmedUser } from './pages/account.js';
import { emptySlot, tokenOf } from './share-fixtures.js';

const app = useApp({ port: DEVSTACK.servePort });

const SHARED = tokenOf({
  format: 'corvantis-team',
  version: 1,
  name: 'Tastatur',
  savedAt: '2025-01-31T18:04:05.123Z',
  slots: [
    { ...emptySlot(), pokemonId: 6, formLabel: 'Basisform', formId: 6, moves: ['flamethrower', '', '', ''] },
    ...Array.from({ length: 5 }, emptySlot),
  ],
});

/** What has the focus: its id, or its tag and text; '' for the page itself. */
const focused = (page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    if (!el || el === document.body) return '';
    return el.id || `${el.tagName.toLowerCase()}:${(el.textContent ?? '').trim().slice(0, 30)}`;
  });
const focusInside = (page, selector) =>
  page.evaluate((sel) => Boolean(document.querySelector(sel)?.contains(document.activeElement)), selector);
const shown = (page, selector) => page.locator(selector).isVisible();

/**
 * Opens an overlay by Enter on its opener, then: the focus is inside, 40 Tabs (and a few
 * Shift+Tabs) never leave it, the overlay is named by its heading, Escape closes it and the
 * focus is back on the opener.
 */
async function checkOverlay(page, { opener, dialog, name, before, returnsTo = opener }) {
  await before?.();
  await page.focus(opener);
  await page.keyboard.press('Enter');
  await page.locator(dialog).waitFor({ state: 'visible' });
  await page.waitForFunction((sel) => document.querySelector(sel)?.contains(document.activeElement), dialog);
  const stops = new Set();
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press(i % 10 === 9 ? 'Shift+Tab' : 'Tab');
    assert.equal(await focusInside(page, dialog), true, `${dialog}: Tab ${i + 1} stays inside (on ${await focused(page)})`);
    stops.add(await focused(page));
  }
  assert.ok(stops.size >= 2, `${dialog}: Tab moves between its controls`);
  const accessibleName = await page.evaluate((sel) => {
    const el = document.querySelector(sel);
    return (el.getAttribute('aria-labelledby') ?? '')
      .split(/\s+/)
      .map((id) => document.getElementById(id)?.textContent ?? '')
      .join(' ')
      .trim();
  }, dialog);
  assert.match(accessibleName, name, `${dialog} is named by its heading`);
  await page.keyboard.press('Escape');
  await page.locator(dialog).waitFor({ state: 'hidden' });
  assert.equal(await focused(page), returnsTo.replace(/^#/, ''), `${dialog}: focus back on the opener`);
}

describe('overlays keep the focus and give it back', () => {
  test('the detail dialog and the information overlay above it', async () => {
    const { page } = await openPinned(app, { query: '?page=dex' });
    await page.waitForSelector('#grid button[data-id="6"]');
    await page.evaluate(() => {
      document.querySelector('#grid button[data-id="6"]').id = 'opener6';
    });
    // The detail dialog: the grid card opens it.
    await page.focus('#opener6');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#modalbody .dex-detail');
    assert.equal(await focusInside(page, '#modal'), true, 'focus moved into the detail dialog');
    // Above it the information overlay, opened from an ability; Escape closes only the overlay.
    await page.evaluate(() => {
      document.querySelector('#modalbody .ability-button').id = 'abilityOpener';
    });
    await checkOverlay(page, { opener: '#abilityOpener', dialog: '#infoModal', name: /\S/ });
    assert.equal(await shown(page, '#modal'), true, 'the detail dialog stays open beneath');
    // The detail dialog on its own, opened again from the grid.
    await page.keyboard.press('Escape');
    await page.locator('#modal').waitFor({ state: 'hidden' });
    assert.equal(await focused(page), 'opener6');
    await checkOverlay(page, { opener: '#opener6', dialog: '#modal', name: /Glurak/ });
  });

  test('"Mehr Infos" and "←" keep the focus inside the evolution view', async () => {
    const { page } = await openPinned(app, { query: '?page=dex' });
    await page.waitForSelector('#grid button[data-id="4"]');
    await page.focus('#grid button[data-id="4"]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#openEvolutions');
    await page.focus('#openEvolutions');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#infoBody .evo-more-info');
    await page.focus('#infoBody .evo-more-info');
    await page.keyboard.press('Enter');
    await page.locator('#infoBack').waitFor({ state: 'visible' });
    assert.equal(await focusInside(page, '#infoModal'), true, 'after "Mehr Infos"');
    await page.focus('#infoBack');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#infoBody .evo-more-info');
    assert.equal(await focusInside(page, '#infoModal'), true, 'after "←"');
  });

  test('the team-link dialog, the shared-team preview and the text dialog', async () => {
    const { page } = await openBuilderPage(app);
    await checkOverlay(page, { opener: '#teamBuilderLoadLink', dialog: '#teamLinkDialog', name: /Team-Link laden/ });
    await checkOverlay(page, { opener: '#teamBuilderTextImport', dialog: '#teamTextDialog', name: /\S/ });
    // The preview opens from the dialog's Load button and returns to what opened the dialog.
    await page.focus('#teamBuilderLoadLink');
    await page.keyboard.press('Enter');
    await page.fill('#teamLinkInput', SHARED);
    await page.focus('#teamLinkLoad');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#cvtSharePreview');
    assert.equal(await focused(page), 'cvtShareTitle', 'the preview opens on its heading');
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      assert.equal(await focusInside(page, '#cvtSharePreview'), true, `preview: Tab ${i + 1}`);
    }
    await page.keyboard.press('Escape');
    await page.waitForSelector('#cvtSharePreview', { state: 'detached' });
    assert.equal(await focused(page), 'teamBuilderLoadLink');
    assert.equal(await builderPage(page).total(), '0 / 6 Pokémon', 'Escape takes nothing over');
  });

  test('the three account dialogs', async () => {
    const user = await confirmedUser('keyboard');
    const { page } = await app.open();
    const account = accountPage(page);
    await account.waitForStatus(/\S/);
    await account.signInAs(user.email);
    assert.equal(await page.evaluate(() => document.activeElement?.closest('.page')?.id), 'dex', 'signed in: back on the page');
    assert.equal(await page.evaluate(() => document.activeElement?.tagName), 'H1', 'on its heading');
    for (const [item, dialog, name] of [
      ['accountMenuChangePassword', '#changePasswordDialog', /Passwort ändern/],
      ['accountMenuChangeEmail', '#changeEmailDialog', /E-Mail-Adresse ändern/],
      ['accountMenuDelete', '#deleteAccountDialog', /Konto wirklich löschen/],
    ]) {
      // The dialog comes from the drop-down, which closes: the account entry gets the focus back.
      const before = async () => {
        await page.focus('#accountEntry');
        await page.keyboard.press('Enter');
        await page.locator(`#${item}`).waitFor({ state: 'visible' });
      };
      await checkOverlay(page, { before, opener: `#${item}`, dialog, name, returnsTo: '#accountEntry' });
      assert.equal(await shown(page, '#accountDropdown'), false);
    }
  });
});

describe('the focus is never dropped', () => {
  test('choosing a page in the menu focuses its heading; Escape and Tab out close the menu', async () => {
    const { page } = await openPinned(app, { query: '?page=dex' });
    await page.focus('#menuToggle');
    await page.keyboard.press('Enter');
    assert.equal(await shown(page, '#mainNav'), true);
    await page.keyboard.press('Escape');
    assert.equal(await shown(page, '#mainNav'), false, 'Escape closes the menu');
    assert.equal(await focused(page), 'menuToggle');
    assert.equal(await page.getAttribute('#menuToggle', 'aria-expanded'), 'false');

    // Tab out of the open menu, past its last entry, closes it.
    await page.keyboard.press('Enter');
    const entries = await page.locator('#mainNav .nav').count();
    for (let i = 0; i <= entries; i++) await page.keyboard.press('Tab');
    assert.equal(await focusInside(page, '#mainNav'), false);
    assert.equal(await shown(page, '#mainNav'), false, 'focus left the menu');

    for (const id of ['calc', 'builder', 'meta']) {
      await page.focus('#menuToggle');
      await page.keyboard.press('Enter');
      await page.focus(`#mainNav .nav[data-page="${id}"]`);
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.activeElement?.tagName), 'H1', `${id}: the heading has the focus`);
      assert.equal(await focusInside(page, `#${id}`), true, `${id}: the heading of the page shown`);
    }
  });

  test('a pick in the builder hands the focus to the next box of the slot', async () => {
    const { page, builder } = await openBuilderPage(app);
    await builder.searchPokemon(0, 'glurak');
    await page.keyboard.press('Enter');
    await builder.settled();
    await page.waitForFunction(() => document.activeElement?.hasAttribute('data-builder-item-search'));
    await page.locator('[data-builder-item-search="0"]').pressSequentially('leftovers');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.getAttribute('data-builder-move-search') === '0');
    await page.locator('[data-builder-move-search="0"][data-slot="0"]').pressSequentially('flamethrower');
    await page.waitForSelector('[data-builder-move-suggestions="0-0"] button');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.getAttribute('data-builder-move-search') === '1');
    assert.deepEqual(await builder.moveTexts(0), ['Flamethrower', '', '', '']);
  });

  test("the randomizer's take-over lands on the builder's heading", async () => {
    const { page } = await openPinned(app, { query: '?page=randomizer' });
    await page.waitForSelector('#teamBuilderSlots .team-builder-slot', { state: 'attached' });
    await page.click('#randomizeButton');
    await page.locator('#randomizerToBuilder').waitFor({ state: 'visible' });
    await page.focus('#randomizerToBuilder');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.tagName === 'H1' && document.activeElement.closest('#builder'));
  });

  test('one calculation by keyboard: Tab to the attacker, then Enter after each name', async () => {
    const { page } = await openPinned(app, { query: '?page=calc' });
    await page.waitForFunction(() => document.querySelectorAll('#atkNature option').length === 25);
    let presses = 0;
    const press = async (key) => {
      presses += 1;
      await page.keyboard.press(key);
    };
    while ((await focused(page)) !== 'atkSearch') {
      await press('Tab');
      assert.ok(presses < 25, 'the attacker box is reached');
    }
    await page.keyboard.type('glurak');
    await press('Enter');
    assert.equal(await focused(page), 'defSearch', 'the defender comes next');
    await page.keyboard.type('bisaflor');
    await press('Enter');
    await page.waitForFunction(() => document.activeElement?.id === 'moveSearch', null, { timeout: 10000 });
    await page.keyboard.type('flamethrower');
    await press('Enter');
    await page.waitForFunction(() => /^flamethrower ·/i.test(document.querySelector('#damageResult .damage-muted')?.textContent ?? ''));
    assert.ok(presses <= 25, `${presses} key presses`);
    // A screen reader hears the knock-out line, from a live region that outlasts the panel's redraws.
    const live = await page.evaluate(() => {
      const status = document.getElementById('calcKnockOutStatus');
      return { text: status.textContent, live: status.getAttribute('aria-live') };
    });
    assert.equal(live.live, 'polite');
    assert.equal(live.text, await page.locator('#calcAnalysis .calc-ko-line').first().textContent());

    // Choosing the defender last: its Enter leads to the calculate button, one more Enter calculates.
    const before = await page.locator('#damageResult .damage-number').textContent();
    await page.focus('#defSearch');
    await page.fill('#defSearch', '');
    await page.keyboard.type('turtok');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id === 'calcButton');
    await page.keyboard.press('Enter');
    await page.waitForFunction((b) => document.querySelector('#damageResult .damage-number')?.textContent !== b, before);
  });
});

test('the language box moves through its values by arrow key and reloads only on Enter', async () => {
  const { page } = await openPinned(app, { query: '?page=dex' });
  await page.waitForSelector('#grid .poke');
  await page.fill('#search', 'glu');
  await page.evaluate(() => {
    window.notReloaded = true;
  });
  await page.focus('#languageSelect');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.inputValue('#languageSelect'), 'en');
  assert.equal(await page.evaluate(() => window.notReloaded), true, 'arrowing does not reload');
  assert.equal(await page.inputValue('#search'), 'glu', 'typed text is kept');
  await Promise.all([page.waitForEvent('load'), page.keyboard.press('Enter')]);
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  assert.equal(await page.evaluate(() => localStorage.getItem('cvk-language')), 'en');
});
