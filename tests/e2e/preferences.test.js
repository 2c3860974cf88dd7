// The page under the system's display preferences: 200 % zoom (half the CSS pixels of the
// 1280 x 900 window, two device pixels each), reduced motion and a high-contrast theme; and
// a focused field is never hidden under the sticky header.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { accountPage, confirmedUser } from './pages/account.js';
import { calcPage } from './pages/calc.js';
import { openPinned } from './pages/builder.js';

const app = useApp({ port: DEVSTACK.servePort });

test('at 200 % zoom the account dialog lies below the header and scrolls to its last button', async () => {
  const user = await confirmedUser('zoom');
  const context = await app.browser.newContext({ viewport: { width: 640, height: 450 }, deviceScaleFactor: 2 });
  app.opened.push({ close: () => context.close() });
  const page = await context.newPage();
  await page.goto(`${app.baseUrl}/index.html?page=dex`);
  const account = accountPage(page);
  await account.waitForStatus(/\S/);
  await account.signInAs(user.email);
  await account.openDialog('accountMenuChangePassword');
  await page.locator('#changePasswordDialog').waitFor({ state: 'visible' });
  const box = async (selector) => page.locator(selector).boundingBox();
  const header = await box('header.top');
  const card = await box('#changePasswordDialog .delete-dialog-card');
  assert.ok(card.y >= header.y + header.height - 1, 'the header covers nothing of the card');
  assert.ok(card.y + card.height <= 450 + 1, 'the card ends inside the window');
  assert.ok(await box('#changePasswordTitle').then((t) => t.y >= card.y), 'its title shows');
  // Tab to the last button: the card scrolls it into sight.
  for (let i = 0; i < 4; i++) await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'changePasswordSubmit');
  const submit = await box('#changePasswordSubmit');
  assert.ok(submit.y >= card.y && submit.y + submit.height <= card.y + card.height + 1, 'the button is in sight');
});

test('reduced motion stops the transitions; a high-contrast theme keeps the bars', async () => {
  const { page } = await openPinned(app, { query: '?page=calc' });
  const calc = calcPage(page);
  await calc.ready();
  await calc.pokemonByEnter('atk', 'glura');
  await calc.pokemonByEnter('def', 'bisaflo');
  await calc.waitForMoves();
  await calc.pickMove(1, 'flamethrower');
  const bar = (selector) =>
    page.evaluate((sel) => {
      const style = getComputedStyle(document.querySelector(sel));
      return { transition: style.transitionDuration, colour: style.backgroundColor, picture: style.backgroundImage };
    }, selector);
  assert.notEqual((await bar('.hpbar-fill')).transition, '0s', 'the bar moves by default');
  await page.emulateMedia({ reducedMotion: 'reduce' });
  assert.match((await bar('.hpbar-fill')).transition, /^0s/, 'no transition with reduced motion');

  await page.emulateMedia({ reducedMotion: null, forcedColors: 'active' });
  for (const selector of ['.hpbar-fill', '.hpbar-range']) {
    const { colour } = await bar(selector);
    assert.notEqual(colour, 'rgba(0, 0, 0, 0)', `${selector} keeps a solid colour`);
  }
  assert.notEqual((await bar('.hpbar-fill')).colour, (await bar('.hpbar-range')).colour, 'the damage range stands out from the HP left');
});

test('a field that takes the focus is scrolled clear of the sticky header', async () => {
  const { page } = await openPinned(app, { query: '?page=calc' });
  await calcPage(page).ready();
  // From far down the page, Shift+Tab back up into the attacker's card.
  await page.focus('#calcButton');
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Shift+Tab');
    const hidden = await page.evaluate(() => {
      const header = document.querySelector('header.top').getBoundingClientRect();
      const field = document.activeElement.getBoundingClientRect();
      return field.top < header.bottom && field.bottom > header.top;
    });
    assert.equal(hidden, false, `Shift+Tab ${i + 1}: the focused field is not under the header`);
  }
});
