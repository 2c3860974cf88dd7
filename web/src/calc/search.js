// Suggestion boxes of the calculator: a text input with a list of up to 12 candidates.
// Matching is pure; setupSearchBox wires one input, its list and a pick action.
import { entryMatches, exactEntry } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { wireSuggestionLists } from '../ui/suggestions.js';

/** @typedef {import('../data/species.js').SearchEntry} SearchEntry */

const MAX_SUGGESTIONS = 12;

/** The entries to draw for a text: the first 12, or the first 12 that match. */
export function suggestionsFor(entries, q) {
  return (q ? entries.filter((entry) => entryMatches(entry, q)) : entries).slice(0, MAX_SUGGESTIONS);
}

/**
 * Wires a suggestion box.
 * @param {HTMLInputElement} input
 * @param {HTMLElement} list
 * @param {string} kind 'atk' / 'def' for Pokémon boxes, 'move' for move boxes
 * @param {() => SearchEntry[]} provider
 * @param {(entry: SearchEntry) => void} onPick
 * @param {(entry: SearchEntry) => void} [onConfirm] after a deliberate choice (Enter, a click
 *   on an entry), also of an entry the typed text had already picked
 * @param {(redraw: () => void) => HTMLElement|null} [whenMissing] what the list shows instead when there is
 *   nothing to offer because its source failed (a notice with a retry that calls `redraw`), or null
 * @returns {{reset: () => void}} forgets the last pick (a rebuilt list)
 */
export function setupSearchBox(input, list, kind, provider, onPick, onConfirm, whenMissing) {
  /** @type {SearchEntry|null} */
  let lastPick = null;
  /** @type {SearchEntry[]} */
  let drawn = [];
  const query = () => input.value.trim().toLowerCase();

  const hide = () => {
    list.hidden = true;
  };

  const draw = (entries) => {
    drawn = entries;
    const missing = entries.length === 0 && provider().length === 0 ? whenMissing?.(() => draw(suggestionsFor(provider(), query()))) : null;
    if (missing) {
      list.replaceChildren(missing);
      list.hidden = false;
      return;
    }
    list.replaceChildren(
      ...entries.map((entry, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'calc-suggest';
        button.dataset.index = String(index);
        if (kind !== 'move') {
          const img = document.createElement('img');
          img.src = sprite(entry.id);
          img.alt = '';
          img.loading = 'lazy';
          button.append(img);
        }
        const text = document.createElement('span');
        text.className = 'calc-suggest-text';
        const label = document.createElement('span');
        label.textContent = entry.label;
        text.append(label);
        if (entry.meta) {
          const meta = document.createElement('small');
          meta.textContent = entry.meta;
          text.append(meta);
        }
        button.append(text);
        return button;
      }),
    );
    list.hidden = entries.length === 0;
  };

  const pick = (entry) => {
    lastPick = entry;
    hide();
    onPick(entry);
  };

  const sameEntry = (a, b) => Boolean(a && b && String(a.id) === String(b.id));

  /** @returns {boolean} whether the text names an entry (picked now or already) */
  const tryExact = () => {
    const entry = exactEntry(provider(), query());
    if (!entry) return false;
    if (!sameEntry(entry, lastPick)) pick(entry);
    return true;
  };

  input.addEventListener('input', () => {
    lastPick = null;
    draw(suggestionsFor(provider(), query()));
    tryExact();
  });
  input.addEventListener('focus', () => draw(suggestionsFor(provider(), query())));
  input.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    const highlighted = list.hidden ? null : list.querySelector('.suggest-active');
    if (highlighted instanceof HTMLElement) {
      highlighted.click();
      return;
    }
    if (tryExact()) {
      if (lastPick) onConfirm?.(lastPick);
      return;
    }
    const first = drawn[0];
    if (!first) return;
    input.value = first.label;
    pick(first);
    onConfirm?.(first);
  });
  input.addEventListener('blur', () => setTimeout(tryExact, 0));
  list.addEventListener('click', (event) => {
    const button = /** @type {HTMLElement|null} */ (/** @type {HTMLElement} */ (event.target)?.closest?.('.calc-suggest'));
    if (!button) return;
    const entry = drawn[Number(button.dataset.index)];
    if (!entry) return;
    input.value = entry.label;
    pick(entry);
    onConfirm?.(entry);
  });
  const box = /** @type {HTMLElement|null} */ (list.parentElement);
  if (box) wireSuggestionLists(box, { listFor: (field) => (field === input ? list : null), fieldFor: () => input, close: hide });

  return {
    reset() {
      lastPick = null;
      drawn = [];
    },
  };
}
