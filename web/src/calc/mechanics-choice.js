// The choice "Spielmechanik" / "Game mechanics" of the field card: this calculator's own
// formula (the default) or the game's rules. Remembered across starts in the web view's
// storage; a change recalculates as the terrain and weather do. Other pages (the matchup
// grid) read the same stored choice through readMechanicsChoice.
import { byId } from '../ui/dom.js';
import { MECHANICS } from '../core/calculation.js';
import { readControl } from './inputs.js';
import { calcText } from './texts.js';

/** Storage key of the choice. */
const MECHANICS_KEY = 'cvk-calc-mechanics';

/** The choice's values; their captions are the dictionary's `mechanics.<value>`. */
const OPTIONS = ['formula', 'game'];

/**
 * The stored choice; anything else, or storage that cannot be read, is the formula.
 * @returns {import('../core/calculation.js').Mechanics}
 */
export function readMechanicsChoice() {
  try {
    const stored = globalThis.localStorage?.getItem(MECHANICS_KEY);
    return stored === 'game' ? 'game' : 'formula';
  } catch {
    return 'formula';
  }
}

/** The choice as the field card holds it. @returns {import('../core/calculation.js').Mechanics} */
function selectedMechanics() {
  const value = byId('gameMechanics')?.value;
  return value === 'game' ? 'game' : 'formula';
}

/** Captions, the remembered value and one change listener. @param {() => void} onChange */
export function setupMechanicsChoice(onChange) {
  const select = byId('gameMechanics');
  if (!select) return;
  const label = document.querySelector('label[for="gameMechanics"]');
  if (label) label.textContent = calcText('gameMechanics');
  for (const value of OPTIONS) {
    const option = /** @type {HTMLSelectElement} */ (select).querySelector(`option[value="${value}"]`);
    if (option) option.textContent = calcText(`mechanics.${value}`);
  }
  /** @type {HTMLSelectElement} */ (select).value = readMechanicsChoice();
  readControl('gameMechanics');
  select.addEventListener('change', () => {
    const value = selectedMechanics();
    try {
      globalThis.localStorage?.setItem(MECHANICS_KEY, MECHANICS.includes(value) ? value : 'formula');
    } catch {
      /* storage unavailable: the choice holds for this session */
    }
    onChange();
  });
}
