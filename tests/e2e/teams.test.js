// The team builder against the stand-ins: building, saving and loading teams, renaming and
// deleting, team files, the simulators' team text, and sending a slot to the calculator.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { createRequire } from 'node:module';
import { builderPage, myTeamsPage, openPinned } from './pages/builder.js';

const { Teams } = createRequire(import.meta.url)('pokemon-showdown');

const app = useApp();

async function openBuilder(opts = {}) {
  const handle = await openPinned(app, { query: '?page=builder', ...opts });
  const builder = builderPage(handle.page);
  await builder.ready();
  return { ...handle, builder };
}

/** Answers every confirm and prompt with the given values, in order; records the texts. */
function answerDialogs(page, answers) {
  const seen = [];
  page.on('dialog', async (dialog) => {
    seen.push({ type: dialog.type(), message: dialog.message(), value: dialog.defaultValue() });
    const answer = answers.shift();
    if (answer === false) await dialog.dismiss();
    else if (dialog.type() === 'prompt') await dialog.accept(typeof answer === 'string' ? answer : dialog.defaultValue());
    else await dialog.accept();
  });
  return seen;
}

async function until(condition, ms = 10000) {
  const end = Date.now() + ms;
  while (!condition()) {
    if (Date.now() > end) throw new Error('condition not met in time');
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const SIX = [
  [6, 'Glurak'],
  [25, 'Pikachu'],
  [445, 'Knakrack'],
  [94, 'Gengar'],
  [149, 'Dragoran'],
  [359, 'Absol'],
];

test('a team of six is built, saved, survives a reload and loads back', async () => {
  const { page, builder, pageErrors } = await openBuilder();
  await builder.searchPokemon(0, '0025');
  assert.deepEqual(await builder.suggestionIds(0), [25]);
  await builder.searchPokemon(0, '150');
  assert.deepEqual(await builder.suggestionIds(0), [], 'a species outside the roster is never offered');
  for (const [i, [id]] of SIX.entries()) await builder.choosePokemon(i, String(id), id);
  assert.equal(await builder.total(), '6 / 6 Pokémon');
  assert.equal(await builder.slotName(1), 'Pikachu');

  await builder.chooseNature(0, 12);
  await builder.chooseItem(0, 'Leftovers');
  await builder.chooseItem(1, 'Leftovers');
  await builder.chooseItem(1, '');
  assert.equal(await builder.itemText(1), 'Kein Item', 'Enter in an empty item box picks no item');
  await builder.chooseMove(0, 0, 'Flamethrower');
  await builder.chooseMove(0, 2, 'Flamethrower');
  await builder.chooseMove(0, 1, 'Protect');
  assert.deepEqual(await builder.moveTexts(0), ['Flamethrower', 'Protect', '', ''], 'a move is never chosen twice');
  await builder.setStatPoints(0, 'spa', 32);
  await builder.setStatPoints(0, 'spe', 32);
  await builder.setStatPoints(0, 'hp', 40);
  assert.deepEqual(await builder.statPoints(0), [2, 0, 0, 32, 0, 32]);
  assert.deepEqual(await builder.evTotal(0), { text: 'Statuswertpunkte: 66 / 66', over: false });
  const stats = await builder.stats(0);
  assert.equal(stats.length, 6);

  await builder.setName('  Sonnenteam  ');
  await builder.save();
  await builder.waitForStatus('„Sonnenteam“ wurde lokal gespeichert.');
  assert.deepEqual(await builder.recentNames(), ['Sonnenteam']);

  await page.reload();
  await builder.ready();
  assert.equal(await builder.total(), '0 / 6 Pokémon', 'the edited team is not restored by itself');
  await builder.loadRecent(0);
  await builder.settled();
  await builder.waitForStatus('„Sonnenteam“ wurde lokal geladen.');
  assert.equal(await builder.name(), 'Sonnenteam');
  assert.equal(await builder.total(), '6 / 6 Pokémon');
  for (const [i, [, name]] of SIX.entries()) assert.equal(await builder.slotName(i), name);
  assert.equal(await builder.natureValue(0), '12');
  assert.equal(await builder.itemText(0), 'Leftovers');
  assert.deepEqual(await builder.moveTexts(0), ['Flamethrower', 'Protect', '', '']);
  assert.deepEqual(await builder.statPoints(0), [2, 0, 0, 32, 0, 32]);
  assert.deepEqual(await builder.stats(0), stats);
  assert.deepEqual(pageErrors, []);
});

test('renaming to blanks keeps the name; deleting the edited team keeps it in the builder', async () => {
  const { page, builder } = await openBuilder();
  const dialogs = answerDialogs(page, ['   ', true, 'Neu']);
  await builder.choosePokemon(0, '25', 25);
  await builder.setName('');
  await builder.save();
  await builder.waitForStatus('„Mein Team“ wurde lokal gespeichert.'); // a blank name is stored as "Mein Team"

  const teams = myTeamsPage(page);
  await teams.open();
  assert.deepEqual(await teams.names(), ['Mein Team']);
  assert.deepEqual(await teams.counts(), ['1 / 6 Pokémon']);
  assert.deepEqual(await teams.activeNames(), ['Mein Team']);
  await teams.action('Mein Team', 'rename');
  assert.deepEqual(await teams.names(), ['Mein Team']);
  assert.deepEqual(dialogs[0], { type: 'prompt', message: 'Neuer Teamname:', value: 'Mein Team' });

  await teams.action('Mein Team', 'delete');
  await page.waitForFunction(() => document.getElementById('teamBuilderSavedTeams')?.textContent === 'Noch keine gespeicherten Teams.');
  assert.equal(dialogs[1].message, '„Mein Team“ wirklich löschen?');
  assert.deepEqual(await teams.names(), []);
  assert.equal(await page.locator('#teamBuilderSavedTeams').textContent(), 'Noch keine gespeicherten Teams.');

  await builder.open();
  assert.equal(await builder.slotName(0), 'Pikachu', 'the builder keeps the deleted team');
  await builder.save();
  await page.waitForFunction(() => JSON.parse(localStorage.getItem('corvantis-saved-teams-v1') ?? '[]').length === 1);
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('corvantis-saved-teams-v1')));
  assert.equal(stored.length, 1);
  assert.match(stored[0].id, /^team-\d+-[0-9a-z]{1,6}$/);
  assert.equal(stored[0].name, 'Mein Team');
});

