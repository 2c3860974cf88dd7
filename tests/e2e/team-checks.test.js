// What keeps a tournament team honest in the builder: an empty team exports nothing, the
// unsaved draft survives a reload, and the rule checks say what to change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { builderPage, openBuilderPage, openPinned, until } from './pages/builder.js';
import { teamBuilderShareToken } from '../../web/src/core/share-token.js';

const app = useApp();

test('an empty team exports neither a file nor a text, and the status line says so', async () => {
  const { page, builder } = await openBuilderPage(app);
  const downloads = [];
  page.on('download', (download) => downloads.push(download.suggestedFilename()));
  const nothing = 'Das Team ist leer: Es gibt nichts zu exportieren.';

  await builder.setName('Leer');
  await page.click('#teamBuilderExport');
  await builder.waitForStatus(nothing);
  await page.click('#teamBuilderTextExport');
  assert.equal(await page.locator('#teamTextDialog').evaluate((d) => /** @type {HTMLDialogElement} */ (d).open), false);
  assert.equal(await builder.status(), nothing);

  // With a Pokémon the same buttons export: the first file seen is this one.
  await builder.choosePokemon(0, '25', 25);
  const file = await builder.exportFile();
  assert.equal(file.name, 'Leer.json');
  assert.deepEqual(downloads, ['Leer.json']);
  assert.match(await builder.exportText(), /^Pikachu {2}\n/);
});

test('a Mega written as players write it becomes the Mega, and the status line says so', async () => {
  const { builder } = await openBuilderPage(app);
  await builder.importText(['Garchomp @ Garchompite', 'Ability: Rough Skin', 'Jolly Nature', '- Earthquake', '- Protect'].join('\n'));
  await builder.settled();
  assert.equal(await builder.status(), 'Team aus Text geladen. Als Mega-Knakrack übernommen.');
  assert.equal(await builder.slotName(0), 'Knakrack – Mega');
  assert.deepEqual(await builder.moveTexts(0), ['Earthquake', 'Protect', '', '']);
  // Written back as the simulator's validator leaves it: the holder with its first ability.
  assert.match(
    await builder.exportText(),
    /^Garchomp @ Garchompite {2}\nAbility: Sand Veil {2}\nJolly Nature {2}\n- Earthquake {2}\n- Protect {2}\n/,
  );
});

test('the unsaved team comes back after a reload as a draft; saving or “Neu” clears it, and it never changes a saved team', async () => {
  const { page, builder } = await openBuilderPage(app);
  const restored = 'Ungespeicherter Entwurf wiederhergestellt.';
  const draft = () => page.evaluate(() => localStorage.getItem('corvantis-builder-draft-v1'));
  const savedSlots = () => page.evaluate(() => JSON.parse(localStorage.getItem('corvantis-saved-teams-v1') ?? '[]').map((e) => e.slots));
  const reload = async () => {
    await page.reload();
    await builder.ready();
    await builder.settled();
  };

  await builder.choosePokemon(0, '25', 25);
  await builder.chooseMove(0, 0, 'Thunderbolt');
  await builder.setName('Entwurf');
  await reload();
  assert.equal(await builder.status(), restored);
  assert.deepEqual([await builder.slotName(0), await builder.name()], ['Pikachu', 'Entwurf']);
  assert.equal((await builder.moveTexts(0))[0], 'Thunderbolt');
  assert.deepEqual(await savedSlots(), [], 'a draft is no saved team');

  await builder.save();
  assert.equal(await draft(), null, 'saved: no draft');
  const stored = await savedSlots();
  await reload();
  assert.equal(await builder.status(), '');
  assert.equal(await builder.total(), '0 / 6 Pokémon');

  // An edit of the saved team comes back as an edit of it; the saved team stays as saved.
  await builder.loadRecent(0);
  await builder.settled();
  await builder.chooseMove(0, 1, 'Protect');
  await reload();
  assert.equal(await builder.status(), restored);
  assert.deepEqual((await builder.moveTexts(0)).slice(0, 2), ['Thunderbolt', 'Protect']);
  assert.deepEqual(await savedSlots(), stored);
  await builder.save();
  const [entry] = await savedSlots();
  assert.deepEqual(entry[0].moves, ['thunderbolt', 'protect', '', ''], 'the save updates the entry it was an edit of');
  assert.equal((await savedSlots()).length, 1);

  await builder.chooseMove(0, 2, 'Quick Attack');
  assert.notEqual(await draft(), null);
  await builder.newTeam();
  assert.equal(await draft(), null, '“Neu”: no draft');
  await reload();
  assert.equal(await builder.total(), '0 / 6 Pokémon');
});

