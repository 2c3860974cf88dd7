import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeDamageFromInputs } from '../../../web/src/core/damage.js';
import {
  chancePercent,
  fewestUsesToKnockOut,
  firstKnockOut,
  fraction,
  knockOutAnalysis,
  knockOutChances,
  knockOutText,
  leftoversKnockOutText,
  sitrusKnockOut,
  useDistribution,
} from '../../../web/src/core/knockout.js';

/** Sixteen rolls: `low` of them `a`, the rest `b`. */
const split = (low, a, b) => [...Array(low).fill(a), ...Array(16 - low).fill(b)];
const same = (value) => Array(16).fill(value);
const frac = (n, d) => fraction(BigInt(n), BigInt(d));
const text = (k) => (k ? `${k.uses}:${k.chance.numerator}/${k.chance.denominator}` : 'none');

test('knock-out in the fewest uses, with its exact chance', () => {
  const cases = [
    // name, rolls per hit, current HP, smallest n and chance
    ['7 of 16 rolls reach the HP', [split(9, 80, 100)], 100, '1:7/16'],
    ['no roll reaches; two uses reach it 3 times in 4', [split(8, 50, 60)], 110, '2:3/4'],
    ['two uses always reach', [split(8, 50, 60)], 100, '2:1/1'],
    ['remaining HP 37 % of 175 is 64.75: a roll of 65 is needed', [[...Array(15).fill(64), 65]], (175 * 37) / 100, '1:1/16'],
    ['remaining HP 0 %: any hit knocks out', [same(1)], 0, '1:1/1'],
    ['four uses exactly', [same(10)], 40, '4:1/1'],
    ['beyond four uses', [same(10)], 41, 'none'],
    ['two hits summed by convolution', [split(8, 1, 2), split(8, 1, 2)], 4, '1:1/4'],
    ['three hits of different power', [same(10), split(8, 20, 30), split(4, 30, 40)], 80, '1:3/8'],
  ];
  for (const [name, rolls, current, expected] of cases) {
    const dist = useDistribution(rolls);
    assert.equal(text(firstKnockOut(knockOutChances(dist, current))), expected, name);
    // The short way (best and worst case first) gives the same answer.
    assert.equal(text(fewestUsesToKnockOut(dist, current)), expected, `${name} (fewest uses)`);
  }
});

test('the distribution of one use is the sum over its hits (checked against every combination)', () => {
  const hits = [[5, 5, 6, 7, 7, 8, 9, 9, 10, 10, 11, 12, 12, 13, 14, 15], split(3, 20, 25), split(11, 2, 9)];
  const brute = new Map();
  for (const a of hits[0]) for (const b of hits[1]) for (const c of hits[2]) brute.set(a + b + c, (brute.get(a + b + c) ?? 0n) + 1n);
  const dist = useDistribution(hits);
  assert.deepEqual(
    dist,
    [...brute].sort((x, y) => x[0] - y[0]).map(([damage, count]) => ({ damage, count })),
  );
  assert.equal(
    dist.reduce((s, e) => s + e.count, 0n),
    4096n,
  );
  assert.deepEqual(useDistribution([split(8, 1, 2), split(8, 1, 2)]), [
    { damage: 2, count: 64n },
    { damage: 3, count: 128n },
    { damage: 4, count: 64n },
  ]);
});

test('recovery after each survived use, never above max HP', () => {
  // Max HP 32 heals 2: a hit of 1 leaves 31, healed to 33 but capped at 32.
  const dist = useDistribution([split(8, 1, 32)]);
  assert.deepEqual(knockOutChances(dist, 32, { maxHp: 32, recovery: 2, uses: 2 }), [frac(1, 2), frac(3, 4)]);
  assert.deepEqual(knockOutChances(dist, 32, { recovery: 2, uses: 2 }), [frac(1, 2), frac(1, 2)]);
});

test('Leftovers: a second line heals 1/16 of max HP between uses; the first never does', () => {
  const result = { rolls: [same(45)], hp: 160, current: 160 };
  const plain = knockOutAnalysis(result);
  assert.equal(text(plain.knockOut), '4:1/1');
  assert.equal(plain.leftovers, null);
  const withLeftovers = knockOutAnalysis(result, { leftovers: true });
  assert.equal(text(withLeftovers.knockOut), '4:1/1');
  assert.equal(withLeftovers.leftovers, null); // 160 → 125 → 90 → 55 → 10 left: more than 4
  const below = knockOutAnalysis({ rolls: [same(45)], hp: 160, current: 100 }, { leftovers: true });
  assert.equal(text(below.leftovers), '3:1/1'); // 100 → 65 → 30, and 45 ≥ 30
  assert.equal(text(below.knockOut), '3:1/1');
});

