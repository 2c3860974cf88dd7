// Suggestion lists as a person meets them, the same in the Pokédex, the calculator and the
// team builder: Escape, a click outside and focus leaving close them; the arrow keys move a
// highlight; Enter takes the highlighted entry, else the first.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { dexPage, openIsolated } from './pages/dex.js';
import { builderPage, openPinned } from './pages/builder.js';

const app = useApp();

/** Whether a list shows any entry, as the eye sees it. */
const listShown = (page, selector) =>
  page.evaluate((sel) => {
    const el = document.querySelector(sel);
    return Boolean(el && el.offsetHeight > 0 && getComputedStyle(el).display !== 'none' && el.querySelector('button'));
  }, selector);

const highlighted = (page, selector) =>
  page.evaluate(
    (sel) => [...document.querySelectorAll(`${sel} button`)].findIndex((b) => b.classList.contains('suggest-active')),
    selector,
  );

async function openDex() {
  const handle = await openIsolated(app, { lang: 'de' });
  const dex = dexPage(handle.page);
  await dex.waitForList();
  await dex.waitForNames(6, 'Glurak');
  return { ...handle, dex };
}

test('Pokédex: Escape, a click outside and leaving focus close the list; nothing is covered then', async () => {
  const { page, dex, pageErrors } = await openDex();
  const open = async () => {
    await page.click('#search');
    await dex.search('');
    await page.locator('#search').pressSequentially('pi');
    assert.equal(await listShown(page, '#suggestions'), true, 'typing opens the list');
  };
  await open();
  await page.keyboard.press('Escape');
  assert.equal(await listShown(page, '#suggestions'), false, 'Escape');
  assert.equal(await dex.detailShown(), false);

  await open();
  await page.mouse.click(5, 880);
  assert.equal(await listShown(page, '#suggestions'), false, 'a click outside');

  await open();
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await listShown(page, '#suggestions'), false, 'focus moved on past the list');

  // Closed, the list covers nothing: the controls under it take their clicks at once.
  await open();
  await page.keyboard.press('Escape');
  for (const id of ['dexFilter', 'dexTypeFilter', 'showAllPokemon', 'showMCPokemon']) {
    const hit = await page.evaluate((i) => {
      const r = document.getElementById(i).getBoundingClientRect();
      return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2)?.closest(`#${i}`) !== null;
    }, id);
    assert.ok(hit, `${id} is not covered`);
  }
  await page.click('#showAllPokemon', { timeout: 2000 });
  assert.deepEqual(pageErrors, []);
});

