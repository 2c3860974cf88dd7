// Every overlay of the program is a modal <dialog>: the browser moves it into the top layer
// and makes the page behind it inert. What the browser leaves to us lives here, once for all
// of them: where focus goes when one opens, Tab kept going round inside it, the way back to
// what opened it, and one path for every way of dismissing it (Escape, the browser closing
// it itself).

/** @type {WeakMap<HTMLDialogElement, HTMLElement|null>} what had the focus when a dialog opened */
const openers = new WeakMap();

/** Whether an element can take the focus now: connected, shown, not disabled, not inert. */
function canTakeFocus(el) {
  if (!(el instanceof HTMLElement) || !el.isConnected) return false;
  if (/** @type {any} */ (el).disabled || el.closest('[inert]')) return false;
  return el.getClientRects().length > 0;
}

const TAB_STOPS = 'button, [href], input:not([type="hidden"]), select, textarea, summary, [tabindex]';

/** The controls inside an element that Tab stops at, in order. @param {ParentNode} root @returns {HTMLElement[]} */
function tabStops(root) {
  return /** @type {HTMLElement[]} */ ([...root.querySelectorAll(TAB_STOPS)]).filter((el) => el.tabIndex >= 0 && canTakeFocus(el));
}

/** The first control inside an element that can take the focus. @param {ParentNode} root */
function firstControl(root) {
  return tabStops(root)[0] ?? null;
}

/** Whether a dialog is open as a modal (an engine without `:modal` counts every open one). */
function isModal(dialog) {
  try {
    return dialog.matches(':modal');
  } catch {
    return dialog.open;
  }
}

/** The modal dialog on top: the one holding the focus, else the one opened last. */
function topModal() {
  const own = document.activeElement?.closest?.('dialog');
  if (own instanceof HTMLDialogElement && isModal(own)) return own;
  const open = [...document.querySelectorAll('dialog[open]')].filter(isModal);
  return open.length ? /** @type {HTMLDialogElement} */ (open[open.length - 1]) : null;
}

let wrapInstalled = false;

/**
 * Tab past the last control of a modal dialog comes round to its first (Shift+Tab the other
 * way): the engine would otherwise hand the focus to the window around the page.
 */
function installFocusWrap() {
  if (wrapInstalled) return;
  wrapInstalled = true;
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey) return;
    const dialog = topModal();
    if (!dialog) return;
    const stops = tabStops(dialog);
    const active = document.activeElement;
    const inside = active instanceof HTMLElement && dialog.contains(active);
    const edge = event.shiftKey ? stops[0] : stops[stops.length - 1];
    if (inside && stops.length && active !== edge) return;
    event.preventDefault();
    (event.shiftKey ? stops[stops.length - 1] : stops[0])?.focus();
  });
}

/**
 * Moves the focus into a dialog unless it is already on a live control inside it: to the
 * given target, else to the first control.
 * @param {HTMLElement} dialog @param {HTMLElement|null} [target]
 */
export function keepFocusInside(dialog, target) {
  const active = document.activeElement;
  if (active && active !== dialog && dialog.contains(active) && canTakeFocus(active)) return;
  const next = (target && canTakeFocus(target) ? target : null) ?? firstControl(dialog);
  next?.focus();
}

/** Where the sticky header ends, for the small dialogs that open below it. */
function markHeaderBottom() {
  const header = document.querySelector('header.top');
  const bottom = header ? Math.max(0, Math.round(header.getBoundingClientRect().bottom)) : 0;
  document.documentElement.style.setProperty('--cvt-header-bottom', `${bottom}px`);
}

/**
 * Shows a dialog as a modal (also one that is open already) and remembers what opened it.
 * @param {HTMLDialogElement|null} dialog @param {HTMLElement|null} [focusTarget] the control a user fills first
 * @param {string} [failure] the console's prefix when the engine refuses
 * @returns {boolean} whether it is open
 */
export function showModalDialog(dialog, focusTarget, failure = 'Could not open dialog:') {
  if (!dialog) return false;
  installFocusWrap();
  dialog.hidden = false;
  const opening = !dialog.open;
  if (opening) {
    markHeaderBottom();
    const active = document.activeElement;
    openers.set(dialog, active instanceof HTMLElement && active !== document.body && !dialog.contains(active) ? active : null);
    try {
      dialog.showModal();
    } catch (err) {
      console.error(failure, err);
      dialog.hidden = true;
      return false;
    }
  }
  if (opening && focusTarget && canTakeFocus(focusTarget)) focusTarget.focus();
  else keepFocusInside(dialog, focusTarget);
  return true;
}

/**
 * Closes a dialog and gives the focus back: to `focusTarget` when given, else to what opened
 * the dialog while that can still take it.
 * @param {HTMLDialogElement|null} dialog @param {HTMLElement|null} [focusTarget]
 * @param {string} [failure] the console's prefix when the engine refuses
 */
export function hideModalDialog(dialog, focusTarget, failure = 'Could not close dialog:') {
  if (!dialog) return;
  const hadFocus = dialog.contains(document.activeElement);
  if (dialog.open) {
    try {
      dialog.close();
    } catch (err) {
      console.error(failure, err);
    }
  }
  dialog.hidden = true;
  const opener = openers.get(dialog) ?? null;
  openers.delete(dialog);
  const back = focusTarget ?? opener;
  // Focus moved on by the page (a new page shown, say) stays where it went.
  if (back && (hadFocus || document.activeElement === document.body || !document.activeElement) && canTakeFocus(back)) back.focus();
}

/**
 * Routes every dismissal of a dialog by the user or the browser to one function: Escape
 * (the dialog's cancel) and a close the page did not ask for.
 * @param {HTMLDialogElement|null} dialog @param {() => void} dismiss closes it as its own close button does
 */
export function onModalDismiss(dialog, dismiss) {
  if (!dialog) return;
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    dismiss();
  });
  // Some engines close a dialog on a repeated Escape without a cancel they let us stop.
  dialog.addEventListener('close', () => {
    if (!dialog.open && !dialog.hidden) dismiss();
  });
}
