// The two stored team lists: teams saved on this device and recently used teams.
// Reading never fails (a fault is an empty list); a stored text that cannot be read is
// copied aside once before the first write replaces it, so nothing saved is lost silently.
//
// Every window of the origin shares the two lists, and a change is a read, an edit and a
// write of the whole list. Two windows changing at once would each write back the list
// they read and lose the other's change, so every change runs under one lock that all
// windows of the origin share (`navigator.locks`) and reads the list inside it.
import { DEFAULT_TEAM_NAME } from '../core/snapshot.js';

export const TEAM_BUILDER_STORAGE_KEY = 'corvantis-saved-teams-v1';
export const TEAM_RECENT_KEY = 'corvantis-recent-teams-v1';
/** Where an unreadable list is kept when a write would replace it. */
const UNREADABLE_SUFFIX = '-unreadable';
const RECENT_LIMIT = 30;

/**
 * @typedef {{getItem(k:string): string|null, setItem(k:string, v:string): void}} KeyValueStore
 * @typedef {{source: 'local'|'account', id: string, name: string, snapshot: any, lastUsedAt: string,
 *   userId?: string}} RecentEntry an account team's entry carries the user who used it
 */

/** The name of the lock every change of the stored lists holds, in every window of the origin. */
export const TEAM_LISTS_LOCK = 'corvantis-team-lists';
/** A counter of the changes, written last by each change. */
const TEAM_LISTS_REVISION_KEY = 'corvantis-team-lists-rev';
// Held (shared) by the window that made change N, under the name TEAM_LISTS_LOCK@N.
const ANNOUNCEMENT = `${TEAM_LISTS_LOCK}@`;
// How long a change waits at most for the one before it to reach this window.
const CATCH_UP_MS = 2000;

/**
 * @typedef {{request(name: string, options: object|Function, callback?: Function): Promise<any>,
 *   query?(): Promise<{held?: {name?: string}[]}>}} LockManager
 */

/** The origin's lock manager, or none (older engines, a page that is no secure context, node). */
function pageLocks() {
  try {
    return typeof navigator !== 'undefined' && typeof navigator.locks?.request === 'function' ? navigator.locks : undefined;
  } catch {
    return undefined;
  }
}

// Without a lock manager the changes of this window still run one after another.
let localQueue = Promise.resolve();
/** @template T @param {() => T} work @returns {Promise<T>} */
function inLocalQueue(work) {
  const run = localQueue.then(work);
  localQueue = run.then(
    () => undefined,
    () => undefined,
  );
  return run;
}

function storedRevision(storage) {
  const n = Number(storage?.getItem(TEAM_LISTS_REVISION_KEY));
  return Number.isSafeInteger(n) && n > 0 ? n : 0;
}

const pause = (ms) =>
  new Promise((resolve) => {
    setTimeout(resolve, ms);
  });

// The engine hands a window's writes to the other windows a moment later, on a path of
// their own: the next holder of the lock may still read the list as it was before the last
// change. So a change is announced with a lock of its own (the lock manager answers at
// once and for all windows), and the next change waits until its storage shows that
// change's counter before it reads.
async function catchUp(locks, storage) {
  let held;
  try {
    ({ held = [] } = (await locks.query?.()) ?? {});
  } catch {
    return; // no list of held locks: nothing to wait for
  }
  const latest = Math.max(0, ...held.map((l) => (l.name.startsWith(ANNOUNCEMENT) ? Number(l.name.slice(ANNOUNCEMENT.length)) || 0 : 0)));
  for (let waited = 0; storedRevision(storage) < latest && waited < CATCH_UP_MS; waited += 10) await pause(10);
}

let releaseAnnouncement = () => {};
async function announce(locks, revision) {
  releaseAnnouncement();
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  releaseAnnouncement = release;
  await new Promise((granted) => {
    locks
      .request(`${ANNOUNCEMENT}${revision}`, { mode: 'shared' }, () => {
        granted();
        return held;
      })
      .catch(granted);
  });
}

/**
 * Runs `work` (synchronous: the storage is) under the lock of the stored lists, on the lists
 * as the last change left them. Where the lock manager is missing or refuses the request,
 * the work runs in this window's own queue.
 * @template T @param {() => T} work @param {KeyValueStore|undefined} storage
 * @param {LockManager|undefined} [locks] @returns {Promise<T>}
 */
export async function withTeamListsLock(work, storage, locks = pageLocks()) {
  if (!locks || !storage) return inLocalQueue(work);
  let ran = false;
  try {
    return await locks.request(TEAM_LISTS_LOCK, async () => {
      ran = true;
      await catchUp(locks, storage);
      const result = work();
      const revision = storedRevision(storage) + 1;
      try {
        storage.setItem(TEAM_LISTS_REVISION_KEY, String(revision));
        await announce(locks, revision);
      } catch {
        /* a full storage: the change itself has said so */
      }
      return result;
    });
  } catch (err) {
    if (ran) throw err;
    return inLocalQueue(work);
  }
}

