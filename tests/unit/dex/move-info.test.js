import { test } from 'node:test';
import assert from 'node:assert/strict';
import { localized } from '../../../web/src/data/names.js';
import {
  CHAMPIONS_SLICING_MOVES,
  accuracyText,
  championsLearnerHtml,
  championsLearnerLabel,
  extractMoveAmounts,
  germanMoveDescription,
  learnersOfMove,
  moveInfoBodyHtml,
  moveInfoFlags,
  moveTargetLabel,
  priorityText,
  serebiiMoveTable,
  showdownMoveFlags,
} from '../../../web/src/dex/move-info.js';
import { moveCategoryLabel } from '../../../web/src/core/labels.js';

test('healing and life-steal amounts: the four patterns and near misses', () => {
  const cases = [
    ["Recovers 1/2 of the user's maximum HP.", { heal: '1/2', drain: '' }],
    ['The user recovers 50% of its maximum HP.', { heal: '50%', drain: '' }],
    ['The user recovers 3/4 of the damage dealt.', { heal: '', drain: '3/4' }],
    ['The user recovers 1/2 the HP lost by the target.', { heal: '', drain: '1/2' }],
    ['Heals 1/4 of users maximum HP.', { heal: '1/4', drain: '' }],
    ['Restores 1/2 of the user’s maximum HP', { heal: '1/2', drain: '' }],
    ['recovers 1/2 of its maximum HP, or heals 2/3 of its maximum HP', { heal: '1/2', drain: '' }],
    ["Restores 1/2 of the user's maximum HP, or 25% of its maximum HP in sun; heals 66% of its maximum HP", { heal: '66%', drain: '' }],
    ['Drains 1/2 of the damage dealt, and recovers 1/4 HP lost by the target', { heal: '', drain: '1/4' }],
    // near misses: no verb, percent with the last ending, a whole number without a fraction
    ["1/2 of the user's maximum HP is lost.", { heal: '', drain: '' }],
    ["Heals 50% the user's maximum HP.", { heal: '', drain: '' }],
    ['Recovers half of the damage dealt.', { heal: '', drain: '' }],
    ['Deals damage.', { heal: '', drain: '' }],
    [undefined, { heal: '', drain: '' }],
  ];
  for (const [text, expected] of cases) assert.deepEqual(extractMoveAmounts(text), expected, String(text));
});

const SHOWDOWN = `export const Moves: {[k: string]: MoveData} = {
\tairslash: {
\t\tnum: 403,
\t\tflags: {protect: 1, mirror: 1, distance: 1, metronome: 1, slicing: 1, wind: 1},
\t\tsecondary: {chance: 30, volatileStatus: 'flinch'},
\t},
\tfirepunch: {
\t\tnum: 7,
\t\tcondition: {onStart() { if (x) { return; } }},
\t\tflags: {contact: 1, protect: 1, punch: 1},
\t},
\tslash: {
\t\tnum: 163,
\t\tcritRatio: 2,
\t},
\tsnore: {
\t\tnum: 173,
\t\tflags: {sound: 1, bypasssub: 1},
\t},
};`;

test('trait flags from the Showdown file plus the built-in contact and slicing lists', () => {
  const cases = [
    ['Fire Punch', SHOWDOWN, ['contact', 'punch']],
    ['fire-punch', SHOWDOWN, ['contact', 'punch']],
    ['Snore', SHOWDOWN, ['sound']],
    // the block of airslash is not read for slash; slash is slicing and contact by the lists
    ['Slash', SHOWDOWN, ['contact', 'slicing']],
    ['Air Slash', '', ['slicing']],
    ['Tachyon Cutter', '', ['slicing']],
    ['Thunderbolt', SHOWDOWN, []],
    ['', SHOWDOWN, []],
  ];
  for (const [name, file, expected] of cases) assert.deepEqual(moveInfoFlags(showdownMoveFlags(name, file)), expected, name);
  assert.equal(showdownMoveFlags('Fire Punch', SHOWDOWN).protect, true);
  assert.equal(CHAMPIONS_SLICING_MOVES.length, 31);
});

