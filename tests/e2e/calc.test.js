// The battle calculator as a person uses it, against the local data mirror.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, NEUTRAL_MIRROR_HEADERS, useApp } from './harness.js';
import { calcPage } from './pages/calc.js';

const app = useApp();

// Every request of these pages names its mirror switches itself (request headers win over
// the mirror's shared switches, which other test files may change while these run).

/**
 * Opens the calculator page; `headersFor` adds switches for single requests, `rewrite`
 * gives a change for the JSON record of an address.
 * @param {{headersFor?: (url: string) => Record<string, string>|null,
 *   rewrite?: ((url: string) => ((record: any) => any) | null) | null}} [opts]
 */
async function openCalc({ headersFor = () => null, rewrite = null } = {}) {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.route(`${DEVSTACK.mirror}/**`, async (route) => {
    const url = route.request().url();
    const headers = { ...route.request().headers(), ...NEUTRAL_MIRROR_HEADERS, ...(headersFor(url) ?? {}) };
    const change = rewrite?.(url);
    if (!change) return route.continue({ headers });
    // A record as the mirror serves it, changed for this test.
    const response = await route.fetch({ headers });
    return route.fulfill({ response, json: change(await response.json()) });
  });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (err) => pageErrors.push(err));
  const handle = { context, page, pageErrors, close: () => context.close() };
  app.opened.push(handle);
  await page.goto(`${app.baseUrl}/index.html?page=calc`);
  const calc = calcPage(page);
  await calc.ready();
  return { ...handle, calc };
}

const waitForText = (page, selector, text) =>
  page.waitForFunction(([sel, t]) => document.querySelector(sel)?.textContent.includes(t), [selector, text]);

/** Waits until the six name files (one request each serves both languages) have arrived, and a moment for them to be read. */
async function namesLoaded(page) {
  await page.waitForFunction(
    () => performance.getEntriesByType('resource').filter((e) => e.name.includes('/csv/') && e.responseEnd > 0).length >= 6,
  );
  await page.waitForTimeout(200);
}

/** Pikachu attacks Bisaknosp (Ivysaur) with Thunderbolt. */
async function pikachuVersusIvysaur(calc) {
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', 'bisaknosp');
  await calc.waitForPokemon('def', 'Bisaknosp');
  await calc.waitForMoves();
  await calc.pickMove(1, 'thunderbolt');
}

test('typed combatants and a picked move give the damage box', async () => {
  const { page, calc, pageErrors } = await openCalc();
  await pikachuVersusIvysaur(calc);
  // Sp. Atk 63 (Hart lowers it) against Sp. Def 100, power 90, STAB, Grass resists: rolls 16 to 19 of 135 HP.
  const r = await calc.result();
  assert.equal(r.number, '16–19 KP');
  assert.equal(r.percent, '11,9–14,1 % Schaden · Ø 17,5 KP');
  assert.equal(r.caption, '116–119 KP verbleibend · Start: 100%');
  assert.equal(r.muted[0], 'Thunderbolt · Ein Pokémon · 16 Schadenswürfe pro Treffer (85–100 %) · speziell');
  assert.equal(r.muted[1], 'STAB: ×1,5 · Typenwirkung: ×0.5');
  assert.match(await calc.moveInfo(), /^Thunderbolt · Elektro · Speziell · Stärke: 90 · Genauigkeit: 100/);
  const bar = await page.getAttribute('#damageResult .hpbar', 'aria-label');
  assert.equal(bar, 'Verbleibende KP vor Angriff: 100 Prozent; Schadensspanne: 11.9 bis 14.1 Prozent der maximalen KP');

  // A lower remaining HP shows on the next click, with the lost part and the knock-out mark.
  await page.fill('#defenderRemainingHp', '10');
  await calc.calculate();
  await waitForText(page, '#damageResult .hpbar-label', 'K.o. möglich');
  assert.equal((await calc.result()).caption, '0–0 KP verbleibend · Start: 10% · K.o. möglich');
  assert.equal(await page.getAttribute('#damageResult .hpbar-start-lost', 'style'), 'left:10%;width:90%');
  assert.deepEqual(pageErrors, []);
});

