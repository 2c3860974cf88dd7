// Stored copies of game data. Every successful answer of an outside data source (PokéAPI
// records, lists, CSV files and sprites, the game's data set, the Showdown files, the
// reference page, the statistics service) is also kept in the program's own store: Cache
// Storage of the app's origin, which lives in the web view's data folder and, unlike the
// HTTP cache, neither goes stale nor forgets an entry on its own. Requests still go to the
// network first, with their own cache mode; only when a source cannot be reached (no
// network, a time-out, a server that is down) does the stored copy answer, whatever its age.
//
// The store is bounded: one entry per address (a fresh answer replaces the old one), no
// entry over `maxEntryBytes`, and at most `maxBytes` in all; past that the copies stored
// longest ago go first, down to nine tenths of it.

const STORED_AT = 'x-corvantis-stored-at';
const STORED_BYTES = 'x-corvantis-stored-bytes';

/** Statuses that say the source is unreachable or down, not that the address is wrong. */
const UNREACHABLE_STATUSES = new Set([408, 429, 500, 502, 503, 504]);

/** @typedef {{ url: string, storedAt: number }} StoredCopyUse */

/**
 * The store's key of an address: records are asked for with and without the final slash
 * (an address a record gives has one, one the pages form has none), and are the same.
 * @param {string} url
 */
function storedCopyKey(url) {
  return String(url).replace(/([^/])\/(\?|$)/, '$1$2');
}

/**
 * @param {{ name?: string, maxBytes?: number, maxEntryBytes?: number, cacheStorage?: () => CacheStorage|undefined,
 *   fetchImpl?: typeof fetch, now?: () => number }} [options]
 */
export function createStoredCopies(options = {}) {
  const {
    name = 'corvantis-game-data-v1',
    maxBytes = 300 * 1024 * 1024,
    maxEntryBytes = 16 * 1024 * 1024,
    cacheStorage = () => (typeof caches === 'undefined' ? undefined : caches),
    fetchImpl = (url, init) => fetch(url, init),
    now = Date.now,
  } = options;

  /** @type {((use: StoredCopyUse) => void)[]} */
  const useListeners = [];
  /** Sizes and ages of the entries, read once when the store is first written. */
  let ledger = /** @type {Promise<Map<string, {bytes: number, at: number}>>|null} */ (null);
  /** Writes run one after another, so that the ledger and the store agree. */
  let writes = Promise.resolve(false);

  /** @returns {Promise<Cache|null>} the store, or null where the page has none (not a secure origin) */
  async function openStore() {
    try {
      const storage = cacheStorage();
      return storage ? await storage.open(name) : null;
    } catch {
      return null;
    }
  }

  /** @param {Cache} store */
  function readLedger(store) {
    if (!ledger) {
      ledger = (async () => {
        const entries = new Map();
        for (const request of await store.keys()) {
          const response = await store.match(request);
          if (!response) continue;
          entries.set(request.url, {
            bytes: Number(response.headers.get(STORED_BYTES)) || 0,
            at: Number(response.headers.get(STORED_AT)) || 0,
          });
        }
        return entries;
      })().catch(() => new Map());
    }
    return ledger;
  }

  /**
   * Keeps a copy of a successful answer; never fails (a copy that cannot be kept is skipped).
   * @param {string} url
   * @param {Response} response an unread answer (the caller reads its own clone)
   * @returns {Promise<boolean>} whether the copy was kept
   */
  function keep(url, response) {
    const job = writes.then(async () => {
      const store = await openStore();
      if (!store) return false;
      const body = await response.blob();
      if (body.size > maxEntryBytes) return false;
      const at = now();
      const headers = new Headers({ [STORED_AT]: String(at), [STORED_BYTES]: String(body.size) });
      const type = response.headers.get('content-type');
      if (type) headers.set('content-type', type);
      const key = storedCopyKey(url);
      await store.put(key, new Response(body, { status: 200, headers }));
      const entries = await readLedger(store);
      entries.set(key, { bytes: body.size, at });
      let total = 0;
      for (const entry of entries.values()) total += entry.bytes;
      if (total > maxBytes) {
        const oldestFirst = [...entries].sort((a, b) => a[1].at - b[1].at);
        for (const [old, entry] of oldestFirst) {
          if (total <= maxBytes * 0.9) break;
          if (old === key) continue;
          await store.delete(old);
          entries.delete(old);
          total -= entry.bytes;
        }
      }
      return true;
    });
    writes = job.catch(() => false);
    return writes;
  }

  /**
   * The stored copy of an address, if there is one.
   * @param {string} url
   * @returns {Promise<{response: Response, storedAt: number}|null>}
   */
  async function find(url) {
    const store = await openStore();
    if (!store) return null;
    try {
      const response = await store.match(storedCopyKey(url));
      if (!response) return null;
      return { response, storedAt: Number(response.headers.get(STORED_AT)) || 0 };
    } catch {
      return null;
    }
  }

  /** @param {string} url @param {unknown} cause */
  async function storedInstead(url, cause) {
    const copy = await find(url);
    if (!copy) return null;
    console.warn('Stored copy:', url, cause);
    for (const listener of useListeners) {
      try {
        listener({ url, storedAt: copy.storedAt });
      } catch (err) {
        console.error('Stored copy listener:', err);
      }
    }
    return copy.response;
  }

  /**
   * `fetch` for game data: the network first, with the caller's settings; a successful
   * answer is also kept as the stored copy; when the source cannot be reached the stored
   * copy answers instead. Without a copy it fails, or answers the failing status, as
   * `fetch` does.
   * @param {string} url
   * @param {RequestInit} [init]
   * @returns {Promise<Response>}
   */
  async function fetchWithCopy(url, init = {}) {
    let response;
    try {
      response = await fetchImpl(url, init);
    } catch (err) {
      const copy = await storedInstead(url, err);
      if (copy) return copy;
      throw err;
    }
    if (response.ok) {
      void keep(url, response.clone());
      return response;
    }
    if (UNREACHABLE_STATUSES.has(response.status)) {
      const copy = await storedInstead(url, response.status);
      if (copy) return copy;
    }
    return response;
  }

  /** @returns {Promise<{entries: number, bytes: number}>} what the store holds once pending writes are done */
  async function size() {
    await writes;
    const store = await openStore();
    if (!store) return { entries: 0, bytes: 0 };
    let bytes = 0;
    const entries = await readLedger(store);
    for (const entry of entries.values()) bytes += entry.bytes;
    return { entries: entries.size, bytes };
  }

  return {
    fetch: fetchWithCopy,
    keep,
    find,
    /** @param {string} url */
    has: async (url) => (await find(url)) !== null,
    size,
    /** Calls `listener` each time a stored copy answers in place of the network. @param {(use: StoredCopyUse) => void} listener */
    onUsed: (listener) => void useListeners.push(listener),
  };
}

/** The program's one store of game data. */
export const storedCopies = createStoredCopies();

/** `fetch` with the stored copies, for every request of game data. */
export const fetchWithStoredCopy = storedCopies.fetch;
