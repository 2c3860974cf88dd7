import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { stubFetch, jsonResponse } from './fetch-stub.js';
import { localized } from '../../../web/src/data/names.js';
import { mcAbilityName, mcFormsForSpecies } from '../../../web/src/core/roster.js';

// Each scenario imports its own copy of the module, because the data set and the Showdown
// move set are loaded once per page (once per module instance).
let instance = 0;
const freshChampions = () => import(`../../../web/src/data/champions.js?instance=${++instance}`);

const showdownFile = (ids, past = []) =>
  [
    "export const Moves: import('../../../sim/dex-moves').ModdedMoveDataTable = {",
    ...ids.map((id) => `\t${id}: {\r\n\t\tinherit: true,\r\n\t\tflags: {protect: 1},\r\n\t},`),
    ...past.map((id) => `  ${id}: {\n    inherit: true,\n    isNonstandard : "Past",\n  },`),
    '};',
  ].join('\n');
const filler = (n) => Array.from({ length: n }, (_, i) => `filler${i}`);

const record = (name, moves = [], extra = {}) => ({ name, moves: moves.map((m) => ({ move: { name: m } })), ...extra });
const names = (list) => list.map((entry) => entry.name);

const MOVES = [
  { name: 'Flamethrower', type: 'Fire', category: 'Special', power: 90, inChampions: true },
  { name: 'Hex', type: 'Ghost', category: 'Special', power: 65, inChampions: false },
  { name: 'Glaive Rush', id: 862, type: 'Dragon', category: 'Physical', power: 120, inChampions: false },
  { name: 'Close Combat', type: 'Fighting', category: 'Physical', power: 120, inChampions: true },
];
const LEARNSETS = {
  Ninetales: { dexNumber: 38, form: 'Base', moves: ['Flamethrower', 'Ice Beam'] },
  'Alolan Ninetales': { dexNumber: 38, form: 'Regional', moves: [{ name: 'Ice Beam' }] },
  Raichu: { dexNumber: 26, form: 'Base', moves: ['Thunderbolt', 'Psychic', 'Surf', 'Volt Tackle'] },
  'Mega Charizard X': { dexNumber: 6, form: 'Mega X', moves: [] },
  'Mega Charizard Y': { dexNumber: 6, form: 'Mega', moves: ['Heat Wave'] },
  Charizard: { dexNumber: 6, form: 'Base', moves: ['Dragon Claw'] },
  'Mega Blastoise': { dexNumber: 9, form: 'Mega', moves: [] },
  Blastoise: { dexNumber: 9, form: 'Base', moves: ['Surf'] },
  Annihilape: { dexNumber: 979, form: 'Base', moves: ['Rage Fist'] },
  Baxcalibur: { dexNumber: 998, form: 'Base', moves: ['Icicle Crash'] },
  Toxtricity: { dexNumber: 849, form: 'Base', moves: ['Boomburst'] },
};

let stub;
after(() => stub?.restore());

test('learnable moves from the community data set, with corrections and signature moves', async () => {
  stub = stubFetch((url) => {
    if (url.endsWith('moves/moves.json')) return jsonResponse(MOVES);
    if (url.endsWith('learnsets/learnsets.json')) return jsonResponse(LEARNSETS);
    if (url.includes('moves.ts')) return new Response(showdownFile([...filler(101), 'closecombat']));
    return new Response('', { status: 404 });
  });
  const c = await freshChampions();
  const get = (rec, species) => c.getChampionsMovesForPokemon(rec, species);

  const ninetales = await get(record('ninetales'), { id: 38, name: 'ninetales' });
  assert.equal(ninetales.length, 66, 'the 67-move correction without Hex, which is not in the game');
  assert.ok(!names(ninetales).includes('Hex'));
  assert.equal(ninetales.find((m) => m.name === 'Flamethrower').power, 90, 'data-set entries are used');
  const alolan = await get(record('ninetales-alola', ['ice-beam']), { id: 38, name: 'ninetales' });
  assert.equal(alolan.length, 63, 'the 64-move correction, not narrowed to the record');

  const cases = [
    [
      'Alolan Raichu narrowed to its own moves',
      record('raichu-alola', ['psychic', 'thunderbolt', 'splash']),
      { id: 26, name: 'raichu' },
      ['Psychic', 'Thunderbolt'],
    ],
    ["an empty Mega entry takes the species' Mega entry", record('charizard-mega-x'), { id: 6, name: 'charizard' }, ['Heat Wave']],
    ['… else its Base entry', record('blastoise-mega'), { id: 9, name: 'blastoise' }, ['Surf']],
    [
      'only Rage Fist counts as no learnset; Rage Fist is still offered',
      record('annihilape', ['rage-fist', 'close-combat', 'tackle']),
      { id: 979, name: 'annihilape' },
      ['Close Combat', 'Rage Fist'],
    ],
    ['Glaive Rush is added to a learnset', record('baxcalibur'), { id: 998, name: 'baxcalibur' }, ['Glaive Rush', 'Icicle Crash']],
    ['no Overdrive while the learnset has moves', record('toxtricity-amped'), { id: 849, name: 'toxtricity' }, ['Boomburst']],
    ["the caller's species id decides", record('whatever', [], { speciesId: 9, id: 10999 }), { id: 4, name: 'charmander' }, ['Surf']],
  ];
  for (const [what, rec, species, expected] of cases) assert.deepEqual(names(await get(rec, species)), expected, what);

  const glaive = (await get(record('baxcalibur'), { id: 998, name: 'baxcalibur' })).find((m) => m.name === 'Glaive Rush');
  assert.equal(glaive.inChampions, true, 'a signature move from the data set is marked as in the game');
  assert.equal(glaive.id, 862);
  assert.equal(stub.calls.filter((call) => call.url.endsWith('learnsets.json')).length, 1, 'the data set is loaded once');
  stub.restore();
});

