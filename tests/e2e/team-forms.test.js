// Teams as players use them: the game's further battle forms through every way a team
// travels (device, file, text, link), move boxes that show what is saved, readable shared
// teams, and the randomizer's team taken into the builder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { builderPage, myTeamsPage, openBuilderPage, openPinned, until } from './pages/builder.js';
import { randomizerPage } from './pages/randomizer.js';

const app = useApp();

const openBuilder = (opts) => openBuilderPage(app, opts);

/** Answers every dialog with the given answers in order (true: accept, false: dismiss); records them. */
function answerDialogs(page, answers = []) {
  const seen = [];
  page.on('dialog', async (dialog) => {
    seen.push({ type: dialog.type(), message: dialog.message() });
    if (answers.shift() === false) await dialog.dismiss();
    else await dialog.accept();
  });
  return seen;
}

/** The team's slots as an exported file holds them. */
async function exportedSlots(builder) {
  return JSON.parse((await builder.exportFile()).text).slots;
}

// species, form label, item query, moves, stat points
const TEAM = [
  [479, 'Rotom – Wash Rotom', 'sitrus', ['Hydro Pump', 'Thunderbolt', 'Protect'], { hp: 32, def: 20 }],
  [670, 'Floette – Eternal', 'leftovers', ['Moonblast', 'Protect', 'Dazzling Gleam'], { spa: 32, spe: 32 }],
  [745, 'Wolwerock – Dusk Form', '', ['Rock Slide'], { atk: 32 }],
  [678, 'Psiaugon – Female', '', ['Fake Out'], {}],
  [359, 'Mega-Absol Z', '', ['Sucker Punch'], {}],
  [6, '', 'charcoal', ['Flamethrower', 'Protect'], { spa: 32, spe: 32 }],
];

