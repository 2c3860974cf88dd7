// The team's rule checks: a table of teams and the warnings they give, the wording once in
// both languages, and the simulator's validator for the game's doubles format agreeing on
// the two clauses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { teamRuleWarnings, teamWarningText } from '../../../web/src/core/team-checks.js';

const { Teams, TeamValidator } = createRequire(import.meta.url)('pokemon-showdown');

const mon = (speciesId, name, extra = {}) => ({ speciesId, name, moves: [], ...extra });
const item = (key, label = key, allowed = true) => ({ key, label, allowed });
const brief = (warnings) => warnings.map((w) => [w.slot, w.kind, w.value, w.other]);

test('each rule gives its warning, for the slot that breaks it', () => {
  const sitrus = item('sitrus-berry', 'Sitrus Berry');
  const cases = [
    ['a legal team', [mon(727, 'Incineroar', { item: sitrus }), null, mon(445, 'Garchomp')], []],
    [
      'the same species twice, also in another form',
      [mon(479, 'Rotom – Wash Rotom'), mon(25, 'Pikachu'), mon(479, 'Rotom – Heat Rotom')],
      [[2, 'species', 'Rotom – Heat Rotom', 0]],
    ],
    [
      'the same item twice, named for every later slot',
      [mon(727, 'Incineroar', { item: sitrus }), mon(445, 'Garchomp', { item: sitrus }), mon(25, 'Pikachu', { item: sitrus })],
      [
        [1, 'item', 'Sitrus Berry', 0],
        [2, 'item', 'Sitrus Berry', 0],
      ],
    ],
    [
      'a move the form cannot learn',
      [
        mon(479, 'Rotom', {
          moves: [
            { label: 'Thunderbolt', learnable: true },
            { label: 'Hydro Pump', learnable: false },
          ],
        }),
      ],
      [[0, 'move', 'Hydro Pump', undefined]],
    ],
    [
      'an ability the form cannot have',
      [mon(445, 'Garchomp', { ability: { label: 'Levitate', allowed: false } })],
      [[0, 'ability', 'Levitate', undefined]],
    ],
    [
      'an item the game does not allow',
      [mon(25, 'Pikachu', { item: item('item #999', 'Item #999', false) })],
      [[0, 'illegalItem', 'Item #999', undefined]],
    ],
    ['a Mega without its stone', [mon(445, 'Garchomp – Mega', { megaStone: 'Garchompite' })], [[0, 'megaStone', 'Garchompite', undefined]]],
    ['an empty team', [null, null, null, null, null, null], []],
  ];
  for (const [name, slots, expected] of cases) assert.deepEqual(brief(teamRuleWarnings(slots)), expected, name);
});

test('each warning names its slot and what to change, in both languages', () => {
  const [species, duplicate] = teamRuleWarnings([
    mon(445, 'Knakrack', { item: item('sitrus-berry', 'Tsitrubeere') }),
    mon(445, 'Knakrack', { item: item('sitrus-berry', 'Tsitrubeere') }),
  ]);
  assert.equal(teamWarningText(species, 'de'), 'Platz 2: Knakrack steht schon auf Platz 1 – wähle ein anderes Pokémon.');
  assert.equal(teamWarningText(duplicate, 'de'), 'Platz 2: Tsitrubeere trägt schon Platz 1 – wähle ein anderes Item.');
  assert.equal(teamWarningText(duplicate, 'en'), 'Slot 2: Tsitrubeere is already held in slot 1 – choose another item.');
  const [move] = teamRuleWarnings([mon(479, 'Rotom', { moves: [{ label: 'Hydro Pump', learnable: false }] })]);
  assert.equal(teamWarningText(move, 'en'), 'Slot 1: Rotom cannot learn Hydro Pump in the game – choose another move.');
});

test('the simulator’s validator refuses exactly the teams the two clauses warn about', () => {
  const validator = TeamValidator.get('gen9championsvgc2026regmb');
  const set = (species, heldItem, ability, move) => `${species} @ ${heldItem}\nAbility: ${ability}\nEVs: 32 HP\nCalm Nature\n- ${move}\n`;
  const six = [
    set('Incineroar', 'Sitrus Berry', 'Intimidate', 'Fake Out'),
    set('Garchomp', 'Life Orb', 'Rough Skin', 'Earthquake'),
    set('Pelipper', 'Focus Sash', 'Drizzle', 'Hurricane'),
    set('Kingambit', 'Lum Berry', 'Defiant', 'Sucker Punch'),
    set('Whimsicott', 'Choice Scarf', 'Prankster', 'Tailwind'),
    set('Sinistcha', 'Leftovers', 'Hospitality', 'Matcha Gotcha'),
  ];
  const checked = (texts) => Teams.import(texts.join('\n')).map((s, i) => mon(i + 1, s.species, { item: item(s.item) }));
  // Slot numbers stand for species here: the same species is the same number.
  const bySpecies = (texts) => {
    const numbers = new Map();
    return checked(texts).map((s) => ({ ...s, speciesId: numbers.get(s.name) ?? numbers.set(s.name, numbers.size + 1).get(s.name) }));
  };
  const teams = [
    ['legal', six, []],
    ['Item Clause', [...six.slice(0, 5), set('Sinistcha', 'Sitrus Berry', 'Hospitality', 'Matcha Gotcha')], ['item']],
    ['Species Clause', [...six.slice(0, 5), set('Garchomp', 'Leftovers', 'Rough Skin', 'Earthquake')], ['species']],
  ];
  for (const [name, texts, kinds] of teams) {
    const problems = validator.validateTeam(Teams.import(texts.join('\n'))) ?? [];
    assert.equal(problems.length > 0, kinds.length > 0, `${name}: ${problems.join(' ')}`);
    assert.deepEqual(
      teamRuleWarnings(bySpecies(texts)).map((w) => w.kind),
      kinds,
      name,
    );
  }
});
