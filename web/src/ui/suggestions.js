// The keyboard and dismissal behaviour every suggestion list shares: Escape, a click
// outside and focus leaving both field and list close it; the arrow keys move a highlight
// through its entries and Enter activates the highlighted entry, else the first one.
// Works by delegation on a container, so lists and fields that are redrawn keep it.
//
// Each field and its list follow the combobox pattern, so a screen reader knows them: the
// field is a combobox that says whether its list is open and which entry is highlighted,
// the list a listbox of options that Tab passes by (the arrow keys reach them). The roles
// are kept in step with whatever the page draws into the container.

const HIGHLIGHT = 'suggest-active';
let listCount = 0;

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
function moveSuggestionHighlight(field, list, step, entries = 'button') {
  const items = [...list.querySelectorAll(entries)];
  if (!items.length) return null;
  const current = items.findIndex((item) => item.classList.contains(HIGHLIGHT));
  const next = current < 0 ? (step > 0 ? 0 : items.length - 1) : (current + step + items.length) % items.length;
  items.forEach((item, i) => {
    item.classList.toggle(HIGHLIGHT, i === next);
    item.setAttribute('aria-selected', i === next ? 'true' : 'false');
  });
  items[next].scrollIntoView({ block: 'nearest' });
  syncCombobox(field, list, entries);
  return items[next];
}

/** The text a field is known by, for its list's name. @param {Element} field */
function fieldName(field) {
  const input = /** @type {HTMLInputElement} */ (field);
  const label = input.labels?.[0]?.textContent?.trim();
  return label || field.getAttribute('aria-label') || field.getAttribute('placeholder') || '';
}

/**
 * Puts the combobox roles and states on a field and its list: open or not, the options
 * (out of the Tab order) and the highlighted one.
 * @param {Element} field @param {HTMLElement} list @param {string} entries
 */
function syncCombobox(field, list, entries) {
  if (!list.id) list.id = `suggestionList${++listCount}`;
  // A list that scrolls would be a Tab stop of its own; the arrow keys scroll it instead.
  list.tabIndex = -1;
  const items = [...list.querySelectorAll(entries)];
  const open = suggestionListOpen(list, entries);
  field.setAttribute('role', 'combobox');
  field.setAttribute('aria-autocomplete', 'list');
  field.setAttribute('aria-controls', list.id);
  field.setAttribute('aria-expanded', open ? 'true' : 'false');
  // An empty list is no listbox: one without options is a fault to a screen reader.
  if (items.length) {
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-label', fieldName(field));
  } else {
    list.removeAttribute('role');
    list.removeAttribute('aria-label');
  }
  let active = '';
  items.forEach((item, i) => {
    if (!item.id || !item.id.startsWith(list.id)) item.id = `${list.id}-${i}`;
    item.setAttribute('role', 'option');
    item.setAttribute('tabindex', '-1');
    const highlighted = item.classList.contains(HIGHLIGHT);
    item.setAttribute('aria-selected', highlighted ? 'true' : 'false');
    if (highlighted) active = item.id;
  });
  if (open && active) field.setAttribute('aria-activedescendant', active);
  else field.removeAttribute('aria-activedescendant');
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
      moveSuggestionHighlight(/** @type {Element} */ (event.target), list, event.key === 'ArrowDown' ? 1 : -1, entries);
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

  // Whatever the page draws (new fields, new entries, a list shown or hidden), the roles follow.
  const syncAll = () => {
    for (const field of container.querySelectorAll('input, textarea')) {
      const list = wiring.listFor(field);
      if (list) syncCombobox(field, list, entries);
    }
  };
  syncAll();
  new MutationObserver(syncAll).observe(container, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
}