test('a rename longer than the name field takes, or one the full storage refuses, says so and keeps the name', async () => {
  const { page, builder } = await openBuilder();
  const long = 'L'.repeat(61);
  const dialogs = answerDialogs(page, [long, true, 'Sturm', true]);
  await builder.setName('Regen');
  await builder.save();
  await builder.waitForStatus('„Regen“ wurde lokal gespeichert.');
  const teams = myTeamsPage(page);
  await teams.open();

  await teams.action('Regen', 'rename');
  await until(() => dialogs.length === 2);
  assert.equal(dialogs[1].message, 'Der Teamname ist zu lang (höchstens 60 Zeichen).');

  // The storage is full from here on: every write fails as a full quota does.
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException('full', 'QuotaExceededError');
    };
  });
  await teams.action('Regen', 'rename');
  await until(() => dialogs.length === 4);
  assert.equal(dialogs[3].message, 'Umbenennen ist fehlgeschlagen.');
  assert.equal(await builder.status(), 'Umbenennen ist fehlgeschlagen.');
  assert.deepEqual(await teams.names(), ['Regen']);
  assert.equal(await page.locator('#teamBuilderName').inputValue(), 'Regen');
});

test('a team file is exported and imported; hostile files are refused with the reason', async () => {
  const { page, builder } = await openBuilder();
  const dialogs = answerDialogs(page, [true, true, true]);
  await builder.choosePokemon(0, '6', 6);
  await builder.chooseForm(0, 'Glurak – Mega Y');
  await builder.chooseMove(0, 0, 'Flamethrower');
  await builder.setName('Sonne & Regen!');
  const file = await builder.exportFile();
  assert.equal(file.name, 'Sonne_Regen.json');
  const snapshot = JSON.parse(file.text);
  assert.equal(file.text, JSON.stringify(snapshot, null, 2));
  assert.equal(snapshot.format, 'corvantis-team');
  assert.equal(snapshot.slots[0].pokemonId, 6);
  assert.equal(snapshot.slots[0].formLabel, 'Glurak – Mega Y');
  assert.deepEqual(snapshot.slots[0].moves, ['flamethrower', '', '', '']);

  await builder.newTeam();
  assert.equal(await builder.total(), '0 / 6 Pokémon');
  await builder.importFile('team.json', file.text);
  await page.waitForFunction(() => document.getElementById('teamBuilderSaveStatus').textContent !== '');
  assert.equal(await builder.status(), 'Importiert und lokal gespeichert.');
  assert.equal(await builder.slotName(0), 'Glurak – Mega Y');
  assert.deepEqual(await builder.moveTexts(0), ['Flamethrower', '', '', '']);
  assert.equal(await builder.name(), 'Sonne & Regen!');

  const seven = JSON.stringify({ ...snapshot, slots: [...snapshot.slots, snapshot.slots[0]] });
  for (const [name, text] of [
    ['bad.json', '{"format":'],
    ['seven.json', seven],
    ['big.json', `"${'x'.repeat(1_000_001)}"`],
  ]) {
    const before = dialogs.length;
    await builder.importFile(name, text);
    await until(() => dialogs.length > before);
  }
  assert.deepEqual(
    dialogs.map((d) => d.message),
    ['Ungültige JSON-Teamdatei.', 'Diese Teamdatei ist nicht kompatibel.', 'Die Teamdatei ist zu groß (höchstens 1 MB).'],
  );
});