test('a team with Rotom-Wash and Floette-Eternal keeps its slots through save, reload, file, text and link', async () => {
  const { page, builder, context, pageErrors } = await openBuilder();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: app.baseUrl });
  await builder.choosePokemon(0, '479', 479);
  assert.deepEqual(await builder.formOptions(0), [
    'Basisform',
    'Rotom – Heat Rotom',
    'Rotom – Wash Rotom',
    'Rotom – Frost Rotom',
    'Rotom – Fan Rotom',
    'Rotom – Mow Rotom',
  ]);
  await builder.choosePokemon(1, '670', 670);
  const moveLabels = [];
  assert.deepEqual(
    await builder.formOptions(1),
    ['Basisform', 'Floette – Mega', 'Floette – Eternal'],
    'the further forms follow those of the form rule',
  );
  for (const [i, [id, form, item, moves, points]] of TEAM.entries()) {
    if (i > 1) await builder.choosePokemon(i, String(id), id);
    if (form) await builder.chooseForm(i, form);
    if (item) await builder.chooseItem(i, item);
    for (const [p, move] of moves.entries()) await builder.chooseMove(i, p, move);
    moveLabels.push((await builder.moveTexts(i)).filter(Boolean));
    assert.equal(moveLabels[i].length, moves.length, `slot ${i + 1} learns ${moves}`);
    for (const [key, value] of Object.entries(points)) await builder.setStatPoints(i, key, value);
  }
  assert.equal(await builder.slotName(0), 'Rotom – Wash Rotom');
  assert.equal((await builder.abilityLabels(0)).length, 1);
  const abilities = [];
  for (const i of [0, 1, 2, 3, 4, 5]) {
    await builder.expand(i);
    abilities.push(await builder.slot(i).locator(`[data-builder-ability="${i}"] option:checked`).textContent());
  }
  assert.ok(
    abilities.every((a) => a && !/^\d+$/.test(a)),
    abilities.join(),
  );
  const slots = await exportedSlots(builder);
  assert.deepEqual(
    slots.map((s) => s.formLabel),
    [...TEAM.slice(0, 5).map((m) => m[1]), 'Basisform'],
  );
  assert.ok(slots[0].formId > 10000 && slots[1].formId > 10000, 'a battle form is stored by its own record');

  await builder.setName('Regenteam');
  await builder.save();
  await page.reload();
  await builder.ready();
  await builder.loadRecent(0);
  await builder.settled();
  assert.deepEqual(await exportedSlots(builder), slots, 'saved and reloaded');

  const file = await builder.exportFile();
  await builder.newTeam();
  await builder.importFile(file.name, file.text);
  await until(async () => (await builder.status()) === 'Importiert und lokal gespeichert.');
  await builder.settled();
  assert.deepEqual(await exportedSlots(builder), slots, 'exported and imported as a file');

  const text = await builder.exportText();
  assert.match(text, /^Rotom-Wash @ Sitrus Berry {2}\nAbility: Levitate {2}\nEVs: 32 HP \/ 20 Def {2}\n[^]*- Hydro Pump {2}\n/);
  assert.match(text, /\n\nFloette-Eternal @ Leftovers {2}\n/);
  assert.match(text, /\n\nLycanroc-Dusk {2}\n[^]*\n\nMeowstic-F {2}\n[^]*\n\nAbsol-Mega-Z {2}\n/);
  await builder.newTeam();
  await builder.importText(text);
  await builder.settled();
  // The Mega holds no Mega Stone: the rule checks say so, and the team loads all the same.
  assert.equal(
    await builder.status(),
    'Team aus Text geladen. Regelhinweise: Platz 5: Mega-Absol Z braucht Absolite Z als Item – gib ihm den Mega-Stein oder wähle die Basisform.',
  );
  assert.deepEqual(await exportedSlots(builder), slots, 'exported and imported as text');

  // The calculator's form choice takes the battle form over.
  await builder.toCalculator(0);
  await page.waitForFunction(() => document.getElementById('calc')?.classList.contains('active'));
  await page.waitForFunction(() => document.querySelector('#atkForm option:checked')?.textContent === 'Rotom – Wash Rotom');
  // Wash Rotom's own move reaches the calculator as its first move.
  await page.waitForFunction(() => /** @type {HTMLInputElement} */ (document.getElementById('moveSearch'))?.value === 'Hydro Pump');

  await builder.open();
  await builder.setName('Zum Teilen');
  await builder.save();
  const teams = myTeamsPage(page);
  await teams.open();
  await teams.action('Zum Teilen', 'share');
  await until(async () => (await builder.status()) === 'Link in der Zwischenablage gespeichert.');
  const link = await page.evaluate(() => navigator.clipboard.readText());

  const other = await openPinned(app, { query: '', hash: link.slice(link.indexOf('#')) });
  const receiver = builderPage(other.page);
  await other.page.waitForSelector('#cvtSharePreview');
  await other.page.waitForLoadState('networkidle');
  const cards = await receiver.previewCards();
  assert.deepEqual(
    cards.map((c) => c.name),
    ['Rotom', 'Floette', 'Wolwerock', 'Psiaugon', 'Absol', 'Glurak'],
  );
  assert.deepEqual(
    cards.map((c) => c.form),
    ['✨ Rotom – Wash Rotom', '✨ Floette – Eternal', '✨ Wolwerock – Dusk Form', '✨ Psiaugon – Female', '✨ Mega-Absol Z', null],
  );
  assert.deepEqual(
    cards.map((c) => c.meta.split(' · ')[0]),
    abilities,
    'abilities by the names the builder shows',
  );
  assert.deepEqual(
    cards.map((c) => c.moves),
    moveLabels,
    'moves by the names the builder shows',
  );
  assert.deepEqual(
    await other.page
      .locator('#cvtSharePreview .cvt-share-move')
      .first()
      .evaluate((m) => m.dataset.move),
    'hydropump',
    'the stored value is kept',
  );
  await receiver.takeOver();
  await other.page.waitForSelector('#cvtSharePreview', { state: 'detached' });
  await receiver.settled();
  assert.deepEqual(await exportedSlots(receiver), slots, 'shared by link and taken over in a fresh context');

  // The team cards read the same way.
  await teams.open();
  const figure = await page
    .locator('#teamBuilderSavedTeams .team-card-mon')
    .first()
    .evaluate((f) => ({ caption: f.querySelector('figcaption').textContent, id: f.dataset.pokemonId }));
  assert.deepEqual(figure, { caption: 'RotomRotom – Wash Rotom', id: '479' });
  assert.deepEqual(pageErrors, []);
});

