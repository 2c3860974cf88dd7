// The pages, in menu order, and the rule that picks the page to restore.

const PAGE_IDS = ['dex', 'calc', 'randomizer', 'builder', 'myteams', 'meta', 'matchups'];
const DEFAULT_PAGE = 'dex';
export const ACTIVE_PAGE_KEY = 'cvk-active-page';
/** Dictionary keys of the six menu buttons, in menu order. */
export const PAGE_LABEL_KEYS = ['pokedex', 'calculator', 'randomizer', 'teamBuilder', 'myTeamsTitle', 'meta', 'matchups'];

/** @param {unknown} value */
function isPageId(value) {
  return typeof value === 'string' && PAGE_IDS.includes(value);
}

/** A value that is not a page id becomes the Pokédex. @param {unknown} value */
export function pageOrDefault(value) {
  return isPageId(value) ? /** @type {string} */ (value) : DEFAULT_PAGE;
}

/**
 * The page to show at start: the address's "page" parameter, else the stored page, else the Pokédex.
 * Failures while reading either source count as no value.
 * @param {() => string} readQuery the address's query text (e.g. "?page=calc")
 * @param {() => string|null} readStored the stored page id
 */
export function pickStartPage(readQuery, readStored) {
  try {
    const fromAddress = new URLSearchParams(readQuery()).get('page');
    if (isPageId(fromAddress)) return fromAddress;
  } catch {
    /* no usable address */
  }
  try {
    const stored = readStored();
    if (isPageId(stored)) return stored;
  } catch {
    /* no usable storage */
  }
  return DEFAULT_PAGE;
}

/**
 * The address with "page" set to the id; path, fragment and other parameters kept.
 * @param {string} href @param {string} pageId
 */
export function addressWithPage(href, pageId) {
  const url = new URL(href);
  url.searchParams.set('page', pageId);
  return url.pathname + url.search + url.hash;
}
