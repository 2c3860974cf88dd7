// The Pokédex list's rules: which species the filters leave, what a search matches, and
// the Pokémon numbers of a type record. Pure: data in, data out.
import { CHAMPIONS_AVAILABLE_SET, MC_NEW_POKEMON_SET } from '../core/roster.js';
import { entryMatches } from '../data/species.js';

/** Cards shown when neither a search nor the show-all toggle is active. */
export const DEX_INITIAL_COUNT = 24;
/** Suggestions (and cards) a search shows at most. */
const DEX_SEARCH_LIMIT = 8;

/**
 * @typedef {{dexFilter: 'all'|'champions', dexTypeFilter: string, showMCOnly: boolean, showAllPokemon: boolean}} DexFilterState
 * @typedef {{name: string, id: number}} SpeciesEntry
 */

/**
 * The species the filters leave, in national order. A type restricts only once its set
 * of numbers has arrived (a pending or failed request restricts nothing).
 * @param {SpeciesEntry[]} mons @param {DexFilterState} state
 * @param {Set<number>|undefined} typeIds the finished set of the chosen type, if any
 */
export function filterDexPool(mons, state, typeIds) {
  return mons.filter(
    (entry) =>
      (state.dexFilter !== 'champions' || CHAMPIONS_AVAILABLE_SET.has(entry.id)) &&
      (!state.showMCOnly || MC_NEW_POKEMON_SET.has(entry.id)) &&
      (state.dexTypeFilter === 'all' || !typeIds || typeIds.has(entry.id)),
  );
}

/**
 * The first matches of a query in pool order, by the species search rule; the label is the
 * localized name alone (no slug fallback).
 * @param {SpeciesEntry[]} pool @param {string} text the raw search text
 * @param {(id: number) => string} localName localized species name, '' when missing
 * @param {number} [limit]
 */
export function searchDex(pool, text, localName, limit = DEX_SEARCH_LIMIT) {
  const query = String(text ?? '')
    .trim()
    .toLowerCase();
  if (!query) return [];
  const matches = [];
  for (const entry of pool) {
    if (entryMatches({ id: entry.id, name: entry.name, label: localName(entry.id) || '' }, query)) {
      matches.push(entry);
      if (matches.length >= limit) break;
    }
  }
  return matches;
}

/**
 * Pokémon record numbers listed by a type record (numbers above 1025 are forms and harmless).
 * @param {{pokemon?: Array<{pokemon?: {url?: string}}>}} typeRecord
 * @returns {Set<number>}
 */
export function typeRecordPokemonIds(typeRecord) {
  const ids = new Set();
  for (const slot of Array.isArray(typeRecord?.pokemon) ? typeRecord.pokemon : []) {
    const m = /\/pokemon\/(\d+)\/?$/.exec(String(slot?.pokemon?.url ?? ''));
    if (m) ids.add(Number(m[1]));
  }
  return ids;
}
