// Share links against the stand-ins: a link made from a saved team opens in another page
// as a preview and is taken over; the team-link dialog; links at start-up; hostile tokens.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { builderPage, myTeamsPage, openPinned } from './pages/builder.js';
import { emptySlot, tokenOf } from './share-fixtures.js';

const app = useApp();

const team = (name, slots) => ({ format: 'corvantis-team', version: 1, name, savedAt: '2025-01-31T18:04:05.123Z', slots });

async function openBuilder(opts = {}) {
  const handle = await openPinned(app, { query: '?page=builder', ...opts });
  const builder = builderPage(handle.page);
  await builder.ready();
  return { ...handle, builder };
}

function collectDialogs(page) {
  const seen = [];
  page.on('dialog', async (dialog) => {
    seen.push({ type: dialog.type(), message: dialog.message(), value: dialog.defaultValue() });
    await dialog.accept();
  });
  return seen;
}

async function until(condition, ms = 10000) {
  const end = Date.now() + ms;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error('condition not met in time');
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

test('a shared link opens as a preview in another page and is taken over', async () => {
  const { page, builder, context } = await openBuilder();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: app.baseUrl });
  await builder.choosePokemon(0, '6', 6);
  await builder.chooseItem(0, 'Leftovers');
  await builder.chooseMove(0, 0, 'Flamethrower');
  await builder.choosePokemon(3, '359', 359);
  await builder.chooseForm(3, 'Mega-Absol Z');
  await builder.setName('Größe 🐉 <b>ß</b>');
  await builder.save();
  const teams = myTeamsPage(page);
  await teams.open();
  await teams.action('Größe 🐉 <b>ß</b>', 'share');
  await until(async () => (await builder.status()) === 'Link in der Zwischenablage gespeichert.');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/index\.html\?page=myteams#share-team=[A-Za-z0-9_-]+$/);

  const other = await openPinned(app, { query: '', hash: link.slice(link.indexOf('#')) });
  const receiver = builderPage(other.page);
  await other.page.waitForSelector('#cvtSharePreview');
  assert.equal(await receiver.previewTitle(), 'Größe 🐉 <b>ß</b>');
  const cards = await receiver.previewCards();
  assert.equal(cards.length, 6);
  assert.deepEqual(
    cards.map((c) => c.empty),
    [false, true, true, false, true, true],
  );
  assert.equal(cards[0].item, 'Leftovers');
  // Display names, not the stored keys (this mirror's German move and ability tables fall back to English).
  assert.equal(cards[0].name, 'Glurak');
  assert.deepEqual(cards[0].moves, ['Flamethrower']);
  assert.equal(cards[0].meta, 'Blaze · Hart (+Angriff, −Sp. Angriff)');
  assert.equal(cards[3].name, 'Absol');
  assert.equal(cards[3].form, '✨ Mega-Absol Z');
  assert.match(cards[3].sprite, /\/sprites\/pokemon\/359\.png$/, 'an M-C form shares its default form’s picture');

  await receiver.takeOver();
  await other.page.waitForSelector('#cvtSharePreview', { state: 'detached' });
  await receiver.settled();
  assert.equal(
    await receiver.status(),
    'Geteiltes Team geladen. Speichere es lokal oder in deinem Konto, um eine eigene Kopie zu behalten.',
  );
  assert.equal(await receiver.name(), 'Größe 🐉 <b>ß</b>');
  assert.equal(await receiver.slotName(3), 'Mega-Absol Z');
  assert.deepEqual(await receiver.moveTexts(0), ['Flamethrower', '', '', '']);
  assert.equal(await other.page.evaluate(() => location.hash), '', 'the fragment is gone, so a reload does not reopen it');
  const recent = await other.page.evaluate(() => JSON.parse(localStorage.getItem('corvantis-recent-teams-v1')));
  assert.equal(recent.length, 1);
  assert.match(recent[0].id, /^shared-\d+$/);
  assert.equal(await other.page.evaluate(() => localStorage.getItem('corvantis-saved-teams-v1')), null, 'taking over saves nothing');
});

test('the team-link dialog: extraction, refusals with their reason, and "&x=1"', async () => {
  const { page, builder } = await openBuilder();
  const good = tokenOf(
    team('Dialog', [
      { ...emptySlot(), pokemonId: 25, formLabel: 'Basisform', formId: 25, item: '', moves: ['thunderbolt'] },
      ...Array.from({ length: 5 }, emptySlot),
    ]),
  );
  const cases = [
    ['', 'Team konnte nicht geladen werden: Bitte füge einen Team-Link ein.'],
    [`${good}==`, 'Team konnte nicht geladen werden: Das sieht nicht wie ein gültiger Team-Link aus.'],
    [tokenOf(team('x', Array.from({ length: 7 }, emptySlot))), 'Team konnte nicht geladen werden: Ungültiger Team-Link'],
    [good.slice(0, 4 * Math.floor(good.length / 4) - 3), 'Team konnte nicht geladen werden: Ungültige Base64-Daten'],
  ];
  for (const [input, status] of cases) {
    await builder.openLinkDialog();
    await builder.pasteLink(input);
    assert.equal(await builder.linkStatus(), status, input);
    assert.equal(await builder.linkDialogShown(), true);
    await page.click('#teamLinkCancel');
  }
  await builder.openLinkDialog();
  await builder.pasteLink(`see http://elsewhere.example/?page=dex#share-team=${good}&x=1 and more`);
  assert.equal(await builder.linkDialogShown(), false);
  assert.equal(await builder.previewTitle(), 'Dialog');
  await builder.closePreview();
  assert.equal(await builder.previewShown(), false);
  assert.equal(await builder.total(), '0 / 6 Pokémon', 'nothing is applied before the team is taken over');
});