test('Enter picks the first suggestion and writes its label', async () => {
  const { calc } = await openCalc();
  await calc.typePokemon('atk', 'pikach');
  assert.equal((await calc.suggestions('atk'))[0], 'Pikachu');
  await calc.page.keyboard.press('Enter');
  assert.equal(await calc.searchText('atk'), 'Pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
});

test('typing 25 picks #2, then #25, and the late answer for #2 is dropped', async () => {
  const { page, calc } = await openCalc({ headersFor: (url) => (/\/pokemon\/2$/.test(url) ? { 'x-mirror-delay': '1200' } : null) });
  await calc.typePokemon('atk', '25');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.waitForMoves();
  // Well after the answer for #2 has arrived, the card still holds Pikachu and its moves.
  await page.waitForTimeout(1600);
  assert.equal(await calc.previewName('atk'), 'Pikachu');
  await calc.pickMove(1, 'thunderb', { calculated: false });
  // Leaving the box shows the name in place of the typed number; 0025 also picks #25.
  await page.click('#calcButton');
  assert.equal(await calc.searchText('atk'), 'Pikachu');
  await calc.typePokemon('def', '0025');
  await calc.waitForPokemon('def', 'Pikachu');
});

test('a weather change chooses the move again and keeps the chosen hit count', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'snibunna');
  await calc.waitForPokemon('atk', 'Snibunna');
  await calc.typePokemon('def', 'bisaknosp');
  await calc.waitForPokemon('def', 'Bisaknosp');
  await calc.waitForMoves();
  await calc.pickMove(1, 'triple axel');
  await page.waitForSelector('#hitCount');
  assert.deepEqual(await calc.hitCounts(), ['1 Treffer', '2 Treffer', '3 Treffer']);
  assert.equal(await calc.chosenHitCount(), '3');
  const three = (await calc.result()).number;
  await calc.chooseHits(1);
  await calc.waitForResultChange(three);
  const one = (await calc.result()).number;
  assert.doesNotMatch((await calc.result()).muted[0], /Treffer ·/);

  await calc.setWeather('sun');
  await waitForText(page, '#damageResult .damage-muted', 'Sonnenschein');
  assert.equal(await calc.chosenHitCount(), '1');
  assert.equal((await calc.result()).number, one);
  assert.match((await calc.result()).muted[0], /· physisch · Sonnenschein$/);
});

test('switching swaps the cards, stages by position, and rebuilds the moves', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', 'bisaknosp');
  await calc.waitForPokemon('def', 'Bisaknosp');
  await calc.setStage('atkBoost', '+2');
  await calc.setStage('defSpDBoost', '+1');
  await page.fill('#atk-spe', '32');
  await calc.switchCombatants();
  await calc.waitForPokemon('atk', 'Bisaknosp');
  await calc.waitForPokemon('def', 'Pikachu');
  assert.equal(await calc.searchText('atk'), 'Bisaknosp');
  assert.equal(await calc.searchText('def'), 'Pikachu');
  assert.deepEqual(
    await page.evaluate(() =>
      ['atkBoost', 'atkSpABoost', 'defBoost', 'defSpDBoost', 'atk-spe', 'def-spe'].map((id) => document.getElementById(id).value),
    ),
    ['0', '+1', '+2', '0', '0', '32'],
  );
  await calc.waitForMoves();
  assert.equal(await page.inputValue('#moveSearch'), '');
  await calc.pickMove(1, 'tackle');
  await waitForText(page, '#damageResult .damage-muted', 'Tackle');
});

test('switching with an empty defender card leaves the attacker empty', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.waitForMoves();
  await calc.switchCombatants();
  await calc.waitForPokemon('def', 'Pikachu');
  await waitForText(page, '#moveInfo', 'Wähle zuerst einen Angreifer.');
  assert.equal(await calc.searchText('atk'), '');
  assert.equal(await calc.preview('atk'), 'Noch kein Pokémon ausgewählt.');
  assert.equal(await page.isDisabled('#moveSearch'), true);
  assert.equal(await page.isDisabled('#atkForm'), true);
});

