// Calculator hooks called by the page frame's start-up, and the operations other pages
// (the team builder) use to put a Pokémon into the calculator.
export {
  setupCalculator,
  loadAllItems,
  fillOptions,
  setupItemSearchV14,
  calcState,
  calcItems,
  CHAMPIONS_ITEM_SLUGS,
  TARGET_AREA_LABELS,
  selectCalcPokemon,
  loadCalcForms,
  changeCalcForm,
  setAbilityOptions,
  selectedAbility,
  abilityLabel,
  selectedItem,
  itemLabel,
  updateCalcSide,
  calcDisplayName,
  loadCalcMoves,
  showMoveInfoById,
  switchCombatantsV14,
  normalizeAbilityName,
  normalizeItemName,
  normalizeMoveName,
  calcMoveInputIds,
  calcMoveSuggestionIds,
} from './calculator.js';
export { calculateDamage, getStage, getTypeMultiplier } from './calculate.js';
export { applyCalculatorLanguage } from '../i18n/calc-language.js';
