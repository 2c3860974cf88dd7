// The species list start-up loads (the first 1025 Pokémon of PokéAPI's list), the entries
// the search boxes draw from it, and the one rule by which a search text finds an entry.
import { dataName, title } from './names.js';
import { records } from './records.js';

/** @typedef {{name: string, id: number}} SpeciesEntry */

/** Filled once by start-up; stays empty when the list cannot be loaded. @type {SpeciesEntry[]} */
export const mons = [];

/**
 * Entries from the list's results: the slug and the position plus one (the national number).
 * @param {{results?: Array<{name: string}>}} list
 * @returns {SpeciesEntry[]}
 */
function speciesEntries(list) {
  const results = Array.isArray(list?.results) ? list.results : [];
  return results.slice(0, 1025).map((entry, index) => ({ name: String(entry?.name ?? ''), id: index + 1 }));
}

/** How the species list stands, for the views that need it: 'loading', 'loaded' or 'failed'. */
export const speciesListState = { state: 'loading' };

/** Requests the species list and fills `mons` in place. @returns {Promise<SpeciesEntry[]>} */
export async function loadSpeciesList() {
  speciesListState.state = 'loading';
  try {
    const list = await records.speciesList();
    mons.splice(0, mons.length, ...speciesEntries(list));
  } catch (err) {
    speciesListState.state = 'failed';
    throw err;
  }
  speciesListState.state = 'loaded';
  return mons;
}

/** What trying the species list again does: start-up sets it, since the pages that waited for the list are set up then. */
/** @type {() => Promise<unknown>} */
let speciesRetry = () => loadSpeciesList();

/** @param {() => Promise<unknown>} retry */
export function setSpeciesListRetry(retry) {
  speciesRetry = retry;
}

/** Tries the species list again (the retry buttons of the pages that need it). */
export function retrySpeciesList() {
  return speciesRetry();
}

/** "#0025"; longer numbers (alternative forms) stay as they are. @param {number|string} id */
export function speciesNumberLabel(id) {
  return `#${String(id).padStart(4, '0')}`;
}

/**
 * An entry of a search box: what it finds and what it shows.
 * @typedef {{id: number|string, name: string, label: string, meta?: string}} SearchEntry
 */

/** A species as a search entry: its name in the interface language (else its slug made readable) and its number. @param {SpeciesEntry} mon */
export function speciesSearchEntry(mon) {
  return { id: mon.id, name: mon.name, label: dataName('pokemon', mon.id, title(mon.name)), meta: speciesNumberLabel(mon.id) };
}

const pad4 = (id) => String(id).padStart(4, '0');

/**
 * Whether a search text finds an entry: its label or name holds the text, or its number equals
 * the text as written or zero-padded to four digits (25 and 0025 both find #0025).
 * @param {{id: number|string, name?: string, label?: string}} entry @param {string} q trimmed, lower-cased
 */
export function entryMatches(entry, q) {
  return (
    String(entry.label ?? '')
      .toLowerCase()
      .includes(q) ||
    String(entry.name ?? '')
      .toLowerCase()
      .includes(q) ||
    String(entry.id) === q ||
    pad4(entry.id) === q
  );
}

/** The first entry that the text names exactly (label, name, number or four-digit number). @template {SearchEntry} T @param {T[]} entries @param {string} q */
export function exactEntry(entries, q) {
  if (!q) return undefined;
  return entries.find(
    (entry) =>
      String(entry.label ?? '').toLowerCase() === q ||
      String(entry.name ?? '').toLowerCase() === q ||
      String(entry.id) === q ||
      pad4(entry.id) === q,
  );
}