test('Sitrus Berry: a quarter of max HP once, right after the hit that leaves its holder at half or less', () => {
  const cases = [
    // name, rolls per hit, max HP = current HP, without the berry, with it
    ['100 HP, 40 a hit: 60, then 20 + 25 = 45, then 5', [same(40)], 100, '3:1/1', '4:1/1'],
    ['the berry never eats into max HP: one hit to exactly half heals to 75', [same(50)], 100, '2:1/1', '3:1/1'],
    ['a hit that knocks out leaves the berry uneaten', [same(100)], 100, '1:1/1', '1:1/1'],
    ['30 a hit: 70, 40 + 25 = 65, 35, 5, then a fifth', [same(30)], 100, '4:1/1', 'none'],
    // Two hits of one use: the berry acts between them, so 60 + 60 never knocks out 120 + 30.
    ['two hits of 60 into 120 HP', [same(60), same(60)], 120, '1:1/1', '2:1/1'],
    // 40 or 60 a hit into 100 HP: two uses reach 100 three times in four; with the berry only
    // 40 then 60 does (60 first leaves 40, healed to 65; 40 then 40 leaves 20, healed to 45).
    ['a chance: 40 or 60 a hit into 100 HP', [split(8, 40, 60)], 100, '2:3/4', '2:1/4'],
  ];
  for (const [name, rolls, hp, plain, withBerry] of cases) {
    const analysis = knockOutAnalysis({ rolls, hp, current: hp }, { sitrus: true });
    assert.equal(text(analysis.knockOut), plain, name);
    assert.equal(text(analysis.sitrus), withBerry, name);
  }
  // A defender that starts at half or below has eaten its berry already.
  assert.equal(text(sitrusKnockOut([same(30)], 50, 100)), '2:1/1');
  assert.equal(knockOutAnalysis({ rolls: [same(30)], hp: 100, current: 100 }).sitrus, null);
  assert.equal(
    leftoversKnockOutText({ uses: 3, chance: frac(1, 1) }, 'Sitrusbeere', 'de'),
    'garantierter 3HKO mit Heilung durch Sitrusbeere',
  );
});

test('the worked example: no OHKO, a 2HKO from full HP', () => {
  const r = computeDamageFromInputs({
    move: { name: 'tackle', power: 80, type: { name: 'normal' }, damage_class: { name: 'physical' } },
    attacker: { name: 'tauros', types: [{ type: { name: 'normal' } }] },
    defender: { name: 'snorlax', types: [{ type: { name: 'normal' } }] },
    attackerStats: [175, 200, 120, 200, 120, 100],
    defenderStats: [175, 120, 120, 120, 120, 100],
    defenderTypeRecords: [null],
  });
  // Rolls 76…90 (81 twice): the pairs reaching 175 are 90 with 85…90, 89 with 86…90, …, 85 with 90.
  assert.equal(text(knockOutAnalysis(r).knockOut), '2:21/256');
});

test('knock-out texts in both languages', () => {
  const cases = [
    [{ uses: 2, chance: frac(1, 1) }, 'garantierter 2HKO', 'guaranteed 2HKO'],
    [{ uses: 1, chance: frac(1, 1) }, 'garantierter OHKO', 'guaranteed OHKO'],
    [{ uses: 1, chance: frac(7, 16) }, '43,8 % Chance auf OHKO', '43.8% chance to OHKO'],
    [{ uses: 3, chance: frac(1, 3) }, '33,3 % Chance auf 3HKO', '33.3% chance to 3HKO'],
    [{ uses: 2, chance: frac(1, 4096) }, '< 0,1 % Chance auf 2HKO', '< 0.1% chance to 2HKO'],
    [{ uses: 2, chance: frac(4095, 4096) }, '> 99,9 % Chance auf 2HKO', '> 99.9% chance to 2HKO'],
    [null, 'mehr als 4 Treffer', 'more than 4 hits'],
  ];
  for (const [knockOut, de, en] of cases) {
    assert.equal(knockOutText(knockOut, 'de'), de);
    assert.equal(knockOutText(knockOut, 'en'), en);
  }
  assert.equal(chancePercent(frac(1, 2000), 'en'), '0.1%'); // 0.05 rounds half up
  assert.equal(leftoversKnockOutText({ uses: 3, chance: frac(1, 1) }, 'Leftovers', 'en'), 'guaranteed 3HKO after Leftovers recovery');
  assert.equal(leftoversKnockOutText(null, 'Überreste', 'de'), 'mehr als 4 Treffer mit Heilung durch Überreste');
});