test('links at start-up: "&x=1" and seven slots are refused; the fragment is removed', async () => {
  const good = tokenOf(team('Start', Array.from({ length: 6 }, emptySlot)));
  for (const hash of [`#share-team=${good}&x=1`, `#share-team=${tokenOf(team('x', Array.from({ length: 7 }, emptySlot)))}`]) {
    // The refusal is shown during start-up: listen before the page loads.
    let dialogs = [];
    const handle = await openPinned(app, {
      query: '?page=builder',
      hash,
      waitUntil: 'domcontentloaded',
      beforeLoad: (page) => {
        dialogs = collectDialogs(page);
      },
    });
    await until(() => dialogs.length > 0);
    assert.deepEqual(
      dialogs.map((d) => d.message),
      ['Dieser Team-Link ist ungültig oder unvollständig.'],
    );
    assert.equal(await handle.page.evaluate(() => location.hash), '');
    assert.equal(await handle.page.locator('#cvtSharePreview').count(), 0);
  }
});

test('hostile texts in a token stay text; an old numeric item id is resolved', async () => {
  const payload = '<img src=x onerror="window.__owned=1">';
  const slots = [
    {
      pokemonId: 6,
      formLabel: payload,
      formId: '10035"><b>',
      nature: 2.5,
      item: '132',
      ability: payload,
      moves: [payload, '', 'x', null, 'y'],
    },
    { pokemonId: 9, formLabel: 'Basisform', formId: 9, nature: 25, item: 'mystery', itemName: payload },
    ...Array.from({ length: 4 }, emptySlot),
  ];
  const { page, builder, pageErrors, requested } = await openBuilder({ hash: `#share-team=${tokenOf(team(payload, slots))}` });
  await page.waitForSelector('#cvtSharePreview');
  await page.waitForFunction(() => document.querySelector('.cvt-share-item-name')?.textContent !== '132');
  assert.equal(await builder.previewTitle(), payload);
  const cards = await builder.previewCards();
  assert.equal(cards[0].name, 'Glurak');
  assert.equal(cards[0].form, `✨ ${payload}`);
  assert.deepEqual(cards[0].moves, [payload, 'x', 'y']);
  assert.equal(cards[0].item, 'Leftovers');
  assert.equal(cards[0].meta, `${payload} · Robust (neutral)`);
  // The form's artwork is asked for with its id percent-encoded; the mirror has none, so the
  // picture falls back once to the species sprite.
  assert.ok(
    requested.some((u) => u.endsWith('/sprites/sprites/pokemon/other/official-artwork/10035%22%3E%3Cb%3E.png')),
    'artwork request',
  );
  await page.waitForFunction(() => /\/pokemon\/6\.png$/.test(document.querySelector('.cvt-share-sprite')?.getAttribute('src') ?? ''));
  assert.equal(cards[1].form, null, '"Basisform" gives no form line');
  assert.equal(cards[1].item, payload);
  assert.equal(cards[1].meta, 'Robust (neutral)');
  assert.equal(await page.evaluate(() => window.__owned ?? null), null);
  assert.equal(await page.locator('#cvtSharePreview img[src="x"], #cvtSharePreview b').count(), 0);
  assert.deepEqual(pageErrors, []);
});

test('a slot taken over from a link with an uncatchable species loads what fits', async () => {
  const slots = [
    { pokemonId: 150, formLabel: 'Mewtu', formId: 150, nature: 3, item: '', ability: '', moves: [], ev: {} },
    {
      pokemonId: 25,
      formLabel: 'Unbekannt',
      formId: 99999,
      nature: '7',
      item: '132',
      ability: 'nope',
      moves: ['thunderbolt', 'thunderbolt', 'splash'],
      ev: { hp: 32, atk: 32, def: 32 },
    },
    ...Array.from({ length: 4 }, emptySlot),
  ];
  const { page, builder } = await openBuilder({ hash: `#share-team=${tokenOf(team('Fit', slots))}` });
  await page.waitForSelector('#cvtSharePreview');
  await builder.takeOver();
  await page.waitForSelector('#cvtSharePreview', { state: 'detached' });
  await builder.settled();
  assert.equal(await builder.total(), '1 / 6 Pokémon', 'a species outside the roster stays empty');
  assert.equal(await builder.slotName(1), 'Pikachu');
  assert.equal(await builder.natureValue(1), '7');
  assert.deepEqual(await builder.statPoints(1), [32, 32, 2, 0, 0, 0]);
  assert.deepEqual(await builder.moveTexts(1), ['Thunderbolt', 'Thunderbolt', '', ''], 'a move stored twice loads twice');
  assert.notEqual(await builder.abilityValue(1), 'nope');
});