test('without the data set: Showdown-filtered PokéAPI moves plus the signature moves', async () => {
  const errors = [];
  const warn = console.warn;
  console.warn = (...args) => errors.push(args[0]);
  stub = stubFetch((url) => {
    if (url.endsWith('.json')) return new Response('nope', { status: 503 });
    if (url.endsWith('moves.ts?cache=1')) return new Response(showdownFile([...filler(100), 'boomburst', 'icebeam'], ['hex']));
    if (url.endsWith('moves.ts')) return new Response(showdownFile([...filler(99), 'boomburst']));
    return new Response('', { status: 404 });
  });
  try {
    const c = await freshChampions();
    const toxtricity = await c.getChampionsMovesForPokemon(record('toxtricity-amped', ['boomburst', 'hex', 'growl']), {
      id: 849,
      name: 'toxtricity',
    });
    assert.deepEqual(
      names(toxtricity),
      ['Overdrive', 'boomburst'].sort((a, b) => a.localeCompare(b, 'de')),
    );
    assert.equal(toxtricity.find((m) => m.name === 'Overdrive').target, 'allAdjacentFoes');

    const ids = await c.loadChampionsShowdownMoveIds();
    assert.equal(ids.size, 102, '100 ids are not enough: the second address is used; past moves are left out');
    assert.ok(ids.has('icebeam') && !ids.has('hex'));
    assert.deepEqual(errors.sort(), ['Champions Showdown move fallback:', 'Champions learnset data:', 'Champions move data:'].sort());

    const baxcalibur = await c.getChampionsMovesForPokemon(record('baxcalibur', ['growl', 'ice-beam']), { id: 998, name: 'baxcalibur' });
    assert.deepEqual(names(baxcalibur), ['Glaive Rush', 'ice-beam']);
    assert.equal(baxcalibur[0].type, 'Dragon');
    assert.equal(baxcalibur[0].power, 120);
  } finally {
    console.warn = warn;
    stub.restore();
  }
});

test('with neither data set nor Showdown set every PokéAPI move is offered', async () => {
  const warn = console.warn;
  console.warn = () => {};
  stub = stubFetch(() => new Response('', { status: 500 }));
  try {
    const c = await freshChampions();
    const result = await c.getChampionsMovesForPokemon(record('baxcalibur', ['growl', 'ice-beam']), { id: 998, name: 'baxcalibur' });
    assert.deepEqual(names(result), ['Glaive Rush', 'growl', 'ice-beam']);
  } finally {
    console.warn = warn;
    stub.restore();
  }
});

test('form key candidates and correction keys', async () => {
  const c = await freshChampions();
  const cases = [
    [record('charizard-mega-x'), { name: 'charizard' }, ['charizardmegax', 'charizard', 'megax', 'megacharizard', 'megacharizardx'], ''],
    [record('ninetales-alola'), { name: 'ninetales' }, ['ninetalesalola', 'ninetales', 'alolanninetales'], 'alolanninetales'],
    [record('raichu-alola'), { name: 'raichu' }, ['raichualola', 'raichu', 'alolanraichu'], 'raichualola'],
    [{ name: 'mega-absol-z', _mcForm: true, _mcLabel: 'Mega-Absol Z' }, { name: 'absol' }, ['megaabsolz', 'absol', 'megaabsol'], ''],
  ];
  for (const [rec, species, candidates, override] of cases) {
    assert.deepEqual(c.championsFormCandidates(rec, species), candidates, rec.name);
    assert.equal(c.championsFormOverrideKey(rec, species), override, rec.name);
  }
});

