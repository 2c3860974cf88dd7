// The species list start-up loads: the first 1025 Pokémon of PokéAPI's list.
import { records } from './records.js';

/** @typedef {{name: string, id: number}} SpeciesEntry */

/** Filled once by start-up; stays empty when the list cannot be loaded. @type {SpeciesEntry[]} */
export const mons = [];

/**
 * Entries from the list's results: the slug and the position plus one (the national number).
 * @param {{results?: Array<{name: string}>}} list
 * @returns {SpeciesEntry[]}
 */
export function speciesEntries(list) {
  const results = Array.isArray(list?.results) ? list.results : [];
  return results.slice(0, 1025).map((entry, index) => ({ name: String(entry?.name ?? ''), id: index + 1 }));
}

/** Requests the species list and fills `mons` in place. @returns {Promise<SpeciesEntry[]>} */
export async function loadSpeciesList() {
  const list = await records.speciesList();
  mons.splice(0, mons.length, ...speciesEntries(list));
  return mons;
}
