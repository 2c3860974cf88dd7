// The choice "Sofort neu berechnen" / "Recalculate on every change": off by default and
// remembered across starts. When on, a change of an input that otherwise waits for the
// calculate button recalculates at once, so the result is never out of date; when off,
// the change marks the shown result out of date until the button is pressed.
import { byId } from '../ui/dom.js';
import { markAnalysisStale } from './analysis.js';
import { runCalculation } from './calculate.js';
import { calcPage, calcState } from './state.js';

/** Storage key of the choice ("1" on; anything else, or none, off). */
const LIVE_KEY = 'cvk-calc-live';

function readLiveChoice() {
  try {
    return globalThis.localStorage?.getItem(LIVE_KEY) === '1';
  } catch {
    return false;
  }
}

/**
 * An input changed that the calculate button would take in: with the choice on, calculate
 * now (when a move is chosen or a result or message is shown, as the button would show
 * one); with it off, mark the shown result out of date.
 */
export function inputsChanged() {
  if (!calcPage.liveResults) {
    markAnalysisStale();
    return;
  }
  if (calcState.selectedMove || byId('damageResult')?.childElementCount) runCalculation();
}

/** The tick box: the remembered value, and storing each change (its caption comes with the language pass). */
export function setupLiveResults() {
  const box = /** @type {HTMLInputElement|null} */ (byId('calcLive'));
  calcPage.liveResults = readLiveChoice();
  if (!box) return;
  box.checked = calcPage.liveResults;
  box.addEventListener('change', () => {
    calcPage.liveResults = box.checked;
    try {
      globalThis.localStorage?.setItem(LIVE_KEY, box.checked ? '1' : '0');
    } catch {
      /* storage unavailable: the choice holds for this session */
    }
    // Turned on over a result that is out of date: bring it up to date at once.
    if (box.checked) inputsChanged();
  });
}
