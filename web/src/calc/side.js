// The one operation other pages use to put a Pokémon into the calculator: species, form,
// nature, item, ability, Stat Points and its moves (for the attacker also the active one).
// It writes the calculator's store and goes through the cards' and the moves' own
// operations; the other side is untouched.
import { calcStatKeys, clampStatPoints } from '../core/stats.js';
import { dataName, title } from '../data/names.js';
import { mons } from '../data/species.js';
import { t } from '../i18n/ui.js';
import { byId } from '../ui/dom.js';
import { changeCalcForm, selectCalcPokemon, updateCalcSide } from './cards.js';
import { normalizeAbilityName } from '../core/names.js';
import { cardControlIds, showControl } from './inputs.js';
import { activateMoveSlot, fillDefenderMoveSlots, fillMoveSlots, loadCalcMoves } from './moves.js';
import { calcItems, calcState, formKey, itemLabel, stateKey } from './state.js';

const trimLower = (text) =>
  String(text ?? '')
    .trim()
    .toLowerCase();

/**
 * @param {'attacker'|'defender'} which
 * @param {import('../core/calc-slot.js').CalculatorSideInput} input
 * @returns {Promise<{movesTransferred: number}>}
 */
export async function setCalculatorSide(which, input) {
  const side = which === 'defender' ? 'def' : 'atk';
  /** @type {number[]} */
  let filled = [];
  try {
    await putPokemon(side, input);
    // The defender's move list has arrived with its Pokémon; its slots take the moves.
    if (side !== 'atk') return { movesTransferred: fillDefenderMoveSlots(input.moves ?? []).length };
    await loadCalcMoves();
    filled = fillMoveSlots(input.moves ?? []);
    // The slot asked for when it received its move, else the first that did.
    const active = filled.includes(input.activeMove) ? input.activeMove : filled[0];
    if (active !== undefined) activateMoveSlot(active);
  } finally {
    // An attacker that arrived without any of its moves says so where the move line goes.
    const info = byId('moveInfo');
    if (side === 'atk' && !filled.length && info) info.textContent = t('teamBuilderCalcNoMoves');
  }
  return { movesTransferred: filled.length };
}

/**
 * Species, form, nature, item, ability and Stat Points of one side, through the cards' operations.
 * @param {'atk'|'def'} side @param {import('../core/calc-slot.js').CalculatorSideInput} input
 */
async function putPokemon(side, input) {
  const key = stateKey(side);
  const listed = mons.find((m) => m.id === input.speciesId);
  const name = listed?.name ?? '';
  await selectCalcPokemon(side, { id: input.speciesId, name, label: dataName('pokemon', input.speciesId, title(name)) });

  // Forms are offered by name; the key decides where names do not match.
  const forms = calcState.forms[key] ?? [];
  const wantedLabel = trimLower(input.formLabel);
  const form =
    (wantedLabel ? forms.find((f) => trimLower(f._formName) === wantedLabel) : undefined) ??
    forms.find((f) => formKey(f) === String(input.formKey));
  if (form && formKey(form) !== formKey(calcState[key])) await changeCalcForm(side, formKey(form));

  const held = calcState.inputs[key];
  held.nature = Number(input.nature) || 0;
  const item = input.itemId ? calcItems.find((i) => String(i.id) === String(input.itemId)) : null;
  held.itemId = item ? String(item.id) : '';
  for (const stat of calcStatKeys) held.statPoints[stat] = clampStatPoints(input.statPoints?.[stat] ?? 0);
  showControl(...cardControlIds(side));
  const itemSearch = byId(`${side}ItemSearch`);
  if (itemSearch) itemSearch.value = item ? itemLabel(item) : '';

  const abilities = calcState.abilities[key] ?? [];
  const ability =
    abilities.find((a) => String(a.id) === input.abilityId) ??
    abilities.find((a) => normalizeAbilityName(a.name) === normalizeAbilityName(input.abilityId));
  if (ability) {
    calcState.selectedAbility[key] = ability;
    const choice = byId(`${side}Ability`);
    if (choice) choice.value = String(ability.id);
  }
  updateCalcSide(side);
}
