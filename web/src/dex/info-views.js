// The two information views the detail view opens in the shared overlay: ability
// information (number or slug, name, optional given description) and move information
// (a registered move entry, or only its shown name). This is the one place the detail
// view reaches them.
export { showAbilityInfo } from './ability-info.js';
export { showMoveInfo } from './move-info.js';
