// Knock-out analysis of a calculated hit: the exact damage distribution of one use from
// the sixteen rolls of each hit, and the chance to knock the defender out in n uses.
// Pure. Counts are BigInt, so every chance is an exact fraction of 16^(hits × uses).
//
// The defender is knocked out when the damage reaches its current HP, the same current
// HP and the same rule as the result box's "K.o. möglich" (max ≥ current). Damage is a
// whole number, so "reaches current" is "at least ceil(current)", and the analysis works
// on that whole number: with recovery, ceil(current − d + heal) = ceil(current) − d + heal.
import { byLang } from './lang.js';

/** Analysis stops after this many uses; beyond it the line says "more than 4 hits". */
const KO_MAX_USES = 4;

/**
 * @typedef {{damage: number, count: bigint}} DamageCount
 * @typedef {{numerator: bigint, denominator: bigint}} Fraction
 * @typedef {{uses: number, chance: Fraction}|null} KnockOut the smallest number of uses with a non-zero chance, or null beyond four
 */

const gcd = (a, b) => {
  let x = a < 0n ? -a : a;
  let y = b;
  while (y) [x, y] = [y, x % y];
  return x;
};

/** @param {bigint} numerator @param {bigint} denominator @returns {Fraction} */
export function fraction(numerator, denominator) {
  const g = gcd(numerator, denominator) || 1n;
  return { numerator: numerator / g, denominator: denominator / g };
}

/** @param {Map<number, bigint>} map @returns {DamageCount[]} */
const sorted = (map) => [...map].sort((a, b) => a[0] - b[0]).map(([damage, count]) => ({ damage, count }));

/**
 * The damage of one use: the sum over its hits, by convolving the hits' roll distributions.
 * Counts add up to 16^hits.
 * @param {number[][]} rolls sixteen rolls per hit
 * @returns {DamageCount[]} ascending damage
 */
export function useDistribution(rolls) {
  /** @type {Map<number, bigint>} */
  let sums = new Map([[0, 1n]]);
  for (const hit of rolls) {
    /** @type {Map<number, bigint>} */
    const perHit = new Map();
    for (const roll of hit) perHit.set(roll, (perHit.get(roll) ?? 0n) + 1n);
    /** @type {Map<number, bigint>} */
    const next = new Map();
    for (const [sum, count] of sums) {
      for (const [roll, ways] of perHit) next.set(sum + roll, (next.get(sum + roll) ?? 0n) + count * ways);
    }
    sums = next;
  }
  return sorted(sums);
}

/**
 * The chance to knock out within 1, 2, … uses (at most `uses`), as exact fractions.
 * `recovery` HP return after every use the defender survives, never above `maxHp`.
 * @param {DamageCount[]} distribution one use
 * @param {number} current the defender's current HP (not rounded)
 * @param {{maxHp?: number, recovery?: number, uses?: number}} [options]
 * @returns {Fraction[]}
 */
export function knockOutChances(distribution, current, options = {}) {
  const uses = options.uses ?? KO_MAX_USES;
  const recovery = Math.max(0, Math.floor(options.recovery ?? 0));
  const maxHp = options.maxHp ?? Infinity;
  const perUse = distribution.reduce((sum, entry) => sum + entry.count, 0n);
  const most = distribution.length ? distribution[distribution.length - 1].damage : 0;
  // Remaining HP to deal (whole numbers) → ways to be there, out of perUse^k.
  let states = new Map([[Math.max(0, Math.ceil(current)), 1n]]);
  let knockedOut = 0n;
  let total = 1n;
  const chances = [];
  for (let k = 1; k <= uses; k += 1) {
    knockedOut *= perUse;
    total *= perUse;
    // A state that even the highest damage of every use left cannot finish off counts
    // only among the survivors, which the total already holds.
    const reach = (uses - k) * most;
    /** @type {Map<number, bigint>} */
    const next = new Map();
    for (const [remaining, ways] of states) {
      for (const { damage, count } of distribution) {
        if (damage >= remaining) knockedOut += ways * count;
        else {
          const after = Math.min(maxHp, remaining - damage + recovery);
          if (after <= reach) next.set(after, (next.get(after) ?? 0n) + ways * count);
        }
      }
    }
    states = next;
    chances.push(fraction(knockedOut, total));
  }
  return chances;
}