test('a move box left empty shows the stored move again, and what is saved is what is shown', async () => {
  const { page, builder } = await openBuilder({ storage: { 'cvk-language': 'en' } });
  await builder.choosePokemon(0, '727', 727);
  await builder.chooseMove(0, 0, 'Protect');
  await builder.chooseMove(0, 1, 'Heat Wave');
  const box = builder.slot(0).locator('[data-builder-move-search="0"]');
  await box.fill('');
  await box.press('Tab');
  await until(async () => (await builder.moveTexts(0))[0] === 'Protect');
  await box.fill('Heat');
  await page.click('#teamBuilderName');
  await until(async () => (await builder.moveTexts(0))[0] === 'Protect');
  await builder.save();
  const [entry] = await page.evaluate(() => JSON.parse(localStorage.getItem('corvantis-saved-teams-v1')));
  assert.deepEqual(entry.slots[0].moves, ['protect', 'heatwave', '', '']);
  assert.deepEqual(await builder.moveTexts(0), ['Protect', 'Heat Wave', '', '']);
});

test('a file over the size limit replaces the last status with its refusal', async () => {
  const { page, builder } = await openBuilder();
  const dialogs = answerDialogs(page);
  await builder.choosePokemon(0, '25', 25);
  const file = await builder.exportFile();
  await builder.importFile(file.name, file.text);
  await until(async () => (await builder.status()) === 'Importiert und lokal gespeichert.');
  await builder.importFile('big.json', ' '.repeat(1_000_001));
  await until(async () => dialogs.length === 1);
  assert.equal(dialogs[0].message, 'Die Teamdatei ist zu groß (höchstens 1 MB).');
  assert.equal(await builder.status(), 'Die Teamdatei ist zu groß (höchstens 1 MB).');
});

