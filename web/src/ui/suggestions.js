// The keyboard and dismissal behaviour every suggestion list shares: Escape, a click
// outside and focus leaving both field and list close it; the arrow keys move a highlight
// through its entries and Enter activates the highlighted entry, else the first one.
// Works by delegation on a container, so lists and fields that are redrawn keep it.

const HIGHLIGHT = 'suggest-active';

/**
 * @typedef {object} SuggestionWiring
 * @property {(field: Element) => HTMLElement|null|undefined} listFor the list of a text field
 *   inside the container, or nothing when the element is not such a field
 * @property {(list: HTMLElement) => HTMLElement|null|undefined} fieldFor the text field of a list
 * @property {(list: HTMLElement) => void} close empties or hides a list
 * @property {string} [entries] selector of a list's entries (its buttons by default)
 */

/** Whether a list shows anything: neither hidden nor without entries. */
function suggestionListOpen(list, entries = 'button') {
  return Boolean(list && !list.hidden && list.querySelector(entries));
}

/**
 * Moves the highlight one step (wrapping) and returns the highlighted entry.
 * @param {HTMLElement} list @param {1|-1} step @param {string} [entries]
 */
function moveSuggestionHighlight(list, step, entries = 'button') {
  const items = [...list.querySelectorAll(entries)];
  if (!items.length) return null;
  const current = items.findIndex((item) => item.classList.contains(HIGHLIGHT));
  const next = current < 0 ? (step > 0 ? 0 : items.length - 1) : (current + step + items.length) % items.length;
  items.forEach((item, i) => {
    item.classList.toggle(HIGHLIGHT, i === next);
    item.setAttribute('aria-selected', i === next ? 'true' : 'false');
  });
  items[next].scrollIntoView({ block: 'nearest' });
  return items[next];
}

/** The highlighted entry, else the first one. @param {HTMLElement} list @param {string} [entries] */
export function chosenSuggestion(list, entries = 'button') {
  return list.querySelector(`.${HIGHLIGHT}`) ?? list.querySelector(entries);
}

/**
 * Wires the shared behaviour onto a container that holds fields and their lists.
 * @param {HTMLElement} container
 * @param {SuggestionWiring} wiring
 */
export function wireSuggestionLists(container, wiring) {
  const entries = wiring.entries ?? 'button';
  const listOfTarget = (target) => {
    if (!(target instanceof Element)) return null;
    return wiring.listFor(target) ?? null;
  };

  container.addEventListener('keydown', (event) => {
    const list = listOfTarget(event.target);
    if (!list || !suggestionListOpen(list, entries)) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      moveSuggestionHighlight(list, event.key === 'ArrowDown' ? 1 : -1, entries);
    } else if (event.key === 'Enter') {
      const entry = chosenSuggestion(list, entries);
      if (!(entry instanceof HTMLElement)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      entry.click();
    } else if (event.key === 'Escape') {
      // The list goes first; a dialog around it stays open.
      event.preventDefault();
      event.stopPropagation();
      wiring.close(list);
    }
  });

  // A press inside a list keeps the focus in the field, so that the click still reaches
  // the entry in engines that do not focus buttons on a click.
  container.addEventListener('mousedown', (event) => {
    const target = event.target;
    if (target instanceof Element && target.closest(entries) && openListContaining(target)) event.preventDefault();
  });

  const openListContaining = (node) => {
    for (const list of openLists()) if (list.contains(node)) return list;
    return null;
  };
  const openLists = () => {
    const fields = container.querySelectorAll('input, textarea');
    const lists = [];
    for (const field of fields) {
      const list = wiring.listFor(field);
      if (list && suggestionListOpen(list, entries)) lists.push(list);
    }
    return lists;
  };

  container.addEventListener('focusout', (event) => {
    const from = event.target;
    if (!(from instanceof Element)) return;
    const next = /** @type {Node|null} */ (event.relatedTarget);
    for (const list of openLists()) {
      const field = wiring.fieldFor(list);
      const involved = from === field || list.contains(from);
      if (!involved) continue;
      if (next && (next === field || list.contains(next))) continue;
      wiring.close(list);
    }
  });

  document.addEventListener('click', (event) => {
    const target = /** @type {Node} */ (event.target);
    for (const list of openLists()) {
      const field = wiring.fieldFor(list);
      if (target !== field && !list.contains(target)) wiring.close(list);
    }
  });
}
