// Name keys the calculator compares by. Abilities and moves become blank-separated
// lower-case words (tough-claws → "tough claws"); item slugs become hyphenated
// (Life Orb → "life-orb"), the form the held-item table stores.

/** @param {unknown} name */
export function normalizeAbilityName(name) {
  return String(name ?? '')
    .toLowerCase()
    .replace(/[-_]+/g, ' ')
    .replace(/ +/g, ' ')
    .trim();
}

/** @param {unknown} name */
export function normalizeMoveName(name) {
  return normalizeAbilityName(name);
}

/** @param {unknown} name */
export function normalizeItemName(name) {
  return String(name ?? '')
    .toLowerCase()
    .replace(/[ _]+/g, '-')
    .replace(/-+/g, '-')
    .trim();
}

// The move key teams store and move lists match by: letters and digits only.
/** Lower case, letters and digits only: "Baby-Doll Eyes" → babydolleyes. @param {unknown} text */
export function normMoveName(text) {
  return String(text ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');
}

/**
 * A name as a resource slug: lower case, every run of other characters one hyphen, none at
 * either end ("Raichu Mega Y" → raichu-mega-y, "Thunder Punch" → thunder-punch).
 * @param {unknown} text
 */
export function nameSlug(text) {
  return String(text ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}