/** The smallest n ≤ 4 with a non-zero chance, and that chance. @param {Fraction[]} chances @returns {KnockOut} */
export function firstKnockOut(chances) {
  const index = chances.findIndex((chance) => chance.numerator > 0n);
  return index < 0 ? null : { uses: index + 1, chance: chances[index] };
}

/**
 * The uses after which one damage of every use (the highest, or the lowest) has knocked
 * out, at most `uses`; 0 when it has not by then. Remaining HP only grows with the damage
 * taken before, so the highest damage each time is the best case and the lowest the worst.
 * @param {number} damage @param {number} current @param {{maxHp?: number, recovery?: number, uses?: number}} options
 */
function usesAtDamage(damage, current, options) {
  const recovery = Math.max(0, Math.floor(options.recovery ?? 0));
  let remaining = Math.max(0, Math.ceil(current));
  for (let k = 1; k <= (options.uses ?? KO_MAX_USES); k += 1) {
    if (damage >= remaining) return k;
    remaining = Math.min(options.maxHp ?? Infinity, remaining - damage + recovery);
  }
  return 0;
}

/**
 * The fewest uses up to four with a non-zero chance, and that chance: found from the best
 * and worst cases first, so the exact count runs only where the answer lies between them.
 * @param {DamageCount[]} distribution @param {number} current @param {{maxHp?: number, recovery?: number}} [options]
 * @returns {KnockOut}
 */
export function fewestUsesToKnockOut(distribution, current, options = {}) {
  if (!distribution.length) return null;
  const uses = usesAtDamage(distribution[distribution.length - 1].damage, current, options);
  if (!uses) return null;
  if (usesAtDamage(distribution[0].damage, current, { ...options, uses }) === uses) {
    return { uses, chance: fraction(1n, 1n) };
  }
  const chances = knockOutChances(distribution, current, { ...options, uses });
  return { uses, chance: chances[uses - 1] };
}

/** Leftovers on the defender: it heals floor(max HP / 16) after each use it survives. */
export const LEFTOVERS_SLUG = 'leftovers';
/** Sitrus Berry on the defender: once, right after a hit that leaves it alive at half its max HP or less, it heals floor(max HP / 4). */
export const SITRUS_SLUG = 'sitrus-berry';

/** Ways of each roll of one hit. @param {number[]} hit */
function rollCounts(hit) {
  /** @type {Map<number, bigint>} */
  const counts = new Map();
  for (const roll of hit) counts.set(roll, (counts.get(roll) ?? 0n) + 1n);
  return counts;
}

/**
 * The fewest uses up to four that can knock out a defender holding a Sitrus Berry, and that
 * chance. The berry acts between the hits of a move, so the count follows every hit: a state
 * is the HP left to deal and whether the berry is eaten; a knock-out at a hit counts for all
 * the rolls still to come (each hit multiplies the ways by 16).
 * @param {number[][]} rolls sixteen rolls per hit @param {number} current @param {number} maxHp
 * @returns {KnockOut}
 */
