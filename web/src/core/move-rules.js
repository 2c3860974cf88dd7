// Rules of the move choice that need no page: target areas, hit counts, and the types a
// Pokémon keeps after Burn Up or Double Shock.
import { normalizeMoveName } from './names.js';

const AREA_ORDER = ['one', 'opponents', 'others'];

/**
 * The areas a move may hit: the widest follows its target; Expanding Force widens to all
 * opponents under Psychic Terrain.
 * @param {{name?: string, target?: {name?: string}}|null|undefined} move
 * @param {string} [field] the chosen terrain
 * @returns {{allowed: string[], defaultArea: string, widest: string}}
 */
export function targetAreaOptionsForMove(move, field = 'none') {
  const target = String(move?.target?.name || 'selected-pokemon');
  let widest = 'one';
  if (target === 'all-opponents' || target === 'all-opponents-field') widest = 'opponents';
  else if (target === 'all-other-pokemon' || target === 'all-pokemon') widest = 'others';
  if (move?.name === 'expanding-force' && field === 'psychic') widest = 'opponents';
  const allowed = AREA_ORDER.slice(0, AREA_ORDER.indexOf(widest) + 1);
  return { allowed, defaultArea: widest, widest };
}

/**
 * Lowest and highest hit count of a move and the counts offered. Population Bomb hits 1 to 10;
 * a fixed count above 1 offers 1 to that count.
 * @param {{name?: string, meta?: {min_hits?: number|null, max_hits?: number|null}|null}|null|undefined} move
 */
export function hitRange(move) {
  let min;
  let max;
  if (move?.name === 'population-bomb') {
    min = 1;
    max = 10;
  } else {
    const low = Number(move?.meta?.min_hits);
    const high = Number(move?.meta?.max_hits);
    min = Math.max(1, Number.isFinite(low) && low > 0 ? low : 1);
    max = Math.max(min, Number.isFinite(high) && high > 0 ? high : min);
  }
  const from = min === max && max > 1 ? 1 : min;
  const offered = [];
  for (let n = from; n <= max; n += 1) offered.push(n);
  return { min, max, offered };
}

/**
 * The hit count after choosing a move: a count still offered stays when the same move is
 * chosen again; otherwise the highest.
 * @param {{max: number, offered: number[]}} range @param {boolean} sameMove @param {number} chosen
 */
export function keptHitCount(range, sameMove, chosen) {
  return sameMove && range.offered.includes(chosen) ? chosen : range.max;
}

/**
 * Types that remain when a Pokémon loses Fire (Burn Up) or Electric (Double Shock).
 * @param {string[]} moveNames move names as the record lists them
 * @param {string[]} types its type slugs
 */
export function remainingTypesAfterLoss(moveNames, types) {
  const moves = new Set(moveNames.map(normalizeMoveName));
  const remaining = new Set();
  if (moves.has('burn up') && types.includes('fire')) for (const type of types) if (type !== 'fire') remaining.add(type);
  if (moves.has('double shock') && types.includes('electric')) for (const type of types) if (type !== 'electric') remaining.add(type);
  return types.filter((type) => remaining.has(type));
}
