// Switching between the six pages and the account panel. Pages that load their data each
// time they are shown register that load here (`onPageShown`), so switching never needs
// to know a page.
import { byId, scrollMotion } from './dom.js';
import { ACTIVE_PAGE_KEY, addressWithPage, pageOrDefault } from './pages.js';

/** @type {Map<string, () => unknown>} */
const shownHooks = new Map();

/**
 * Runs `load` every time the page `id` is shown (also when it is restored at start).
 * A page has one such load; registering again replaces it.
 * @param {string} id @param {() => unknown} load
 */
export function onPageShown(id, load) {
  shownHooks.set(id, load);
}

/** Opens or closes the page menu and announces its state on the menu button. @param {boolean} open */
export function setMenuOpen(open) {
  byId('mainNav')?.classList.toggle('open', open);
  byId('menuToggle')?.setAttribute('aria-expanded', open ? 'true' : 'false');
}

/** Runs a page's own loading; a fault in it must not keep the page from being shown. */
function showPageData(load) {
  try {
    const pending = load();
    if (pending && typeof pending.then === 'function') pending.catch((err) => console.error('Page:', err));
  } catch (err) {
    console.error('Page:', err);
  }
}

/** The page sections of the start page. */
function pageSections() {
  return /** @type {NodeListOf<HTMLElement>} */ (document.querySelectorAll('main .page'));
}

/**
 * Gives the focus to a page's heading, so that a keyboard user goes on from the top of the
 * page and a screen reader says which page it is.
 * @param {HTMLElement|null} root the page section or the account panel
 */
function focusHeading(root) {
  const heading = /** @type {HTMLElement|null} */ (root?.querySelector('h1'));
  if (!heading) return;
  if (!heading.hasAttribute('tabindex')) heading.tabIndex = -1;
  heading.focus({ preventScroll: true });
}

function accountPanelShown() {
  const panel = byId('accountPanel');
  return Boolean(panel && !panel.hidden);
}

/**
 * Shows a page. `scroll` (a page the user goes to) scrolls the window to the top and
 * focuses the page's heading; `store` keeps the choice in storage and in the address (no
 * navigation). While the account page is shown the chosen page is only marked active; it
 * appears when the account page is left.
 * @param {string} id @param {boolean} scroll @param {boolean} store
 */
export function activatePage(id, scroll, store) {
  const pageId = pageOrDefault(id);
  for (const button of document.querySelectorAll('#mainNav .nav')) {
    button.classList.toggle('active', button.getAttribute('data-page') === pageId);
  }
  const showPages = !accountPanelShown();
  for (const section of pageSections()) {
    const active = section.id === pageId;
    section.classList.toggle('active', active);
    if (showPages) section.hidden = false;
  }
  if (store) {
    try {
      localStorage.setItem(ACTIVE_PAGE_KEY, pageId);
    } catch {
      /* storage unavailable: the page is still shown */
    }
    try {
      history.replaceState(history.state, '', addressWithPage(location.href, pageId));
    } catch {
      /* address history unavailable */
    }
  }
  const load = shownHooks.get(pageId);
  if (load) showPageData(load);
  setMenuOpen(false);
  if (scroll) window.scrollTo(0, 0);
  if (scroll && showPages) focusHeading(byId(pageId));
}

/** Shows the account page in place of the pages, or returns to the active page. @param {boolean} show */
export function cvtShowAccountPage(show) {
  const panel = byId('accountPanel');
  if (!panel) return;
  // The focus follows only from where it would otherwise be lost: the view that goes away.
  const active = document.activeElement;
  const lost = (view) => !active || active === document.body || Boolean(view?.contains(active));
  if (show) {
    const from = document.querySelector('main .page.active');
    const wasHidden = panel.hidden;
    panel.hidden = false;
    for (const section of pageSections()) section.hidden = true;
    const dropdown = byId('accountDropdown');
    if (dropdown) dropdown.hidden = true;
    window.scrollTo({ top: 0, behavior: scrollMotion() });
    if (wasHidden && (lost(from) || lost(dropdown) || active === byId('accountEntry'))) focusHeading(panel);
  } else {
    const wasShown = !panel.hidden;
    panel.hidden = true;
    for (const section of pageSections()) section.hidden = false;
    if (wasShown && lost(panel)) focusHeading(document.querySelector('main .page.active'));
  }
}