test('category and target labels; unknown values shown as they are', () => {
  const cases = [
    [moveCategoryLabel('Physical', 'de'), 'Physisch'],
    [moveCategoryLabel('special', 'en'), 'Special'],
    [moveCategoryLabel('STATUS', 'de'), 'Status'],
    [moveCategoryLabel('—', 'de'), '—'],
    [moveTargetLabel('any', 'de'), 'ein einzelnes Ziel'],
    [moveTargetLabel('allAdjacentFoes', 'en'), 'all opposing Pokémon'],
    [moveTargetLabel('allyTeam', 'en'), 'the user’s party'],
    [moveTargetLabel('', 'de'), 'spezielles Ziel'],
    [moveTargetLabel(undefined, 'en'), 'special target'],
    [moveTargetLabel('selected-pokemon', 'en'), 'selected-pokemon'],
    [moveTargetLabel('constructor', 'en'), 'constructor'],
    [accuracyText(true, 'de'), 'prüft Genauigkeit nicht'],
    [accuracyText(null, 'en'), 'does not check accuracy'],
    [accuracyText(undefined, 'en'), '—'],
    [accuracyText(100, 'en'), '100%'],
    [priorityText(1), '+1'],
    [priorityText(0), '0'],
    [priorityText(-3), '-3'],
  ];
  for (const [actual, expected] of cases) assert.equal(actual, expected);
});

const info = (entry, extra = {}) => ({
  entry,
  api: null,
  description: entry.description ?? '',
  amounts: { heal: '', drain: '' },
  flags: {},
  ...extra,
});
const field = (html, key) =>
  new RegExp(`data-field="${key}"><span class="move-info-label">([^<]*)</span><span class="move-info-value">([^<]*)<`).exec(html)?.slice(1);

test('move grid: entry first, PokéAPI for gaps, PP and priority only from the entry', () => {
  const api = {
    accuracy: null,
    power: 40,
    damage_class: { name: 'physical' },
    type: { name: 'fire' },
    target: { name: 'selected-pokemon' },
  };
  const html = moveInfoBodyHtml(info({ name: 'Ember' }, { api }), 'x', 'de');
  assert.deepEqual(field(html, 'type'), ['Typ', 'Feuer']);
  assert.deepEqual(field(html, 'power'), ['Stärke', '40']);
  assert.deepEqual(field(html, 'accuracy'), ['Genauigkeit', 'prüft Genauigkeit nicht']);
  assert.deepEqual(field(html, 'category'), ['Kategorie', 'Physisch']);
  assert.equal(field(html, 'pp'), undefined);
  assert.equal(field(html, 'priority'), undefined);

  const own = moveInfoBodyHtml(
    info(
      { name: 'Quick Attack', type: 'Normal', power: 40, accuracy: 100, category: 'Physical', target: 'normal', pp: 30, priority: 1 },
      { api },
    ),
    'x',
    'en',
  );
  assert.deepEqual(field(own, 'accuracy'), ['Accuracy', '100%']);
  assert.deepEqual(field(own, 'priority'), ['Priority', '+1']);
  assert.deepEqual(field(own, 'pp'), ['PP', '30']);
  assert.deepEqual(field(own, 'target'), ['Target', 'one target']);

  const bare = moveInfoBodyHtml(info({ name: 'Mystery', power: 0, priority: 0 }), 'x', 'en');
  assert.deepEqual(field(bare, 'power'), ['Power', '—']);
  assert.deepEqual(field(bare, 'accuracy'), ['Accuracy', '—']);
  assert.deepEqual(field(bare, 'category'), ['Category', '—']);
  assert.deepEqual(field(bare, 'target'), ['Target', 'special target']);
  assert.deepEqual(field(bare, 'priority'), ['Priority', '0']);
});

