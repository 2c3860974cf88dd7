// The matchup page against the stand-ins: a pasted team of six against the live ranking's
// top twelve, the set of an opponent changed, a half opened in the calculator, a failing
// profile, both languages and a narrow window.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, NEUTRAL_MIRROR_HEADERS, useApp } from './harness.js';
import { builderPage, openPinned } from './pages/builder.js';
import { calcPage } from './pages/calc.js';
import { matchupsPage } from './pages/matchups.js';
import { metaPage } from './pages/meta.js';

const app = useApp();

const TEAM = [
  [
    'Garchomp @ Life Orb',
    'Ability: Rough Skin',
    'EVs: 2 HP / 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Earthquake',
    '- Dragon Claw',
    '- Rock Slide',
    '- Protect',
  ],
  ['Charizard @ Charcoal', 'Ability: Blaze', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Flamethrower', '- Air Slash', '- Heat Wave'],
  ['Gengar @ Focus Sash', 'Ability: Cursed Body', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Shadow Ball', '- Sludge Bomb'],
  ['Dragonite @ Leftovers', 'Ability: Multiscale', 'EVs: 32 HP / 32 Atk', 'Adamant Nature', '- Extreme Speed', '- Dragon Claw'],
  ['Pikachu @ Light Ball', 'Ability: Static', 'EVs: 32 SpA / 32 Spe', 'Timid Nature', '- Thunderbolt', '- Grass Knot'],
  ['Absol @ Black Glasses', 'Ability: Super Luck', 'EVs: 32 Atk / 32 Spe', 'Jolly Nature', '- Knock Off', '- Sucker Punch'],
]
  .map((set) => set.join('\n'))
  .join('\n\n');

/** Opens the builder, pastes the team, and goes to the matchup page. */
async function withTeam(opts = {}) {
  const handle = await openPinned(app, { query: '?page=builder', ...opts });
  const builder = builderPage(handle.page);
  await builder.ready();
  await builder.importText(TEAM);
  await builder.settled();
  const matchups = matchupsPage(handle.page);
  await matchups.open();
  return { ...handle, matchups };
}

test('a pasted team of six against the top twelve: 6 × 12 cells, both halves with a knock-out line, summary and speed', async () => {
  const { page, matchups, pageErrors } = await withTeam();
  await matchups.waitForGrid(6, 12);
  const foes = await matchups.foeKeys();
  assert.equal(foes.length, 12);
  assert.equal(await page.locator('#matchupOpponents .matchup-opponent').count(), 12);
  const halves = await page
    .locator('#matchupGridBody td.matchup-cell')
    .evaluateAll((tds) =>
      tds.map((td) => [...td.querySelectorAll('[data-direction]')].map((h) => h.getAttribute('data-direction')).join(',')),
    );
  assert.ok(
    halves.every((h) => h === 'out,in'),
    'each cell has its two halves in order',
  );
  const lines = await matchups.koLines();
  assert.equal(lines.length, 6 * 12 * 2);
  const knockOut =
    /^(garantierter [1-4]?(O|\d)HKO|\d+,\d % Chance auf (OHKO|\dHKO)|< 0,1 % Chance auf .*|mehr als 4 Treffer|Keine Wirkung|Keine Schadensattacke)$/;
  for (const line of lines) assert.match(line, knockOut);
  assert.ok(lines.filter((l) => /HKO/.test(l)).length > 100, 'most halves knock out within four');
  assert.equal((await matchups.summaryRows()).length, 12);
  assert.match(
    await matchups.cell(0, foes[0]).locator('.matchup-speed').textContent(),
    /^(Du zuerst|Gegner zuerst|Gleich schnell) · \d+ : \d+$/,
  );
  assert.equal(await matchups.status(), '');
  assert.deepEqual(pageErrors, []);
});

test("changing an opponent's item recomputes and redraws only its column", async () => {
  const { page, matchups } = await withTeam();
  await matchups.waitForGrid(6, 12);
  const foe = (await matchups.foeKeys())[0];
  const before = await matchups.cellTexts();
  const card = await matchups.editSet(foe);
  const drawn = await page.locator('#matchupGrid').getAttribute('data-drawn');
  await card.locator('[data-edit="item"]').selectOption('life-orb');
  await page.waitForFunction((d) => document.getElementById('matchupGrid').dataset.drawn !== d, drawn);
  assert.equal(await page.locator('#matchupGrid').getAttribute('data-computed-cells'), '6');
  const after = await matchups.cellTexts();
  const changed = Object.keys(after).filter((key) => after[key] !== before[key]);
  assert.ok(changed.length > 0, 'Life Orb raises the damage coming back');
  assert.ok(
    changed.every((key) => key.endsWith(`|${foe}`)),
    `only column ${foe} changed: ${changed}`,
  );
  // The set line names the item now and no longer marks it as a default.
  assert.match(await matchups.opponent(foe).locator('[data-part="item"]').textContent(), /^Leben-Orb$|^Life Orb$/);
});

test('a half opens the calculator with both sides and its move, and the box shows the same range', async () => {
  const { page, matchups } = await withTeam();
  await matchups.waitForGrid(6, 12);
  // An opponent of a plain species, so that both pages name it alike.
  const heads = await page
    .locator('#matchupGridHead th[data-foe]')
    .evaluateAll((ths) => ths.map((th) => [th.dataset.foe, th.querySelector('.matchup-head-name').textContent]));
  const foe = heads.find(([, name]) => !name.includes('-'))[0];
  for (const [direction, helpingHand] of [
    ['out', false],
    ['in', false],
    ['out', true],
  ]) {
    if (direction === 'in' || helpingHand) await matchups.open();
    if (helpingHand) {
      // The grid's doubles effects go along into the calculator.
      await matchups.waitForGrid(6, 12);
      await page.locator('#matchupDoubles summary').click();
      await page.locator('#matchupDoubles [data-doubles="helpingHand"]').check();
      // A change of the field computes every cell again.
      await page.waitForFunction(() => document.getElementById('matchupGrid').dataset.computedCells === '72');
    }
    const half = matchups.half(0, foe, direction);
    const range = await half.locator('.matchup-range').textContent();
    const move = await half.locator('.matchup-move').textContent();
    const ownName = await page.locator('#matchupGridBody th.matchup-own[data-own="0"] .matchup-head-name').textContent();
    const foeName = await page.locator(`#matchupGridHead th[data-foe="${foe}"] .matchup-head-name`).textContent();
    await half.click();
    const calc = calcPage(page);
    await page.waitForFunction(() => document.getElementById('calc').classList.contains('active'));
    // Out: your Pokémon attacks; in: the opponent does.
    await calc.waitForPokemon('atk', direction === 'out' ? ownName : foeName);
    await calc.waitForPokemon('def', direction === 'out' ? foeName : ownName);
    // The box of this very move: its line starts with the move's name.
    await page.waitForFunction(
      (m) =>
        document.querySelector('.calc-move-slot.is-selected input:not([type="checkbox"])')?.value === m &&
        document.querySelector('#damageResult .damage-muted')?.textContent.startsWith(`${m} · `),
      move,
    );
    const result = await calc.result();
    assert.ok(result.percent.startsWith(`${range} Schaden`), `${direction}: ${result.percent} vs ${range}`);
    assert.equal(await page.locator('#helpingHand').isChecked(), helpingHand);
    assert.equal(await page.locator('#battleFormat').inputValue(), 'double');
  }
});

test('a failing profile leaves that opponent on defaults and names it; the rest of the grid stands', async () => {
  const meta = await (
    await fetch(`${DEVSTACK.mirror}/battledata/data/builder/meta-doubles.json`, { headers: NEUTRAL_MIRROR_HEADERS })
  ).json();
  const failing = meta.pokemon[2].showdownId;
  const { matchups } = await withTeam({ faults: [{ match: `/battledata/api/battle/Doubles/${failing}`, status: 500 }] });
  await matchups.waitForGrid(6, 12);
  const foes = await matchups.foeKeys();
  assert.ok(foes.includes(failing));
  assert.match(await matchups.opponent(failing).textContent(), /Profil konnte nicht geladen werden: Standardwerte/);
  assert.equal(await matchups.opponent(failing).locator('.is-default').count(), 5);
  assert.equal(await matchups.half(0, failing, 'in').textContent(), '← GegnerKeine Schadensattacke');
  assert.match(await matchups.half(0, failing, 'out').locator('.matchup-ko').textContent(), /HKO|Treffer|Wirkung/);
  // Every other opponent has its profile and its moves coming back.
  for (const foe of foes.filter((key) => key !== failing)) {
    assert.doesNotMatch(await matchups.opponent(foe).textContent(), /nicht geladen/, foe);
    assert.equal(await matchups.half(0, foe, 'in').locator('.matchup-verdict').count(), 1, foe);
  }
});

test('no meta data: the Meta page’s failure text and a retry that loads the grid', async () => {
  const faults = [{ match: 'meta-doubles.json', status: 503 }];
  const { page, matchups } = await withTeam({ faults });
  await page.waitForFunction(() => document.getElementById('matchupRetry'));
  assert.equal(await matchups.status(), 'Live-API konnte nicht geladen werden. Bitte erneut versuchen. Erneut versuchen');
  faults.length = 0;
  await page.click('#matchupRetry');
  await matchups.waitForGrid(6, 12);
});

test('no team: the page says to create one and leads to the builder; a smaller team shows its rows', async () => {
  const handle = await openPinned(app, { query: '?page=matchups' });
  const matchups = matchupsPage(handle.page);
  await handle.page.waitForFunction(() => document.getElementById('matchupToBuilder'));
  assert.match(await matchups.status(), /^Lege zuerst ein Team an/);
  await handle.page.click('#matchupToBuilder');
  const builder = builderPage(handle.page);
  await builder.ready();
  await builder.importText(TEAM.split('\n\n').slice(0, 2).join('\n\n'));
  await builder.settled();
  await matchups.open();
  await matchups.waitForGrid(2, 12);
  assert.equal(await matchups.status(), 'Dein Team hat 2 von 6 Pokémon; die Übersicht zeigt nur diese.');
});

test('a saved team is chosen in the team choice while the builder holds another', async () => {
  const handle = await openPinned(app, { query: '?page=builder' });
  const { page } = handle;
  page.on('dialog', (dialog) => dialog.accept());
  const builder = builderPage(page);
  await builder.ready();
  await builder.importText(TEAM);
  await builder.settled();
  await builder.setName('Turnier');
  await builder.save();
  await builder.newTeam();
  await builder.importText(TEAM.split('\n\n').slice(3, 4).join('\n\n'));
  await builder.settled();
  const matchups = matchupsPage(page);
  await matchups.open();
  await matchups.waitForGrid(1, 12);
  const saved = await page.locator('#matchupTeam option').evaluateAll((options) => options.map((o) => [o.value, o.textContent]));
  const [value] = saved.find(([, name]) => name === 'Turnier');
  await page.selectOption('#matchupTeam', value);
  await matchups.waitForGrid(6, 12);
  assert.equal(await page.locator('#matchupGridBody th.matchup-own .matchup-head-name').first().textContent(), 'Knakrack');
});

test('in English and at 420 px: texts, knock-out lines and a grid that scrolls inside its frame', async () => {
  const { page, matchups, pageErrors } = await withTeam({ storage: { 'cvk-language': 'en' }, viewport: { width: 420, height: 900 } });
  await matchups.waitForGrid(6, 12);
  assert.equal(
    await page.locator('#matchups .hero-intro').textContent(),
    'Your team against the current meta: every move both ways, in one view.',
  );
  assert.equal(await page.locator('#mainNav .nav[data-page="matchups"]').textContent(), 'Matchups');
  for (const line of await matchups.koLines())
    assert.match(line, /^(guaranteed \dHKO|guaranteed OHKO|[\d.<> ]+% chance to (O|\d)HKO|more than 4 hits|No effect|No damaging move)$/);
  assert.match(await page.locator('#matchupSummary h2').textContent(), /^Who is a problem for your team\?$/);
  const widths = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    window: window.innerWidth,
    grid: document.querySelector('.matchup-grid-wrap').scrollWidth,
  }));
  assert.ok(widths.page <= widths.window, `the page itself does not scroll sideways: ${JSON.stringify(widths)}`);
  assert.ok(widths.grid > widths.window, 'the grid scrolls inside its frame');
  assert.deepEqual(pageErrors, []);
});