test('the synthetic record of Mega-Espinodon', async () => {
  const c = await freshChampions();
  const base = {
    id: 998,
    name: 'baxcalibur',
    weight: 2100,
    height: 21,
    moves: [{ move: { name: 'icicle-crash' } }],
    forms: [{ url: 'x/10300/' }],
    types: [
      { slot: 1, type: { name: 'dragon', url: '/type/16/' } },
      { slot: 2, type: { name: 'ice', url: '/type/15/' } },
    ],
  };
  const [form] = mcFormsForSpecies('998');
  const synthetic = c.syntheticMCForm(base, form);
  assert.equal(synthetic.name, 'mega-espinodon');
  assert.equal(synthetic.id, 998);
  assert.equal(synthetic.weight, 3150);
  assert.equal(synthetic.height, 21, "no height given: the base record's stays");
  assert.deepEqual(
    synthetic.types.map((t) => [t.slot, t.type.name, t.type.url]),
    [
      [1, 'dragon', '/type/dragon/'],
      [2, 'ice', '/type/ice/'],
    ],
  );
  assert.deepEqual(
    synthetic.stats.map((s) => [s.stat.name, s.base_stat]),
    [
      ['hp', 115],
      ['attack', 175],
      ['defense', 117],
      ['special-attack', 105],
      ['special-defense', 101],
      ['speed', 87],
    ],
  );
  assert.deepEqual(synthetic.abilities, [{ ability: { name: 'Thermal Exchange', url: '' }, is_hidden: false, slot: 1 }]);
  assert.deepEqual(synthetic.moves, base.moves);
  synthetic.moves.push('changed');
  assert.equal(base.moves.length, 1, 'the base record is copied, not shared');
  assert.equal(synthetic._mcForm && synthetic._mcLabel, 'Mega-Espinodon');
  assert.equal(mcAbilityName('Thermal Exchange', 'de'), 'Thermowandel');
  assert.equal(mcAbilityName('Thermal Exchange', 'en'), 'Thermal Exchange');
  assert.deepEqual(mcFormsForSpecies(25), []);
  assert.equal(c.syntheticMCForm(base, mcFormsForSpecies(448)[0]).weight, 494);
});

test('move labels: German once the names arrive; ids by the lowest matching English id', async () => {
  const c = await freshChampions();
  localized.en.move = {};
  localized.de.move = {};
  assert.equal(c.championsMoveLabel({ name: ' Pound ' }, 'de'), 'Pound');
  localized.en.move = { 1: 'Pound', 900: 'Pound' };
  localized.de.move = { 1: 'Klaps' };
  assert.equal(c.championsMoveLabel({ name: 'Pound' }, 'de'), 'Klaps', 'the English fallback was not cached');
  assert.equal(c.championsMoveId({ name: 'pound' }), 1);
  assert.equal(c.championsMoveId({ name: 'Pound', id: '900' }), 900);
  assert.equal(c.championsMoveId({ name: 'Unknown' }), undefined);
  assert.equal(c.championsMoveLabel({ name: 'Pound', id: 900 }, 'en'), 'Pound');
  localized.en.move = {};
  localized.de.move = {};
});

test('move list markup: type groups in table order, escaped labels, registry', async () => {
  const c = await freshChampions();
  const html = c.championsMoveHtml([
    { name: 'Zap <b>', type: 'Electric', category: 'Special', power: 0 },
    { name: 'Tackle', category: 'Physical', power: 40 },
    { name: 'Weird', type: 'Shadow' },
    { name: 'Absorb', type: 'Grass', category: 'Special', power: 20 },
    { name: 'Aqua', type: 'Electric', category: 'Status' },
  ]);
  const groups = [...html.matchAll(/champ-type-header"><span class="champ-type champ-type-(\w+)/g)].map((m) => m[1]);
  assert.deepEqual(groups, ['normal', 'electric', 'grass', 'shadow']);
  assert.match(html, /Elektro<\/span> \(2\)/);
  assert.match(html, />Zap &lt;b&gt;<\/button><span class="champ-move-meta">Speziell<\/span>/);
  assert.match(html, /Physisch · 40/);
  assert.match(html, /champ-type-shadow"><span class="champ-type-symbol">•<\/span>Shadow/);
  assert.ok(html.indexOf('>Aqua<') < html.indexOf('>Zap'), 'sorted by label within a group');
  assert.equal(c.championsMoveInfoRegistry.get('tackle').power, 40);
  assert.equal(c.championsMoveInfoRegistry.get('zapb').name, 'Zap <b>');
});

test('a data set that does not answer within its bound is reported and asked again next time', async (t) => {
  const warn = console.warn;
  console.warn = () => {};
  t.mock.timers.enable({ apis: ['setTimeout'] });
  let hang = true;
  // A request that never answers until its signal aborts it.
  const hanging = (init) =>
    new Promise((_, reject) => init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))));
  stub = stubFetch((url, init) => {
    if (url.endsWith('.json')) {
      if (hang) return hanging(init);
      return jsonResponse(url.endsWith('moves/moves.json') ? MOVES : LEARNSETS);
    }
    return new Response('', { status: 404 });
  });
  try {
    const c = await freshChampions();
    const first = c.getChampionsMovesForPokemon(record('ninetales'), { id: 38, name: 'ninetales' });
    await new Promise((resolve) => setImmediate(resolve));
    t.mock.timers.tick(c.CHAMPIONS_DATA_WAIT_MS);
    await assert.rejects(first, /no answer within 20000 ms/);
    hang = false;
    const again = await c.getChampionsMovesForPokemon(record('ninetales'), { id: 38, name: 'ninetales' });
    assert.ok(names(again).includes('Flamethrower'), 'the second call asked the data set again');
    assert.equal(stub.calls.filter((call) => call.url.endsWith('learnsets.json')).length, 2);
    assert.equal(c.CHAMPIONS_DATA_WAIT_MS, 20000);
  } finally {
    console.warn = warn;
    stub.restore();
  }
});