export function sitrusKnockOut(rolls, current, maxHp) {
  const heal = Math.floor(maxHp / 4);
  const perHit = rolls.map(rollCounts);
  const start = Math.max(0, Math.ceil(current));
  // A defender that starts at half its HP or less has eaten its berry already.
  /** @type {Map<string, {remaining: number, eaten: boolean, ways: bigint}>} */
  let states = new Map([['start', { remaining: start, eaten: start <= maxHp / 2, ways: 1n }]]);
  let knockedOut = 0n;
  let total = 1n;
  for (let use = 1; use <= KO_MAX_USES; use += 1) {
    for (const counts of perHit) {
      knockedOut *= 16n;
      total *= 16n;
      /** @type {typeof states} */
      const next = new Map();
      for (const { remaining, eaten, ways } of states.values()) {
        for (const [roll, count] of counts) {
          if (roll >= remaining) {
            knockedOut += ways * count;
            continue;
          }
          let after = remaining - roll;
          let berry = eaten;
          if (!berry && after <= maxHp / 2) {
            after = Math.min(maxHp, after + heal);
            berry = true;
          }
          const key = `${after}|${berry}`;
          const entry = next.get(key);
          if (entry) entry.ways += ways * count;
          else next.set(key, { remaining: after, eaten: berry, ways: ways * count });
        }
      }
      states = next;
    }
    if (knockedOut > 0n) return { uses: use, chance: fraction(knockedOut, total) };
  }
  return null;
}

/**
 * The knock-out lines of a calculated result: without recovery, and with the defender's
 * Leftovers or Sitrus Berry when it holds one (null otherwise).
 * @param {Pick<import('./damage.js').DamageResult, 'rolls'|'current'|'hp'>} result
 * @param {{leftovers?: boolean, sitrus?: boolean}} [options]
 */
export function knockOutAnalysis(result, options = {}) {
  const distribution = useDistribution(result.rolls);
  const plain = fewestUsesToKnockOut(distribution, result.current);
  const leftovers = options.leftovers
    ? fewestUsesToKnockOut(distribution, result.current, { maxHp: result.hp, recovery: Math.floor(result.hp / 16) })
    : null;
  const sitrus = options.sitrus ? sitrusKnockOut(result.rolls, result.current, result.hp) : null;
  return { distribution, knockOut: plain, leftovers, sitrus };
}

/**
 * A chance as a percentage with one decimal, rounded half up from the exact fraction.
 * A chance that is neither 0 nor 1 never reads as 0.0 or 100.0.
 * @param {Fraction} chance @param {'de'|'en'} lang
 */
export function chancePercent(chance, lang) {
  const { numerator: n, denominator: d } = chance;
  const tenths = (n * 2000n + d) / (2n * d);
  let text;
  if (tenths === 0n && n > 0n) text = '< 0.1';
  else if (tenths === 1000n && n < d) text = '> 99.9';
  else text = `${tenths / 10n}.${tenths % 10n}`;
  return byLang({ de: `${text.replace('.', ',')} %`, en: `${text}%` }, lang);
}

const hkoName = (uses) => (uses === 1 ? 'OHKO' : `${uses}HKO`);

/**
 * The knock-out line: "garantierter 2HKO", "43,8 % Chance auf OHKO", "mehr als 4 Treffer"
 * and their English forms.
 * @param {KnockOut} knockOut @param {'de'|'en'} lang
 */
export function knockOutText(knockOut, lang) {
  if (!knockOut) return byLang({ de: 'mehr als 4 Treffer', en: 'more than 4 hits' }, lang);
  const name = hkoName(knockOut.uses);
  const { numerator, denominator } = knockOut.chance;
  if (numerator === denominator) return byLang({ de: `garantierter ${name}`, en: `guaranteed ${name}` }, lang);
  const pct = chancePercent(knockOut.chance, lang);
  return byLang({ de: `${pct} Chance auf ${name}`, en: `${pct} chance to ${name}` }, lang);
}

/**
 * The second line with the defender's recovering item (Leftovers, Sitrus Berry), naming the
 * item as the page shows it.
 * @param {KnockOut} knockOut @param {string} itemLabel @param {'de'|'en'} lang
 */
export function leftoversKnockOutText(knockOut, itemLabel, lang) {
  const line = knockOutText(knockOut, lang);
  return byLang({ de: `${line} mit Heilung durch ${itemLabel}`, en: `${line} after ${itemLabel} recovery` }, lang);
}
