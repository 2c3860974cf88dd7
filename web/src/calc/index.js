// Calculator hooks called by the page frame's start-up, and the operations other pages
// (the team builder) use to put a Pokémon into the calculator.
export {
  setupCalculator,
  loadAllItems,
  fillOptions,
  setupItemSearchV14,
  selectCalcPokemon,
  loadCalcForms,
  changeCalcForm,
  setAbilityOptions,
  updateCalcSide,
  loadCalcMoves,
  showMoveInfoById,
  switchCombatantsV14,
  pokemonSearchItems,
  moveSearchItems,
  hasStabChangingAbility,
  updateStabToggle,
  updateAttackerTypeLossToggle,
  hasDefenderTypeChangingAbility,
  updateDefenderTypeToggle,
  detectAttackerTypeLoss,
  detectDefenderTypeLoss,
} from './calculator.js';
export {
  calcState,
  calcItems,
  selectedAbility,
  abilityLabel,
  selectedItem,
  itemLabel,
  calcDisplayName,
  calcMoveInputIds,
  calcMoveSuggestionIds,
} from './state.js';
export {
  updateHpMoveControl,
  updateRageFistStacksVisibility,
  updateChargedStateVisibility,
  hasChargeMoveSelected,
  hasDynamoAbility,
  updateTargetArea,
  selectedTargetArea,
} from './move-controls.js';
export { CHAMPIONS_ITEM_SLUGS } from './items.js';
export { TARGET_AREA_LABELS } from '../data/labels.js';
export { targetAreaOptionsForMove } from './move-rules.js';
export { normalizeAbilityName, normalizeItemName, normalizeMoveName } from './names.js';
export { setupSearchBox } from './search.js';
export {
  calculateDamage,
  getStage,
  getTypeMultiplier,
  getSelectedField,
  getSelectedWeather,
} from './calculate.js';
export { stageMultiplier, exactBaseDamage, itemAttackMultiplier, itemDefenseMultiplier } from './damage.js';
export {
  fieldEffects,
  weatherEffects,
  terrainGrounded,
  fieldWeatherPowerMultiplier,
  applyWeatherDefense,
  isChampionsSoundMove,
  moveAbilityTypeAndPower,
  abilityDefenseMultiplier,
  CHAMPIONS_SOUND_MOVES,
  CHAMPIONS_CONTACT_MOVES,
} from './modifiers.js';
export { applyCalculatorLanguage } from '../i18n/calc-language.js';
