// The calculator's analysis beside the result box, as a player uses it: knock-out lines,
// the four move rows, the copyable line, the doubles effects, the out-of-date mark and
// the pinned summary.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { calcPage } from './pages/calc.js';

const app = useApp();

async function openCalc(opts = {}) {
  const handle = await app.open({ query: '?page=calc', ...opts });
  const calc = calcPage(handle.page);
  await calc.ready();
  return { ...handle, calc };
}

/** Pikachu (Hart, which lowers Sp. Atk; no Stat Points) attacks Bisaknosp with Thunderbolt: rolls 16–19 of 135 HP. */
async function pikachuVersusIvysaur(calc, { en = false } = {}) {
  await calc.typePokemon('atk', 'pikachu');
  await calc.waitForPokemon('atk', 'Pikachu');
  await calc.typePokemon('def', en ? 'ivysaur' : 'bisaknosp');
  await calc.waitForPokemon('def', en ? 'Ivysaur' : 'Bisaknosp');
  await calc.waitForMoves();
  await calc.pickMove(1, 'thunderbolt');
  await calc.analysis();
}

test('the panel gives the knock-out line, the rolls and the description; Leftovers add a line', async () => {
  const { calc, pageErrors } = await openCalc();
  await pikachuVersusIvysaur(calc);
  let panel = await calc.analysis();
  assert.deepEqual(panel.ko, ['mehr als 4 Treffer']);
  assert.deepEqual(panel.rolls, ['Schadenswürfe: 16, 16, 16, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 19, 19, 19']);
  assert.equal(
    panel.description,
    '-SpAngr 0 SpAngr Pikachu Thunderbolt vs. 0 KP / 0 SpVert Bisaknosp: 16–19 (11,9–14,1 %) – mehr als 4 Treffer',
  );
  const box = await calc.result();
  assert.equal(box.number, '16–19 KP');

  // 25 % of 135 is 33.75 HP: two rolls reach 34 in 217 of 256 pairs; Leftovers heal 8 between uses.
  await calc.itemsReady();
  await calc.searchItem('def', 'Leftovers');
  await calc.page.fill('#defenderRemainingHp', '25');
  await calc.calculate();
  await calc.page.waitForFunction(() => document.querySelectorAll('#calcAnalysis .calc-ko-line').length === 2);
  panel = await calc.analysis();
  assert.deepEqual(panel.ko, ['84,8 % Chance auf 2HKO', '96,0 % Chance auf 3HKO mit Heilung durch Leftovers']);
  assert.match(panel.description, /vs\. 0 KP \/ 0 SpVert Leftovers Bisaknosp: 16–19 \(11,9–14,1 %\) – 84,8 % Chance auf 2HKO/);
  assert.deepEqual(pageErrors, []);
});

test('one row per filled move slot; a click on a row makes that slot the active one', async () => {
  const { page, calc } = await openCalc({ storage: { 'cvk-language': 'en' } });
  await pikachuVersusIvysaur(calc, { en: true });
  await calc.pickMove(2, 'quick attack');
  let rows = await calc.moveRows();
  assert.deepEqual(
    rows.map((r) => [r.slot, r.name, r.active]),
    [
      ['0', 'Thunderbolt', false],
      ['1', 'Quick Attack', true],
    ],
  );
  assert.equal(rows[0].range, '16–19 HP');
  assert.equal(rows[0].ko, 'more than 4 hits');
  assert.match(rows[0].badge, /Electric|Elektro/);
  assert.equal(rows[1].range, (await calc.result()).number.replace(' KP', ' HP'));

  await page.click('#calcMoveRows .calc-move-row[data-slot="0"]');
  await page.waitForFunction(() => document.querySelector('#damageResult .damage-number')?.textContent === '16–19 KP');
  assert.equal(await page.evaluate(() => document.querySelectorAll('.calc-move-slot')[0].classList.contains('is-selected')), true);
  // The rows are drawn once the calculation's other moves are in, just after the box.
  await page.waitForSelector('#calcMoveRows .calc-move-row.is-active[data-slot="0"]');
  rows = await calc.moveRows();
  assert.deepEqual(
    rows.map((r) => r.active),
    [true, false],
  );
});

