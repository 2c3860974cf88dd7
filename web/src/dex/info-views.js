// The two information views the detail view opens in the shared overlay: ability
// information (number or slug, name, optional given description) and move information
// (a registered move entry, or only its shown name). This is the one place the detail
// view reaches them; it re-exports the views' own modules once they are part of the page.
// Until then the ability and move buttons open nothing.

/** @param {string|undefined} _id @param {string} _name @param {string} [_description] */
export function showAbilityInfo(_id, _name, _description) {}

/** @param {object|string} _entryOrName */
export function showMoveInfo(_entryOrName) {}