test('a saved M-C Mega form comes back in that form although its id is the default form’s', async () => {
  const { page, builder } = await openBuilder();
  await builder.choosePokemon(0, '359', 359);
  assert.ok((await builder.formOptions(0)).includes('Mega-Absol Z'));
  await builder.chooseForm(0, 'Mega-Absol Z');
  assert.deepEqual(await builder.abilityLabels(0), ['Scharfsinn']);
  await builder.save();
  const [entry] = await page.evaluate(() => JSON.parse(localStorage.getItem('corvantis-saved-teams-v1')));
  assert.equal(entry.slots[0].formId, 359);
  assert.equal(entry.slots[0].formLabel, 'Mega-Absol Z');
  await page.reload();
  await builder.ready();
  await builder.loadRecent(0);
  await builder.settled();
  assert.equal(await builder.slotName(0), 'Mega-Absol Z');
  assert.deepEqual(await builder.abilityLabels(0), ['Scharfsinn']);
});

test('the team text round trip, and a text from another tool with classic EVs', async () => {
  const { builder } = await openBuilder({ storage: { 'cvk-language': 'en' } });
  await builder.choosePokemon(0, '6', 6);
  await builder.chooseForm(0, 'Charizard – Mega Y');
  await builder.chooseNature(0, 12);
  await builder.chooseItem(0, 'Charizardite Y');
  await builder.chooseMove(0, 0, 'Flamethrower');
  await builder.chooseMove(0, 1, 'Protect');
  await builder.setStatPoints(0, 'spa', 32);
  await builder.setStatPoints(0, 'spe', 32);
  await builder.choosePokemon(1, '876', 876);
  await builder.chooseForm(
    1,
    (await builder.formOptions(1)).find((f) => /female/i.test(f)),
  );
  await builder.choosePokemon(2, '359', 359);
  await builder.chooseForm(2, 'Mega-Absol Z');
  const text = await builder.exportText();
  assert.match(
    text,
    /^Charizard @ Charizardite Y {2}\nAbility: Blaze {2}\nEVs: 32 SpA \/ 32 Spe {2}\nTimid Nature {2}\n- Flamethrower {2}\n- Protect {2}\n\nIndeedee-F {2}\n/,
    'a Mega holding its stone is written as players write it',
  );
  assert.match(text, /\n\nAbsol-Mega-Z {2}\nAbility: Sharpness {2}\n(.+ {2}\n)*\n$/);

  await builder.newTeam();
  await builder.importText(text);
  await builder.settled();
  assert.equal(
    await builder.status(),
    'Team loaded from text. Imported as Mega Charizard Y. Rule checks: Slot 3: Mega-Absol Z needs Absolite Z as its item – give it its Mega Stone or choose its base form.',
  );
  assert.equal(await builder.slotName(0), 'Charizard – Mega Y');
  assert.equal(await builder.exportText(), text);

  // The Mega's own name reads the same, without the note; another stone or none leaves the base form.
  const megaSets = [
    ['Charizard-Mega-Y @ Charizardite Y', 'Charizard – Mega Y', 'Team loaded from text.'],
    ['Charizard @ Charizardite X', 'Charizard – Mega X', 'Team loaded from text. Imported as Mega Charizard X.'],
    ['Charizard @ Garchompite', 'Charizard', 'Team loaded from text.'],
    ['Charizard @ Life Orb', 'Charizard', 'Team loaded from text.'],
  ];
  for (const [line, name, status] of megaSets) {
    await builder.importText([line, 'Ability: Blaze', 'Timid Nature', '- Protect'].join('\n'));
    await builder.settled();
    assert.deepEqual([await builder.slotName(0), await builder.status()], [name, status], line);
  }

  // A team written by the simulator's own exporter loads as the same sets.
  const simulator = [
    {
      species: 'Garchomp',
      item: 'Life Orb',
      ability: 'Rough Skin',
      evs: { hp: 2, atk: 32, def: 0, spa: 0, spd: 0, spe: 32 },
      nature: 'Jolly',
      moves: ['Earthquake', 'Protect', 'Dragon Claw'],
    },
    {
      species: 'Ninetales-Alola',
      item: 'Focus Sash',
      ability: 'Snow Warning',
      evs: { hp: 0, atk: 0, def: 0, spa: 32, spd: 2, spe: 32 },
      nature: 'Timid',
      moves: ['Blizzard', 'Moonblast'],
    },
  ];
  const simulatorText = Teams.export(simulator);
  await builder.importText(simulatorText);
  await builder.settled();
  assert.equal(await builder.status(), 'Team loaded from text.');
  assert.equal(await builder.exportText(), simulatorText);

  await builder.importText(
    [
      'Blaze Boy (Charizard) (M) @ Life Orb  ',
      'Ability: Solar Power',
      'Level: 50',
      'Shiny: Yes',
      'Tera Type: Fire',
      'EVs: 252 SpA / 4 SpD / 252 Spe',
      'IVs: 0 Atk',
      'Modest Nature',
      '- Flamethrower',
      '- Splash',
      '',
      'Mewtwo @ Nothing Special',
      '- Psychic',
    ].join('\n'),
  );
  await builder.settled();
  assert.equal(
    await builder.status(),
    'Team loaded from text. EVs converted: Charizard. Not imported: Charizard: nickname “Blaze Boy”, gender M, shiny, Tera Type Fire, IVs 0 Atk, Splash; Mewtwo',
  );
  assert.deepEqual(await builder.statPoints(0), [0, 0, 0, 32, 1, 32]);
  assert.equal(await builder.itemText(0), 'Life Orb');
  assert.equal(await builder.abilityValue(0), '94');
  assert.equal(await builder.total(), '1 / 6 Pokémon');

  // A form the builder does not offer is named, not silently swapped for the base form.
  await builder.importText(['Vivillon-Polar @ Leftovers', 'Ability: Shield Dust', 'Modest Nature', '- Hurricane'].join('\n'));
  await builder.settled();
  assert.equal(await builder.status(), 'Team loaded from text. Not imported: Vivillon-Polar: form');
});

