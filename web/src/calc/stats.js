// The calculator cards' stats: the level-50 stats of a side from its nature choice and
// Stat Points inputs, and the side's Stat Points total shown under the inputs.
import { uiLang } from '../i18n/lang.js';
import { baseStats, calcStatKeys, clampStatPoints, level50Stats, STAT_POINTS_TOTAL, statPointsTotalText } from '../core/stats.js';
import { byId } from '../ui/dom.js';

/**
 * Level-50 stats of one calculator side, read from its nature choice and Stat Points inputs.
 * @param {any} record Pokémon record @param {'atk'|'def'} side
 */
export function calcLevel50Stats(record, side) {
  const nature = byId(`${side}Nature`)?.value;
  return level50Stats(baseStats(record), nature ?? 0, (key) => byId(`${side}-${key}`)?.value ?? 0);
}

/** A side's six Stat Points by stat key, each clamped to 0..32. @param {'atk'|'def'} side */
export function sideStatPoints(side) {
  return Object.fromEntries(calcStatKeys.map((key) => [key, clampStatPoints(byId(`${side}-${key}`)?.value ?? 0)]));
}

/**
 * Recomputes and shows a calculator side's Stat Points total; above 66 it turns the warning colour.
 * Nothing is enforced. @param {'atk'|'def'} side
 */
export function calcEV(side) {
  const points = sideStatPoints(side);
  const total = calcStatKeys.reduce((sum, key) => sum + points[key], 0);
  const el = byId(`${side}Total`);
  if (el) {
    el.textContent = statPointsTotalText(total, uiLang);
    el.style.color = total > STAT_POINTS_TOTAL ? '#ff9a9a' : '';
  }
  return total;
}
