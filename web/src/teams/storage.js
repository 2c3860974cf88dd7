// The two stored team lists: teams saved on this device and recently used teams.
// Reading never fails (a fault is an empty list); a stored text that cannot be read is
// copied aside once before the first write replaces it, so nothing saved is lost silently.
import { DEFAULT_TEAM_NAME } from './snapshot.js';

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
    return list.filter((e) => e && typeof e === 'object' && !Array.isArray(e)
      && typeof e.id === 'string' && e.id !== '' && Array.isArray(e.slots));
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
export function teamBuilderRecentWrite(list, storage = pageStorage()) {
  try {
    writeArray(storage, TEAM_RECENT_KEY, list);
  } catch {
    /* recording a use never fails the operation that made it */
  }
}

/**
 * Records a use: one entry per source and id (compared as text), newest first, at most 30.
 * @param {'local'|'account'} source @param {unknown} id @param {unknown} name @param {any} snapshot
 * @returns {RecentEntry[]} the list as written
 */
export function teamBuilderMarkRecent(source, id, name, snapshot, storage = pageStorage(), now = Date.now()) {
  const key = String(id);
  const list = teamBuilderRecentLoad(storage).filter((e) => !(e.source === source && String(e.id) === key));
  const entry = {
    source,
    id: key,
    name: (typeof name === 'string' && name) || (typeof snapshot?.name === 'string' && snapshot.name) || DEFAULT_TEAM_NAME,
    snapshot,
    lastUsedAt: new Date(now).toISOString(),
  };
  const next = [entry, ...list].slice(0, RECENT_LIMIT);
  teamBuilderRecentWrite(next, storage);
  return next;
}

/** Removes the recent entries of one source and id. */
export function teamBuilderForgetRecent(source, id, storage = pageStorage()) {
  const key = String(id);
  const list = teamBuilderRecentLoad(storage);
  const next = list.filter((e) => !(e.source === source && String(e.id) === key));
  if (next.length !== list.length) teamBuilderRecentWrite(next, storage);
  return next;
}

/** A new saved-team id: "team-", the time in milliseconds, "-", six random base-36 characters. */
export function teamBuilderNewId(now = Date.now(), random = Math.random) {
  let tail = '';
  while (tail.length < 6) tail += Math.floor(random() * 36).toString(36);
  return `team-${now}-${tail}`;
}
