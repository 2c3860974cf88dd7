// Ability, move and effect information as a person opens them from the Pokédex detail view,
// against the stand-ins: built-in ability texts, a regulation form's own ability, the
// learner fallback files, the reference site's effect texts (and their absence), traits
// without Showdown's move file, and the learners of a move.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp, mirror } from './harness.js';
import { dexPage, injectFaults } from './pages/dex.js';
import { infoPage } from './pages/info.js';

const app = useApp();

async function openDetail(id, lang, { before } = {}) {
  const handle = await app.open(lang === 'en' ? { storage: { 'cvk-language': 'en' } } : {});
  if (before) await before(handle.page);
  const dex = dexPage(handle.page);
  await dex.waitForList();
  await dex.waitForNames(6, lang === 'en' ? 'Charizard' : 'Glurak');
  await dex.search(String(id));
  await dex.openCard(id);
  return { ...handle, dex, info: infoPage(handle.page) };
}

const openAbility = async ({ page, info }, caption) => {
  await page.click(`#modalbody .ability-button:text-is("${caption}")`);
  await info.waitForAbility();
};

async function openMove({ page, dex, info }, caption, { beforeClick } = {}) {
  await dex.showChampionsMoves();
  if (beforeClick) await beforeClick();
  await page.click(`#dexChampionsMoves .move-info-link:text-is("${caption}")`);
  await info.waitForMove();
}

const warnings = (handle, prefix) => handle.consoleMessages.filter((m) => m.type === 'warning' && m.text.startsWith(prefix));

test('Drought shows the built-in text in German, linked as one sun button, with its explanation', async () => {
  const handle = await openDetail(324, 'de');
  const { info } = handle;
  await openAbility(handle, 'Drought');
  assert.equal(await info.title(), 'Drought');
  assert.equal(await info.description(), 'Erzeugt beim Betreten des Kampfes 5 Runden lang starkes Sonnenlicht.');
  assert.deepEqual(await info.effectLinks(), [['sun', 'starkes Sonnenlicht']]);
  await info.clickEffect('starkes Sonnenlicht');
  await info.waitForTitle('Sonnenschein');
  assert.match(await info.text(), /^Dauer: 5 Runden \(Standard\)Feuer-Attacken werden um 50 % verstärkt/);
  assert.equal(await info.shown(), true);
  assert.deepEqual(handle.pageErrors, []);
});

test("Drought in English: the built-in English text, not the service's own", async () => {
  const handle = await openDetail(324, 'en');
  await openAbility(handle, 'Drought');
  assert.equal(await handle.info.description(), 'Creates harsh sunlight for 5 turns when the Pokémon enters battle.');
  assert.deepEqual(await handle.info.effectLinks(), [['sun', 'harsh sunlight']]);
  await handle.info.clickEffect('harsh sunlight');
  await handle.info.waitForTitle('Sun');
  assert.match(await handle.info.text(), /^Duration: 5 turns \(standard\)Fire-type moves/);
});

test("a regulation form's ability shows its given description; learners only where the service knows the name", async () => {
  for (const [lang, caption, description, learnersExpected] of [
    ['de', 'Scharfsinn', 'Erhöht die Stärke von Schnitt-Attacken.', false],
    ['en', 'Sharpness', 'Powers up slicing moves.', true],
  ]) {
    const handle = await openDetail(359, lang);
    await handle.dex.chooseForm('Mega-Absol Z');
    await handle.dex.waitForHeading('Mega-Absol Z');
    await openAbility(handle, caption);
    assert.equal(await handle.info.title(), caption);
    assert.equal(await handle.info.description(), description);
    await handle.info.showLearners();
    const learners = await handle.info.learners();
    if (learnersExpected) {
      assert.ok(learners.length > 0, 'the service knows "sharpness"');
      const numbers = learners.map((l) => l.dex);
      assert.deepEqual(
        numbers,
        [...numbers].sort((a, b) => a - b),
      );
    } else {
      assert.deepEqual(learners, []);
      assert.equal(await handle.info.learnerBoxText(), 'Keine Pokémon für diese Fähigkeit gefunden.');
    }
  }
});

