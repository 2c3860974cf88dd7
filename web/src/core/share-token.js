// Share tokens: a team snapshot as compact JSON, UTF-8, Base64 with the URL-safe
// alphabet and no padding. The token is the team; no server keeps shared teams.
import { isTeamSnapshot, storedText } from './snapshot.js';
import { normalizeItemName } from './names.js';

const SHARE_FRAGMENT = '#share-team=';
/** Links longer than this are not made; exporting a file is the way for such teams. */
export const SHARE_LINK_MAX = 12000;
/**
 * Tokens from other people are read only up to this length (1 MB of text). A link of a
 * real team is far below it; anything longer is refused before it is decoded.
 */
export const SHARE_TOKEN_READ_MAX = 1_000_000;

/**
 * Deepest nesting of objects and arrays a token may carry (the snapshot itself is level 1,
 * a slot's moves level 4). Anything deeper is no team, and writing it again could
 * overflow the stack, so every accepted token can be shared again.
 */
const SHARE_TOKEN_MAX_DEPTH = 32;

const INVALID_LINK = 'Ungültiger Team-Link';
const EMPTY_INPUT = 'Bitte füge einen Team-Link ein.';
const NOT_A_LINK = 'Das sieht nicht wie ein gültiger Team-Link aus.';

const BASE64URL = /^[A-Za-z0-9_-]*$/;
const STRICT_BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

/** Whether a parsed value nests objects and arrays deeper than `limit`; iterative, stops early. */
function nestsDeeperThan(value, limit) {
  const pending = [[value, 1]];
  while (pending.length) {
    const [node, depth] = pending.pop();
    if (node === null || typeof node !== 'object') continue;
    if (depth > limit) return true;
    for (const child of Object.values(node)) pending.push([child, depth + 1]);
  }
  return false;
}

/** @param {Uint8Array} bytes */
function bytesToBase64(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary);
}

/**
 * The snapshot as it travels in a link: unchanged, plus `sharedAt`, and per slot the
 * item's name and slug when the item is in the item list (else what the slot had).
 * @param {import('./snapshot.js').TeamSnapshot} snapshot
 * @param {(item: string) => ({name: string, raw: string} | null | undefined)} findItem
 * @param {Date|number} [now]
 */
export function teamBuilderSharedSnapshot(snapshot, findItem, now = Date.now()) {
  const { sharedAt: _old, ...rest } = /** @type {any} */ (snapshot);
  const slots = (Array.isArray(snapshot.slots) ? snapshot.slots : []).map((slot) => {
    if (!slot || typeof slot !== 'object') return slot;
    const { itemName, itemSlug, ...fields } = /** @type {any} */ (slot);
    const item = storedText(fields.item);
    const found = item ? findItem(item) : null;
    const out = { ...fields };
    if (found) {
      out.itemName = String(found.name || found.raw || '');
      out.itemSlug = normalizeItemName(found.raw);
    } else {
      if (itemName !== undefined) out.itemName = itemName;
      if (itemSlug !== undefined) out.itemSlug = itemSlug;
    }
    return out;
  });
  return { ...rest, slots, sharedAt: new Date(now).toISOString() };
}

/** A shared snapshot as a token (lone surrogates leave JSON.stringify escaped, so any text encodes). */
export function teamBuilderShareToken(shared) {
  const text = JSON.stringify(shared);
  return bytesToBase64(new TextEncoder().encode(text)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/**
 * A token read back to a snapshot. Fails with "Ungültiger Team-Link" on anything that is
 * not a six-slot snapshot of this format; the wording of lower-level failures is ours.
 * @param {string} token
 */
export function teamBuilderDecodeShareToken(token) {
  const text = String(token ?? '');
  if (text.length > SHARE_TOKEN_READ_MAX) throw new Error('Team-Link ist zu lang');
  let b64 = text.replace(/-/g, '+').replace(/_/g, '/');
  while (b64.length % 4) b64 += '=';
  // atob forgives blanks inside its input; a token holds none, so the alphabet is checked first.
  let binary;
  try {
    if (text.length % 4 === 1 || !STRICT_BASE64.test(b64)) throw new Error('alphabet');
    binary = atob(b64);
  } catch {
    throw new Error('Ungültige Base64-Daten');
  }
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  let json;
  try {
    json = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    throw new Error('Ungültige UTF-8-Daten');
  }
  let value;
  try {
    value = JSON.parse(json);
  } catch {
    throw new Error('Ungültige JSON-Daten');
  }
  if (!isTeamSnapshot(value) || nestsDeeperThan(value, SHARE_TOKEN_MAX_DEPTH)) throw new Error(INVALID_LINK);
  return value;
}

/** The page address without its fragment, then the fragment with the token. */
export function teamBuilderShareLink(href, token) {
  const address = String(href ?? '');
  const hash = address.indexOf('#');
  return `${hash >= 0 ? address.slice(0, hash) : address}${SHARE_FRAGMENT}${token}`;
}

/**
 * The token in pasted text: after "#share-team=" (any case) up to a blank, line break or
 * "&"; otherwise the whole text. Only the URL-safe Base64 alphabet passes.
 */
export function teamBuilderTokenFromInput(input) {
  const text = String(input ?? '').trim();
  if (!text) throw new Error(EMPTY_INPUT);
  const at = text.toLowerCase().indexOf(SHARE_FRAGMENT);
  const token = at >= 0 ? text.slice(at + SHARE_FRAGMENT.length).split(/[\s&]/, 1)[0] : text;
  if (!token || !BASE64URL.test(token)) throw new Error(NOT_A_LINK);
  return token;
}

/**
 * The token of a start-up address fragment: the whole rest after "#share-team=", when the
 * fragment starts so and holds at least one more character; else none.
 */
export function sharedTokenFromHash(hash) {
  const text = String(hash ?? '');
  return text.startsWith(SHARE_FRAGMENT) && text.length > SHARE_FRAGMENT.length ? text.slice(SHARE_FRAGMENT.length) : null;
}
