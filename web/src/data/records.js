// PokéAPI records by kind and key, on the configured REST root. Every record request of
// the pages goes through here and through `json`, so one request serves every caller that
// asks for the same address while it is under way. Only type records are kept for the
// page's life; the other kinds are requested anew once the last answer has arrived.
import { CONFIG } from '../config.js';
import { json } from './json.js';

/** @typedef {(url: string, timeout?: number, options?: RequestInit) => Promise<any>} JsonGet */

/**
 * A loader on one REST root.
 * @param {string} base the REST root (ends in "api/v2"), without a final slash
 * @param {JsonGet} [get] the JSON GET, `json` unless a test hands in another
 */
export function createRecordLoader(base, get = json) {
  /** Address → the request still under way. @type {Map<string, Promise<any>>} */
  const pending = new Map();
  /** Type records by key (decimal id, or slug for synthetic forms), for the life of the page. @type {Map<string, any>} */
  const typeRecords = new Map();

  /** The address of a record: root, "/", kind, "/", key. @param {string} kind @param {string|number} key */
  const address = (kind, key) => `${base}/${kind}/${encodeURIComponent(String(key))}`;

  /**
   * One shared request per address and time-out while it is under way; settled requests are forgotten.
   * A caller that joins a running request gets its own copy, since pages add fields to the records they
   * hold. The copies are taken directly on the request, the first caller's answer one step later, so no
   * copy can see the first caller's changes.
   * @param {string} url @param {number} [timeout]
   */
  function shared(url, timeout) {
    const key = timeout === undefined ? url : `${url} ${timeout}`;
    const running = pending.get(key);
    if (running) return running.then((body) => structuredClone(body));
    const request = get(url, timeout).finally(() => pending.delete(key));
    pending.set(key, request);
    return request.then((body) => body);
  }

  /** @param {string|number} key @param {number} [timeout] */
  const pokemon = (key, timeout) => shared(address('pokemon', key), timeout);
  /** @param {string|number} key @param {number} [timeout] */
  const species = (key, timeout) => shared(address('pokemon-species', key), timeout);
  /** @param {string|number} key @param {number} [timeout] */
  const move = (key, timeout) => shared(address('move', key), timeout);
  /** @param {string|number} key @param {number} [timeout] */
  const ability = (key, timeout) => shared(address('ability', key), timeout);
  /** @param {string|number} key */
  const item = (key) => shared(address('item', key));
  /** @param {string|number} key */
  const evolutionChain = (key) => shared(address('evolution-chain', key));
  /** The first 1025 entries of the species list. */
  const speciesList = () => shared(`${base}/pokemon?limit=1025`);
  /** Every item of PokéAPI's list. */
  const itemList = () => shared(`${base}/item?limit=10000`);

  /**
   * A type record by key (decimal id or slug), kept once it has arrived; a failed request is not kept.
   * @param {string|number} key
   */
  function type(key) {
    const text = String(key);
    if (typeRecords.has(text)) return Promise.resolve(typeRecords.get(text));
    return shared(address('type', text)).then((record) => {
      typeRecords.set(text, record);
      return record;
    });
  }

  /** A kept type record whose own id is `id`, stored under its id or under any slug. @param {string|number} id */
  function keptTypeById(id) {
    const direct = typeRecords.get(String(id));
    if (direct) return direct;
    for (const record of typeRecords.values()) {
      if (record && String(record.id) === String(id)) return record;
    }
    return undefined;
  }

  return { address, pokemon, species, move, ability, item, evolutionChain, speciesList, itemList, type, keptTypeById, typeRecords };
}

/** The loader of the build's PokéAPI root. */
export const records = createRecordLoader(CONFIG.pokeapiBase);

/** PokéAPI type records by key, for the life of the page. */
export const typeRelationsCache = records.typeRecords;
