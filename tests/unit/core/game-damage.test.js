import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { calculateHit, computeDamage, makeField, makeSide, makeTypeChart } from '../../../web/src/core/calculation.js';
import { computeDamageFromInputs } from '../../../web/src/core/damage.js';
import { knockOutAnalysis, knockOutText } from '../../../web/src/core/knockout.js';
import { notesLine } from '../../../web/src/calc/notes.js';
import { immunityBoxHtml } from '../../../web/src/calc/result.js';

// Type records with only the relations the cases touch.
const relations = (no = [], double = [], half = []) => ({
  damage_relations: {
    no_damage_from: no.map((name) => ({ name })),
    double_damage_from: double.map((name) => ({ name })),
    half_damage_from: half.map((name) => ({ name })),
  },
});
const TYPES = {
  fire: relations([], ['ground', 'water', 'rock'], ['fire', 'grass', 'ice', 'bug', 'steel', 'fairy']),
  dark: relations(['psychic'], ['fighting', 'bug', 'fairy'], ['ghost', 'dark']),
  water: relations([], ['electric', 'grass'], ['fire', 'water', 'ice', 'steel']),
  electric: relations([], ['ground'], ['electric', 'flying', 'steel']),
  dragon: relations([], ['ice', 'dragon', 'fairy'], ['fire', 'water', 'electric', 'grass']),
  flying: relations(['ground'], ['electric', 'ice', 'rock'], ['grass', 'fighting', 'bug']),
  normal: relations(['ghost'], ['fighting'], []),
};
const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const move = (name, power, type, cls = 'physical', extra = {}) => ({
  name,
  power,
  type: { name: type },
  damage_class: { name: cls },
  ...extra,
});

/** Attack 100 against defence 100 and 200 HP, neither side's type in play, the game's rules. */
function hit(overrides = {}) {
  return calculateHit({
    mechanics: 'game',
    move: move('body-slam', 85, 'normal'),
    attacker: { name: 'ursaluna', types: typed('ghost') },
    defender: { name: 'snorlax', types: typed('normal') },
    attackerStats: [200, 100, 100, 100, 100, 100],
    defenderStats: [200, 100, 100, 100, 100, 100],
    defenderTypeRecords: [TYPES.normal],
    ...overrides,
  });
}
const range = (r) => (r.kind === 'damage' ? `${r.min}–${r.max}` : r.kind);

