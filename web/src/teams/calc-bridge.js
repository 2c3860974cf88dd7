// Where the team builder meets the calculator: the shared held-item list, and sending a
// slot to the calculator as its attacker through the calculator's one operation for it.
import { calcDisplayName, calcItems, itemLabel, setCalculatorSide } from '../calc/index.js';
import { t } from '../i18n/ui.js';
import { byId } from '../ui/dom.js';
import { slotToCalculatorSide } from './calc-slot.js';

export { calcDisplayName, itemLabel };

/** The calculator's held-item list (empty until it has arrived). */
export function calcItemList() {
  return calcItems;
}

/**
 * Puts a slot into the calculator as the attacker: species, form, nature, item, ability,
 * stat points and moves; the first move transferred becomes the active one. The defender
 * is never touched.
 * @param {any} slot the builder slot @param {() => void} showCalculator @param {(text: string) => void} setStatus
 */
export async function applySlotToCalculator(slot, showCalculator, setStatus) {
  const side = slotToCalculatorSide(slot);
  if (!side) return;
  let transferred = 0;
  try {
    transferred = (await setCalculatorSide('attacker', side)).movesTransferred;
  } catch (err) {
    console.error('Team Builder → Calculator:', err);
  }
  showCalculator();
  if (!transferred) {
    const info = byId('moveInfo');
    if (info) info.textContent = t('teamBuilderCalcNoMoves');
  }
  setStatus(t('teamBuilderCalcApplied'));
}