test('Expanding Force hits all opponents only under Psychic Terrain', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'simsala');
  await calc.waitForPokemon('atk', 'Simsala');
  await calc.typePokemon('def', 'pikachu');
  await calc.waitForPokemon('def', 'Pikachu');
  await calc.waitForMoves();
  await calc.pickMove(1, 'expanding force');
  await waitForText(page, '#damageResult .damage-muted', 'Expanding Force');
  assert.deepEqual(await calc.targetAreas(), ['Ein Pokémon']);
  await calc.setField('psychic');
  await waitForText(page, '#damageResult .damage-muted', 'Psychofeld');
  assert.deepEqual(await calc.targetAreas(), ['Ein Pokémon', 'Alle Gegner']);
  assert.equal(await calc.chosenTargetArea(), 'opponents');
  const notes = (await calc.result()).muted[1];
  assert.match(notes, /^Psychofeld: ×1\.3 · Expanding Force im Feld: ×1,5 · .*Mehrziel-Attacke: Schaden ×0,75/);
});

test('the item search filters the item choice', async () => {
  const { calc } = await openCalc();
  await calc.itemsReady();
  await calc.searchItem('atk', 'life');
  assert.equal(await calc.chosenItem('atk'), 'Life Orb');
  await calc.searchItem('atk', 'zzzz');
  assert.deepEqual(await calc.visibleItems('atk'), []);
  assert.equal(await calc.chosenItem('atk'), 'Life Orb');
  await calc.searchItem('atk', 'kein');
  assert.equal(await calc.chosenItem('atk'), 'Kein Item');
  // Only the game's held items are offered.
  const all = await calc.page.locator('#atkItem option').count();
  assert.equal(all, 167);
});

test('an Electric move: immune Ground defender, and a Libero defender turned Water', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', 'sandan');
  await calc.waitForPokemon('def', 'Sandan');
  await calc.waitForMoves();
  await calc.pickMove(1, 'thunderbolt');
  let r = await calc.result();
  assert.deepEqual([r.number, r.percent, r.muted], ['0 KP', 'Keine Wirkung', ['Thunderbolt · speziell · Typimmunität']]);

  await calc.typePokemon('def', 'liberlo');
  await calc.waitForPokemon('def', 'Liberlo');
  assert.equal(await calc.typeOverrideShown(), false);
  await calc.chooseAbility('def', 'Libero');
  assert.equal(await calc.typeOverrideShown(), true);
  // The immune box gives way to a number.
  await waitForText(page, '#damageResult', 'Schadenswürfe pro Treffer');
  const neutral = await calc.result();
  assert.doesNotMatch(neutral.muted[1], /Typenwirkung/);
  await calc.chooseTypeOverride('water');
  await waitForText(page, '#damageResult', 'Typenwirkung: ×2');
});

test('names from the data are shown as text', async () => {
  const { page, calc } = await openCalc({ headersFor: () => ({ 'x-mirror-hostile': '1' }) });
  await namesLoaded(page);
  for (const s of ['atk', 'def']) await calc.pokemonByEnter(s, 'pikachu');
  await calc.waitForMoves();
  await calc.moveBySuggestion('thunderb');
  await calc.result();
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.__mirrorXss), undefined);
  assert.match(await calc.previewName('atk'), /^Pikachu<img src=x/);
  assert.match(await calc.moveInfo(), /<script>/);
  assert.match((await calc.result()).muted[0], /<script>/);
});

test('move-specific controls: Rage Fist stacks for Annihilape only, Water Spout current HP', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('def', 'pikachu');
  await calc.waitForPokemon('def', 'Pikachu');
  for (const [attacker, shown] of [
    ['rasaff', false],
    ['epitaff', true],
  ]) {
    await calc.typePokemon('atk', attacker);
    await calc.waitForPokemon('atk', attacker === 'rasaff' ? 'Rasaff' : 'Epitaff');
    await calc.waitForMoves();
    await calc.pickMove(1, 'rage fist');
    await waitForText(page, '#damageResult', 'Rage Fist');
    assert.equal(await page.isVisible('#rageFistStacksWrap'), shown, attacker);
  }
  assert.deepEqual(await page.locator('#rageFistStacks option').allTextContents(), ['0', '1', '2', '3', '4', '5', '6']);
  await page.selectOption('#rageFistStacks', '6');
  await waitForText(page, '#damageResult', 'Zornesfaust: 6 Stacks · Basisstärke 350');

  await calc.typePokemon('atk', 'wailord');
  await calc.waitForPokemon('atk', 'Wailord');
  await calc.waitForMoves();
  assert.equal(await page.isVisible('#rageFistStacksWrap'), false);
  await calc.pickMove(1, 'water spout');
  await waitForText(page, '#damageResult', 'Aktuelle KP: 245/245 · Basisstärke 150');
  assert.equal(await page.textContent('#attackerMaxHp'), '245');
  await page.fill('#attackerCurrentHp', '0');
  await waitForText(page, '#damageResult', 'Aktuelle KP: 0/245 · Basisstärke 1');
});