describe('the game path, against numbers worked out from the game’s published order and rounding', () => {
  test('Garchomp’s spread Earthquake into Incineroar after Intimidate: 84–102 and a 0.4 % chance to 2HKO', () => {
    // Adamant 0-Stat-Point Garchomp (Attack 165) at −1 meets Adamant Incineroar with 32 HP
    // Stat Points (HP 202, Defense 110): base damage 46; 46 × 0.75 = 34.5 rounds down to 34;
    // rolls 28…34; STAB 42…51; Fire/Dark takes ×2: 84…102.
    const input = {
      move: move('earthquake', 100, 'ground'),
      attacker: { name: 'garchomp', types: typed('dragon', 'ground') },
      defender: { name: 'incineroar', types: typed('fire', 'dark') },
      attackerStats: [183, 165, 115, 90, 105, 122],
      defenderStats: [202, 148, 110, 90, 110, 80],
      defenderTypeRecords: [TYPES.fire, TYPES.dark],
      targetArea: /** @type {const} */ ('opponents'),
      doubles: { intimidate: true, format: /** @type {const} */ ('double') },
    };
    const game = calculateHit({ ...input, mechanics: 'game' });
    assert.equal(range(game), '84–102');
    assert.equal(knockOutText(knockOutAnalysis(game).knockOut, 'de'), '0,4 % Chance auf 2HKO');
    // The default formula keeps its own numbers.
    const formula = calculateHit(input);
    assert.deepEqual(formula, computeDamageFromInputs(input));
    assert.equal(range(formula), '87–103');
    assert.equal(knockOutText(knockOutAnalysis(formula).knockOut, 'de'), '5,9 % Chance auf 2HKO');
  });

  test('power, stat and damage modifiers, each rounded where the game rounds it', () => {
    const cases = [
      // name, inputs, range
      ['plain Body Slam: base 39', {}, '33–39'],
      [
        'Tough Claws raises a contact move: Dragon Claw 80 → 104',
        { attackerAbility: 'tough-claws', move: move('dragon-claw', 80, 'dragon') },
        '39–47',
      ],
      ['Dragon Claw without it', { move: move('dragon-claw', 80, 'dragon') }, '31–37'],
      [
        'Tough Claws leaves Earthquake (no contact) alone',
        { attackerAbility: 'tough-claws', move: move('earthquake', 100, 'ground') },
        '39–46',
      ],
      ['Earthquake without it', { move: move('earthquake', 100, 'ground') }, '39–46'],
      [
        'Knock Off against a held item: 65 × 1.5 = 97.5 rounds down to 97',
        { move: move('knock-off', 65, 'dark'), defenderItem: { slug: 'leftovers', label: 'Überreste' } },
        '37–44',
      ],
      ['Knock Off against no item', { move: move('knock-off', 65, 'dark') }, '25–30'],
      [
        'Knock Off against a Mega Stone',
        { move: move('knock-off', 65, 'dark'), defenderItem: { slug: 'garchompite', label: 'Knakrackit' } },
        '25–30',
      ],
      ['burn halves the damage after the rolls: 16.5 and 19.5 round down', { burned: true, attackerStatus: 4 }, '16–19'],
      ['Guts: Attack ×1.5 and no burn halving', { burned: true, attackerStatus: 4, attackerAbility: 'guts' }, '49–58'],
      ['Huge Power doubles Attack: base 76', { attackerAbility: 'huge-power' }, '64–76'],
      ['Fur Coat doubles Defense', { defenderAbility: 'fur-coat' }, '17–20'],
      ['Unaware on the defender ignores the attacker’s +2', { stages: { atk: 2 }, defenderAbility: 'unaware' }, '33–39'],
      ['the +2 without Unaware', { stages: { atk: 2 } }, '64–76'],
      ['a critical hit ×1.5, floored before the rolls: 58', { critical: true }, '49–58'],
      ['Battle Armor stops the critical hit', { critical: true, defenderAbility: 'battle-armor' }, '33–39'],
      ['Mold Breaker passes Battle Armor', { critical: true, defenderAbility: 'battle-armor', attackerAbility: 'mold-breaker' }, '49–58'],
    ];
    for (const [name, overrides, expected] of cases) assert.equal(range(hit(overrides)), expected, name);
  });

  test('Multiscale halves a hit at full HP and not at 99 %', () => {
    // Ice Beam (90) into Dragon/Flying ×4: base 41, rolls 34…41, ×4 136…164; halved 68…82.
    const dragonite = {
      move: move('ice-beam', 90, 'ice', 'special'),
      defender: { name: 'dragonite', types: typed('dragon', 'flying') },
      defenderTypeRecords: [TYPES.dragon, TYPES.flying],
      defenderAbility: 'multiscale',
      defenderAbilityLabel: 'Multischuppe',
    };
    const full = hit(dragonite);
    assert.equal(range(full), '68–82');
    assert.match(notesLine(full.notes, 'de'), /Multischuppe: ×0,5/);
    assert.equal(range(hit({ ...dragonite, defenderRemainingHp: '99' })), '136–164');
    assert.equal(range(hit({ ...dragonite, attackerAbility: 'mold-breaker' })), '136–164');
  });

  test('moves that do nothing: Ground into Levitate or an Air Balloon, absorbing abilities, priority in Psychic Terrain', () => {
    const rotom = {
      defender: { name: 'rotom-wash', types: typed('electric', 'water') },
      defenderTypeRecords: [TYPES.electric, TYPES.water],
    };
    const quake = { ...rotom, move: move('earthquake', 100, 'ground') };
    const cases = [
      ['Earthquake into Levitate', { ...quake, defenderAbility: 'levitate', defenderAbilityLabel: 'Schwebe' }, { ability: 'Schwebe' }],
      ['Earthquake into an Air Balloon', { ...quake, defenderItem: { slug: 'air-balloon', label: 'Luftballon' } }, { item: 'air-balloon' }],
      [
        'Thunderbolt into Volt Absorb',
        {
          ...rotom,
          move: move('thunderbolt', 90, 'electric', 'special'),
          defenderAbility: 'volt-absorb',
          defenderAbilityLabel: 'Voltabsorber',
        },
        { ability: 'Voltabsorber' },
      ],
      [
        'Sucker Punch in Psychic Terrain',
        { move: move('sucker-punch', 70, 'dark', 'physical', { priority: 1 }), field: 'psychic' },
        { terrain: 'psychic' },
      ],
    ];
    for (const [name, overrides, immunity] of cases) {
      const r = hit(overrides);
      assert.equal(r.kind, 'immune', name);
      assert.deepEqual(r.immunity, immunity, name);
    }
    // Mold Breaker lands Earthquake on Levitate; the formula never knew Levitate.
    assert.equal(hit({ ...quake, defenderAbility: 'levitate', attackerAbility: 'mold-breaker' }).kind, 'damage');
    const formula = {
      ...quake,
      defenderAbility: 'levitate',
      attacker: { types: typed('ghost') },
      attackerStats: [1, 100, 100, 100, 100, 100],
    };
    assert.equal(calculateHit({ ...formula, defenderStats: [200, 100, 100, 100, 100, 100] }).kind, 'damage');
    // A Flying-type target in Psychic Terrain is not shielded.
    assert.equal(
      hit({ move: move('sucker-punch', 70, 'dark', 'physical', { priority: 1 }), field: 'psychic', defender: { types: typed('flying') } })
        .kind,
      'damage',
    );
    const box = immunityBoxHtml({ moveLabel: 'Erdbeben', physical: true, lang: 'de', reason: 'Schwebe' });
    assert.match(
      box,
      /0 KP<\/div><div class="damage-percent">Keine Wirkung<\/div><div class="damage-muted">Erdbeben · physisch · Schwebe</,
    );
  });

  test('the notes say the game’s rules were used, and name each ability in the display language', () => {
    const r = hit({ attackerAbility: 'tough-claws', attackerAbilityLabel: 'Tough Claws', move: move('dragon-claw', 80, 'dragon') });
    assert.equal(notesLine(r.notes, 'en'), 'As in the game: the game’s order and rounding · Tough Claws: ×1.3');
    assert.equal(notesLine(r.notes, 'de'), 'Wie im Spiel: Reihenfolge und Rundung des Spiels · Tough Claws: ×1,3');
  });
});

