import { test } from 'node:test';
import assert from 'node:assert/strict';
import { changedMatchupSet, formMatchupSet, readSpread } from '../../../web/src/matchups/sets.js';

const sp = (hp, atk, def, spa, spd, spe) => ({ hp, atk, def, spa, spd, spe });

test('a spread text as Stat Points', () => {
  const cases = [
    // text, Stat Points (null: does not read), note
    ['32/32/0/0/2/0', sp(32, 32, 0, 0, 2, 0), ''],
    [' 2 / 32 / 0 / 0 / 0 / 32 ', sp(2, 32, 0, 0, 0, 32), ''],
    ['Adamant:32/32/0/0/2/0', sp(32, 32, 0, 0, 2, 0), ''],
    // classic EVs: floor((EV + 4) / 8) each
    ['252/252/4/0/0/0', sp(32, 32, 1, 0, 0, 0), 'converted'],
    ['4/252/0/0/0/252', sp(1, 32, 0, 0, 0, 32), 'converted'],
    // Stat Points over the budget of 66 lose from the later stats
    ['32/32/32/0/0/0', sp(32, 32, 2, 0, 0, 0), 'cut'],
    ['32/32/0/0/2', null],
    ['32/32/0/0/2/0/1', null],
    ['32/32/0/0/2/x', null],
    ['32/32/0/0/2/-1', null],
    ['300/0/0/0/0/0', null],
    ['Other', null],
    ['', null],
  ];
  for (const [text, statPoints, note] of cases) {
    const read = readSpread(text);
    if (statPoints === null) assert.equal(read, null, text);
    else assert.deepEqual(read, { statPoints, note }, text);
  }
});

const DAMAGING = new Set(['Close Combat', 'Earthquake', 'Rock Slide', 'Dragon Claw', 'Stomping Tantrum', 'Low Kick']);
const garchomp = { abilities: ['sand-veil', 'rough-skin'], isDamaging: (name) => DAMAGING.has(name) };
const entries = (...pairs) => pairs.map(([name, pct]) => ({ name, pct }));
const profile = (lists) => ({
  name: 'Garchomp',
  season: 'S1',
  nature: [],
  spreads: [],
  item: [],
  ability: [],
  moves: [],
  teammates: [],
  ...lists,
});

test('a set from a usage profile: the most used item, ability and nature, the most used spread that reads, four damaging moves', () => {
  const set = formMatchupSet(
    profile({
      item: entries(['Life Orb', 20], ['Choice Scarf', 35.5]),
      ability: entries(['Rough Skin', 80], ['Sand Veil', 20]),
      nature: entries(['Jolly', 60], ['Adamant', 40]),
      spreads: entries(['Max Attack', 50], ['2/32/0/0/0/32', 30], ['32/32/0/0/2/0', 20]),
      moves: entries(
        ['Protect', 90],
        ['Earthquake', 85],
        ['Dragon Claw', 70],
        ['Swords Dance', 60],
        ['Rock Slide', 55],
        ['Earthquake', 50],
        ['Stomping Tantrum', 40],
        ['Low Kick', 30],
      ),
    }),
    garchomp,
  );
  assert.equal(set.itemSlug, 'choice-scarf');
  assert.equal(set.ability, 'rough-skin');
  assert.equal(set.nature, 14); // Froh / Jolly
  assert.deepEqual(set.statPoints, sp(2, 32, 0, 0, 0, 32));
  assert.equal(set.spreadText, '2/32/0/0/0/32');
  assert.deepEqual(set.moves, ['Earthquake', 'Dragon Claw', 'Rock Slide', 'Stomping Tantrum']);
  assert.deepEqual(set.defaults, []);
});

test('parts the profile says nothing usable about take the calculator defaults and are marked', () => {
  const cases = [
    // name, profile lists, the parts marked as defaults
    ['no profile at all', null, ['item', 'ability', 'nature', 'spread', 'moves']],
    ['an empty profile', {}, ['item', 'ability', 'nature', 'spread', 'moves']],
    ['no damaging move', { moves: entries(['Protect', 90], ['Swords Dance', 60]) }, ['item', 'ability', 'nature', 'spread', 'moves']],
    [
      'names that match nothing: an item the game has not, an ability of another Pokémon, no nature, no spread that reads',
      {
        item: entries(['Choice Band', 50]),
        ability: entries(['Intimidate', 50]),
        nature: entries(['Sleepy', 50]),
        spreads: entries(['252/252', 50]),
        moves: entries(['Earthquake', 50]),
      },
      ['item', 'ability', 'nature', 'spread'],
    ],
  ];
  for (const [name, lists, defaults] of cases) {
    const set = formMatchupSet(lists ? profile(lists) : null, garchomp);
    assert.deepEqual(set.defaults, defaults, name);
    if (defaults.includes('item')) assert.equal(set.itemSlug, '', name);
    if (defaults.includes('ability')) assert.equal(set.ability, 'sand-veil', name);
    if (defaults.includes('nature')) assert.equal(set.nature, 0, name);
    if (defaults.includes('spread')) assert.deepEqual(set.statPoints, sp(0, 0, 0, 0, 0, 0), name);
    if (defaults.includes('moves')) assert.deepEqual(set.moves, [], name);
  }
});

test("the user's changes replace their parts and are no longer marked as defaults", () => {
  const formed = formMatchupSet(profile({ moves: entries(['Earthquake', 50]), spreads: entries(['252/252/4/0/0/0', 40]) }), garchomp);
  assert.equal(formed.spreadNote, 'converted');
  const changed = changedMatchupSet(formed, { itemSlug: 'life-orb', statPoints: sp(0, 32, 0, 0, 2, 32) });
  assert.equal(changed.itemSlug, 'life-orb');
  assert.deepEqual(changed.statPoints, sp(0, 32, 0, 0, 2, 32));
  assert.equal(changed.spreadNote, '');
  assert.deepEqual(changed.defaults, ['ability', 'nature']);
  assert.deepEqual(changed.moves, ['Earthquake']);
  assert.equal(changedMatchupSet(formed, undefined), formed);
});
