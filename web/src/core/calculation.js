// One hit by the chosen game mechanics: this calculator's own formula (the default, its
// numbers unchanged) or the game's order and rounding with every damage-changing ability.
// The choice is a plain value on the inputs, `mechanics`, so that every caller (the result
// box, the move rows, the matchup grid) passes it along with the rest.
import { computeDamage } from './damage.js';
import { computeGameDamage } from './game-damage.js';

/** @typedef {'formula'|'game'} Mechanics */

/** The choice's values; anything else counts as the formula. */
export const MECHANICS = Object.freeze(['formula', 'game']);

/**
 * @param {import('./damage.js').DamageInput & {mechanics?: Mechanics}} input
 * @returns {import('./damage.js').DamageResult}
 */
export function calculateHit(input) {
  return input.mechanics === 'game' ? computeGameDamage(input) : computeDamage(input);
}
