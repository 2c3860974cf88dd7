// The randomizer against the stand-ins: zero, one and two Mega Evolutions, and a draw
// while the data services fail.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { openPinned } from './pages/builder.js';
import { randomizerPage } from './pages/randomizer.js';

const app = useApp();

async function openRandomizer(opts = {}) {
  const handle = await openPinned(app, { query: '?page=randomizer', ...opts });
  await handle.page.waitForLoadState('networkidle');
  return { ...handle, randomizer: randomizerPage(handle.page) };
}

const BATTLE_FORM_NAME = /^(Rotom|Floette|Psiaugon|Pumpdjinn|Wolwerock) – /;
const spriteId = (src) => Number(/\/sprites\/pokemon\/(\d+)\.png$/.exec(src)?.[1]);

test('each draw shows six different Pokémon with exactly the chosen number of Megas', async () => {
  const { randomizer, pageErrors } = await openRandomizer();
  assert.equal(await randomizer.page.locator('#randomizerTeam').textContent(), '', 'empty until the first draw');
  let concrete = 0;
  for (const megaCount of [0, 1, 2, 2, 2, 2, 2, 2, 1]) {
    await randomizer.draw(megaCount);
    const cards = await randomizer.cards();
    assert.deepEqual(
      cards.map((c) => c.number),
      ['#1', '#2', '#3', '#4', '#5', '#6'],
    );
    assert.equal(cards.filter((c) => c.mega).length, megaCount);
    assert.equal(new Set(cards.map((c) => c.name)).size, 6);
    for (const card of cards) {
      assert.equal(card.alt, card.name);
      assert.equal(card.badge, card.mega ? 'Mega-Entwicklung' : null);
      // A member that is no Mega shows its species, or one of the game's further battle forms.
      if (!card.mega) assert.ok(spriteId(card.sprite) <= 1025 || BATTLE_FORM_NAME.test(card.name), `${card.name} ${card.sprite}`);
      else if (spriteId(card.sprite) > 1025) concrete += 1;
    }
  }
  assert.ok(concrete > 0, 'Mega members show their concrete form’s picture');
  assert.deepEqual(pageErrors, []);
});

test('with the data services failing, Mega members fall back to their name and picture', async () => {
  const { randomizer, faults } = await openRandomizer({ storage: { 'cvk-language': 'en' } });
  faults.push({ match: '/pokeapi/api/v2/', status: 503 });
  await randomizer.draw(2);
  const cards = await randomizer.cards();
  assert.equal(cards.length, 6);
  const megas = cards.filter((c) => c.mega);
  assert.equal(megas.length, 2);
  for (const card of megas) {
    assert.match(card.name, / – Mega$/);
    assert.ok(spriteId(card.sprite) <= 1025, 'the species picture, not a form’s');
    assert.equal(card.badge, 'Mega-Entwicklung', 'German in both languages');
  }
});