test('rule checks: the same item twice is named in both languages, per slot and for the team, and never stops a save', async () => {
  for (const lang of ['de', 'en']) {
    const { page, builder } = await openBuilderPage(app, { storage: { 'cvk-language': lang } });
    const checks = () => page.locator('#teamBuilderChecks li').allTextContents();
    await builder.choosePokemon(0, '727', 727);
    await builder.chooseItem(0, 'sitrus');
    assert.deepEqual(await checks(), []);
    assert.equal(await page.locator('#teamBuilderChecks').isVisible(), false);
    await builder.choosePokemon(1, '445', 445);
    await builder.chooseItem(1, 'sitrus');
    const item = await builder.itemText(1);
    const expected =
      lang === 'de'
        ? `Platz 2: ${item} trägt schon Platz 1 – wähle ein anderes Item.`
        : `Slot 2: ${item} is already held in slot 1 – choose another item.`;
    assert.deepEqual(await checks(), [expected]);
    assert.deepEqual(await builder.slot(1).locator('.team-builder-warnings li').allTextContents(), [expected]);
    // Folded, the slot still shows that something is wrong; the first holder has nothing to change.
    await builder
      .slot(1)
      .locator('summary')
      .click({ position: { x: 5, y: 5 } });
    assert.equal(await builder.isOpen(1), false);
    assert.equal(await builder.slot(1).locator('.team-builder-warning-mark').isVisible(), true);
    assert.equal(await builder.slot(1).locator('.team-builder-warning-mark').textContent(), '⚠ 1');
    assert.equal(await builder.slot(0).locator('.team-builder-warning-mark').isVisible(), false);

    await builder.save();
    assert.match(await builder.status(), lang === 'de' ? /wurde lokal gespeichert\.$/ : /saved locally\.$/);
    await builder.chooseItem(1, 'leftovers');
    assert.deepEqual(await checks(), []);
  }
});

test('rule checks: a file’s move the form cannot learn and a text’s doubled species are named', async () => {
  const { page, builder } = await openBuilderPage(app, { storage: { 'cvk-language': 'en' } });
  const checks = () => page.locator('#teamBuilderChecks li').allTextContents();
  const slot = (pokemonId, moves, item = '') => ({ pokemonId, formLabel: null, formId: null, nature: 0, item, ability: '', moves, ev: {} });
  const empty = { pokemonId: null };
  const file = {
    format: 'corvantis-team',
    version: 1,
    name: 'Old file',
    slots: [slot(479, ['hydropump', 'thunderbolt', '', '']), empty, empty, empty, empty, empty],
  };
  await builder.importFile('old.json', JSON.stringify(file));
  await builder.waitForStatus('Imported and saved locally.');
  await builder.settled();
  assert.deepEqual(await checks(), ['Slot 1: Rotom cannot learn Hydro Pump in the game – choose another move.']);
  assert.deepEqual((await builder.moveTexts(0)).slice(0, 2), ['', 'Thunderbolt'], 'the move itself is not kept');
  await builder.chooseMove(0, 0, 'Protect');
  assert.deepEqual(await checks(), [], 'a move chosen in the slot settles it');

  await builder.importText(['Pikachu', '- Thunderbolt', '', 'Pikachu', '- Protect'].join('\n'));
  await builder.settled();
  assert.equal(
    await builder.status(),
    'Team loaded from text. Rule checks: Slot 2: Pikachu is already in slot 1 – choose another Pokémon.',
  );
});

