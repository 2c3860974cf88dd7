import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { computeDamageFromInputs, exactBaseDamage, stageMultiplier } from '../../../web/src/core/damage.js';
import { damageBoxHtml, decimalComma } from '../../../web/src/calc/result.js';

// Minimal type records: only the relations the cases below touch.
const TYPES = {
  ground: {
    name: 'ground',
    damage_relations: { no_damage_from: [{ name: 'electric' }], double_damage_from: [{ name: 'water' }], half_damage_from: [] },
  },
  water: {
    name: 'water',
    damage_relations: { no_damage_from: [], double_damage_from: [{ name: 'electric' }], half_damage_from: [{ name: 'fire' }] },
  },
  rock: {
    name: 'rock',
    damage_relations: {
      no_damage_from: [],
      double_damage_from: [{ name: 'fighting' }, { name: 'water' }],
      half_damage_from: [{ name: 'normal' }],
    },
  },
  normal: {
    name: 'normal',
    damage_relations: { no_damage_from: [{ name: 'ghost' }], double_damage_from: [{ name: 'fighting' }], half_damage_from: [] },
  },
};

const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const move = (name, power, type = 'normal', cls = 'physical') => ({ name, power, type: { name: type }, damage_class: { name: cls } });

/** The worked example: attack 200 against defence 120, HP 175, power 80, STAB and nothing else. */
function scenario(overrides = {}) {
  return {
    move: move('tackle', 80),
    attacker: { name: 'tauros', types: typed('normal'), weight: 884 },
    defender: { name: 'snorlax', types: typed('normal'), weight: 4600 },
    attackerStats: [175, 200, 120, 200, 120, 100],
    defenderStats: [175, 120, 120, 120, 120, 100],
    defenderTypeRecords: [null],
    ...overrides,
  };
}

