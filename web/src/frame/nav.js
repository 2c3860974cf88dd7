// Page navigation: the drop-down menu and the page restored at start.
import { byId } from '../ui/dom.js';
import { ACTIVE_PAGE_KEY, pickStartPage } from '../ui/pages.js';
import { activatePage, setMenuOpen } from '../ui/page-switch.js';

/** The page to show at start-up. */
function readSavedPage() {
  return pickStartPage(
    () => location.search,
    () => localStorage.getItem(ACTIVE_PAGE_KEY),
  );
}

/** Keeps the header's height at hand for the style sheet (it wraps on narrow windows and when zoomed). */
function trackHeaderHeight() {
  const header = document.querySelector('header.top');
  if (!header || typeof ResizeObserver !== 'function') return;
  new ResizeObserver(() => {
    document.documentElement.style.setProperty('--cvt-header-height', `${Math.round(header.getBoundingClientRect().height)}px`);
  }).observe(header);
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
  // Escape closes the open menu and leaves the focus on its button; so does Tab out of it.
  const menuOpen = () => Boolean(menu?.classList.contains('open'));
  for (const part of [toggle, menu]) {
    part?.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || !menuOpen()) return;
      event.preventDefault();
      setMenuOpen(false);
      toggle?.focus();
    });
    part?.addEventListener('focusout', (event) => {
      const next = /** @type {Node|null} */ (event.relatedTarget);
      if (!menuOpen() || (next && (menu?.contains(next) || toggle?.contains(next)))) return;
      // A click on the page moves the focus to nothing first; the document's click closes it then.
      if (next) setMenuOpen(false);
    });
  }
  menu?.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.('.nav');
    if (button) activatePage(button.getAttribute('data-page') || '', true, true);
  });
  activatePage(readSavedPage(), false, true);
  trackHeaderHeight();
}
