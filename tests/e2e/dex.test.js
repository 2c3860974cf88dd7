// The Pokédex list as a person uses it: search in both languages, the game filter with the
// M-C newcomers, the show-all toggle, and the type filter while its request is pending or
// after it failed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { dexPage, injectFaults, openIsolated } from './pages/dex.js';

const app = useApp();

async function openDex(lang = 'de') {
  const handle = await openIsolated(app, { lang });
  const dex = dexPage(handle.page);
  await dex.waitForList();
  await dex.waitForNames(6, lang === 'en' ? 'Charizard' : 'Glurak');
  return { ...handle, dex };
}

for (const lang of ['de', 'en']) {
  test(`search by number, padded number and name (${lang})`, async () => {
    const { dex } = await openDex(lang);
    const ids = async (query) => {
      await dex.search(query);
      const suggested = (await dex.suggestions()).map((s) => s.id);
      assert.deepEqual(await dex.cardIds(), suggested, `grid shows the suggestions for ${query}`);
      return suggested;
    };
    assert.deepEqual(await ids('25'), [25]);
    assert.deepEqual(await ids('0025'), [25]);
    assert.deepEqual(await ids('025'), []);
    assert.ok((await ids('pika')).includes(25));
    const [first] = await dex.suggestions();
    assert.match(first.text, /^Pikachu#0025$/);
    assert.equal((await ids('a')).length, 8, 'at most eight suggestions');
    // German names match only while the interface is German.
    assert.deepEqual(await ids('glurak'), lang === 'de' ? [6] : []);
    assert.deepEqual(await ids('charizard'), [6]);
    await dex.search('   ');
    assert.deepEqual(await dex.suggestions(), []);
    assert.equal((await dex.cardIds()).length, 24);
    await dex.search('pika');
    await dex.clear();
    assert.equal(await dex.searchText(), '');
    assert.equal((await dex.cardIds()).length, 24);
  });
}

test('game filter with the M-C newcomers, and the show-all toggle', async () => {
  const { dex } = await openDex('de');
  assert.deepEqual(await dex.captions(), ['Alle Pokémon anzeigen', 'M-C-Neuzugänge anzeigen']);
  await dex.search('pika');
  await dex.chooseGame('champions');
  assert.equal(await dex.searchText(), '', 'the game filter empties the search');
  assert.deepEqual((await dex.cardIds()).slice(0, 3), [3, 6, 9]);
  await dex.toggleMC();
  const mc = await dex.cardIds();
  assert.equal(mc.length, 23);
  assert.deepEqual(mc.slice(0, 4), [40, 53, 83, 122]);
  assert.deepEqual(await dex.captions(), ['Alle Pokémon anzeigen', 'Gesamten Pokédex anzeigen']);

  await dex.toggleShowAll();
  await dex.waitForCardCount(231);
  assert.deepEqual((await dex.cardIds()).slice(0, 3), [3, 6, 9], 'show-all turns M-C off and shows the whole roster');
  assert.deepEqual(await dex.captions(), ['Weniger anzeigen', 'M-C-Neuzugänge anzeigen']);

  await dex.chooseGame('all');
  assert.deepEqual(await dex.captions(), ['Alle Pokémon anzeigen', 'M-C-Neuzugänge anzeigen']);
  assert.equal((await dex.cardIds()).length, 24);
  await dex.toggleShowAll();
  await dex.waitForCardCount(1025);
  const cards = await dex.cards();
  assert.deepEqual(
    cards.map((c) => c.id),
    Array.from({ length: 1025 }, (_, i) => i + 1),
  );
  assert.deepEqual(cards.map((c) => c.loading).slice(0, 8), ['eager', 'eager', 'eager', 'eager', 'eager', 'eager', 'lazy', 'lazy']);
  assert.deepEqual(cards[24], { id: 25, no: '#0025', name: 'Pikachu', loading: 'lazy' });
  await dex.toggleShowAll();
  await dex.waitForCardCount(24);

  // Switching off while the whole list is still being filled ends that filling.
  await dex.page.evaluate(async () => {
    document.getElementById('showAllPokemon').click();
    document.getElementById('showAllPokemon').click();
    for (let i = 0; i < 40; i++) await new Promise((resolve) => setTimeout(resolve, 0));
  });
  assert.equal((await dex.cardIds()).length, 24);
});

test('a type while its request is pending restricts nothing; its completion restricts the list', async () => {
  const { dex, page } = await openDex('en');
  await injectFaults(page, /\/type\/fire$/, { delay: 1500 });
  await dex.chooseType('fire');
  assert.equal(await dex.status(), 'Loading Pokémon type …');
  await dex.chooseType('all');
  await dex.waitForStatus('1025 Pokémon match the filter');
  await dex.chooseType('fire');
  // Still pending: the count and the list come at once, without the type.
  assert.equal(await dex.status(), '1025 Pokémon match the filter');
  assert.equal((await dex.cardIds())[0], 1);
  await page.waitForFunction(() => document.querySelector('#grid button')?.getAttribute('data-id') === '4');
  const fire = await dex.cardIds();
  assert.deepEqual(fire.slice(0, 3), [4, 5, 6]);
  assert.match(await dex.status(), /^\d+ Pokémon match the filter$/);
  assert.notEqual(await dex.status(), '1025 Pokémon match the filter');

  await dex.chooseGame('champions');
  assert.equal(await dex.typeValue(), 'fire', 'the game filter keeps the type');
  assert.deepEqual((await dex.cardIds()).slice(0, 2), [6, 38]);
});

test('a failed type keeps the selector and leaves the list unrestricted; choosing it again asks anew', async () => {
  const { dex, page } = await openDex('de');
  const requests = [];
  page.on('request', (r) => {
    if (/\/type\/water$/.test(r.url())) requests.push(r.url());
  });
  await injectFaults(page, /\/type\/water$/, { status: 500 }, { times: 1 });
  await dex.search('glu');
  const before = await dex.cardIds();
  await dex.chooseType('water');
  await dex.waitForStatus('Der Typ konnte nicht geladen werden. Bitte erneut versuchen.');
  assert.equal(await dex.typeValue(), 'water');
  assert.deepEqual(await dex.cardIds(), before, 'the grid is left as it was');
  await dex.search('');
  assert.equal((await dex.cardIds())[0], 1, 'the failed type restricts nothing');

  await dex.chooseType('all');
  await dex.chooseType('water');
  await page.waitForFunction(() => document.querySelector('#grid button')?.getAttribute('data-id') === '7');
  assert.match(await dex.status(), /^\d+ Pokémon passen zum Filter$/);
  assert.equal(requests.length, 2);
});