test('the calculation’s objects carry the choice and what the game’s rules read (status, item, ability names)', () => {
  const bases = (...values) => values.map((base_stat) => ({ base_stat }));
  const garchomp = { name: 'garchomp', types: typed('dragon', 'ground'), stats: bases(108, 130, 95, 80, 85, 102) };
  const incineroar = { name: 'incineroar', types: typed('fire', 'dark'), stats: bases(95, 115, 90, 80, 90, 60) };
  const chart = makeTypeChart([
    { name: 'fire', ...TYPES.fire },
    { name: 'dark', ...TYPES.dark },
  ]);
  const quake = move('earthquake', 100, 'ground');
  const calculation = (mechanics, defenderParts = {}) => ({
    attacker: makeSide({ record: garchomp, nature: 0 }),
    defender: makeSide({ record: incineroar, nature: 0, statPoints: { hp: 32 }, ...defenderParts }),
    move: quake,
    field: makeField({ mechanics, targetArea: 'opponents', format: 'double', doubles: { intimidate: true } }),
  });
  assert.equal(range(computeDamage(calculation('game'), chart)), '84–102');
  assert.equal(range(computeDamage(calculation(undefined), chart)), '87–103');
  assert.equal(range(computeDamage(calculation('anything'), chart)), '87–103');
  const balloon = computeDamage(calculation('game', { item: { slug: 'air-balloon', label: 'Air Balloon' } }), chart);
  assert.deepEqual([balloon.kind, balloon.immunity], ['immune', { item: 'air-balloon' }]);
  // Marvel Scale counts only with a status on the defender: Defense ×1.5.
  const scaled = (status) => computeDamage(calculation('game', { ability: 'marvel-scale', status }), chart).max;
  assert.ok(scaled(5) < scaled(0));
});
