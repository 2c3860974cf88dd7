// The controls that depend on the chosen move: target area, the attacker's current HP,
// the stack count and the charged state.
import { calcLevel50Stats } from './stats.js';
import { inLang } from '../i18n/lang.js';
import { countsAsAnnihilape } from '../core/damage.js';
import { TARGET_AREA_LABELS } from '../core/labels.js';
import { targetAreaOptionsForMove } from '../core/move-rules.js';
import { normalizeAbilityName, normalizeMoveName } from '../core/names.js';
import { readControl } from './inputs.js';
import { calcState, fillSelect, selectedAbility } from './state.js';
import { byId } from '../ui/dom.js';
import { calcText } from './texts.js';

/** Refills the target area choice for a move; with reset (or an area no longer allowed) the default. */
export function updateTargetArea(move, reset) {
  const select = byId('targetArea');
  if (!select) return;
  const { allowed, defaultArea } = targetAreaOptionsForMove(move, calcState.field.terrain);
  const previous = calcState.field.targetArea;
  fillSelect(
    select,
    allowed.map((area) => [area, inLang(TARGET_AREA_LABELS[area])]),
  );
  select.value = reset || !allowed.includes(previous) ? defaultArea : previous;
  readControl('targetArea');
}

/** The current-HP control of Water Spout and Eruption. */
export function updateHpMoveControl(move, attacker) {
  const wrap = byId('hpMoveControl');
  if (!wrap) return;
  const name = normalizeMoveName(move?.name);
  const show = name === 'water spout' || name === 'eruption';
  wrap.hidden = !show;
  if (!show) return;
  byId('hpMoveLabel').textContent = calcText('attackerCurrentHp');
  byId('hpMoveHelp').textContent = calcText('leaveBlankToAssume');
  if (!attacker) return;
  const maxHp = calcLevel50Stats(attacker, 'atk')[0];
  byId('attackerMaxHp').textContent = String(maxHp);
  const input = byId('attackerCurrentHp');
  input.max = String(maxHp);
  input.placeholder = String(maxHp);
}

/** The stack control of Rage Fist (Annihilape only) and Last Respects. @param {string} [moveName] */
export function updateRageFistStacksVisibility(moveName) {
  const wrap = byId('rageFistStacksWrap');
  const select = byId('rageFistStacks');
  if (!wrap || !select) return;
  const name = normalizeMoveName(moveName);
  const lastRespects = name === 'last respects';
  const show = lastRespects || (name === 'rage fist' && countsAsAnnihilape(calcState.attacker));
  wrap.hidden = !show;
  if (!show) return;
  const max = lastRespects ? 5 : 6;
  const previous = Math.min(max, Math.max(0, Number(calcState.field.stacks) || 0));
  fillSelect(
    select,
    Array.from({ length: max + 1 }, (_, n) => [n, n]),
  );
  select.value = String(previous);
  readControl('rageFistStacks');
  const caption = lastRespects ? calcText('lastRespectsStacks') : calcText('rageFistStacks');
  byId('rageFistStacksLabel').textContent = caption;
  select.setAttribute('aria-label', caption);
  byId('rageFistStacksHelp').textContent = lastRespects ? calcText('lastRespectsStacksHelp') : calcText('rageFistStacksHelp');
}

function hasDynamoAbility() {
  const ability = normalizeAbilityName(selectedAbility('atk')?.name);
  return Boolean(calcState.attacker) && (ability === 'dynamo' || ability === 'electromorphosis');
}

function hasChargeMoveSelected() {
  return calcState.slotTexts.some((slotText) => {
    const text = String(slotText ?? '').trim();
    if (!text) return false;
    const entry = calcState.moves.find((move) => move.label === text || move.name === text);
    return normalizeMoveName(entry ? entry.name : text) === 'charge';
  });
}

/** Shows the charged-state control for Dynamo/Electromorphosis or Charge; hiding resets it. */
export function updateChargedStateVisibility(moveName) {
  const wrap = byId('chargedStateWrap');
  if (!wrap) return;
  const show = hasDynamoAbility() || hasChargeMoveSelected() || normalizeMoveName(moveName) === 'charge';
  wrap.hidden = !show;
  if (!show && byId('chargedState')) {
    byId('chargedState').value = 'no';
    readControl('chargedState');
  }
}

/** Whether the charged state may apply (its control is eligible). */
export function chargedStateEligible() {
  return hasDynamoAbility() || hasChargeMoveSelected();
}
