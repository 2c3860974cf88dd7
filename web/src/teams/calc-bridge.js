// Where the team builder meets the calculator: the shared held-item list, and sending a
// slot to the calculator as its attacker through the calculator's one operation for it.
import { calcDisplayName, calcItems, itemLabel, setCalculatorSide } from '../calc/index.js';
import { t } from '../i18n/ui.js';
import { slotToCalculatorSide } from '../core/calc-slot.js';

export { calcDisplayName, itemLabel };

/** The calculator's held-item list (empty until it has arrived). */
export function calcItemList() {
  return calcItems;
}

/**
 * Puts a slot into the calculator as the attacker: species, form, nature, item, ability,
 * stat points and moves; the first move transferred becomes the active one, and the
 * calculator says when none could be. The defender is never touched.
 * @param {any} slot the builder slot @param {() => void} showCalculator @param {(text: string) => void} setStatus
 */
export async function applySlotToCalculator(slot, showCalculator, setStatus) {
  const side = slotToCalculatorSide(slot);
  if (!side) return;
  try {
    await setCalculatorSide('attacker', side);
  } catch (err) {
    console.error('Team Builder → Calculator:', err);
  }
  showCalculator();
  setStatus(t('teamBuilderCalcApplied'));
}