test('a slot sent to the calculator shows the same numbers there; the defender is untouched', async () => {
  const { page, builder } = await openBuilder();
  await builder.choosePokemon(0, '445', 445);
  await builder.chooseNature(0, 14);
  await builder.chooseItem(0, 'Life Orb');
  await builder.setStatPoints(0, 'atk', 32);
  await builder.setStatPoints(0, 'spe', 32);
  await builder.chooseMove(0, 0, 'Earthquake');
  const stats = await builder.stats(0);
  await builder.toCalculator(0);
  await page.waitForFunction(() => document.getElementById('calc')?.classList.contains('active'));
  await page.waitForFunction(() => /Earthquake|Erdbeben/.test(document.getElementById('moveInfo')?.textContent ?? ''));
  const calc = await page.evaluate(() => ({
    search: document.getElementById('atkSearch').value,
    nature: document.getElementById('atkNature').value,
    item: document.getElementById('atkItemSearch').value,
    points: ['hp', 'atk', 'def', 'spa', 'spd', 'spe'].map((k) => Number(document.getElementById(`atk-${k}`).value)),
    move: document.getElementById('moveSearch').value,
    preview: document.getElementById('attackerPreview').textContent,
    defender: document.getElementById('defSearch').value,
  }));
  assert.equal(calc.search, 'Knakrack');
  assert.equal(calc.nature, '14');
  assert.equal(calc.item, 'Life Orb');
  assert.deepEqual(calc.points, [0, 32, 0, 0, 0, 32]);
  assert.equal(calc.move, 'Earthquake');
  assert.equal(calc.defender, '');
  for (const value of stats) assert.ok(calc.preview.includes(value), `${value} in ${calc.preview}`);
  await builder.open();
  assert.equal(await builder.status(), 'Pokémon wurde als Angreifer in den Calculator übernommen.');
});