test('the shared-team preview shows the same rule checks before the team is taken over', async () => {
  // A link carries the sender's item identifier: Sitrus Berry's place in the item list.
  const { results } = await (await fetch(`${DEVSTACK.mirror}/pokeapi/api/v2/item?limit=10000`)).json();
  const sitrus = {
    item: String(results.findIndex((i) => i.name === 'sitrus-berry') + 1),
    itemName: 'Sitrus Berry',
    itemSlug: 'sitrus-berry',
  };
  const slot = (pokemonId, moves, extra = {}) => ({
    pokemonId,
    formLabel: null,
    formId: null,
    nature: 0,
    item: '',
    ability: '',
    moves,
    ev: {},
    ...extra,
  });
  const empty = { pokemonId: null };
  const token = teamBuilderShareToken({
    format: 'corvantis-team',
    version: 1,
    name: 'Checks',
    slots: [
      slot(727, ['fakeout', '', '', ''], sitrus),
      slot(727, ['flareblitz', '', '', ''], sitrus),
      slot(479, ['hydropump', 'thunderbolt', '', '']),
      empty,
      empty,
      empty,
    ],
  });
  const { page } = await openPinned(app, { query: '', hash: `#share-team=${token}`, storage: { 'cvk-language': 'en' } });
  await page.waitForSelector('#cvtSharePreview');
  const checks = () => page.locator('#cvtSharePreview .cvt-share-checks li').allTextContents();
  const expected = [
    'Slot 2: Incineroar is already in slot 1 – choose another Pokémon.',
    'Slot 2: Sitrus Berry is already held in slot 1 – choose another item.',
    'Slot 3: Rotom cannot learn Hydro Pump in the game – choose another move.',
  ];
  // Names come once the name tables are in: the list is drawn again then.
  await until(async () => JSON.stringify(await checks()) === JSON.stringify(expected)).catch(() => {});
  assert.deepEqual(await checks(), expected);
  // Taken over, the builder says the same of what it kept.
  const builder = builderPage(page);
  await builder.takeOver();
  await page.waitForSelector('#cvtSharePreview', { state: 'detached' });
  await builder.settled();
  assert.deepEqual(await page.locator('#teamBuilderChecks li').allTextContents(), expected);
});

test('a folded slot shows its item, ability and four moves in one short line', async () => {
  const { builder } = await openBuilderPage(app);
  await builder.choosePokemon(0, '479', 479);
  await builder.chooseForm(0, 'Rotom – Wash Rotom');
  await builder.chooseItem(0, 'sitrus');
  for (const [p, move] of ['Hydro Pump', 'Thunderbolt', 'Protect', 'Will-O-Wisp'].entries()) await builder.chooseMove(0, p, move);
  const item = await builder.itemText(0);
  const ability = await builder.slot(0).locator('[data-builder-ability="0"] option:checked').textContent();
  const line = builder.slot(0).locator('.team-builder-slot-line');
  assert.equal(await line.isVisible(), false, 'the open panel shows the set itself');
  await builder.choosePokemon(1, '25', 25);
  assert.equal(await builder.isOpen(0), false);
  assert.equal(await line.textContent(), `${item} · ${ability} · Hydro Pump / Thunderbolt / Protect / Will-O-Wisp`);
  assert.equal(await line.isVisible(), true);
  // A slot with nothing chosen beyond its Pokémon shows its ability alone.
  await builder.choosePokemon(2, '6', 6);
  assert.doesNotMatch(await builder.slot(1).locator('.team-builder-slot-line').textContent(), /·/);
});
