// Page navigation: the drop-down menu, the active page, and the page restored at start.
import { renderMeta } from '../meta/index.js';
import { refreshMyTeamsPage } from '../teams/myteams.js';
import { ACTIVE_PAGE_KEY, addressWithPage, pageOrDefault, pickStartPage } from './pages.js';

const byId = (id) => document.getElementById(id);

function setMenuOpen(open) {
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

function accountPanelShown() {
  const panel = byId('accountPanel');
  return Boolean(panel && !panel.hidden);
}

/**
 * Shows a page. `scroll` scrolls the window to the top; `store` keeps the choice in
 * storage and in the address (no navigation). While the account page is shown the
 * chosen page is only marked active; it appears when the account page is left.
 * @param {string} id @param {boolean} scroll @param {boolean} store
 */
export function activatePage(id, scroll, store) {
  const pageId = pageOrDefault(id);
  for (const button of document.querySelectorAll('#mainNav .nav')) {
    button.classList.toggle('active', button.getAttribute('data-page') === pageId);
  }
  const showPages = !accountPanelShown();
  for (const section of document.querySelectorAll('main .page')) {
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
  if (pageId === 'meta') showPageData(renderMeta);
  if (pageId === 'myteams') showPageData(refreshMyTeamsPage);
  setMenuOpen(false);
  if (scroll) window.scrollTo(0, 0);
}

/** The page to show at start-up. */
export function readSavedPage() {
  return pickStartPage(
    () => location.search,
    () => localStorage.getItem(ACTIVE_PAGE_KEY),
  );
}

/** Sets up the menu and restores the page. */
export function nav() {
  const toggle = byId('menuToggle');
  const menu = byId('mainNav');
  toggle?.addEventListener('click', () => setMenuOpen(!menu?.classList.contains('open')));
  document.addEventListener('click', (event) => {
    const target = /** @type {Node|null} */ (event.target);
    if (!target || menu?.contains(target) || toggle?.contains(target)) return;
    setMenuOpen(false);
  });
  menu?.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.('.nav');
    if (button) activatePage(button.getAttribute('data-page') || '', true, true);
  });
  activatePage(readSavedPage(), false, true);
}

/** Shows the account page in place of the pages, or returns to the active page. @param {boolean} show */
export function cvtShowAccountPage(show) {
  const panel = byId('accountPanel');
  if (!panel) return;
  if (show) {
    panel.hidden = false;
    for (const section of document.querySelectorAll('main .page')) section.hidden = true;
    const dropdown = byId('accountDropdown');
    if (dropdown) dropdown.hidden = true;
    window.scrollTo({ top: 0, behavior: 'smooth' });
  } else {
    panel.hidden = true;
    for (const section of document.querySelectorAll('main .page')) section.hidden = false;
  }
}
