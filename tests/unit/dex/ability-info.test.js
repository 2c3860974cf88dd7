import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { stubFetch, jsonResponse } from '../data/fetch-stub.js';
import { localized } from '../../../web/src/data/names.js';

// Each scenario gets its own module instance: the caches and the fallback files live per page.
let instance = 0;
const fresh = () => import(`../../../web/src/dex/ability-info.js?instance=${++instance}`);

let stub;
afterEach(() => stub?.restore());

const record = (extra = {}) => ({
  id: 70,
  name: 'drought',
  effect_entries: [{ effect: 'Summons sunlight.', language: { name: 'en' } }],
  flavor_text_entries: [
    { flavor_text: 'Macht es sonnig.', language: { name: 'de' } },
    { flavor_text: 'Turns the sunlight harsh.', language: { name: 'en' } },
  ],
  pokemon: [],
  ...extra,
});

test('built-in texts: German always, English unless a description is given', async () => {
  const { getAbilityInfo } = await fresh();
  stub = stubFetch(() => {
    throw new Error('no request expected');
  });
  localized.de.ability[70] = 'Dürre';
  localized.en.ability[70] = 'Drought';
  const cases = [
    [
      [70, 'drought', undefined, 'de'],
      { name: 'Dürre', description: 'Erzeugt beim Betreten des Kampfes 5 Runden lang starkes Sonnenlicht.' },
    ],
    [
      [70, 'drought', undefined, 'en'],
      { name: 'Drought', description: 'Creates harsh sunlight for 5 turns when the Pokémon enters battle.' },
    ],
    [
      [undefined, 'Chilispritzer', undefined, 'de'],
      { name: 'Chilispritzer', description: 'Wenn das Pokémon durch eine Attacke Schaden erleidet, verbrennt es den Angreifer.' },
    ],
    [
      [undefined, 'psychic_surge', undefined, 'en'],
      { name: 'psychic_surge', description: 'Creates Psychic Terrain across the battlefield for 5 turns when the Pokémon enters battle.' },
    ],
    [[undefined, 'Spicy Spray', 'Given text.', 'en'], { name: 'Spicy Spray', description: 'Given text.' }],
    [[undefined, 'Aura-Wache', 'Halbiert den Schaden.', 'de'], { name: 'Aura-Wache', description: 'Halbiert den Schaden.' }],
  ];
  for (const [args, expected] of cases) {
    const info = await getAbilityInfo(...args);
    assert.deepEqual({ name: info.name, description: info.description }, expected, String(args[1]));
  }
  assert.equal(stub.calls.length, 0);
});