test('move body: traits in label order, amounts, and the effect text linked but escaped', () => {
  const html = moveInfoBodyHtml(
    info({ name: 'Drain Punch' }, { flags: { punch: true, contact: true, protect: true }, amounts: { heal: '', drain: '1/2' } }),
    'May <b>burn</b> & heals',
    'de',
  );
  assert.deepEqual(
    [...html.matchAll(/data-trait="(\w+)">([^<]*)</g)].map((m) => m.slice(1)),
    [
      ['contact', 'Kontakt'],
      ['punch', 'Hieb'],
    ],
  );
  assert.match(html, /<h3>Lebensentzug<\/h3><p>Heilt 1\/2 des verursachten Schadens\.<\/p>/);
  assert.doesNotMatch(html, /Heilung/);
  assert.match(html, /May &lt;b&gt;<button type="button" class="effect-link" data-effect="burn">burn<\/button>&lt;\/b&gt; &amp; heals/);
  const heal = moveInfoBodyHtml(info({ name: 'Recover' }, { amounts: { heal: '50%', drain: '' } }), '', 'en');
  assert.match(heal, /<h3>Healing<\/h3><p>Restores 50% of maximum HP\.<\/p>/);
  assert.doesNotMatch(heal, /Move traits/);
});

test('reference table rows: white space collapsed, header rows and short rows skipped, later rows win', () => {
  const table = serebiiMoveTable([
    ['Name', 'Type', 'Effect'],
    ['  Name '],
    ['Swords\n   Dance', '', 'Status', ' Sharply   raises\tAttack. '],
    ['Effect', 'x'],
    ['Lone cell'],
    ['U-turn', 'Bug', 'Switches out.'],
    ['u turn', 'Bug', 'Later row.'],
  ]);
  assert.deepEqual(
    [...table],
    [
      ['swordsdance', 'Sharply raises Attack.'],
      ['uturn', 'Later row.'],
    ],
  );
});

test('effect text order: reference site, own description, English flavor text, fixed text', () => {
  const site = new Map([['tackle', 'Site text.']]);
  const api = {
    flavor_text_entries: [
      { flavor_text: 'Ein Text', language: { name: 'de' } },
      { flavor_text: 'Rams\nthe\ftarget. ', language: { name: 'en' } },
    ],
  };
  const cases = [
    [info({ name: 'Tackle', description: 'Own.' }, { api }), 'de', site, 'Site text.'],
    [info({ name: 'Pound', description: '  Own.  ' }, { api }), 'de', site, 'Own.'],
    [info({ name: 'Pound' }, { api }), 'de', site, 'Rams the target.'],
    [info({ name: 'Pound' }), 'de', site, 'Effect data unavailable.'],
    [info({ name: 'Pound' }), 'en', new Map(), 'No additional effect.'],
  ];
  for (const [moveInfo, lang, table, expected] of cases) assert.equal(germanMoveDescription(moveInfo, lang, table), expected);
});

const LEARNSETS = {
  'Mega Charizard Y': { dexNumber: 6, form: 'Mega', name: 'Mega Charizard Y', moves: ['Heat Wave'] },
  Charizard: { dexNumber: 6, form: 'Base', moves: [{ name: 'Heat Wave' }] },
  'Alolan Ninetales': { dexNumber: 38, form: 'Regional', name: 'Alolan Ninetales', moves: ['Heat-Wave'] },
  Rotom: { dexNumber: 479, form: 'Heat', name: 'Heat Rotom', moves: ['Heat Wave'] },
  'Rotom Wash': { dexNumber: 479, form: 'Base', name: 'Rotom', moves: ['Heat Wave'] },
  Vulpix: { dexNumber: 37, moves: ['Flamethrower'] },
  Ninetales: { dexNumber: 38, form: 'Base', name: 'Ninetales', moves: ['heat wave'] },
};

test('learners of a move: by number, then Base, Regional, Mega, other forms', () => {
  assert.deepEqual(
    learnersOfMove('heatwave', LEARNSETS).map((l) => `${l.dexNumber} ${l.form} ${l.name}`),
    [
      '6 Base Charizard',
      '6 Mega Mega Charizard Y',
      '38 Base Ninetales',
      '38 Regional Alolan Ninetales',
      '479 Base Rotom',
      '479 Heat Heat Rotom',
    ],
  );
  assert.deepEqual(learnersOfMove('flamethrower', LEARNSETS), [{ key: 'Vulpix', dexNumber: 37, form: 'Base', name: 'Vulpix' }]);
  assert.deepEqual(learnersOfMove('', LEARNSETS), []);
});

