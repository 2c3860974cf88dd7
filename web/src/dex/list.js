// The Pokédex page: search with suggestions, the game and type filters, the M-C and
// show-all toggles, and the card grid. Filter state lives for the page's life only.
import { escapeHtml } from '../ui/escape.js';
import { t } from '../i18n/index.js';
import { records } from '../data/records.js';
import { deP, title } from '../data/names.js';
import { mons, retrySpeciesList, speciesListState, speciesNumberLabel } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { TYPES } from '../core/type-table.js';
import { DEX_INITIAL_COUNT, filterDexPool, searchDex, typeRecordPokemonIds } from './pool.js';
import { open } from './detail.js';
import { byId } from '../ui/dom.js';
import { wireSuggestionLists } from '../ui/suggestions.js';
import { dexText } from './texts.js';

const TYPE_SLUGS = new Set(TYPES.map((type) => type.slug));
const EAGER_PICTURES = 6;

/** @type {import('./pool.js').DexFilterState} */
const dexState = { dexFilter: 'all', dexTypeFilter: 'all', showMCOnly: false, showAllPokemon: false };

/** Type slug → finished set of Pokémon numbers, or the request still under way. @type {Map<string, Set<number>|Promise<Set<number>>>} */
const dexTypeIdsCache = new Map();

/** The set of Pokémon numbers of a type; a pending request is shared, a failed one forgotten. */
function loadDexTypeIds(type) {
  const cached = dexTypeIdsCache.get(type);
  if (cached) return cached instanceof Set ? Promise.resolve(cached) : cached;
  const request = records.type(type).then(
    (record) => {
      const ids = typeRecordPokemonIds(record);
      dexTypeIdsCache.set(type, ids);
      return ids;
    },
    (err) => {
      dexTypeIdsCache.delete(type);
      throw err;
    },
  );
  dexTypeIdsCache.set(type, request);
  return request;
}

/** The filtered species list in national order. */
function dexPool() {
  const typeIds = dexTypeIdsCache.get(dexState.dexTypeFilter);
  return filterDexPool(mons, dexState, typeIds instanceof Set ? typeIds : undefined);
}

/** The list shown when no search is active. */
export function dexInitialList() {
  const pool = dexPool();
  return dexState.showAllPokemon ? pool : pool.slice(0, DEX_INITIAL_COUNT);
}

/** Localized species name, else the title-cased record name. */
function dexDisplayName(entry) {
  return deP(entry.id) || title(entry.name);
}

function setStatus(text) {
  const status = byId('status');
  if (status) status.textContent = text;
}

function cardHtml(entry, name) {
  const text = escapeHtml(name);
  return (
    `<article class="poke"><button type="button" data-id="${entry.id}">` +
    `<div class="pic"><img src="${escapeHtml(sprite(entry.id))}" alt="${text}" loading="lazy" decoding="async"></div>` +
    `<div class="no">${speciesNumberLabel(entry.id)}</div><div class="name">${text}</div></button></article>`
  );
}

// A card depends only on its number and display name, so built cards are kept and put back
// in place on the next render; only the picture's loading mode follows the position.
/** @type {Map<number, {name: string, el: Element}>} */
const cardCache = new Map();

function cardsFor(entries) {
  const names = entries.map(dexDisplayName);
  const missing = [];
  entries.forEach((entry, i) => {
    const cached = cardCache.get(entry.id);
    if (!cached || cached.name !== names[i]) missing.push(i);
  });
  if (missing.length) {
    const template = document.createElement('template');
    template.innerHTML = missing.map((i) => cardHtml(entries[i], names[i])).join('');
    const built = [...template.content.children];
    missing.forEach((i, k) => cardCache.set(entries[i].id, { name: names[i], el: built[k] }));
  }
  return entries.map((entry) => /** @type {Element} */ (cardCache.get(entry.id)?.el));
}

function setPictureLoading(card, index) {
  const img = card.querySelector('img');
  if (!img) return;
  const eager = index < EAGER_PICTURES;
  if (img.loading !== (eager ? 'eager' : 'lazy')) img.loading = eager ? 'eager' : 'lazy';
  if (eager) img.setAttribute('fetchpriority', 'high');
  else if (img.hasAttribute('fetchpriority')) img.removeAttribute('fetchpriority');
}

// Building all 1025 cards takes the page several frames; the grid is filled in slices of
// about one frame's work so that the page keeps answering. A newer render ends an older one.
const CARD_BATCH = 32;
const SLICE_MS = 8;
let renderSerial = 0;

/** Fills the grid with one card per entry; only the first six pictures load at once. */
export function render(list) {
  const grid = byId('grid');
  if (!grid) return;
  const serial = ++renderSerial;
  let next = 0;
  const slice = () => {
    if (serial !== renderSerial) return;
    const started = performance.now();
    do {
      const end = Math.min(list.length, next + CARD_BATCH);
      const cards = cardsFor(list.slice(next, end));
      cards.forEach((card, k) => setPictureLoading(card, next + k));
      if (next === 0) grid.replaceChildren(...cards);
      else grid.append(...cards);
      next = end;
    } while (next < list.length && performance.now() - started < SLICE_MS);
    if (next < list.length) setTimeout(slice, 0);
  };
  slice();
}

