// Small helpers for finding page elements and writing texts into them; an element may
// not exist yet (a page part that is not built), so every writer skips a missing one.

/** The element with this id, or null. @param {string} id @returns {any} */
export const byId = (id) => document.getElementById(id);

/** Sets an element's text; a missing element is skipped. */
export function setText(el, text) {
  if (el) el.textContent = text;
}

/**
 * Sets a label's caption without removing the controls it wraps: with element children,
 * only the first non-blank text node changes (or a new one is put first).
 */
export function setLabelText(label, text) {
  if (!label) return;
  if (!label.children.length) {
    label.textContent = text;
    return;
  }
  for (const node of label.childNodes) {
    if (node.nodeType === 3 && node.textContent.trim()) {
      // Keep the spacing that separates the caption from the control beside it.
      const [, lead, , trail] = /^(\s*)([\s\S]*?)(\s*)$/.exec(node.textContent);
      node.textContent = `${lead}${text}${trail}`;
      return;
    }
  }
  label.insertBefore(document.createTextNode(text), label.firstChild);
}

/** The label of a control: the one naming it with `for`, else the one wrapping it. */
export function labelOf(id) {
  return document.querySelector(`label[for="${id}"]`) || byId(id)?.closest('label') || null;
}

export function setPlaceholder(id, text) {
  const el = byId(id);
  if (el) el.setAttribute('placeholder', text);
}

/**
 * Focuses a control as soon as it is enabled (a box that waits for its data). A focus the
 * user moves elsewhere first, or a second call, cancels the wait.
 * @param {HTMLInputElement|HTMLButtonElement|null} el
 */
export function focusWhenEnabled(el) {
  pendingFocus?.();
  pendingFocus = null;
  if (!el) return;
  if (!el.disabled) {
    el.focus();
    return;
  }
  const observer = new MutationObserver(() => {
    if (el.disabled) return;
    stop();
    if (!document.activeElement || document.activeElement === document.body || document.activeElement === from) el.focus();
  });
  const from = document.activeElement;
  const onFocus = (event) => {
    if (event.target !== from) stop();
  };
  const stop = () => {
    observer.disconnect();
    document.removeEventListener('focusin', onFocus);
    if (pendingFocus === stop) pendingFocus = null;
  };
  observer.observe(el, { attributes: true, attributeFilter: ['disabled'] });
  document.addEventListener('focusin', onFocus);
  pendingFocus = stop;
}

/** @type {(() => void)|null} cancels the wait of focusWhenEnabled */
let pendingFocus = null;

/**
 * Writes a status line that a screen reader announces: politely, or at once for an error.
 * @param {HTMLElement|null} el @param {string} text @param {boolean} [error]
 */
export function setStatusText(el, text, error = false) {
  if (!el) return;
  el.setAttribute('aria-live', error ? 'assertive' : 'polite');
  el.textContent = text;
}

/** Smooth scrolling, unless the system asks for less motion. @returns {ScrollBehavior} */
export function scrollMotion() {
  return window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ? 'auto' : 'smooth';
}