test('learner labels: German built from the species name, English as the learnset names it', () => {
  Object.assign(localized.de.pokemon, { 6: 'Glurak', 38: 'Vulnona', 3: 'Bisaflor', 128: 'Tauros' });
  const cases = [
    [{ dexNumber: 38, form: 'Regional', name: 'Alolan Ninetales' }, 'de', 'Alola-Vulnona'],
    [{ dexNumber: 38, form: 'Regional', name: 'Alolan Ninetales' }, 'en', 'Alolan Ninetales'],
    [{ dexNumber: 6, form: 'Mega', name: 'Mega Charizard X' }, 'de', 'Mega Glurak X'],
    [{ dexNumber: 3, form: 'Mega', name: 'Mega Venusaur' }, 'de', 'Mega Bisaflor'],
    [{ dexNumber: 6, form: 'Base', name: 'Charizard' }, 'de', 'Glurak'],
    [{ dexNumber: 128, form: 'Regional', name: 'Paldean Tauros Blaze' }, 'de', 'Paldea-Tauros'],
    [{ dexNumber: 479, form: 'Heat', name: 'Heat Rotom' }, 'de', 'Heat Rotom'],
    [{ dexNumber: 9999, form: 'Base', name: 'Unknownmon' }, 'de', 'Unknownmon'],
  ];
  for (const [learner, lang, expected] of cases) assert.equal(championsLearnerLabel(learner, lang), expected, learner.name);

  const html = championsLearnerHtml([{ key: 'x', dexNumber: 38, form: 'Regional', name: '<i>Alolan</i>' }], 'en');
  assert.match(html, /alt=""/);
  assert.match(html, /&lt;i&gt;Alolan&lt;\/i&gt;<\/span><small class="info-learner-note">Regional<\/small>/);
  assert.match(
    championsLearnerHtml([{ key: 'x', dexNumber: 38, form: 'Regional', name: 'Alolan Ninetales' }], 'de'),
    /Alola-Vulnona<\/span><small class="info-learner-note">Form</,
  );
  assert.equal(championsLearnerHtml([], 'de'), '<p class="muted">Keine Pokémon für diese Champions-Attacke gefunden.</p>');
});

test("move information: one request per normalized name, traits keyed by the record's English name", async () => {
  const { stubFetch, jsonResponse } = await import('../data/fetch-stub.js');
  const { getMoveInfo } = await import(`../../../web/src/dex/move-info.js?instance=${Date.now()}`);
  const stub = stubFetch((url) =>
    url.endsWith('/move/7') ? jsonResponse({ id: 7, name: 'fire-punch', accuracy: 100 }) : jsonResponse({}, 500),
  );
  try {
    // a German label as the entry's name still finds the traits through the record
    const [first, again] = await Promise.all([getMoveInfo({ name: 'Feuerschlag', id: 7 }), getMoveInfo({ name: 'feuer-schlag' })]);
    assert.equal(again, first);
    assert.equal(first.api.name, 'fire-punch');
    assert.deepEqual(moveInfoFlags(first.flags), ['contact']);
    const failed = await getMoveInfo({ name: 'X-Scissor', id: 404, description: 'Heals 1/2 of its maximum HP.' });
    assert.equal(failed.api, null);
    assert.deepEqual(moveInfoFlags(failed.flags), ['contact', 'slicing']);
    assert.deepEqual(failed.amounts, { heal: '1/2', drain: '' });
    assert.equal((await getMoveInfo('Splash')).api, null, 'no number, no request');
    assert.deepEqual(
      stub.calls.map((c) => c.url),
      ['/move/7', '/move/404'],
    );
  } finally {
    stub.restore();
  }
});
