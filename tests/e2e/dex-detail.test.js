// The Pokémon detail view and the evolution line against the stand-ins: M-C forms, forms
// PokéAPI supplies, species outside the roster, stats for a nature, the Champions move list,
// a middle evolution stage, failures, and hostile names.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp, mirror } from './harness.js';
import { dexPage, injectFaults, openIsolated } from './pages/dex.js';

const app = useApp();

async function openDex(lang = 'de') {
  const handle = await openIsolated(app, { lang });
  const dex = dexPage(handle.page);
  await dex.waitForList();
  await dex.waitForNames(6, lang === 'en' ? 'Charizard' : 'Glurak');
  return { ...handle, dex };
}

async function openSpecies(dex, id) {
  await dex.search(String(id));
  await dex.openCard(id);
}

test("an M-C form gets its own button and a synthetic view; PokéAPI's forms show their own number", async () => {
  const { dex, pageErrors } = await openDex('de');
  await openSpecies(dex, 359);
  assert.equal(await dex.heading(), 'Absol');
  assert.deepEqual(
    (await dex.formButtons()).map((b) => [b.label, b.active, b.mc]),
    [
      ['Absol', true, null],
      ['Mega-Absol', false, null],
      ['Mega-Absol Z', false, 'mega-z'],
    ],
  );

  await dex.chooseForm('Mega-Absol Z');
  await dex.waitForHeading('Mega-Absol Z');
  assert.equal(await dex.detailLine(), '#0359 · 1.2 m · 49 kg');
  assert.deepEqual(await dex.types(), ['Unlicht', 'Geist']);
  assert.deepEqual(await dex.baseStats(), [65, 154, 60, 75, 60, 151]);
  assert.deepEqual(await dex.abilities(), ['Scharfsinn']);
  assert.equal(await dex.description(), 'Erhöht die Stärke von Schnitt-Attacken.');
  assert.deepEqual(
    (await dex.formButtons()).map((b) => b.active),
    [false, false, true],
  );
  // Ghost and Dark: immune to Normal, Fighting and Psychic.
  assert.match(await dex.modalText(), /ImmunitätenNormalKampfPsycho/);
  assert.ok((await dex.moveGroupHeadings()).length > 0, "the default record's moves");

  await dex.chooseForm('Mega-Absol');
  await dex.page.waitForFunction(() => /^#10\d{3} /.test(document.querySelector('#modalbody .detail-line')?.textContent ?? ''));
  assert.match(await dex.detailLine(), /^#10\d{3} · /, 'an alternative form keeps its five-digit number');
  assert.deepEqual(pageErrors, []);
});

test('an M-C form that PokéAPI supplies gets no built-in button', async () => {
  const { dex } = await openDex('de');
  await mirror.set({ mcForm: 'absol-mega-z' });
  await openSpecies(dex, 359);
  const buttons = await dex.formButtons();
  assert.equal(buttons.length, 3);
  assert.ok(
    buttons.every((b) => b.mc === null),
    JSON.stringify(buttons),
  );
});

test("Espinodon's Mega from PokéAPI replaces the built-in one and keeps its German ability name in English", async () => {
  const { dex } = await openDex('en');
  await mirror.set({ mcForm: 'baxcalibur-mega' });
  await openSpecies(dex, 998);
  const buttons = await dex.formButtons();
  assert.deepEqual(
    buttons.map((b) => [b.label, b.mc]),
    [
      ['Baxcalibur', null],
      ['Mega-Espinodon', null],
    ],
  );
  await dex.chooseForm('Mega-Espinodon');
  await dex.page.waitForFunction(() => /^#10\d{3} /.test(document.querySelector('#modalbody .detail-line')?.textContent ?? ''));
  assert.deepEqual(await dex.abilities(), ['Thermowandel']);
});

test("Mega-Espinodon in English: its own types and ability, the roster's move list with Glaive Rush", async () => {
  const { dex } = await openDex('en');
  await openSpecies(dex, 998);
  await dex.chooseForm('Mega-Espinodon');
  await dex.waitForHeading('Mega-Espinodon');
  assert.deepEqual(await dex.types(), ['Dragon', 'Ice']);
  assert.deepEqual(await dex.abilities(), ['Thermal Exchange']);
  assert.equal(await dex.description(), 'Raises Attack when hit by a Fire-type move and prevents burns.');
  assert.match(await dex.detailLine(), / · 315 kg$/);
  assert.deepEqual(await dex.listsShown(), [true, false]);
  await dex.showChampionsMoves();
  assert.deepEqual(await dex.listsShown(), [false, true]);
  const moves = await dex.championsMoves();
  assert.ok(moves.includes('Glaive Rush'), moves.join(', '));
  const dragon = await dex.page
    .locator('#dexChampionsMoves .champ-move-type:has(.champ-type-header .champ-type-dragon) .move-info-link')
    .allTextContents();
  assert.ok(dragon.includes('Glaive Rush'), 'listed in its type group');
  assert.deepEqual(
    [...dragon].sort((a, b) => a.localeCompare(b, 'en')),
    dragon,
    'sorted by label within the group',
  );
});

test('a species outside the roster has no move-list chooser; stats follow the nature', async () => {
  const { dex } = await openDex('de');
  await openSpecies(dex, 1);
  assert.equal(await dex.hasMoveChooser(), false);
  assert.ok((await dex.moveGroupHeadings())[0].startsWith('Durch Levelaufstieg ('));
  assert.equal(await dex.page.locator('#dexChampionsMoves').count(), 0);
  const base = await dex.baseStats();
  const hart = await dex.maxStats();
  assert.equal(hart[0], base[0] + 107);
  assert.equal(hart[1], Math.floor((base[1] + 52) * 1.1));
  assert.equal(hart[3], Math.floor(((base[3] + 52) * 9) / 10));
  await dex.chooseNature(8);
  const modest = await dex.maxStats();
  assert.deepEqual([modest[1], modest[3]], [Math.floor(((base[1] + 52) * 9) / 10), Math.floor(((base[3] + 52) * 11) / 10)]);
});

test('a middle evolution stage shows its ancestors and descendants, not the sibling branch', async () => {
  const { dex } = await openDex('de');
  await openSpecies(dex, 266);
  await dex.openEvolutions();
  assert.equal(await dex.infoTitle(), 'Entwicklungen');
  assert.match(await dex.infoText(), /^Die Entwicklungsmöglichkeiten sind nicht nach Spiel\/Generation sortiert\./);
  const cards = await dex.evolutionCards();
  assert.deepEqual(
    cards.map((c) => c.requirement),
    ['Basisform', 'Level 7', 'Level 10'],
  );
  assert.equal(cards.length, 3);
  assert.equal(await dex.backShown(), false);

  await dex.moreInfo(cards[0].name);
  assert.equal(await dex.infoTitle(), `Entwicklungsbedingungen: ${cards[0].name}`);
  const conditions = await dex.requirementCards();
  assert.equal(conditions.length, 2, 'the root lists both next stages');
  // The targets by their German names.
  assert.match(conditions[0], /^Entwicklung zu Schaloko/);
  assert.match(conditions[1], /^Entwicklung zu Panekon/);
  assert.equal(await dex.backShown(), true);
  await dex.back();
  await dex.page.waitForSelector('#infoBody .evolution-card');
  assert.equal((await dex.evolutionCards()).length, 3);

  await dex.pokeInfo(cards[2].name);
  await dex.waitForHeading(cards[2].name);
  assert.equal(await dex.page.locator('#infoModal').isVisible(), false);
});

test('a failed record shows the error text; a failed form change keeps the view', async () => {
  const { dex, page } = await openDex('en');
  await injectFaults(page, /\/pokemon-species\/25$/, { status: 500 });
  await openSpecies(dex, 25);
  assert.equal(await dex.heading(), 'Fehler');
  assert.match(await dex.modalText(), /Die Pokémon-Daten konnten nicht geladen werden\./);
  await dex.closeDetail();
  assert.equal(await dex.detailShown(), false);

  await injectFaults(page, /\/pokemon\/10123\/?$/, { status: 503 });
  await openSpecies(dex, 359);
  assert.deepEqual(
    (await dex.formButtons()).map((b) => b.label),
    ['Absol', 'Absol – Mega', 'Mega-Absol Z'],
    'a variety whose record fails is labelled from its name',
  );
  const failure = page.waitForEvent('console', (msg) => msg.text().startsWith('Formauswahl fehlgeschlagen'));
  await dex.chooseForm('Absol – Mega');
  await failure;
  assert.equal(await dex.heading(), 'Absol');
});

test('a late answer for an earlier choice does not replace the view chosen after it', async () => {
  const { dex, page } = await openDex('de');
  await injectFaults(page, /\/pokemon\/25$/, { delay: 1200 });
  const late = page.waitForResponse(/\/pokemon\/25$/);
  await dex.search('25');
  await page.click('#grid button[data-id="25"]');
  assert.equal(await dex.modalText(), 'Daten werden geladen …');
  await dex.closeDetail();
  await openSpecies(dex, 6);
  await dex.waitForHeading('Glurak');
  await late;
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
  assert.equal(await dex.heading(), 'Glurak');
});

test('hostile names from the stand-ins stay text everywhere in the Pokédex', async () => {
  const { page } = await openIsolated(app, { faults: { hostile: 1 } });
  const dex = dexPage(page);
  await dex.waitForList();
  await page.waitForFunction(() => document.querySelector('#grid .name')?.textContent.includes('<img'));
  await dex.search('6');
  await dex.openCard(6);
  await dex.openEvolutions();
  await page.keyboard.press('Escape');
  await dex.page.selectOption('#dexMoveMode', 'champions');
  await page.waitForSelector('#dexChampionsMoves .champ-move-item');
  assert.ok((await dex.heading()).includes('<script>'));
  assert.equal(await page.evaluate(() => window.__mirrorXss), undefined);
  assert.equal(await page.locator('#grid img[src="x"], #modalbody img[src="x"], #infoBody img[src="x"]').count(), 0);
});

for (const lang of ['de', 'en']) {
  test(`an alternative form is headed and offered with its species' name (${lang})`, async () => {
    const { dex, pageErrors } = await openDex(lang);
    await openSpecies(dex, 26);
    const alola = lang === 'de' ? 'Raichu – Alola-Form' : 'Alolan Raichu';
    const labels = (await dex.formButtons()).map((b) => b.label);
    assert.equal(labels[0], 'Raichu');
    assert.ok(labels.includes(alola), labels.join(' | '));
    await dex.chooseForm(alola);
    await dex.waitForHeading(alola);
    assert.equal((await dex.formButtons()).find((b) => b.active)?.label, alola);

    // Every cap form of Pikachu names Pikachu.
    await dex.closeDetail();
    await openSpecies(dex, 25);
    const caps = (await dex.formButtons()).map((b) => b.label);
    assert.ok(caps.length > 10);
    for (const label of caps) assert.match(label, /Pikachu/, label);
    assert.deepEqual(pageErrors, []);
  });

  test(`the page's own words in one language: categories, evolution targets and times, empty lists (${lang})`, async () => {
    const { page, dex } = await openDex(lang);
    const de = lang === 'de';
    await openSpecies(dex, 25);
    const immunities = await page.locator('#modalbody .relation-box').nth(2).textContent();
    assert.match(immunities, de ? /Keine$/ : /None$/);

    await dex.closeDetail();
    await openSpecies(dex, 6);
    await dex.showChampionsMoves();
    const meta = await page.locator('#dexChampionsMoves .champ-move-meta').allTextContents();
    const words = new Set(meta.map((m) => m.split(' · ')[0]));
    assert.deepEqual([...words].sort(), de ? ['Physisch', 'Speziell', 'Status'] : ['Physical', 'Special', 'Status']);

    await dex.closeDetail();
    await openSpecies(dex, 133);
    await dex.openEvolutions();
    await dex.moreInfo(de ? 'Evoli' : 'Eevee');
    const cards = await dex.requirementCards();
    const text = cards.join('\n');
    for (const part of de
      ? ['Entwicklung zu Aquana', 'Entwicklung zu Psiana', 'Tageszeit: Tag', 'Tageszeit: Nacht', 'Generation IX']
      : ['Evolution to Vaporeon', 'Evolution to Espeon', 'Time: Day', 'Time of day: Night', 'Generation IX']) {
      assert.ok(text.includes(part), `${part} in ${cards[3]}`);
    }
    assert.doesNotMatch(text, /: (day|night)\b|Generation Ix/);
  });
}

test("detail type pills carry their type's colour, as the move list's badges do", async () => {
  const { page, dex } = await openDex('de');
  await openSpecies(dex, 6);
  await dex.showChampionsMoves();
  const colours = await page.evaluate(() => {
    const border = (el) => (el ? getComputedStyle(el).borderTopColor : '');
    return {
      pills: [...document.querySelectorAll('#modalbody .detail-types .pill')].map((el) => [el.textContent, border(el)]),
      fireBadge: border(document.querySelector('#dexChampionsMoves .champ-type-header .champ-type-fire')),
    };
  });
  assert.deepEqual(
    colours.pills.map(([label]) => label),
    ['Feuer', 'Flug'],
  );
  assert.equal(colours.pills[0][1], colours.fireBadge);
  assert.notEqual(colours.pills[0][1], colours.pills[1][1], 'each type its own colour');
});

test('a game data set that never answers: the Champions list fails within its bound and recovers, in both languages', async () => {
  // Both pages wait out the 20 s bound at the same time.
  await Promise.all(
    ['de', 'en'].map(async (lang) => {
      const { page, dex } = await openDex(lang);
      const asked = [];
      page.on('request', (request) => {
        if (/\/champions-data\/learnsets\/learnsets\.json/.test(request.url())) asked.push(request.url());
      });
      // An answer only after the page's bound, for the first request.
      await injectFaults(page, /\/champions-data\/learnsets\/learnsets\.json/, { delay: 26000 }, { times: 1 });
      await openSpecies(dex, 6);
      await page.selectOption('#dexMoveMode', 'champions');
      assert.match(
        await page.locator('#dexChampionsMoves').textContent(),
        lang === 'de' ? /Champions-Attacken werden geladen/ : /Loading Champions move pool/,
      );
      await page.waitForSelector('#dexChampionsRetry', { timeout: 45000 });
      const failure = await page.locator('#dexChampionsMoves').textContent();
      assert.match(
        failure,
        lang === 'de'
          ? /Die Champions-Attacken konnten nicht geladen werden\.Erneut versuchen/
          : /The Champions moves could not be loaded\.Try again/,
      );
      assert.doesNotMatch(failure, /…/);

      if (lang === 'de') {
        await page.click('#dexChampionsRetry');
      } else {
        // The next opening of the view asks again too.
        await dex.closeDetail();
        await openSpecies(dex, 6);
        await page.selectOption('#dexMoveMode', 'champions');
      }
      await page.waitForSelector('#dexChampionsMoves .champ-move-item');
      assert.equal(asked.length, 2, `${lang}: the data set was asked again`);
      assert.ok((await dex.championsMoves()).length > 10);
    }),
  );
});