test('a slot without moves goes to the calculator, which says its moves could not all be taken over', async () => {
  const { page, builder } = await openBuilder();
  await builder.choosePokemon(0, '445', 445);
  await builder.chooseNature(0, 14);
  await builder.toCalculator(0);
  await page.waitForFunction(() => document.getElementById('calc')?.classList.contains('active'));
  await page.waitForFunction(
    () => document.getElementById('moveInfo')?.textContent === 'Die Attacken konnten nicht vollständig übernommen werden.',
  );
  assert.equal(await page.inputValue('#atkSearch'), 'Knakrack');
  assert.equal(await page.inputValue('#atkNature'), '14');
  assert.equal(await page.inputValue('#moveSearch'), '');
});

test('hostile names from the data services stay text in the builder', async () => {
  const { page, builder, pageErrors } = await openBuilder({ faults: [{ match: '/', hostile: true }] });
  await builder.choosePokemon(0, '6', 6);
  await builder.expand(0);
  await builder.slot(0).locator('[data-builder-move-search="0"]').fill('Flame');
  const seen = await page.evaluate(() => ({
    name: document.querySelector('.team-builder-slot[data-slot="0"] .team-builder-slot-name').textContent,
    abilities: [...document.querySelectorAll('[data-builder-ability="0"] option')].map((o) => o.textContent),
    moves: document.querySelector('[data-builder-move-suggestions="0-0"]').textContent,
    injected: document.querySelectorAll('#teamBuilderSlots script, #teamBuilderSlots img[src="x"]').length,
    owned: window.__mirrorXss ?? null,
  }));
  assert.match(seen.name, /<img src=x onerror=/, 'the payload is shown as text');
  assert.ok(seen.abilities.every((label) => label.includes('<script>')));
  assert.match(seen.moves, /Flamethrower<img src=x/);
  assert.equal(seen.injected, 0);
  assert.equal(seen.owned, null);
  assert.deepEqual(pageErrors, []);
});