test("learners come from the fallback files when the ability record fails, and match the record's list", async () => {
  const fromRecord = await openDetail(324, 'de');
  await openAbility(fromRecord, 'Drought');
  await fromRecord.info.showLearners();
  const expected = await fromRecord.info.learners();
  assert.ok(
    expected.some((l) => l.label === 'Qurtel'),
    'Torkoal is listed by its German name',
  );

  const handle = await openDetail(324, 'de', { before: (page) => injectFaults(page, /\/pokeapi\/api\/v2\/ability\//, { status: 500 }) });
  await openAbility(handle, 'Drought');
  await handle.info.showLearners();
  assert.deepEqual(await handle.info.learners(), expected);
  assert.equal(warnings(handle, 'PokéAPI ability learners unavailable, using CSV fallback:').length, 1);
  // the box toggles without loading again
  await handle.page.click('#showAbilityLearners');
  assert.equal(await handle.page.locator('#abilityLearners').isHidden(), true);
});

test('a late ability answer fills the closed overlay quietly; the next opening starts fresh', async () => {
  const handle = await openDetail(324, 'en', { before: (page) => injectFaults(page, /\/pokeapi\/api\/v2\/ability\//, { delay: 1200 }) });
  const { page, info } = handle;
  await page.click('#modalbody .ability-button:text-is("White Smoke")');
  assert.equal(await info.title(), 'Ability information');
  assert.equal(await info.text(), 'Daten werden geladen …');
  await page.click('#infoClose');
  await info.waitForTitle('White Smoke');
  assert.equal(await info.shown(), false);
  await openAbility(handle, 'White Smoke');
  assert.equal(await info.shown(), true);
  assert.deepEqual(handle.pageErrors, []);
  assert.deepEqual(
    handle.consoleMessages.filter((m) => m.type === 'error' && !m.text.startsWith('Failed to load resource')),
    [],
  );
});

const REFERENCE_PAGE = `<!DOCTYPE html><html><body><table>
<tr><th>Name</th><th>Type</th><th>Effect</th></tr>
<tr><td>Lone cell</td></tr>
<tr><td><a href="/x">Flamethrower</a></td><td>  </td><td>Fire</td><td>  Site text:
    may &lt;b&gt;burn&lt;/b&gt;   the target. </td></tr>
</table></body></html>`;

test("a move's effect text comes from the reference page, shown as text and linked", async () => {
  const handle = await openDetail(324, 'de', {
    before: (page) =>
      page.route(/\/serebii\//, (route) =>
        route.fulfill({
          status: 200,
          contentType: 'text/html',
          headers: { 'access-control-allow-origin': '*' },
          body: REFERENCE_PAGE,
        }),
      ),
  });
  await openMove(handle, 'Flamethrower');
  const { info } = handle;
  assert.equal(await info.title(), 'Flamethrower');
  const fields = await info.fields();
  assert.deepEqual(fields.type, ['Typ', 'Feuer']);
  assert.deepEqual(fields.power, ['Stärke', '90']);
  assert.deepEqual(fields.accuracy, ['Genauigkeit', '100%']);
  assert.deepEqual(fields.category, ['Kategorie', 'Speziell']);
  assert.deepEqual(fields.target, ['Ziel', 'ein einzelnes Ziel']);
  assert.deepEqual(fields.pp, ['AP', '15']);
  assert.deepEqual(fields.priority, ['Priorität', '0']);
  assert.equal(await info.effect(), 'Site text: may <b>burn</b> the target.');
  assert.equal(await handle.page.locator('#infoBody .move-info-effect b').count(), 0);
  assert.deepEqual(await info.effectLinks(), [['burn', 'burn']]);
  await info.clickEffect('burn');
  await info.waitForTitle('Verbrennung');
});

test("the stand-in's reference page is read when it allows other origins", async () => {
  const handle = await openDetail(324, 'en');
  // The switch is shared by every run against the stand-in, so it is set right before the page asks.
  await openMove(handle, 'Flamethrower', { beforeClick: () => mirror.set({ serebiiCors: true }) });
  assert.equal(await handle.info.effect(), '10% chance to burn the target.');
  assert.deepEqual(warnings(handle, 'Serebii Champions move effects unavailable:'), []);
});

test('hostile ability texts from the service stay text; an English-only text shows in German', async () => {
  const handle = await openDetail(324, 'de', { before: (page) => injectFaults(page, /\/pokeapi\/api\/v2\/ability\//, { hostile: 1 }) });
  await openAbility(handle, 'White Smoke');
  assert.equal(await handle.info.title(), 'White Smoke');
  const description = await handle.info.description();
  assert.match(description, /stat stages.*<img src=x onerror="window.__mirrorXss=1">/);
  assert.equal(await handle.page.locator('#infoBody .info-description img, #infoBody script').count(), 0);
  assert.equal(await handle.page.evaluate(() => window.__mirrorXss ?? null), null);
});

test("with the reference page refused, the game data's English description is shown in German", async () => {
  const handle = await openDetail(324, 'de');
  await openMove(handle, 'Flamethrower');
  assert.equal(await handle.info.effect(), '10% chance to burn the target.');
  assert.equal(warnings(handle, 'Serebii Champions move effects unavailable:').length, 1);
});

test("slicing and contact traits without Showdown's move file; with it, its flags too", async () => {
  const without = await openDetail(359, 'en', { before: (page) => injectFaults(page, /\/showdown\/data\/moves\.ts/, { status: 500 }) });
  await openMove(without, 'Night Slash');
  assert.deepEqual(await without.info.traits(), ['Contact', 'Slicing']);

  const withFile = await openDetail(359, 'en');
  await openMove(withFile, 'Night Slash');
  assert.deepEqual(await withFile.info.traits(), ['Contact', 'Slicing']);
  await withFile.page.click('#infoClose');
  await withFile.page.click('#dexChampionsMoves .move-info-link:text-is("Play Rough")');
  await withFile.info.waitForTitle('Play Rough');
  await withFile.info.waitForMove();
  assert.deepEqual(await withFile.info.traits(), ['Contact']);
});

test('learners of a move: by number, then Base, Regional, Mega, with German labels', async () => {
  const handle = await openDetail(324, 'de');
  await openMove(handle, 'Flamethrower');
  await handle.info.showLearners();
  const learners = await handle.info.learners();
  const numbers = learners.map((l) => l.dex);
  assert.deepEqual(
    numbers,
    [...numbers].sort((a, b) => a - b),
  );
  assert.deepEqual(
    learners.filter((l) => l.dex === 80),
    [
      { dex: 80, label: 'Lahmus', note: '' },
      { dex: 80, label: 'Galar-Lahmus', note: 'Form' },
      { dex: 80, label: 'Mega Lahmus', note: 'Form' },
    ],
  );
  assert.deepEqual(
    learners.filter((l) => l.dex === 6).map((l) => l.label),
    ['Glurak', 'Mega Glurak X', 'Mega Glurak Y'],
  );
});

test("a Showdown move file that hangs: the game's traits at once, the file asked again on the next move", async () => {
  const handle = await openDetail(359, 'en', {
    before: (page) => injectFaults(page, /\/showdown\/data\/moves\.ts/, { delay: 15000 }, { times: 1 }),
  });
  const { page, info } = handle;
  const isFile = (r) => /\/showdown\/data\/moves\.ts/.test(r.url());
  const showdown = { asked: 0, settled: 0 };
  let fileSettled;
  const firstSettled = new Promise((resolve) => {
    fileSettled = resolve;
  });
  page.on('request', (r) => {
    if (isFile(r)) showdown.asked += 1;
  });
  const settle = (r) => {
    if (!isFile(r)) return;
    showdown.settled += 1;
    fileSettled();
  };
  page.on('requestfinished', settle);
  page.on('requestfailed', settle);
  await openMove(handle, 'Night Slash');
  assert.deepEqual(await info.traits(), ['Contact', 'Slicing'], 'built-in traits while the file is still asked for');
  assert.deepEqual(showdown, { asked: 1, settled: 0 }, 'the view did not wait for the file');

  // After its 8 s bound the file counts as failed; the next move view asks for it again.
  await firstSettled;
  await page.click('#infoClose');
  await page.click('#dexChampionsMoves .move-info-link:text-is("Play Rough")');
  await info.waitForTitle('Play Rough');
  await info.waitForMove();
  assert.equal(showdown.asked, 2);
  assert.deepEqual(await info.traits(), ['Contact']);
});