describe('damage order', () => {
  test('the worked example gives its sixteen rolls, shares and caption', () => {
    const r = computeDamageFromInputs(scenario());
    assert.deepEqual(r.rolls, [[76, 77, 78, 79, 80, 81, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90]]);
    assert.equal(`${r.min}–${r.max}`, '76–90');
    assert.equal(`${decimalComma(r.minPct)}–${decimalComma(r.maxPct)} Ø ${decimalComma(r.avg)}`, '43,4–51,4 Ø 82,9');
    const html = damageBoxHtml(r, {
      moveLabel: 'Tackle',
      areaLabel: 'Ein Pokémon',
      fieldLabels: [],
      hitsWord: 'Treffer',
      hits: 1,
      lang: 'de',
    });
    assert.match(html, /<div class="damage-number">76–90 KP<\/div>/);
    assert.match(html, /43,4–51,4 % Schaden · Ø 82,9 KP/);
    assert.match(html, /85–99 KP verbleibend · Start: 100%</);
    assert.doesNotMatch(html, /hpbar-start-lost|K\.o\. möglich/);
    assert.deepEqual(
      r.notes.map((n) => n.key),
      ['stab'],
    );
  });

  test('factors multiply left to right in double precision (Expert Belt stops at 179)', () => {
    // Power 100, attack 100, defence 90 give base damage 50; STAB 1.5, super effective 2, belt 1.2.
    assert.equal(exactBaseDamage(50, 100, 100, 90), 50);
    const r = computeDamageFromInputs(
      scenario({
        move: move('tackle', 100, 'fighting'),
        attacker: { name: 'machamp', types: typed('fighting') },
        attackerStats: [175, 100, 100, 100, 100, 100],
        defenderStats: [175, 90, 90, 90, 90, 90],
        defenderTypeRecords: [TYPES.normal],
        attackerItem: { slug: 'expert-belt', label: 'Expertengurt' },
      }),
    );
    assert.equal(r.post, 3.5999999999999996);
    assert.deepEqual(r.rolls[0], [152, 154, 156, 158, 160, 161, 163, 165, 167, 169, 170, 172, 174, 176, 178, 179]);
    assert.deepEqual(
      r.notes.map((n) => n.key),
      ['expertBelt', 'stab', 'typeFactor'],
    );
  });

  test('Light Ball doubles the staged attack before the only floor (303, not 302)', () => {
    const r = computeDamageFromInputs(
      scenario({
        attacker: { name: 'pikachu', types: typed('electric') },
        attackerStats: [110, 101, 60, 70, 70, 110],
        attackerItem: { slug: 'light-ball', label: 'Kugelblitz' },
        stages: { atk: 1 },
      }),
    );
    assert.equal(r.attack, 303);
    assert.deepEqual(
      r.notes.map((n) => n.key),
      ['attackStage', 'lightBall'],
    );
    const other = computeDamageFromInputs(
      scenario({
        attacker: { name: 'raichu', types: typed('electric') },
        attackerStats: [110, 101, 60, 70, 70, 110],
        attackerItem: { slug: 'light-ball' },
      }),
    );
    assert.equal(other.attack, 101);
  });

  test('burn halves and floors a physical attack unless Guts, Marvel Scale, Foul Play or a special move', () => {
    const cases = [
      [{}, 100, true],
      [{ attackerAbility: 'guts' }, 201, false],
      [{ attackerAbility: 'marvel-scale' }, 201, false],
      [{ move: move('foul-play', 95, 'dark') }, 120, false],
      [{ move: move('swift', 60, 'normal', 'special') }, 201, false],
    ];
    for (const [over, attack, halved] of cases) {
      const r = computeDamageFromInputs(scenario({ attackerStats: [175, 201, 120, 201, 120, 100], burned: true, ...over }));
      assert.equal(r.attack, attack, JSON.stringify(over));
      assert.equal(
        r.notes.some((n) => n.key === 'burn'),
        halved,
        JSON.stringify(over),
      );
    }
  });

  test('a critical hit drops positive defence stages and says so', () => {
    const plain = computeDamageFromInputs(scenario({ stages: { def: 2 } }));
    assert.equal(plain.defense, 240);
    const crit = computeDamageFromInputs(scenario({ stages: { def: 2 }, critical: true }));
    assert.equal(crit.defense, 120);
    assert.equal(crit.post, 1.5 * 1.5);
    assert.deepEqual(
      crit.notes.map((n) => n.key),
      ['defenseStage', 'critical', 'criticalIgnoresDefenseBoost', 'stab'],
    );
    const sniper = computeDamageFromInputs(scenario({ critical: true, attackerAbility: 'sniper' }));
    assert.equal(sniper.post, 1.5 * 2.25);
  });

  test('Triple Axel rolls each hit with its own power', () => {
    const three = computeDamageFromInputs(scenario({ move: move('triple-axel', 20, 'ice'), hits: 3 }));
    assert.deepEqual(three.hitPowers, [20, 40, 60]);
    assert.equal(
      three.min,
      three.rolls.reduce((sum, hit) => sum + hit[0], 0),
    );
    assert.equal(
      three.max,
      three.rolls.reduce((sum, hit) => sum + hit[15], 0),
    );
    const one = computeDamageFromInputs(scenario({ move: move('triple-axel', 20, 'ice'), hits: 1 }));
    assert.deepEqual(one.hitPowers, [20]);
    assert.equal(one.min, three.rolls[0][0]);
  });

  test('variable base power', () => {
    const spout = { move: move('water-spout', 150, 'water', 'special'), attackerStats: [180, 100, 100, 100, 100, 100] };
    const press = { move: move('hard-press', null, 'steel') };
    const slam = (attackerWeight, defenderWeight) => ({
      move: move('heavy-slam', null, 'steel'),
      attacker: { name: 'a', types: typed('steel'), weight: attackerWeight },
      defender: { name: 'd', types: typed('normal'), weight: defenderWeight },
    });
    const cases = [
      ['Water Spout at full HP (blank)', { ...spout, attackerCurrentHp: '' }, 150],
      ['Water Spout at 90 of 180', { ...spout, attackerCurrentHp: '90' }, 75],
      ['Water Spout at 0', { ...spout, attackerCurrentHp: '0' }, 1],
      ['Hard Press at 37 %', { ...press, defenderRemainingHp: '37' }, 37],
      ['Hard Press at 0 %', { ...press, defenderRemainingHp: '0' }, 1],
      ['Heavy Slam at exactly twice the weight', slam(2000, 1000), 60],
      ['Heavy Slam against weight 0', slam(10, 0), 120],
      ['Heavy Slam just under twice', slam(1999, 1000), 40],
      ['Low Kick against 100 kg', { move: move('low-kick', null, 'fighting'), defender: { types: typed('normal'), weight: 1000 } }, 100],
      [
        'Rage Fist for Annihilape, 6 stacks',
        { move: move('rage-fist', 50, 'ghost'), attacker: { name: 'annihilape', types: typed('ghost') }, stacks: '6' },
        350,
      ],
      [
        'Rage Fist for another Pokémon',
        { move: move('rage-fist', 50, 'ghost'), attacker: { name: 'primeape', types: typed('fighting') }, stacks: '6' },
        50,
      ],
      ['Last Respects, 5 stacks', { move: move('last-respects', 50, 'ghost'), stacks: '5' }, 300],
      ['Last Respects, too many stacks', { move: move('last-respects', 50, 'ghost'), stacks: '9' }, 300],
    ];
    for (const [name, over, power] of cases) assert.equal(computeDamageFromInputs(scenario(over)).basePower, power, name);

    const spoutNote = computeDamageFromInputs(scenario({ ...spout, attackerCurrentHp: '90' })).notes[0];
    assert.deepEqual(spoutNote, { key: 'currentHp', current: 90, max: 180, power: 75 });
  });

  test("Body Press and Foul Play leave the attacker's Attack stage out", () => {
    const press = computeDamageFromInputs(
      scenario({ move: move('body-press', 80, 'fighting'), attackerStats: [175, 50, 150, 50, 50, 50], stages: { atk: 6 } }),
    );
    assert.equal(press.attack, 150);
    assert.deepEqual(
      press.notes.map((n) => n.key),
      ['bodyPress'],
    );
    const foul = computeDamageFromInputs(
      scenario({ move: move('foul-play', 95, 'dark'), defenderStats: [175, 133, 120, 120, 120, 100], stages: { atk: 2 } }),
    );
    assert.equal(foul.attack, 133);
    assert.deepEqual(
      foul.notes.map((n) => n.key),
      ['foulPlay'],
    );
  });

  test('spread areas carry 0.75, a single target does not', () => {
    for (const [area, factor] of [
      ['one', 1],
      ['opponents', 0.75],
      ['others', 0.75],
    ]) {
      const r = computeDamageFromInputs(scenario({ targetArea: area }));
      assert.equal(r.post, 1.5 * factor, area);
      assert.equal(
        r.notes.some((n) => n.key === 'spread'),
        factor !== 1,
        area,
      );
    }
  });

  test('type immunity, a chosen current type, status moves', () => {
    const thunder = move('thunderbolt', 90, 'electric', 'special');
    assert.equal(computeDamageFromInputs(scenario({ move: thunder, defenderTypeRecords: [TYPES.ground] })).kind, 'immune');
    const water = computeDamageFromInputs(scenario({ move: thunder, defenderTypeOverride: 'water', defenderTypeRecords: [TYPES.water] }));
    assert.equal(water.kind, 'damage');
    assert.equal(water.typeFactor, 2);
    assert.equal(computeDamageFromInputs(scenario({ move: move('growl', 0, 'normal', 'status') })).kind, 'noPower');
  });

  test('remaining HP shifts the bar and marks a possible knock-out', () => {
    const r = computeDamageFromInputs(scenario({ defenderRemainingHp: '40' }));
    assert.equal(r.lost, 60);
    const html = damageBoxHtml(r, {
      moveLabel: '<b>x</b>',
      areaLabel: 'Ein Pokémon',
      fieldLabels: ['Grasfeld'],
      hitsWord: 'Treffer',
      hits: 1,
      lang: 'de',
    });
    assert.match(html, /class="hpbar-start-lost" style="left:40%;width:60%" title="60% KP waren bereits verloren"/);
    assert.match(html, /0–0 KP verbleibend · Start: 40% · K\.o\. möglich/);
    assert.match(html, /&lt;b&gt;x&lt;\/b&gt; · Ein Pokémon · 16 Schadenswürfe pro Treffer \(85–100 %\) · physisch · Grasfeld/);
  });

  test('stage factors', () => {
    assert.deepEqual([-7, -1, 0, 1, 6, 9, 'x'].map(stageMultiplier), [0.25, 2 / 3, 1, 1.5, 4, 4, 1]);
  });
});