/** The page's storage, or none when it cannot be reached. @returns {KeyValueStore|undefined} */
export function pageStorage() {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

function parseArray(text) {
  if (text === null || text === undefined) return { list: [], readable: true };
  try {
    const value = JSON.parse(text);
    return Array.isArray(value) ? { list: value, readable: true } : { list: [], readable: false };
  } catch {
    return { list: [], readable: false };
  }
}

/**
 * Writes a list; before replacing a stored text that is not a readable list, that text is
 * kept under the key plus "-unreadable" (unless a copy is already there).
 * @returns {boolean} success
 */
function writeArray(storage, key, list) {
  if (!storage) return false;
  const previous = storage.getItem(key);
  if (previous !== null && !parseArray(previous).readable) {
    const backupKey = key + UNREADABLE_SUFFIX;
    if (storage.getItem(backupKey) === null) storage.setItem(backupKey, previous);
  }
  storage.setItem(key, JSON.stringify(list));
  return true;
}

/**
 * The saved list: entries that are objects with a non-empty id and an array of slots.
 * @param {KeyValueStore|undefined} storage @param {(prefix: string, err: unknown) => void} [log]
 */
export function teamBuilderLoadSavedList(storage = pageStorage(), log = console.warn) {
  try {
    if (!storage) throw new Error('no storage');
    const { list, readable } = parseArray(storage.getItem(TEAM_BUILDER_STORAGE_KEY));
    if (!readable) throw new Error('stored list is not readable');
    return list.filter(
      (e) => e && typeof e === 'object' && !Array.isArray(e) && typeof e.id === 'string' && e.id !== '' && Array.isArray(e.slots),
    );
  } catch (err) {
    log('Team Builder storage:', err);
    return [];
  }
}

/** @returns {boolean} whether the list was stored */
export function teamBuilderWriteSavedList(list, storage = pageStorage(), log = console.error) {
  try {
    return writeArray(storage, TEAM_BUILDER_STORAGE_KEY, list);
  } catch (err) {
    log('Team Builder storage write:', err);
    return false;
  }
}

/** The recent list; a fault or anything but an array is empty. @returns {RecentEntry[]} */
export function teamBuilderRecentLoad(storage = pageStorage()) {
  try {
    if (!storage) return [];
    return parseArray(storage.getItem(TEAM_RECENT_KEY)).list.filter((e) => e && typeof e === 'object');
  } catch {
    return [];
  }
}

/** Writes the recent list; a fault is ignored. */
function teamBuilderRecentWrite(list, storage = pageStorage()) {
  try {
    writeArray(storage, TEAM_RECENT_KEY, list);
  } catch {
    /* recording a use never fails the operation that made it */
  }
}

/**
 * Changes the saved list under the lock: `change` gets the list as stored now and returns
 * the list to write, or undefined to write nothing.
 * @param {(list: any[]) => any[]|undefined} change
 * @returns {Promise<{written: boolean, list: any[]}>} written: false when nothing was to be
 *   written or the write failed (storage full)
 */
export function teamBuilderUpdateSavedList(change, storage = pageStorage(), locks = pageLocks()) {
  return withTeamListsLock(
    () => {
      const list = teamBuilderLoadSavedList(storage);
      const next = change(list);
      if (next === undefined) return { written: false, list };
      return { written: teamBuilderWriteSavedList(next, storage), list: next };
    },
    storage,
    locks,
  );
}

/**
 * Changes the recent list under the lock, like the saved list; a write fault is ignored.
 * @param {(list: RecentEntry[]) => RecentEntry[]|undefined} change @returns {Promise<RecentEntry[]>}
 */
export function teamBuilderUpdateRecent(change, storage = pageStorage(), locks = pageLocks()) {
  return withTeamListsLock(
    () => {
      const list = teamBuilderRecentLoad(storage);
      const next = change(list);
      if (next === undefined) return list;
      teamBuilderRecentWrite(next, storage);
      return next;
    },
    storage,
    locks,
  );
}

/**
 * A recent list with one more use: one entry per source and id (compared as text), newest
 * first, at most 30. `extra` fields go into the new entry (the account user of a use).
 * @param {RecentEntry[]} list @param {'local'|'account'} source @param {unknown} id @param {unknown} name
 * @param {any} snapshot @param {number} now @param {Record<string, unknown>} [extra] @returns {RecentEntry[]}
 */
export function recentWithUse(list, source, id, name, snapshot, now, extra = {}) {
  const key = String(id);
  const entry = {
    source,
    id: key,
    name: (typeof name === 'string' && name) || (typeof snapshot?.name === 'string' && snapshot.name) || DEFAULT_TEAM_NAME,
    snapshot,
    lastUsedAt: new Date(now).toISOString(),
    ...extra,
  };
  return [entry, ...list.filter((e) => !(e.source === source && String(e.id) === key))].slice(0, RECENT_LIMIT);
}

/**
 * Records a use, under the lock. `extra` fields go into the new entry.
 * @param {'local'|'account'} source @param {unknown} id @param {unknown} name @param {any} snapshot
 * @returns {Promise<RecentEntry[]>} the list as written
 */
export function teamBuilderMarkRecent(source, id, name, snapshot, storage = pageStorage(), now = Date.now(), extra = {}) {
  return teamBuilderUpdateRecent((list) => recentWithUse(list, source, id, name, snapshot, now, extra), storage);
}

/** Removes the recent entries of one source and id, under the lock. @returns {Promise<RecentEntry[]>} */
export function teamBuilderForgetRecent(source, id, storage = pageStorage()) {
  const key = String(id);
  return teamBuilderUpdateRecent((list) => {
    const next = list.filter((e) => !(e.source === source && String(e.id) === key));
    return next.length === list.length ? undefined : next;
  }, storage);
}

/** A new saved-team id: "team-", the time in milliseconds, "-", six random base-36 characters. */
export function teamBuilderNewId(now = Date.now(), random = Math.random) {
  let tail = '';
  while (tail.length < 6) tail += Math.floor(random() * 36).toString(36);
  return `team-${now}-${tail}`;
}