function clearSuggestions() {
  const box = byId('suggestions');
  if (box) box.replaceChildren();
}

function clearSearchText() {
  const input = /** @type {HTMLInputElement|null} */ (byId('search'));
  if (input) input.value = '';
}

/** Runs the search on the field's text: up to eight suggestions, and the same cards in the grid. */
function search() {
  const input = /** @type {HTMLInputElement|null} */ (byId('search'));
  const text = input ? input.value : '';
  if (!text.trim()) {
    clearSuggestions();
    render(dexInitialList());
    return;
  }
  const matches = searchDex(dexPool(), text, (id) => deP(id));
  const box = byId('suggestions');
  if (box) {
    box.innerHTML = matches
      .map(
        (entry) =>
          `<button type="button" class="suggest" data-id="${entry.id}">` +
          `<img src="${escapeHtml(sprite(entry.id))}" alt="" decoding="async">` +
          `<span>${escapeHtml(dexDisplayName(entry))}<br><small>${speciesNumberLabel(entry.id)}</small></span></button>`,
      )
      .join('');
  }
  render(matches);
}

function showCurrentList() {
  const input = /** @type {HTMLInputElement|null} */ (byId('search'));
  if (input && input.value.trim()) search();
  else render(dexInitialList());
}

/** Applies a new type filter; a completion reads the filter state of the moment it finishes. */
async function changeDexType(value) {
  const type = TYPE_SLUGS.has(value) ? value : 'all';
  dexState.dexTypeFilter = type;
  clearSuggestions();
  if (type !== 'all' && !dexTypeIdsCache.has(type)) {
    setStatus(dexText('loadingPokemonType'));
    try {
      await loadDexTypeIds(type);
    } catch (err) {
      console.error('Pokémon type:', err);
      // A later choice has its own status; only the still-chosen type reports its failure.
      if (dexState.dexTypeFilter === type) {
        setStatus(dexText('couldNotLoadThis'));
      }
      return;
    }
  }
  setStatus(`${dexPool().length}${dexText('pokemonMatchTheFilter')}`);
  showCurrentList();
}

/** Writes both toggle captions for their current state. */
export function updateDexToggleCaptions() {
  const all = byId('showAllPokemon');
  if (all) all.textContent = t(dexState.showAllPokemon ? 'showLess' : 'showAll');
  const mc = byId('showMCPokemon');
  if (mc) mc.textContent = t(dexState.showMCOnly ? 'showAllDex' : 'showMC');
}

function openFromTarget(event) {
  const button = /** @type {HTMLElement|null} */ (event.target instanceof Element ? event.target.closest('button[data-id]') : null);
  if (!button) return;
  const id = Number(button.dataset.id);
  if (id) open(id);
}

let bound = false;

/** Binds the search field, clear button, both filters, both toggles, cards and suggestions (once). */
export function setupPokedex() {
  if (bound) return;
  bound = true;
  const input = /** @type {HTMLInputElement|null} */ (byId('search'));
  input?.addEventListener('input', () => search());
  byId('clear')?.addEventListener('click', () => {
    clearSearchText();
    clearSuggestions();
    render(dexInitialList());
    input?.focus();
  });
  const typeSelect = /** @type {HTMLSelectElement|null} */ (byId('dexTypeFilter'));
  typeSelect?.addEventListener('change', () => changeDexType(typeSelect.value));
  const gameSelect = /** @type {HTMLSelectElement|null} */ (byId('dexFilter'));
  gameSelect?.addEventListener('change', () => {
    dexState.dexFilter = gameSelect.value === 'champions' ? 'champions' : 'all';
    dexState.showMCOnly = false;
    dexState.showAllPokemon = false;
    updateDexToggleCaptions();
    clearSuggestions();
    clearSearchText();
    render(dexInitialList());
  });
  byId('showAllPokemon')?.addEventListener('click', () => {
    // With no list there is nothing to show: asking for all Pokémon asks for the list again.
    if (!mons.length && speciesListState.state === 'failed') {
      retrySpeciesList().catch(() => {});
      return;
    }
    dexState.showAllPokemon = !dexState.showAllPokemon;
    dexState.showMCOnly = false;
    updateDexToggleCaptions();
    clearSuggestions();
    if (input && input.value.trim()) input.value = '';
    render(dexInitialList());
  });
  byId('showMCPokemon')?.addEventListener('click', () => {
    dexState.showMCOnly = !dexState.showMCOnly;
    dexState.showAllPokemon = false;
    updateDexToggleCaptions();
    clearSuggestions();
    clearSearchText();
    render(dexInitialList());
  });
  byId('grid')?.addEventListener('click', openFromTarget);
  const suggestions = byId('suggestions');
  suggestions?.addEventListener('click', (event) => {
    clearSuggestions();
    openFromTarget(event);
  });
  const searchBox = input?.closest('.dex-search');
  if (searchBox && input && suggestions) {
    wireSuggestionLists(searchBox, {
      listFor: (field) => (field === input ? suggestions : null),
      fieldFor: () => input,
      close: clearSuggestions,
    });
  }
}
