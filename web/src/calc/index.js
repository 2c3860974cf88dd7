// The calculator's public face: the hooks the page frame's start-up calls and the one
// operation other pages use to put a Pokémon into the calculator (setCalculatorSide).
// The game rules other pages share live in core/.
import './language.js'; // the calculator's texts join the language pass

export { setupCalculator } from './calculator.js';
export { fillOptions, loadAllItems, setupItemSearchV14 } from './cards.js';
export { setCalculatorSide } from './side.js';
export { readMechanicsChoice } from './mechanics-choice.js';
export { DOUBLES_EFFECTS, doublesEffectCaption, setCalculatorDoubles } from './doubles.js';
export { calcItems, itemLabel, calcDisplayName } from './state.js';
