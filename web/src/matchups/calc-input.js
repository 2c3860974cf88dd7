// One calculation of the matchup grid through the core's domain objects: a side attacks a
// side with one of its moves on the grid's field, as the calculator does for a move row (the
// move's widest target area, so a spread move counts ×0.75, and its highest hit count; no
// stages, status or critical hit), by the game mechanics the calculator is set to.
import { computeDamage } from '../core/calculation.js';
import { hitRange, targetAreaOptionsForMove } from '../core/move-rules.js';

/**
 * @typedef {import('../core/damage.js').MoveRecord} MoveRecord
 * @typedef {import('../core/calculation.js').Field} MatchupField
 * @typedef {object} MatchupSide a Pokémon as the grid calculates with it
 * @property {import('../core/calculation.js').Side} side the core's side (record, stats, item, ability)
 * @property {Record<string, any>} typeChart the type records of its types, by slug
 * @property {Array<MoveRecord|null>} moves up to four move records (null where a slot has none)
 */

/**
 * @param {MatchupSide} attacker @param {MatchupSide} defender @param {MoveRecord} move @param {MatchupField} field
 */
export function matchupDamage(attacker, defender, move, field) {
  const targetArea = /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, field.terrain).defaultArea);
  return computeDamage(
    { attacker: attacker.side, defender: defender.side, move, field: { ...field, targetArea, hits: hitRange(move).max } },
    defender.typeChart,
  );
}
