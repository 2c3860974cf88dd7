// One calculation of the matchup grid through the damage core: a side attacks a side with
// one of its moves on the grid's field, as the calculator does for a move row (the move's
// widest target area, so a spread move counts ×0.75, and its highest hit count; no stages,
// status or critical hit).
import { computeDamage } from '../core/damage.js';
import { hitRange, targetAreaOptionsForMove } from '../core/move-rules.js';

/**
 * @typedef {import('../core/damage.js').MoveRecord} MoveRecord
 * @typedef {import('../core/damage.js').DoublesInput} DoublesInput
 * @typedef {object} MatchupSide a Pokémon as the grid calculates with it
 * @property {any} record its Pokémon record (types, base stats, weight, name)
 * @property {Array<{damage_relations?: any}|null>} typeRecords the type records of its types, in order
 * @property {number[]} stats its six level-50 stats
 * @property {string} ability its ability's name, '' for none
 * @property {{slug: string, label: string}|null} item its held item
 * @property {Array<MoveRecord|null>} moves up to four move records (null where a slot has none)
 * @typedef {{terrain: string, weather: string, doubles: DoublesInput}} MatchupField
 */

/**
 * @param {MatchupSide} attacker @param {MatchupSide} defender @param {MoveRecord} move @param {MatchupField} field
 */
export function matchupDamage(attacker, defender, move, field) {
  return computeDamage({
    move,
    attacker: attacker.record,
    defender: defender.record,
    attackerStats: attacker.stats,
    defenderStats: defender.stats,
    defenderTypeRecords: defender.typeRecords,
    attackerAbility: attacker.ability,
    defenderAbility: defender.ability,
    attackerItem: attacker.item,
    defenderItem: defender.item,
    targetArea: /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, field.terrain).defaultArea),
    hits: hitRange(move).max,
    field: field.terrain,
    weather: field.weather,
    doubles: field.doubles,
  });
}
