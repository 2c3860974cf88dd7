// The calculator's controls and the store: every control that feeds a calculation writes
// its value into calcState the moment it changes (the user's input, or a refill by the
// page itself), and the page shows a value the store took from elsewhere (a team slot, a
// switch) through the same table. Calculations read the store only.
import { calcStatKeys, clampStatPoints } from '../core/stats.js';
import { byId } from '../ui/dom.js';
import { calcDefenderMoveInputIds, calcMoveInputIds, calcState } from './state.js';

/** @typedef {import('./state.js').SideInputs} SideInputs */

const number = (value) => Number(value) || 0;
const area = (value) => (value === 'opponents' || value === 'others' ? value : 'one');

/**
 * One row per control: how its value reads into the store and how the store's value shows in it.
 * @typedef {{read: (el: any) => void, show: (el: any) => void}} Binding
 */

/** @param {'attacker'|'defender'} key @param {keyof SideInputs['stages']} stat @returns {Binding} */
const stageBinding = (key, stat) => ({
  read: (el) => (calcState.inputs[key].stages[stat] = number(el.value)),
  // The choices' values are their texts: "0", "+1" … "+6".
  show: (el) => {
    const value = calcState.inputs[key].stages[stat];
    el.value = value > 0 ? `+${value}` : String(value);
  },
});

/** @param {'attacker'|'defender'} key @param {'nature'|'itemId'|'currentHp'|'remainingPct'|'currentType'} field @returns {Binding} */
const sideText = (key, field) => ({
  read: (el) => (calcState.inputs[key][field] = /** @type {never} */ (field === 'nature' ? number(el.value) : String(el.value ?? ''))),
  show: (el) => (el.value = String(calcState.inputs[key][field])),
});

/** @param {'attacker'|'defender'} key @returns {Binding} */
const statusBinding = (key) => ({
  read: (el) => (calcState.inputs[key].status = Math.max(0, el.selectedIndex)),
  show: (el) => (el.selectedIndex = calcState.inputs[key].status),
});

/** @param {string} name @returns {Binding} */
const doublesBinding = (name) => ({
  read: (el) => (calcState.field.doubles[name] = Boolean(el.checked)),
  show: (el) => (el.checked = calcState.field.doubles[name]),
});

/** @type {Record<string, Binding>} */
const BINDINGS = {
  atkNature: sideText('attacker', 'nature'),
  defNature: sideText('defender', 'nature'),
  atkItem: sideText('attacker', 'itemId'),
  defItem: sideText('defender', 'itemId'),
  atkStatus: statusBinding('attacker'),
  defStatus: statusBinding('defender'),
  atkBoost: stageBinding('attacker', 'atk'),
  atkSpABoost: stageBinding('attacker', 'spa'),
  atkSpeedBoost: stageBinding('attacker', 'spe'),
  defBoost: stageBinding('defender', 'def'),
  defSpDBoost: stageBinding('defender', 'spd'),
  defSpeedBoost: stageBinding('defender', 'spe'),
  atkTypeLoss: sideText('attacker', 'currentType'),
  defTypeOverride: sideText('defender', 'currentType'),
  attackerCurrentHp: sideText('attacker', 'currentHp'),
  defenderRemainingHp: sideText('defender', 'remainingPct'),
  fieldStatus: { read: (el) => (calcState.field.terrain = String(el.value || 'none')), show: (el) => (el.value = calcState.field.terrain) },
  weatherStatus: {
    read: (el) => (calcState.field.weather = String(el.value || 'none')),
    show: (el) => (el.value = calcState.field.weather),
  },
  targetArea: { read: (el) => (calcState.field.targetArea = area(el.value)), show: (el) => (el.value = calcState.field.targetArea) },
  criticalHit: { read: (el) => (calcState.field.critical = Boolean(el.checked)), show: (el) => (el.checked = calcState.field.critical) },
  rageFistStacks: { read: (el) => (calcState.field.stacks = String(el.value ?? '')), show: (el) => (el.value = calcState.field.stacks) },
  chargedState: {
    read: (el) => (calcState.field.charged = el.value === 'yes'),
    show: (el) => (el.value = calcState.field.charged ? 'yes' : 'no'),
  },
  forceSTAB: { read: (el) => (calcState.field.forceSTAB = Boolean(el.checked)), show: (el) => (el.checked = calcState.field.forceSTAB) },
  gameMechanics: {
    read: (el) => (calcState.field.mechanics = el.value === 'game' ? 'game' : 'formula'),
    show: (el) => (el.value = calcState.field.mechanics),
  },
  battleFormat: {
    read: (el) => (calcState.field.format = el.value === 'double' ? 'double' : 'single'),
    show: (el) => (el.value = calcState.field.format),
  },
  ...Object.fromEntries(Object.keys(calcState.field.doubles).map((name) => [name, doublesBinding(name)])),
};
for (const side of /** @type {const} */ (['atk', 'def'])) {
  const key = side === 'atk' ? 'attacker' : 'defender';
  for (const stat of calcStatKeys) {
    BINDINGS[`${side}-${stat}`] = {
      read: (el) => (calcState.inputs[key].statPoints[stat] = clampStatPoints(el.value)),
      // A box shows what was typed; a value from elsewhere shows as the store holds it.
      show: (el) => (el.value = String(calcState.inputs[key].statPoints[stat])),
    };
  }
}
calcMoveInputIds.forEach((id, index) => {
  BINDINGS[id] = {
    read: (el) => (calcState.slotTexts[index] = String(el.value ?? '')),
    show: (el) => (el.value = calcState.slotTexts[index]),
  };
});
calcDefenderMoveInputIds.forEach((id, index) => {
  BINDINGS[id] = {
    read: (el) => (calcState.defenderSlotTexts[index] = String(el.value ?? '')),
    show: (el) => (el.value = calcState.defenderSlotTexts[index]),
  };
});

/** The store takes a control's current value (after the page itself refilled or set it). @param {...string} ids */
export function readControl(...ids) {
  for (const id of ids) {
    const el = byId(id);
    if (el && Object.hasOwn(BINDINGS, id)) BINDINGS[id].read(el);
  }
}

/** A control shows the store's value (after the store took it from elsewhere). @param {...string} ids */
export function showControl(...ids) {
  for (const id of ids) {
    const el = byId(id);
    if (el && Object.hasOwn(BINDINGS, id)) BINDINGS[id].show(el);
  }
}

/** The ids of a card's controls that the store holds. @param {'atk'|'def'} side */
export function cardControlIds(side) {
  const stages = side === 'atk' ? ['atkBoost', 'atkSpABoost', 'atkSpeedBoost'] : ['defBoost', 'defSpDBoost', 'defSpeedBoost'];
  return [`${side}Nature`, `${side}Item`, `${side}Status`, ...stages, ...calcStatKeys.map((key) => `${side}-${key}`)];
}

/**
 * From now on every input and change of a bound control reaches the store first, before
 * any other listener of the page sees it (the listener sits on the page, in the capture
 * phase); the store starts from what the controls show.
 * @param {HTMLElement|Document} root
 */
export function bindCalcInputs(root) {
  const take = (event) => {
    const el = /** @type {any} */ (event.target);
    if (el?.id && Object.hasOwn(BINDINGS, el.id)) BINDINGS[el.id].read(el);
  };
  root.addEventListener('input', take, true);
  root.addEventListener('change', take, true);
  readControl(...Object.keys(BINDINGS));
}
