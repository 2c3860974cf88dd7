// What a team builder slot puts into the calculator: the plain description that the
// calculator's setCalculatorSide takes. Pure; the builder's own slot record goes in.
import { readNature, slotSpeciesId } from './snapshot.js';
import { calcStatKeys, clampStatPoints } from './stats.js';

/**
 * @typedef {object} CalculatorSideInput
 * @property {number} speciesId
 * @property {string} formKey the form's key in the calculator's form choice (M-C form key, else record id)
 * @property {string} formLabel the form's display name, matched first (forms are offered by name)
 * @property {number} nature 0..24
 * @property {string} itemId the held item's id, '' for none
 * @property {string} abilityId the ability's id (or name for a regulation form's ability), '' for none
 * @property {import('./snapshot.js').StatPoints} statPoints each 0..32
 * @property {string[]} moves four normalized move keys, '' where a slot is empty
 * @property {number} activeMove the slot to calculate with: the first that holds a move, −1 when none does
 */

/**
 * @param {any} slot a builder slot
 * @returns {CalculatorSideInput|null} null for an empty slot
 */
export function slotToCalculatorSide(slot) {
  const record = slot?.pokemon;
  const speciesId = Number(slotSpeciesId(slot));
  if (!record || !Number.isFinite(speciesId) || speciesId <= 0) return null;
  const moves = [0, 1, 2, 3].map((i) => String(slot.moveValues?.[i] ?? ''));
  return {
    speciesId,
    formKey: String(record._calcFormId ?? record.id ?? ''),
    formLabel: String(slot._formLabel || record._formName || ''),
    nature: readNature(slot.nature),
    itemId: slot.item === undefined || slot.item === null ? '' : String(slot.item),
    abilityId: slot.ability === undefined || slot.ability === null ? '' : String(slot.ability),
    statPoints: /** @type {any} */ (Object.fromEntries(calcStatKeys.map((key) => [key, clampStatPoints(slot.ev?.[key])]))),
    moves,
    activeMove: moves.findIndex(Boolean),
  };
}
