// What keeps a tournament team honest in the builder: an empty team exports nothing, the
// unsaved draft survives a reload, and the rule checks say what to change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { openBuilderPage } from './pages/builder.js';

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