test('the randomizer’s team opens in the builder; unsaved changes are replaced only after a confirmation', async () => {
  const { page, builder } = await openBuilder({ storage: { 'cvk-language': 'en' } });
  const dialogs = answerDialogs(page, [false, true]);
  const randomizer = randomizerPage(page);
  await randomizer.open();
  assert.equal(await page.locator('#randomizerToBuilder').isVisible(), false, 'no button before a draw');
  await randomizer.draw(2);
  const cards = await randomizer.cards();
  assert.equal(await page.locator('#randomizerToBuilder').textContent(), 'Open in team builder');

  await page.click('#randomizerToBuilder');
  await page.waitForFunction(() => document.getElementById('builder')?.classList.contains('active'));
  await builder.settled();
  assert.deepEqual(dialogs, [], 'an empty builder is replaced without asking');
  const names = await Promise.all([0, 1, 2, 3, 4, 5].map((i) => builder.slotName(i)));
  // A Mega member whose forms could not be looked up is shown as "… – Mega" and opens in its base form.
  const spriteId = (src) => Number(/\/(\d+)\.png$/.exec(src)[1]);
  const expected = (list) => list.map((c) => (c.mega && spriteId(c.sprite) <= 1025 ? c.name.replace(/ – Mega$/, '') : c.name));
  assert.deepEqual(names, expected(cards));
  assert.equal(await builder.status(), 'Team taken over from the randomizer. Save it to keep it.');
  for (const i of [0, 1, 2, 3, 4, 5]) {
    assert.deepEqual(await builder.moveTexts(i), ['', '', '', '']);
    assert.deepEqual(await builder.statPoints(i), [0, 0, 0, 0, 0, 0]);
    assert.equal(await builder.natureValue(i), '0');
  }

  // The builder now holds an unsaved team: a second take-over asks first.
  await randomizer.open();
  await randomizer.draw(0);
  const second = await randomizer.cards();
  await page.click('#randomizerToBuilder');
  await until(async () => dialogs.length === 1);
  assert.equal(dialogs[0].message, 'The team in the builder has unsaved changes. Replace it with the randomizer’s team?');
  assert.equal(
    await page.evaluate(() => document.getElementById('randomizer').classList.contains('active')),
    true,
    'refused: the page stays',
  );
  assert.deepEqual(await Promise.all([0, 1, 2, 3, 4, 5].map((i) => builder.slotName(i))), names);
  await page.click('#randomizerToBuilder');
  await until(async () => dialogs.length === 2);
  await page.waitForFunction(() => document.getElementById('builder')?.classList.contains('active'));
  await builder.settled();
  assert.deepEqual(await Promise.all([0, 1, 2, 3, 4, 5].map((i) => builder.slotName(i))), expected(second));

  // Saved, the team is no longer unsaved: the next take-over does not ask.
  await builder.save();
  await randomizer.open();
  await randomizer.draw(1);
  await page.click('#randomizerToBuilder');
  await page.waitForFunction(() => document.getElementById('builder')?.classList.contains('active'));
  assert.equal(dialogs.length, 2);
});

test('pasted team texts: the status names what was converted, cut or not imported', async () => {
  const { builder } = await openBuilder({ storage: { 'cvk-language': 'en' } });
  const set = (...lines) =>
    ['Garchomp @ Life Orb', 'Ability: Rough Skin', ...lines, 'Jolly Nature', '- Earthquake', '- Protect'].join('\n');
  const cases = [
    ['classic EVs', set('EVs: 252 Atk / 4 SpD / 252 Spe'), 'Team loaded from text. EVs converted: Garchomp.', [0, 32, 0, 0, 1, 32]],
    [
      'Stat Points over the budget',
      set('EVs: 31 HP / 31 Atk / 31 Def'),
      'Team loaded from text. Stat Points cut to 66: Garchomp.',
      [31, 31, 4, 0, 0, 0],
    ],
    [
      'nickname and gender',
      set().replace('Garchomp @', 'Chompy (Garchomp) (F) @'),
      'Team loaded from text. Not imported: Garchomp: nickname “Chompy”, gender F',
      null,
    ],
    ['shiny', set('Shiny: Yes'), 'Team loaded from text. Not imported: Garchomp: shiny', null],
    ['level', set('Level: 100'), 'Team loaded from text. Not imported: Garchomp: level 100', null],
    ['Tera type', set('Tera Type: Steel'), 'Team loaded from text. Not imported: Garchomp: Tera Type Steel', null],
    ['IVs', set('IVs: 0 Atk'), 'Team loaded from text. Not imported: Garchomp: IVs 0 Atk', null],
    ['duplicate move', `${set()}\n- protect`, 'Team loaded from text. Not imported: Garchomp: protect (duplicate)', null],
    [
      'CRLF',
      set('EVs: 252 Atk / 4 SpD / 252 Spe', 'Shiny: Yes').replace(/\n/g, '\r\n'),
      'Team loaded from text. EVs converted: Garchomp. Not imported: Garchomp: shiny',
      [0, 32, 0, 0, 1, 32],
    ],
  ];
  for (const [name, text, status, points] of cases) {
    await builder.importText(text);
    await builder.settled();
    assert.equal(await builder.status(), status, name);
    assert.deepEqual(await builder.moveTexts(0), ['Earthquake', 'Protect', '', ''], name);
    if (points) assert.deepEqual(await builder.statPoints(0), points, name);
  }
});
