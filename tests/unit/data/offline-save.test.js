import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createOfflineSave } from '../../../web/src/data/offline-save.js';
import { createStoredCopies } from '../../../web/src/data/stored-copies.js';
import { memoryCaches } from '../support/memory-caches.js';

const API = 'http://m/api/v2';
const sources = {
  pokeapiBase: API,
  pokeapiCsvBase: 'http://m/csv/',
  spriteBase: 'http://m/sprites/',
  championsDataBase: 'http://m/data/',
  showdownBase: 'http://m/showdown/',
};

/** A roster of one species (Pichu's line, Pikachu with a second form) as PokéAPI gives it, full addresses with a final slash. */
function records() {
  const r = {};
  const pokemon = (id, name, moves) => ({
    id,
    name,
    moves: moves.map((m) => ({ move: { name: m, url: `${API}/move/${m === 'thunderbolt' ? 85 : 86}/` } })),
    abilities: [{ ability: { name: 'static', url: `${API}/ability/9/` } }],
  });
  r[`${API}/pokemon/25`] = pokemon(25, 'pikachu', ['thunderbolt', 'thunder-wave']);
  r[`${API}/pokemon/10080`] = pokemon(10080, 'pikachu-rock-star', ['thunderbolt']);
  r[`${API}/pokemon-species/25`] = {
    id: 25,
    name: 'pikachu',
    varieties: [
      { is_default: true, pokemon: { url: `${API}/pokemon/25/` } },
      { is_default: false, pokemon: { url: `${API}/pokemon/10080/` } },
    ],
    evolution_chain: { url: `${API}/evolution-chain/10/` },
  };
  r[`${API}/evolution-chain/10`] = {
    chain: {
      species: { url: `${API}/pokemon-species/172/` },
      evolves_to: [{ species: { url: `${API}/pokemon-species/25/` }, evolves_to: [] }],
    },
  };
  r[`${API}/pokemon-species/172`] = { id: 172, name: 'pichu', varieties: [] };
  r[`${API}/move/85`] = { id: 85, name: 'thunderbolt' };
  r[`${API}/move/86`] = { id: 86, name: 'thunder-wave' };
  r[`${API}/ability/9`] = { id: 9, name: 'static' };
  r[`${API}/item/light-ball`] = { id: 213, name: 'light-ball' };
  for (let id = 1; id <= 18; id++) r[`${API}/type/${id}`] = { id, name: `type${id}` };
  return r;
}

function setup({ down = new Set() } = {}) {
  const data = records();
  const asked = [];
  const fetchImpl = async (url) => {
    asked.push(url);
    if (down.has(url)) throw new TypeError('Failed to fetch');
    if (url in data) return new Response(JSON.stringify(data[url]), { headers: { 'content-type': 'application/json' } });
    // Lists, name files, data sets and sprites: any body will do.
    if (!url.startsWith(`${API}/`) || url.includes('?limit=')) return new Response('x');
    return new Response('Not Found', { status: 404 });
  };
  const caches = memoryCaches();
  const copies = createStoredCopies({ cacheStorage: caches.cacheStorage, fetchImpl });
  const save = createOfflineSave({ copies, fetchImpl, roster: [25], itemSlugs: ['light-ball'], sources, csvFiles: ['move_names.csv'] });
  return { save, copies, asked, caches, down };
}

test('one run stores every record, name file, data set and sprite the roster needs, under each address the pages use', async () => {
  const { save, copies, asked } = setup();
  const progress = [];
  const summary = await save.run({ onProgress: (p) => progress.push(p) });
  assert.deepEqual(summary.missing, []);
  assert.equal(summary.cancelled, false);
  assert.equal(summary.fetched, asked.length);
  const wanted = [
    `${API}/pokemon?limit=1025`,
    `${API}/item?limit=10000`,
    'http://m/csv/move_names.csv',
    'http://m/data/moves/moves.json',
    'http://m/data/learnsets/learnsets.json',
    'http://m/showdown/data/mods/champions/moves.ts',
    'http://m/showdown/data/moves.ts',
    `${API}/type/13`,
    `${API}/type/type13`,
    `${API}/pokemon/25`,
    `${API}/pokemon/pikachu`,
    `${API}/pokemon/25/`,
    `${API}/pokemon/10080`,
    `${API}/pokemon/pikachu-rock-star`,
    `${API}/pokemon-species/25`,
    `${API}/pokemon-species/pikachu`,
    `${API}/pokemon-species/172/`,
    `${API}/evolution-chain/10`,
    `${API}/move/85`,
    `${API}/move/thunder-wave`,
    `${API}/ability/static`,
    `${API}/item/light-ball`,
    'http://m/sprites/sprites/pokemon/25.png',
    'http://m/sprites/sprites/pokemon/10080.png',
    'http://m/sprites/sprites/items/light-ball.png',
  ];
  for (const url of wanted) assert.equal(await copies.has(url), true, url);
  // The bar's figures only grow, and end full.
  const last = progress.at(-1);
  assert.equal(last.done, last.total);
  assert.ok(progress.every((p, i) => i === 0 || (p.done >= progress[i - 1].done && p.total >= progress[i - 1].total)));
  const size = await copies.size();
  assert.deepEqual([summary.entries, summary.bytes], [size.entries, size.bytes]);
});

test('a failure names what is missing, and the next run fetches only that', async () => {
  const move = `${API}/move/86`;
  const form = `${API}/pokemon/10080`;
  const { save, asked, down } = setup({ down: new Set([move, form]) });
  const first = await save.run();
  assert.deepEqual(first.missing.sort(), [form, move].sort());
  // The form's record never came, so neither did its sprite (its address comes from the record).
  assert.equal(asked.includes('http://m/sprites/sprites/pokemon/10080.png'), false);

  down.clear();
  asked.length = 0;
  const second = await save.run();
  assert.deepEqual(second.missing, []);
  assert.deepEqual(asked.sort(), [form, move, 'http://m/sprites/sprites/pokemon/10080.png'].sort());
  assert.equal(second.fetched, 3);

  asked.length = 0;
  assert.equal((await save.run()).fetched, 0);
  assert.deepEqual(asked, []);
});

test('a cancel stops the run; what was stored stays, the rest comes with the next run', async () => {
  const { save, asked } = setup();
  const controller = new AbortController();
  const cut = await save.run({
    signal: controller.signal,
    onProgress: ({ done }) => {
      if (done === 10) controller.abort();
    },
  });
  assert.equal(cut.cancelled, true);
  const before = new Set(asked);
  asked.length = 0;
  const rest = await save.run();
  assert.equal(rest.cancelled, false);
  assert.deepEqual(rest.missing, []);
  // Nothing stored before the cancel is asked for again (only what was cut off in flight).
  assert.ok(asked.filter((url) => before.has(url)).length <= 6);
  assert.ok(asked.length > 0);
});