test('"Use this set" on a Meta profile: into the calculator’s defender, and into the builder’s next free slot', async () => {
  const handle = await openPinned(app, { query: '?page=meta' });
  const { page } = handle;
  const meta = metaPage(page);
  // The set names its item by the calculator's item list.
  await calcPage(page).itemsReady();
  await meta.chooseView('pokemon');
  await page.waitForFunction(() => document.querySelectorAll('#metaPokemonRows .meta-pokemon-row').length > 0);
  // A plain species (no form), so that every page names it alike.
  const names = await page.locator('#metaPokemonRows .meta-pokemon-row').evaluateAll((rows) => rows.map((r) => r.dataset.metaName));
  const row = names.findIndex((name) => !name.includes('-'));
  const label = await page.locator('#metaPokemonRows .meta-pokemon-row .meta-pokemon-name').nth(row).textContent();
  await meta.openRankingRow(row);
  await meta.waitForProfile();
  // The most used item of the profile's list.
  const items = (await meta.profileItems('item')).map((line) => /^(.*) (\d+\.\d)%$/.exec(line)).filter(Boolean);
  const item = items.sort((a, b) => Number(b[2]) - Number(a[2]))[0][1];
  await page.click('#infoBody [data-use-set="calculator"]');
  const calc = calcPage(page);
  await calc.waitForPokemon('def', label);
  await page.waitForFunction((i) => document.getElementById('defItem').selectedOptions[0]?.textContent === i, item);
  assert.equal(await meta.infoShown(), false);
  assert.equal(new URLSearchParams(await page.evaluate(() => location.search)).get('page'), 'calc');
  // Into the builder: the first free slot takes it.
  await page.click('#menuToggle');
  await page.click('#mainNav .nav[data-page="meta"]');
  await meta.openRankingRow(row);
  await meta.waitForProfile();
  await page.click('#infoBody [data-use-set="builder"]');
  await page.waitForFunction(() => /Slot 1/.test(document.getElementById('metaUseSetStatus')?.textContent ?? ''));
  assert.equal(await page.locator('#metaUseSetStatus').textContent(), 'Set in Slot 1 des Team-Builders übernommen.');
  await page.keyboard.press('Escape');
  const builder = builderPage(page);
  await builder.open();
  assert.equal(await builder.slotName(0), label);
  assert.equal(await builder.slotName(1), 'Pokémon auswählen', 'one click, one slot');
});