test('PokéAPI texts: own language first, else English; one request per language and key; failures stay', async () => {
  const { getAbilityInfo } = await fresh();
  localized.de.ability[22] = 'Bedroher';
  stub = stubFetch((url) => {
    if (url.endsWith('/ability/22')) return jsonResponse(record({ id: 22, name: 'intimidate' }));
    if (url.endsWith('/ability/sharp%20wit')) return jsonResponse(record({ id: 999, name: 'sharp-wit', effect_entries: [] }));
    return jsonResponse({}, 404);
  });
  const [de, again] = await Promise.all([getAbilityInfo(22, 'intimidate', undefined, 'de'), getAbilityInfo('22', 'x', undefined, 'de')]);
  assert.deepEqual(de, { name: 'Bedroher', description: 'Summons sunlight.', short: 'Macht es sonnig.' });
  assert.equal(again, de);
  const byName = await getAbilityInfo(undefined, ' Sharp Wit ', undefined, 'en');
  assert.deepEqual(byName, { name: 'Sharp Wit', description: 'Turns the sunlight harsh.', short: 'Turns the sunlight harsh.' });
  const failed = await getAbilityInfo(404, 'Missing', undefined, 'en');
  assert.deepEqual(failed, { name: 'Missing', description: '', short: '' });
  await getAbilityInfo(404, 'Missing', undefined, 'en');
  assert.deepEqual(
    stub.calls.map((c) => c.url.replace(/^.*\/ability\//, '')),
    ['22', 'sharp%20wit', '404'],
  );
});

const POKEMON_CSV = 'id,identifier,species_id\n1,bulbasaur,1\n6,charizard,6\n10034,charizard-mega-x,6\n324,torkoal,324\n';
const ABILITIES_CSV = [
  'pokemon_id,ability_id,is_hidden,slot',
  '324,70,0,2',
  '324,70,1,3',
  '324,70,0,1',
  '6,66,0,1',
  '6,94,1,3',
  '10034,70,TRUE,1',
  '9999,70,0,1',
  '1,70',
  '',
].join('\n');

test('fallback files: every line of the ability, once per (number, hidden), slugs from the Pokémon file', async () => {
  const { parseAbilityLearnersCsv, sortAbilityLearners } = await fresh();
  const byAbility = parseAbilityLearnersCsv(ABILITIES_CSV, POKEMON_CSV);
  assert.deepEqual(sortAbilityLearners(byAbility.get('70')), [
    { dex: '324', name: 'torkoal', hidden: false },
    { dex: '324', name: 'torkoal', hidden: true },
    { dex: '10034', name: 'charizard-mega-x', hidden: true },
  ]);
  assert.deepEqual(byAbility.get('94'), [{ dex: '6', name: 'charizard', hidden: true }]);
});

test('learners: the ability record first, the fallback files once when it fails or is empty', async () => {
  const { getAbilityLearners } = await fresh();
  const console_warn = console.warn;
  const warnings = [];
  console.warn = (...args) => warnings.push(String(args[0]));
  try {
    stub = stubFetch((url) => {
      if (url.endsWith('/ability/1')) {
        return jsonResponse(
          record({
            pokemon: [
              { is_hidden: true, pokemon: { name: 'venusaur', url: 'https://x/pokemon/3/' } },
              { is_hidden: false, pokemon: { name: 'bulbasaur', url: 'https://x/pokemon/1/' } },
              { is_hidden: false, pokemon: { name: 'broken', url: 'https://x/pokemon/' } },
            ],
          }),
        );
      }
      if (url.endsWith('/ability/2')) return jsonResponse(record({ pokemon: [] }));
      if (url.endsWith('pokemon_abilities.csv')) return new Response(ABILITIES_CSV.replace(/,70,/g, ',66,'));
      if (url.endsWith('pokemon.csv')) return new Response(POKEMON_CSV);
      return jsonResponse({}, 500);
    });
    assert.deepEqual(await getAbilityLearners(1, 'x'), [
      { dex: '1', name: 'bulbasaur', hidden: false },
      { dex: '3', name: 'venusaur', hidden: true },
    ]);
    const [fromFiles] = await Promise.all([getAbilityLearners(66, 'blaze'), getAbilityLearners(' 66 ', 'blaze')]);
    assert.deepEqual(
      fromFiles.map((l) => `${l.dex}${l.hidden ? 'h' : ''}`),
      ['6', '324', '324h', '10034h'],
    );
    assert.deepEqual(await getAbilityLearners(2, 'none'), []);
    // a regulation form's ability has no number: no fallback
    assert.deepEqual(await getAbilityLearners(undefined, 'Aura-Wache'), []);
    assert.deepEqual(await getAbilityLearners(undefined, ''), []);
    const urls = stub.calls.map((c) => c.url.replace(/^.*\//, ''));
    assert.deepEqual(urls, ['1', '66', 'pokemon_abilities.csv', 'pokemon.csv', '2', 'aura-wache']);
    assert.equal(stub.calls.find((c) => c.url.endsWith('/ability/1')).init.signal instanceof AbortSignal, true);
    assert.deepEqual(warnings, [
      'PokéAPI ability learners unavailable, using CSV fallback:',
      'PokéAPI ability learners unavailable, using CSV fallback:',
      'Ability learner CSV fallback unavailable:',
    ]);
  } finally {
    console.warn = console_warn;
  }
});

test('learner list: species name else slug with blanks, hidden note, empty text', async () => {
  const { abilityLearnerHtml, abilityLearnerLabel } = await fresh();
  localized.de.pokemon[324] = 'Qurtel';
  assert.equal(abilityLearnerLabel({ dex: '324', name: 'torkoal', hidden: false }, 'de'), 'Qurtel');
  assert.equal(abilityLearnerLabel({ dex: '10034', name: 'charizard-mega-x', hidden: true }, 'de'), 'charizard mega x');
  const html = abilityLearnerHtml([{ dex: '10034', name: '<b>x</b>', hidden: true }], 'en');
  assert.match(html, /alt=""/);
  assert.match(html, /&lt;b&gt;x&lt;\/b&gt;<\/span><small class="info-learner-note">Hidden Ability<\/small>/);
  assert.equal(abilityLearnerHtml([], 'de'), '<p class="muted">Keine Pokémon für diese Fähigkeit gefunden.</p>');
});
