// The calculator cards' stats: the level-50 stats of a side from its nature and Stat
// Points as the store holds them, and the side's Stat Points total shown under the inputs.
import { uiLang } from '../i18n/lang.js';
import { baseStats, calcStatKeys, clampStatPoints, level50Stats, STAT_POINTS_TOTAL, statPointsTotalText } from '../core/stats.js';
import { byId } from '../ui/dom.js';
import { calcState, stateKey } from './state.js';

/**
 * Level-50 stats of one calculator side from its nature and Stat Points in the store.
 * @param {any} record Pokémon record @param {'atk'|'def'} side
 */
export function calcLevel50Stats(record, side) {
  const held = calcState.inputs[stateKey(side)];
  return level50Stats(baseStats(record), held.nature, (key) => held.statPoints[key]);
}

/** A side's six Stat Points by stat key, each clamped to 0..32. @param {'atk'|'def'} side */
export function sideStatPoints(side) {
  const held = calcState.inputs[stateKey(side)].statPoints;
  return Object.fromEntries(calcStatKeys.map((key) => [key, clampStatPoints(held[key])]));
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