test('hostile profile rows match no item, ability or move, leave the defaults, and nothing of them runs', async () => {
  const { page, matchups, pageErrors } = await withTeam({ faults: [{ match: '/battledata/api/battle/', hostile: true }] });
  await matchups.waitForGrid(6, 12);
  // Open an editor too: its choices carry the profile's names.
  const foe = (await matchups.foeKeys())[0];
  await matchups.editSet(foe);
  assert.equal(await page.evaluate(() => window.__mirrorXss), undefined);
  for (const part of ['item', 'ability', 'moves']) {
    assert.equal(await matchups.opponent(foe).locator(`[data-part="${part}"].is-default`).count(), 1, part);
  }
  assert.equal(await page.locator('#matchups img[src="x"], #matchups script').count(), 0);
  assert.deepEqual(pageErrors, []);
});

test('an opponent is dropped and another added from the roster; both last over a reload of the page', async () => {
  const { page, matchups } = await withTeam();
  await matchups.waitForGrid(6, 12);
  const dropped = (await matchups.foeKeys())[0];
  await matchups.opponent(dropped).locator('.matchup-drop').click();
  await matchups.waitForGrid(6, 11);
  assert.ok(!(await matchups.foeKeys()).includes(dropped));
  await page.locator('#matchupAddSearch').fill('Pikachu');
  await page.locator('#matchupAddSuggestions [data-add="25"]').click();
  await matchups.waitForGrid(6, 12);
  assert.equal((await matchups.foeKeys()).at(-1), 'pikachu');
  assert.match(await matchups.opponent('pikachu').textContent(), /hinzugefügt/);
  // Adding one already in the view adds nothing.
  await page.locator('#matchupAddSearch').fill('Pikachu');
  await page.locator('#matchupAddSuggestions [data-add="25"]').click();
  await matchups.waitForGrid(6, 12);
  // The builder keeps its draft over the reload, the page its opponents.
  await page.reload();
  await matchups.waitForGrid(6, 12);
  const keys = await matchups.foeKeys();
  assert.ok(keys.includes('pikachu') && !keys.includes(dropped), keys.join(' '));
});
