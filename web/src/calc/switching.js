// Switching the combatants: the card inputs swap by position, the two Pokémon with their
// forms and abilities swap, and so do their move sets: the move lists are rebuilt for the
// new sides and each side's slots take the moves the other side had (a defender without
// moves leaves the new attacker's slots empty). Terrain, weather and the move-specific
// inputs stay where they are.
import { records } from '../data/records.js';
import { rid } from '../data/names.js';
import { t } from '../i18n/ui.js';
import { byId } from '../ui/dom.js';
import { loadCalcForms, updateCalcSide } from './cards.js';
import { cardControlIds, showControl } from './inputs.js';
import {
  activateMoveSlot,
  fillDefenderMoveSlots,
  fillMoveSlots,
  loadCalcMoves,
  loadDefenderMoves,
  resetMoveInputs,
  slotMoveKeys,
  slotRows,
} from './moves.js';
import { calcDisplayName, calcPage, calcState, fillSelect, formKey, stateKey } from './state.js';
import { calcText } from './texts.js';

const SELECT_FIRST = () => calcText('selectPokemonFirst');

/** Controls the store does not hold, swapped as they are: the item filter texts and the ability choices. */
const SWAPPED_PAIRS = [
  ['atkItemSearch', 'defItemSearch'],
  ['atkAbility', 'defAbility'],
];

/**
 * The cards' values in the store change sides; stages by position (the attacker's Attack
 * stage becomes the defender's Defense stage, Sp. Atk becomes Sp. Def, Speed stays Speed).
 */
function swapCardInputs() {
  const { attacker, defender } = calcState.inputs;
  for (const field of /** @type {const} */ (['nature', 'itemId', 'status']))
    [attacker[field], defender[field]] = [defender[field], attacker[field]];
  [attacker.statPoints, defender.statPoints] = [defender.statPoints, attacker.statPoints];
  const was = { attacker: { ...attacker.stages }, defender: { ...defender.stages } };
  attacker.stages = { atk: was.defender.def, def: 0, spa: was.defender.spd, spd: 0, spe: was.defender.spe };
  defender.stages = { atk: 0, def: was.attacker.atk, spa: 0, spd: was.attacker.spa, spe: was.attacker.spe };
  showControl(...cardControlIds('atk'), ...cardControlIds('def'));
}

async function refreshSwitchedCard(side) {
  const key = stateKey(side);
  const record = calcState[key];
  const input = byId(`${side}Search`);
  if (input) input.dataset.typedPick = 'no';
  const select = byId(`${side}Form`);
  if (!record) {
    if (input) input.value = '';
    if (select) {
      fillSelect(select, [['', SELECT_FIRST()]]);
      select.disabled = true;
    }
    calcState.forms[key] = [];
    updateCalcSide(side);
    return;
  }
  if (input) input.value = calcDisplayName(record);
  const speciesNumber = record.speciesId || Number(rid(record.species?.url)) || record.id;
  const token = calcPage.selectionToken[side];
  const species = await records.species(speciesNumber);
  if (calcPage.selectionToken[side] !== token) return;
  await loadCalcForms(side, species, formKey(record), () => calcPage.selectionToken[side] === token);
  if (calcPage.selectionToken[side] !== token) return;
  calcState[key] = record;
  if (select) select.value = formKey(record);
  updateCalcSide(side);
}

/** Swaps the combatants with their inputs; terrain, weather and the move-specific inputs stay. */
export async function switchCombatantsV14() {
  try {
    const attackerMoves = slotMoveKeys('atk');
    const defenderMoves = slotMoveKeys('def');
    for (const [a, b] of SWAPPED_PAIRS) {
      const left = byId(a);
      const right = byId(b);
      if (!left || !right) continue;
      const value = left.value;
      left.value = right.value;
      right.value = value;
    }
    swapCardInputs();
    calcPage.selectionToken.atk += 1;
    calcPage.selectionToken.def += 1;
    [calcState.attacker, calcState.defender] = [calcState.defender, calcState.attacker];
    [calcState.forms.attacker, calcState.forms.defender] = [calcState.forms.defender, calcState.forms.attacker];
    [calcState.abilities.attacker, calcState.abilities.defender] = [calcState.abilities.defender, calcState.abilities.attacker];
    [calcState.selectedAbility.attacker, calcState.selectedAbility.defender] = [
      calcState.selectedAbility.defender,
      calcState.selectedAbility.attacker,
    ];
    calcState.selectedMove = null;
    calcState.moves = [];
    calcPage.selectedMoveName = '';

    const results = await Promise.allSettled([refreshSwitchedCard('atk'), refreshSwitchedCard('def')]);
    for (const outcome of results) if (outcome.status === 'rejected') console.error('Switch combatants:', outcome.reason);

    resetMoveInputs(`${t('moveSearch')} …`);
    slotRows().forEach((row) => row.classList.remove('is-selected'));
    const info = byId('moveInfo');
    if (info) info.textContent = calcState.attacker ? 'Attacke suchen …' : 'Wähle zuerst einen Angreifer.';
    const attackerReady = calcState.attacker ? loadCalcMoves() : Promise.resolve();
    await Promise.all([attackerReady, loadDefenderMoves()]);
    fillDefenderMoveSlots(attackerMoves);
    if (calcState.attacker) {
      const filled = fillMoveSlots(defenderMoves);
      if (filled.length) activateMoveSlot(filled[0]);
    }
  } catch (err) {
    console.error('Switch combatants:', err);
  }
}
