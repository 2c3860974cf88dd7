// The calculator page's set-up: it wires the cards (cards.js), the moves (moves.js),
// switching (switching.js), the field card with its doubles effects (doubles.js) and the
// analysis beside the result (analysis.js), and holds the rule of when a calculation runs.
// The shared state lives in state.js.
import { uiLang } from '../i18n/lang.js';
import { byId, focusWhenEnabled } from '../ui/dom.js';
import { retryNotice } from '../ui/retry.js';
import { retrySpeciesList, speciesListState } from '../data/species.js';
import { t } from '../i18n/index.js';
import { setupAnalysis } from './analysis.js';
import { inputsChanged, setupLiveResults } from './live.js';
import { runCalculation } from './calculate.js';
import {
  buildStatPointInputs,
  changeCalcForm,
  fillOptions,
  onAbilityChange,
  pokemonSearchItems,
  selectCalcPokemon,
  setupItemSearchV14,
  updateCalcSide,
} from './cards.js';
import { setupDoubles } from './doubles.js';
import { bindCalcInputs } from './inputs.js';
import { setupMechanicsChoice } from './mechanics-choice.js';
import { activateMoveSlot, moveInfoHitCountListener, setupDefenderMoveSlots, setupMoveSlots, showMoveInfoById } from './moves.js';
import { setupSearchBox } from './search.js';
import { calcDisplayName, calcPage, calcState, fillSelect, moveInputs, stateKey } from './state.js';
import { switchCombatantsV14 } from './switching.js';
import { updateStabToggle } from './type-choices.js';
import { calcText } from './texts.js';

/** @typedef {import('./state.js').Side} Side */

/**
 * The Pokémon boxes' list when the species list has failed: the cause and a retry that
 * redraws the list once it has come.
 * @param {() => void} redraw
 */
function speciesListMissing(redraw) {
  if (speciesListState.state !== 'failed') return null;
  return retryNotice(calcText('noPokemonListForChoice'), t('retry'), async () => {
    await retrySpeciesList();
    redraw();
  });
}

/** One-time set-up of the page. */
export function setupCalculator() {
  if (calcPage.setUp) return;
  calcPage.setUp = true;
  buildStatPointInputs('atk');
  buildStatPointInputs('def');
  fillOptions();
  // Before any other listener: every control that feeds a calculation writes the store.
  bindCalcInputs(byId('calc') ?? document);

  for (const side of /** @type {Side[]} */ (['atk', 'def'])) {
    const input = byId(`${side}Search`);
    const list = byId(`${side}Suggestions`);
    if (input && list) {
      setupSearchBox(
        input,
        list,
        side,
        pokemonSearchItems,
        (entry) => selectCalcPokemon(side, entry),
        () => focusNextForCalculation(side),
        speciesListMissing,
      );
      // Text typed to pick a Pokémon (a number, say) gives way to its name once the user leaves.
      input.addEventListener('blur', () =>
        setTimeout(() => {
          const record = calcState[stateKey(side)];
          if (input.dataset.typedPick !== 'yes' || document.activeElement === input) return;
          input.dataset.typedPick = 'no';
          if (record) input.value = calcDisplayName(record);
        }, 0),
      );
    }
    byId(`${side}Form`)?.addEventListener('change', (event) => changeCalcForm(side, event.target.value));
    byId(`${side}Ability`)?.addEventListener('change', () => onAbilityChange(side));
    for (const id of [`${side}Nature`, `${side}Item`, `${side}Status`]) byId(id)?.addEventListener('change', () => updateCalcSide(side));
    setupItemSearchV14(side);
  }
  for (const id of ['atkBoost', 'atkSpABoost', 'atkSpeedBoost']) byId(id)?.addEventListener('change', () => updateCalcSide('atk'));
  for (const id of ['defBoost', 'defSpDBoost', 'defSpeedBoost']) byId(id)?.addEventListener('change', () => updateCalcSide('def'));
  markStaleOnChange();

  setupMoveSlots();
  setupDefenderMoveSlots();

  const whenMoveChosen = () => {
    if (calcState.selectedMove) runCalculation();
  };
  for (const id of ['chargedState', 'targetArea', 'defTypeOverride', 'atkTypeLoss', 'rageFistStacks', 'forceSTAB']) {
    byId(id)?.addEventListener('change', whenMoveChosen);
  }
  byId('attackerCurrentHp')?.addEventListener('input', whenMoveChosen);
  for (const id of ['fieldStatus', 'weatherStatus']) {
    byId(id)?.addEventListener('change', () => {
      if (calcState.selectedMove) showMoveInfoById(calcState.selectedMove);
    });
  }
  // The doubles effects are new inputs of the field card and calculate as its choices do.
  setupDoubles(whenMoveChosen);
  setupMechanicsChoice(whenMoveChosen);
  setupLiveResults();
  byId('calcButton')?.addEventListener('click', () => runCalculation());
  byId('switchCombatants')?.addEventListener('click', () => switchCombatantsV14());
  moveInfoHitCountListener();
  // A row of the attacker's moves makes its slot the active one; a row of the defender's
  // shows that move into the attacker, with the roles exchanged for that calculation.
  setupAnalysis({
    onRowPicked: (slot, direction) => (direction === 'defender' ? runCalculation({ direction, slot }) : activateMoveSlot(slot)),
  });
  applyOwnCaptions();
  updateStabToggle();
}

/**
 * The keyboard route of a calculation: a Pokémon chosen deliberately (Enter, a click) on
 * `side` hands the focus to what the calculation still needs — the other Pokémon, then the active move
 * slot (once the attacker's moves are there), then the calculate button. Choosing the move
 * calculates as ever.
 */
/** @param {Side} side */
function focusNextForCalculation(side) {
  if (!calcState.attacker) return focusWhenEnabled(byId('atkSearch'));
  if (!calcState.defender) return focusWhenEnabled(byId('defSearch'));
  // A new attacker brings its own moves: the move comes next whatever was chosen before.
  if (side === 'atk' || !calcState.selectedMove) return focusWhenEnabled(moveInputs()[calcPage.activeMoveSlot] ?? moveInputs()[0]);
  return focusWhenEnabled(byId('calcButton'));
}

/**
 * The inputs whose change waits for the calculate button: the result shown no longer
 * matches them, and the analysis panel and the summary say so.
 */
function markStaleOnChange() {
  const changes = [
    'atkNature',
    'defNature',
    'atkItem',
    'defItem',
    'atkStatus',
    'defStatus',
    'atkBoost',
    'atkSpABoost',
    'atkSpeedBoost',
    'defBoost',
    'defSpDBoost',
    'defSpeedBoost',
    'criticalHit',
  ];
  for (const id of changes) byId(id)?.addEventListener('change', inputsChanged);
  const inputs = ['atkEV', 'defEV', 'atkItemSearch', 'defItemSearch', 'defenderRemainingHp'];
  for (const id of inputs) byId(id)?.addEventListener('input', inputsChanged);
}

/** Captions the language pass does not cover. */
function applyOwnCaptions() {
  const remaining = document.querySelector('label[for="defenderRemainingHp"]');
  if (remaining) remaining.textContent = calcText('remainingHp');
  const charged = byId('chargedStateWrap');
  if (charged && uiLang === 'en') {
    charged.querySelector('label').textContent = 'Charged?';
    charged.querySelector('p').textContent = 'Doubles the damage of the next Electric-type move.';
    fillSelect(byId('chargedState'), [
      ['no', 'No'],
      ['yes', 'Yes'],
    ]);
  }
}
