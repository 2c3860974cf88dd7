// The calculator's public face: the hooks the page frame's start-up calls, the operations
// the team builder uses to put a Pokémon into the calculator, and the few game rules other
// pages share (name keys, the contact-move list).
import './language.js'; // the calculator's texts join the language pass

export {
  setupCalculator,
  loadAllItems,
  fillOptions,
  setupItemSearchV14,
  selectCalcPokemon,
  changeCalcForm,
  updateCalcSide,
  loadCalcMoves,
} from './calculator.js';
export { calcState, calcItems, itemLabel, calcDisplayName, calcMoveInputIds } from './state.js';
export { normalizeAbilityName, normalizeItemName } from './names.js';
export { CHAMPIONS_CONTACT_MOVES } from './modifiers.js';
