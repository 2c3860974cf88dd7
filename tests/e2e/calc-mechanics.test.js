// The calculator's choice "Spielmechanik": the game's rules beside this calculator's formula,
// as a player switches it: the box, its notes, the panel and the description follow it, and
// the choice outlives a restart.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { calcPage } from './pages/calc.js';

const app = useApp();

/** Garchomp's Earthquake into Rotom-Wash, whose only ability is Levitate. */
async function earthquakeIntoWashRotom(calc) {
  await calc.typePokemon('atk', 'knakrack');
  await calc.waitForPokemon('atk', 'Knakrack');
  await calc.typePokemon('def', 'rotom');
  await calc.waitForPokemon('def', 'Rotom');
  await calc.page.selectOption('#defForm', { label: 'Rotom – Wash Rotom' });
  await calc.waitForPokemon('def', 'Rotom – Wash Rotom');
  await calc.waitForMoves();
  await calc.pickMove(1, 'earthquake');
}

test('“Wie im Spiel” lets Earthquake miss a Levitate Rotom-Wash, says so, and is remembered', async () => {
  const { page, pageErrors } = await app.open({ query: '?page=calc' });
  const calc = calcPage(page);
  await calc.ready();
  assert.equal(await page.inputValue('#gameMechanics'), 'formula');
  assert.deepEqual(await page.locator('#gameMechanics option').allTextContents(), ['Formel dieses Rechners', 'Wie im Spiel']);
  await earthquakeIntoWashRotom(calc);
  const formula = await calc.result();
  assert.match(formula.number, /^\d+–\d+ KP$/);
  assert.doesNotMatch(formula.muted.join(' '), /Wie im Spiel/);

  await page.selectOption('#gameMechanics', 'game');
  await calc.waitForResultChange(formula.number);
  const game = await calc.result();
  assert.equal(game.number, '0 KP');
  assert.equal(game.percent, 'Keine Wirkung');
  assert.deepEqual(game.muted, ['Earthquake · physisch · Levitate']);
  await page.waitForFunction(() => document.querySelector('#calcMoveRows .calc-row-range')?.textContent === 'Keine Wirkung');

  // A move that lands: the notes open with the game's rules, the description line says so.
  await page.fill('#moveSearch', '');
  await calc.pickMove(1, 'dragon claw');
  const claw = await calc.result();
  assert.match(claw.muted[1], /^Wie im Spiel: Reihenfolge und Rundung des Spiels/);
  const panel = await calc.analysis();
  assert.match(panel.description, /\(wie im Spiel\)$/);

  await page.reload();
  await calc.ready();
  assert.equal(await page.inputValue('#gameMechanics'), 'game');
  assert.deepEqual(pageErrors, []);
});

test('English captions; a defender with a Sitrus Berry gets its own knock-out line', async () => {
  const { page, pageErrors } = await app.open({ query: '?page=calc', storage: { 'cvk-language': 'en' } });
  const calc = calcPage(page);
  await calc.ready();
  assert.equal(await page.locator('label[for="gameMechanics"]').textContent(), 'Game mechanics');
  assert.deepEqual(await page.locator('#gameMechanics option').allTextContents(), ['This calculator’s formula', 'As in the game']);
  await calc.typePokemon('atk', 'garchomp');
  await calc.waitForPokemon('atk', 'Garchomp');
  await calc.typePokemon('def', 'snorlax');
  await calc.waitForPokemon('def', 'Snorlax');
  await calc.waitForMoves();
  await calc.pickMove(1, 'dragon claw');
  await calc.itemsReady();
  await calc.searchItem('def', 'Sitrus');
  await calc.calculate();
  await page.waitForFunction(() => document.querySelectorAll('#calcAnalysis .calc-ko-line').length === 2);
  const panel = await calc.analysis();
  assert.match(panel.ko[1], /HKO after Sitrus Berry recovery$|^more than 4 hits after Sitrus Berry recovery$/);
  assert.notEqual(panel.ko[0].replace(/ after .*/, ''), panel.ko[1].replace(/ after .*/, ''));

  // By the game's rules an Air Balloon keeps Earthquake off, and the box names the item
  // (the box's damage class reads German in both languages).
  await page.selectOption('#gameMechanics', 'game');
  await calc.searchItem('def', 'Air Balloon');
  await page.fill('#moveSearch', '');
  await calc.pickMove(1, 'earthquake');
  const balloon = await calc.result();
  assert.equal(balloon.number, '0 KP');
  assert.deepEqual(balloon.muted, [`Earthquake · physisch · ${await calc.chosenItem('def')}`]);
  assert.deepEqual(pageErrors, []);
});