test('Pokédex: arrow keys move the highlight; Enter opens it, or the first entry', async () => {
  const { page, dex } = await openDex();
  await page.click('#search');
  await page.locator('#search').pressSequentially('pi');
  const entries = await dex.suggestions();
  assert.ok(entries.length >= 3);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await highlighted(page, '#suggestions'), 1);
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await highlighted(page, '#suggestions'), entries.length - 1, 'up from the first wraps to the last');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await dex.waitForDetail();
  assert.equal(await dex.heading(), entries[1].text.replace(/#\d{4}$/, ''), 'the highlighted entry');
  assert.equal(await listShown(page, '#suggestions'), false);

  await page.keyboard.press('Escape');
  assert.equal(await dex.detailShown(), false, 'Escape with the list closed closes the dialog');
  await page.click('#search');
  await dex.search('');
  await page.locator('#search').pressSequentially('pika');
  const [first] = await dex.suggestions();
  await page.keyboard.press('Enter');
  await dex.waitForHeading(first.text.replace(/#\d{4}$/, ''));
});

test('calculator: the same keys and dismissals on a Pokémon box', async () => {
  const handle = await openPinned(app, { query: '?page=calc' });
  const { page } = handle;
  await page.waitForFunction(() => document.querySelectorAll('#atkNature option').length === 25);
  await page.click('#atkSearch');
  await page.locator('#atkSearch').pressSequentially('gl');
  assert.equal(await listShown(page, '#atkSuggestions'), true);
  await page.keyboard.press('Escape');
  assert.equal(await listShown(page, '#atkSuggestions'), false, 'Escape');
  await page.locator('#atkSearch').pressSequentially('u');
  assert.equal(await listShown(page, '#atkSuggestions'), true);
  await page.mouse.click(5, 880);
  assert.equal(await listShown(page, '#atkSuggestions'), false, 'a click outside');

  await page.click('#atkSearch');
  await page.fill('#atkSearch', '');
  await page.locator('#atkSearch').pressSequentially('glu');
  const labels = await page.locator('#atkSuggestions .calc-suggest span > span').allTextContents();
  assert.ok(labels.length >= 2, labels.join());
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await highlighted(page, '#atkSuggestions'), 1);
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#atkSearch'), labels[1], 'Enter takes the highlighted entry');
  assert.equal(await listShown(page, '#atkSuggestions'), false);
  assert.deepEqual(handle.pageErrors, []);
});

test("team builder: the same keys and dismissals on a slot's Pokémon box", async () => {
  const handle = await openPinned(app, { query: '?page=builder' });
  const { page } = handle;
  const builder = builderPage(page);
  await builder.ready();
  const list = '[data-builder-suggestions="0"]';
  await builder.searchPokemon(0, 'pi');
  assert.equal(await listShown(page, list), true);
  await page.keyboard.press('Escape');
  assert.equal(await listShown(page, list), false, 'Escape');
  await page.locator('[data-builder-search="0"]').pressSequentially('k');
  assert.equal(await listShown(page, list), true);
  await page.focus('#teamBuilderName');
  assert.equal(await listShown(page, list), false, 'focus left field and list');

  await builder.searchPokemon(0, 'pika');
  const ids = await builder.suggestionIds(0);
  await page.keyboard.press('ArrowDown');
  assert.equal(await highlighted(page, list), 0);
  await page.keyboard.press('Enter');
  await builder.settled();
  assert.equal(await listShown(page, list), false);
  const picked = await page.evaluate(
    () => document.querySelector('#teamBuilderSlots .team-builder-slot[data-slot="0"] .team-builder-slot-name')?.textContent ?? '',
  );
  assert.match(picked, /Pikachu/, `slot 0 holds #${ids[0]}`);
  assert.deepEqual(handle.pageErrors, []);
});

/** The combobox states of a field and its list, as a screen reader reads them. */
const comboboxState = (page, field) =>
  page.evaluate((sel) => {
    const input = document.querySelector(sel);
    const list = document.getElementById(input.getAttribute('aria-controls') ?? '');
    const options = list ? [...list.querySelectorAll('[role="option"]')] : [];
    const active = document.getElementById(input.getAttribute('aria-activedescendant') ?? '');
    return {
      role: input.getAttribute('role'),
      expanded: input.getAttribute('aria-expanded'),
      listRole: list?.getAttribute('role') ?? null,
      listNamed: Boolean(list?.getAttribute('aria-label')),
      options: options.length,
      inTabOrder: options.filter((o) => o.tabIndex >= 0).length,
      active: active ? options.indexOf(active) : -1,
      activeSelected: active?.getAttribute('aria-selected') ?? null,
      focusInList: Boolean(list?.contains(document.activeElement)),
    };
  }, field);

test('every suggestion box is a combobox: open state, options out of the Tab order, the highlight exposed', async () => {
  const boxes = [
    ['Pokédex', '?page=dex', '#search', 'pi'],
    ['calculator', '?page=calc', '#atkSearch', 'gl'],
    ['team builder', '?page=builder', '[data-builder-search="0"]', 'pi'],
  ];
  for (const [name, query, field, text] of boxes) {
    const { page } = await openPinned(app, { query });
    await page.waitForFunction(() => document.querySelectorAll('#grid .poke').length > 0);
    await page.waitForSelector(field);
    await page.click(field);
    await page.fill(field, '');
    await page.locator(field).pressSequentially(text);
    await page.waitForFunction((sel) => document.querySelector(sel).getAttribute('aria-expanded') === 'true', field);
    const open = await comboboxState(page, field);
    assert.equal(open.role, 'combobox', name);
    assert.equal(open.listRole, 'listbox', name);
    assert.ok(open.listNamed, `${name}: the list is named`);
    assert.ok(open.options >= 2, `${name}: options`);
    assert.equal(open.inTabOrder, 0, `${name}: no option is a Tab stop`);
    assert.equal(open.active, -1, `${name}: nothing highlighted yet`);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const moved = await comboboxState(page, field);
    assert.equal(moved.active, 1, `${name}: the second option is the active descendant`);
    assert.equal(moved.activeSelected, 'true', name);
    await page.keyboard.press('Tab');
    const left = await comboboxState(page, field);
    assert.equal(left.focusInList, false, `${name}: Tab goes past the list`);
    assert.equal(left.expanded, 'false', `${name}: and the list closes`);
  }
});