test('only the calculation started last writes the result', async () => {
  let slowNext = false;
  const { page, calc } = await openCalc({
    headersFor: (url) => {
      if (!slowNext || !/\/move\/\d+$/.test(url)) return null;
      slowNext = false;
      return { 'x-mirror-delay': '1500' };
    },
  });
  await pikachuVersusIvysaur(calc);
  await calc.result();
  slowNext = true;
  await calc.calculate();
  await page.fill('#defenderRemainingHp', '10');
  await calc.calculate();
  await waitForText(page, '#damageResult .hpbar-label', 'Start: 10%');
  await page.waitForTimeout(2000);
  assert.match((await calc.result()).caption, /Start: 10%/);
});

test('regulation forms join the form choice and carry their own ability', async () => {
  const { page, calc } = await openCalc();
  await calc.typePokemon('atk', 'absol');
  await calc.waitForPokemon('atk', 'Absol');
  await page.waitForFunction(() => document.querySelectorAll('#atkForm option').length === 3);
  assert.deepEqual(await page.locator('#atkForm option').allTextContents(), ['Absol', 'Absol – Mega', 'Mega-Absol Z']);
  assert.equal(await page.isDisabled('#atkForm'), false);
  await page.selectOption('#atkForm', { label: 'Mega-Absol Z' });
  await calc.waitForPokemon('atk', 'Mega-Absol Z');
  assert.equal(await calc.searchText('atk'), 'Mega-Absol Z');
  assert.deepEqual(await calc.abilityOptions('atk'), ['Scharfsinn'], 'the same built-in German name as in the builder and the Pokédex');
  // Its own base stats: HP 65 + 75, Attack (154 + 20) raised by Hart.
  assert.match(await calc.preview('atk'), /KP 140 · Angriff 191/);
  await calc.waitForMoves();
  await calc.typePokemon('def', 'pikachu');
  await calc.waitForPokemon('def', 'Pikachu');
  await calc.pickMove(1, 'night slash');
  await waitForText(page, '#damageResult', 'Sharpness: ×1,5');
});

test("learnset fallbacks: a Mega without moves offers its base species' moves; Toxtricity always has Overdrive", async () => {
  const { page, calc } = await openCalc({
    rewrite: (url) => {
      if (/\/pokemon\/10123$/.test(url)) return (record) => ({ ...record, moves: [] });
      if (/\/pokemon\/849$/.test(url))
        return (record) => ({ ...record, moves: record.moves.filter((slot) => slot.move.name !== 'overdrive') });
      return null;
    },
  });
  await calc.typePokemon('def', 'pikachu');
  await calc.waitForPokemon('def', 'Pikachu');
  await calc.typePokemon('atk', 'absol');
  await calc.waitForPokemon('atk', 'Absol');
  await page.waitForFunction(() => document.querySelectorAll('#atkForm option').length === 3);
  await page.selectOption('#atkForm', { label: 'Absol – Mega' });
  await calc.waitForPokemon('atk', 'Absol – Mega');
  await calc.waitForMoves();
  await calc.pickMove(1, 'night slash');

  await calc.typePokemon('atk', 'riffex');
  await calc.waitForPokemon('atk', 'Riffex');
  await calc.waitForMoves();
  await calc.pickMove(1, 'overdrive');
  assert.match(await calc.moveInfo(), /^Overdrive · /);
});