test("the defender's moves add rows the other way round; a click shows one into the attacker; Switch exchanges the move sets", async () => {
  const { page, calc, pageErrors } = await openCalc({ storage: { 'cvk-language': 'en' } });
  await pikachuVersusIvysaur(calc, { en: true });
  assert.deepEqual(
    (await calc.moveRows()).map((r) => r.direction),
    ['attacker'],
    'no defender moves: the rows of today',
  );
  await calc.waitForDefenderMoves();
  await calc.pickDefenderMove(1, 'vine whip');
  await page.waitForSelector('#calcMoveRows .calc-move-row[data-direction="defender"]');
  const rows = await calc.moveRows();
  assert.deepEqual(
    rows.map((r) => [r.direction, r.slot, r.name, r.active]),
    [
      ['attacker', '0', 'Thunderbolt', true],
      ['defender', '0', 'Ivysaur: Vine Whip', false],
    ],
  );
  assert.match(rows[1].range, /^\d+–\d+ HP$/);
  assert.notEqual(rows[1].ko, '');

  await page.click('#calcMoveRows .calc-move-row[data-direction="defender"]');
  await page.waitForFunction(() => document.querySelector('#damageResult .calc-direction-note'));
  assert.equal(
    await page.textContent('#damageResult .calc-direction-note'),
    'Other direction: Ivysaur (defender) attacks Pikachu (attacker).',
  );
  const reverse = await calc.result();
  assert.match(reverse.muted[0], /^Vine Whip · /);
  assert.equal(reverse.number, rows[1].range.replace(' HP', ' KP'));
  await page.waitForSelector('#calcMoveRows .calc-move-row.is-active[data-direction="defender"]');
  // The attacker's own calculation takes the box back.
  await calc.calculate();
  await page.waitForFunction(() => !document.querySelector('#damageResult .calc-direction-note'));
  assert.match((await calc.result()).muted[0], /^Thunderbolt · /);

  await calc.switchCombatants();
  await calc.waitForPokemon('atk', 'Ivysaur');
  await page.waitForFunction(() => document.querySelector('#damageResult .damage-muted')?.textContent.startsWith('Vine Whip ·'));
  assert.equal(await page.inputValue('#moveSearch'), 'Vine Whip');
  await page.waitForFunction(() => document.getElementById('defMoveSearch').value === 'Thunderbolt');
  assert.equal(await page.inputValue('#moveSearch2'), '');
  assert.deepEqual(pageErrors, []);
});

test('copy puts the line on the clipboard; a refusal offers it in a prompt as the share link does', async () => {
  const { context, page, calc } = await openCalc({ storage: { 'cvk-language': 'en' } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await pikachuVersusIvysaur(calc, { en: true });
  const line = (await calc.analysis()).description;
  assert.equal(line, '-SpA 0 SpA Pikachu Thunderbolt vs. 0 HP / 0 SpD Ivysaur: 16–19 (11.9–14.1%) – more than 4 hits');
  await page.click('#calcCopyDescription');
  await page.waitForFunction(() => document.getElementById('calcCopyStatus')?.textContent !== '');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), line);
  assert.equal(await page.textContent('#calcCopyStatus'), 'Line copied to clipboard.');

  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));
  });
  const prompted = new Promise((resolve) => page.once('dialog', (dialog) => dialog.dismiss().then(() => resolve(dialog))));
  await page.click('#calcCopyDescription');
  const dialog = await prompted;
  assert.equal(dialog.type(), 'prompt');
  assert.equal(dialog.defaultValue(), line);
  await page.waitForFunction(() => document.getElementById('calcCopyStatus')?.textContent === 'The line is ready to copy.');
});

test('each doubles effect changes the numbers and names itself in the box and the panel', async () => {
  const { page, calc } = await openCalc();
  await pikachuVersusIvysaur(calc);
  assert.equal(await page.isChecked('#helpingHand'), false);
  const plain = (await calc.result()).number;
  await calc.pickMove(2, 'quick attack');
  const plainPhysical = (await calc.result()).number;
  const number = (text) => Number(text.split('–')[1].replace(' KP', ''));

  // [control, active slot, note, the highest roll compared with the plain one]
  const cases = [
    ['helpingHand', 1, 'Rechte Hand: Stärke ×1,5', 'higher'],
    ['reflect', 2, 'Reflektor: ×0,5', 'lower'],
    ['lightScreen', 1, 'Lichtschild: ×0,5', 'lower'],
    ['auroraVeil', 2, 'Auroraschleier: ×0,5', 'lower'],
    ['friendGuard', 1, 'Freundeshut: ×0,75', 'lower'],
    ['intimidate', 2, 'Bedroher: Angriffs-Stufe −1', 'lower'],
  ];
  await calc.openDoubles();
  for (const [id, slot, note, direction] of cases) {
    await calc.activateRow(slot);
    const before = (await calc.result()).number;
    assert.equal(before, slot === 1 ? plain : plainPhysical, id);
    await page.check(`#${id}`);
    await calc.waitForResultChange(before);
    const r = await calc.result();
    assert.ok(r.muted[1].includes(note), `${id}: ${r.muted[1]}`);
    assert.ok((await calc.analysis()).notes.includes(note), id);
    assert.ok(
      direction === 'higher' ? number(r.number) > number(before) : number(r.number) < number(before),
      `${id}: ${before} → ${r.number}`,
    );
    await page.uncheck(`#${id}`);
    await calc.waitForResultChange(r.number);
  }
  // The double-battle format weakens a screen to 2732/4096.
  await calc.activateRow(1);
  await page.selectOption('#battleFormat', 'double');
  await page.check('#lightScreen');
  await page.waitForFunction(() => document.querySelector('#damageResult')?.textContent.includes('Lichtschild: ×2732/4096 (Doppelkampf)'));
});

