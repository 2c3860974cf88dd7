// The language box reloads the page, so it acts only on a deliberate choice: a value picked
// from its open list (by mouse or keys), or Enter, or leaving the box, on a new value. The
// arrow keys and typed letters on the closed box only move through the values, as they
// do in any list, without the reload that would lose what the user typed elsewhere.

/** Keys that open the box's list; a value picked there is a choice. */
const OPENS_LIST = (event) =>
  event.key === ' ' || event.key === 'F4' || (event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp'));

/**
 * @param {HTMLSelectElement} select @param {string} current the language in use
 * @param {(code: string) => void} choose
 */
export function bindLanguageChoice(select, current, choose) {
  let browsing = false;
  const settle = () => {
    browsing = false;
    if (select.value !== current) choose(select.value);
  };
  select.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      settle();
    } else if (OPENS_LIST(event)) browsing = false;
    else if (event.key !== 'Tab' && event.key !== 'Escape' && event.key !== 'Shift') browsing = true;
  });
  select.addEventListener('change', () => {
    if (!browsing) settle();
  });
  select.addEventListener('blur', () => {
    if (browsing) settle();
  });
}
