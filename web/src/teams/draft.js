// The builder's unsaved team, kept on the device as a draft after every change, so that a
// restart, a reload or a language switch does not lose it. The draft has a key of its own:
// it never touches the saved teams, and a save, a load or "New" removes it.
import { isTeamSnapshot } from '../core/snapshot.js';

const TEAM_BUILDER_DRAFT_KEY = 'corvantis-builder-draft-v1';

/**
 * What a draft holds: the team's snapshot, the text of the name field, and the saved entry
 * and account row it was an edit of (none: null).
 * @typedef {{snapshot: any, name: string, savedId: string|null, accountId: string|null}} TeamDraft
 * @typedef {import('./storage.js').KeyValueStore & {removeItem?(k: string): void}} DraftStore
 */

const idOrNull = (value) => (typeof value === 'string' && value !== '' ? value : null);

/** The stored draft, or null when there is none or it cannot be read. @param {DraftStore|undefined} storage @returns {TeamDraft|null} */
export function teamBuilderReadDraft(storage) {
  try {
    const text = storage?.getItem(TEAM_BUILDER_DRAFT_KEY);
    if (!text) return null;
    const value = JSON.parse(text);
    if (!value || typeof value !== 'object' || !isTeamSnapshot(value.snapshot)) return null;
    return {
      snapshot: value.snapshot,
      name: typeof value.name === 'string' ? value.name : '',
      savedId: idOrNull(value.savedId),
      accountId: idOrNull(value.accountId),
    };
  } catch {
    return null;
  }
}

/** Stores the draft; a full storage only costs the draft. @param {TeamDraft} draft @param {DraftStore|undefined} storage */
export function teamBuilderWriteDraft(draft, storage) {
  try {
    storage?.setItem(TEAM_BUILDER_DRAFT_KEY, JSON.stringify(draft));
  } catch (err) {
    console.warn('Team Builder draft:', err);
  }
}

/** Removes the draft. @param {DraftStore|undefined} storage */
export function teamBuilderClearDraft(storage) {
  try {
    if (storage?.getItem(TEAM_BUILDER_DRAFT_KEY) !== null) storage?.removeItem?.(TEAM_BUILDER_DRAFT_KEY);
  } catch {
    /* nothing stored, nothing to remove */
  }
}