test('a nature change marks the result out of date until the calculate button runs', async () => {
  const { page, calc } = await openCalc();
  await pikachuVersusIvysaur(calc);
  assert.equal(await calc.staleMarks(), 0);
  const before = (await calc.result()).number;
  await page.selectOption('#atkNature', '8'); // Mäßig raises Sp. Atk
  assert.equal(await calc.staleMarks(), 2); // panel and summary
  assert.match(await page.textContent('#calcAnalysis .calc-stale'), /„Attacke“ berechnet neu/);
  assert.equal((await calc.result()).number, before);
  await calc.calculate();
  await calc.waitForResultChange(before);
  assert.equal(await calc.staleMarks(), 0);
});

test('with "Sofort neu berechnen" ticked, every change recalculates at once with the button\'s numbers; the choice is kept', async () => {
  const { page, calc } = await openCalc();
  assert.equal(await page.isChecked('#calcLive'), false, 'off by default');
  await page.check('#calcLive');
  await pikachuVersusIvysaur(calc);
  const before = (await calc.result()).number;
  await page.selectOption('#atkNature', '8'); // Mäßig raises Sp. Atk
  await calc.waitForResultChange(before);
  assert.equal(await calc.staleMarks(), 0);
  await page.fill('#def-hp', '32');
  await page.waitForFunction(() => document.querySelector('#calcDescription')?.textContent.includes('32 KP'));
  const afterPoints = await calc.result();
  assert.equal(await calc.staleMarks(), 0);
  // The button gives exactly what the live result shows.
  const drawn = await page.getAttribute('#calcMoveRows', 'data-drawn');
  await calc.calculate();
  await page.waitForFunction((d) => document.getElementById('calcMoveRows').dataset.drawn !== d, drawn);
  assert.deepEqual(await calc.result(), afterPoints);

  await page.reload();
  await calc.ready();
  assert.equal(await page.isChecked('#calcLive'), true, 'remembered across starts');
});

test('the summary stays pinned while the box is out of view, and a click scrolls to the box', async () => {
  const { page, calc } = await openCalc();
  await pikachuVersusIvysaur(calc);
  await page.evaluate(() => window.scrollTo(0, 0));
  const summary = page.locator('#calcResultSummary');
  await summary.waitFor({ state: 'visible' });
  assert.match(await summary.innerText(), /16–19 KP[\s\S]*11,9–14,1 %[\s\S]*mehr als 4 Treffer/);
  const box = await summary.boundingBox();
  assert.ok(box && Math.abs(box.y + box.height - 900) < 40, JSON.stringify(box));
  await summary.click();
  await summary.waitFor({ state: 'hidden' });
  assert.ok(
    await page.evaluate(() => {
      const r = document.getElementById('damageResult').getBoundingClientRect();
      return r.top < innerHeight && r.bottom > 0;
    }),
  );
});

test('hostile names from the data stay text in the panel, the rows and the summary', async () => {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 } });
  app.opened.push({ close: () => context.close() });
  await context.route(`${DEVSTACK.mirror}/**`, (route) =>
    route.continue({ headers: { ...route.request().headers(), 'x-mirror-hostile': '1' } }),
  );
  const page = await context.newPage();
  await page.goto(`${app.baseUrl}/index.html?page=calc`);
  const calc = calcPage(page);
  await calc.ready();
  for (const s of ['atk', 'def']) await calc.pokemonByEnter(s, 'pikachu');
  await calc.waitForMoves();
  await calc.moveBySuggestion('thunderb');
  const panel = await calc.analysis();
  assert.match(panel.description, /<script>/);
  assert.match((await calc.moveRows())[0].name, /<script>/);
  assert.equal(
    await page.evaluate(
      () =>
        document.querySelectorAll(
          '#calcAnalysis script, #calcMoveRows script, #calcAnalysis img, #calcMoveRows img, #calcResultSummary img',
        ).length,
    ),
    0,
  );
  assert.equal(await page.evaluate(() => window.__mirrorXss), undefined);
});
