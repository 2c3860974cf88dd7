// The type choices of the cards: the STAB toggle and the attacker's remaining type, the
// defender's current type, and the detection of the types a Pokémon keeps after Burn Up
// or Double Shock.
import { records } from '../data/records.js';
import { TYPES } from '../core/type-table.js';
import { dexTypeLabel } from '../data/types.js';
import { byId } from '../ui/dom.js';
import { TYPE_CHANGING_ABILITIES } from '../core/damage.js';
import { recordTypes } from '../core/modifiers.js';
import { remainingTypesAfterLoss } from '../core/move-rules.js';
import { normalizeAbilityName } from '../core/names.js';
import { readControl } from './inputs.js';
import { calcState, fillSelect, selectedAbility, stateKey } from './state.js';
import { calcText } from './texts.js';
/** @typedef {import('./state.js').Side} Side */

function hasStabChangingAbility() {
  return TYPE_CHANGING_ABILITIES.has(normalizeAbilityName(selectedAbility('atk')?.name));
}

function hasDefenderTypeChangingAbility() {
  return Boolean(calcState.defender) && TYPE_CHANGING_ABILITIES.has(normalizeAbilityName(selectedAbility('def')?.name));
}

export function updateStabToggle() {
  const wrap = byId('stabToggleWrap');
  const show = Boolean(calcState.attacker) && hasStabChangingAbility();
  if (wrap) wrap.hidden = !show;
  const box = byId('forceSTAB');
  if (!show && box) {
    box.checked = false;
    readControl('forceSTAB');
  }
  updateAttackerTypeLossToggle();
}

/** Refills a type choice; the type the store holds stays chosen while it is offered. */
function fillTypeChoice(select, slugs, previous) {
  fillSelect(select, [['', '-'], ...slugs.map((slug) => [slug, dexTypeLabel(slug)])]);
  select.value = slugs.includes(previous) ? previous : '';
}

function updateAttackerTypeLossToggle() {
  const wrap = byId('atkTypeLossWrap');
  const select = byId('atkTypeLoss');
  if (!wrap || !select) return;
  const remaining = calcState.attacker?._typeLossRemainingTypes ?? [];
  const show = Boolean(calcState.attacker) && remaining.length > 0;
  wrap.hidden = !show;
  if (show) fillTypeChoice(select, remaining, calcState.inputs.attacker.currentType);
  else fillSelect(select, [['', '-']]);
  readControl('atkTypeLoss');
}

export function updateDefenderTypeToggle() {
  const wrap = byId('defTypeOverrideWrap');
  const select = byId('defTypeOverride');
  if (!wrap || !select) return;
  const abilityMode = hasDefenderTypeChangingAbility();
  const remaining = calcState.defender?._typeLossRemainingTypes ?? [];
  const lossMode = Boolean(calcState.defender) && remaining.length > 0;
  wrap.hidden = !(abilityMode || lossMode);
  const label = document.querySelector('label[for="defTypeOverride"]');
  if (label) {
    const lossCaption = lossMode && !abilityMode;
    label.textContent = lossCaption ? calcText('remainingType') : calcText('currentType');
  }
  if (abilityMode)
    fillTypeChoice(
      select,
      TYPES.map((type) => type.slug),
      calcState.inputs.defender.currentType,
    );
  else if (lossMode) fillTypeChoice(select, remaining, calcState.inputs.defender.currentType);
  else fillSelect(select, [['', '-']]);
  readControl('defTypeOverride');
}

/**
 * The types a side's Pokémon keeps after Burn Up or Double Shock, from its full record.
 * @param {Side} side @param {any} record
 */
export async function detectTypeLoss(side, record) {
  const key = stateKey(side);
  record._typeLossRemainingTypes = [];
  let fetched;
  try {
    fetched = await records.pokemon(record.id);
    if (calcState[key] !== record) return;
  } catch {
    fetched = null;
  }
  const source = fetched ?? record;
  const moveNames = (Array.isArray(source.moves) ? source.moves : []).map((slot) => slot?.move?.name ?? '');
  const own = recordTypes(record);
  const types = own.length ? own : recordTypes(fetched ?? {});
  record._typeLossRemainingTypes = remainingTypesAfterLoss(moveNames, types);
  if (calcState[key] !== record) return;
  if (side === 'atk') updateAttackerTypeLossToggle();
  else updateDefenderTypeToggle();
}
