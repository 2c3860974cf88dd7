// The team snapshot: the one exchange format of teams (device storage, team files,
// share links, account rows). Written from the builder's six slots and read back by
// rules that load whatever fits and quietly drop what does not.
import { normalizeAbilityName } from './names.js';
import { calcStatKeys, clampStatPoints, STAT_POINTS_TOTAL } from './stats.js';

export const TEAM_FORMAT = 'corvantis-team';
export const TEAM_VERSION = 1;
/** The fallback team name, German in both interface languages. */
export const DEFAULT_TEAM_NAME = 'Mein Team';
export const SLOT_COUNT = 6;
const NATURE_COUNT = 25;

/**
 * @typedef {{hp:number, atk:number, def:number, spa:number, spd:number, spe:number}} StatPoints
 * @typedef {{pokemonId: number|null, formLabel: string|null, formId: number|string|null, nature: number,
 *   item: string, ability: string, moves: string[], ev: StatPoints, itemName?: string, itemSlug?: string}} SnapshotSlot
 * @typedef {{format: string, version: number, name: string, savedAt: string, slots: SnapshotSlot[],
 *   id?: string, updatedAt?: string, sharedAt?: string}} TeamSnapshot
 */

/** Stat points all zero. @returns {StatPoints} */
export function zeroStatPoints() {
  return { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0 };
}

/** The record a builder slot starts from. */
export function teamBuilderBlankSlot() {
  return {
    pokemon: null,
    base: null,
    formOptions: [],
    moves: [],
    moveValues: ['', '', '', ''],
    nature: 0,
    item: '',
    ability: '',
    ev: zeroStatPoints(),
    loading: false,
    _formLabel: '',
  };
}

/**
 * A stored value as text: a string as it is, a number or boolean written out, anything else
 * empty. String() would call an object's own toString or valueOf, which a file or a link
 * can set to something that is no function, and then throw.
 */
export function storedText(value) {
  return typeof value === 'string' ? value : typeof value === 'number' || typeof value === 'boolean' ? String(value) : '';
}

/** A number from a stored value; anything that is not a finite number gives 0. */
function numberOrZero(value) {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? n : 0;
}

function clamp(n, low, high) {
  return Math.min(high, Math.max(low, n));
}

/** A nature index clamped to 0..24 (not a number: 0). Fractions are cut to whole positions. */
export function readNature(value) {
  return clamp(Math.trunc(numberOrZero(value)), 0, NATURE_COUNT - 1);
}

/** @param {Partial<StatPoints>|undefined} ev */
export function statPointTotal(ev) {
  return calcStatKeys.reduce((sum, key) => sum + numberOrZero(ev?.[key]), 0);
}

/**
 * Stat points read from a snapshot: each clamped to 0..32, then cut to the budget of 66
 * that the earlier stats leave, so the later stats lose first.
 * @param {unknown} ev @returns {StatPoints}
 */
export function readStatPoints(ev) {
  const source = ev && typeof ev === 'object' ? /** @type {Record<string, unknown>} */ (ev) : {};
  const out = zeroStatPoints();
  let budget = STAT_POINTS_TOTAL;
  for (const key of calcStatKeys) {
    const value = Math.min(clampStatPoints(source[key]), budget);
    out[key] = value;
    budget -= value;
  }
  return out;
}

/**
 * The value one stat takes when the user types it: clamped to 0..32 and cut to what the
 * other five stats leave of 66.
 * @param {StatPoints} ev @param {string} key @param {unknown} value
 */
export function statPointInput(ev, key, value) {
  const others = statPointTotal(ev) - numberOrZero(ev[key]);
  return Math.max(0, Math.min(clampStatPoints(value), STAT_POINTS_TOTAL - others));
}

/**
 * Whether a move may go into a position: it must be a key of the slot's move list and
 * not already sit in another position.
 * @param {string[]} moveValues @param {Set<string>|string[]} legalKeys @param {number} position @param {string} key
 */
export function moveChoiceAllowed(moveValues, legalKeys, position, key) {
  const legal = legalKeys instanceof Set ? legalKeys : new Set(legalKeys);
  if (!key || !legal.has(key)) return false;
  return !moveValues.some((value, index) => index !== position && value === key);
}

/**
 * Saved moves read back: the first four entries, each kept only when it is the key of a
 * move the slot can learn. A move stored twice stays twice.
 * @param {unknown} moves @param {Set<string>} legalKeys @returns {string[]}
 */
export function readMoves(moves, legalKeys) {
  const list = Array.isArray(moves) ? moves.slice(0, 4) : [];
  const out = ['', '', '', ''];
  list.forEach((entry, index) => {
    const text = storedText(entry);
    if (text && legalKeys.has(text)) out[index] = text;
  });
  return out;
}

/**
 * The abilities of a Pokémon record, each once by key: an M-C form has only its own;
 * otherwise the record's list in order. The key is the number ending the ability address,
 * else the normalized name.
 * @param {any} record @returns {{key: string, name: string, id: string}[]}
 */
export function teamBuilderAbilityList(record) {
  if (!record) return [];
  if (record._mcForm && record._mcAbility) {
    const name = String(record._mcAbility);
    return [{ key: normalizeAbilityName(name), name, id: '' }];
  }
  const seen = new Set();
  const out = [];
  for (const entry of Array.isArray(record.abilities) ? record.abilities : []) {
    const name = String(entry?.ability?.name ?? '');
    const match = /\/(\d+)\/?$/.exec(String(entry?.ability?.url ?? ''));
    const key = match ? match[1] : normalizeAbilityName(name);
    if (!key || seen.has(key)) continue;
    seen.add(key);
    out.push({ key, name, id: match ? match[1] : '' });
  }
  return out;
}

/** A saved ability if the Pokémon has it, else its first, else none. */
export function readAbility(saved, abilities) {
  const text = storedText(saved);
  if (text && abilities.some((a) => a.key === text)) return text;
  return abilities[0]?.key ?? '';
}

/**
 * Index of the saved form among the options: first by label (ignoring case), then by id
 * (as text); -1 when neither matches.
 * @param {{id: unknown, label: string}[]} options @param {unknown} formLabel @param {unknown} formId
 */
export function findFormOption(options, formLabel, formId) {
  if (typeof formLabel === 'string' && formLabel !== '') {
    const wanted = formLabel.toLowerCase();
    const byLabel = options.findIndex((o) => String(o.label ?? '').toLowerCase() === wanted);
    if (byLabel >= 0) return byLabel;
  }
  const idText = storedText(formId);
  return idText === '' ? -1 : options.findIndex((o) => String(o.id) === idText);
}

/** Whether a value is a team snapshot of this format and version with six slots. */
export function isTeamSnapshot(value) {
  return Boolean(
    value &&
    typeof value === 'object' &&
    !Array.isArray(value) &&
    value.format === TEAM_FORMAT &&
    (typeof value.version === 'number' || typeof value.version === 'string') &&
    Number(value.version) === TEAM_VERSION &&
    Array.isArray(value.slots) &&
    value.slots.length === SLOT_COUNT,
  );
}

/** A team name as stored: trimmed, an empty one becomes "Mein Team". */
export function teamName(name) {
  const text = typeof name === 'string' ? name.trim() : '';
  return text || DEFAULT_TEAM_NAME;
}

/** ISO 8601 in UTC with milliseconds. @param {Date|number} [now] */
export function isoNow(now = Date.now()) {
  return new Date(now).toISOString();
}

/** The species number a slot is stored under. */
export function slotSpeciesId(slot) {
  const p = slot?.pokemon;
  const b = slot?.base;
  return p?.speciesId ?? b?.speciesId ?? b?.id ?? p?.id ?? null;
}

/** The empty slot object. @returns {SnapshotSlot} */
export function emptySnapshotSlot() {
  return {
    pokemonId: null,
    formLabel: null,
    formId: null,
    nature: 0,
    item: '',
    ability: '',
    moves: ['', '', '', ''],
    ev: zeroStatPoints(),
  };
}

/** One builder slot as a snapshot slot. @returns {SnapshotSlot} */
function snapshotSlot(slot) {
  if (!slot?.pokemon) return emptySnapshotSlot();
  const p = slot.pokemon;
  const speciesId = Number(slotSpeciesId(slot));
  const ev = zeroStatPoints();
  for (const key of calcStatKeys) ev[key] = numberOrZero(slot.ev?.[key]);
  return {
    pokemonId: Number.isFinite(speciesId) ? speciesId : null,
    formLabel: slot._formLabel || p._formName || p.name || null,
    formId: p.id ?? null,
    nature: numberOrZero(slot.nature),
    item: slot.item == null ? '' : String(slot.item),
    ability: slot.ability == null ? '' : String(slot.ability),
    moves: [0, 1, 2, 3].map((i) => String(slot.moveValues?.[i] ?? '')),
    ev,
  };
}

/**
 * The snapshot of six builder slots under a name.
 * @param {any[]} slots @param {unknown} name @param {Date|number} [now] @returns {TeamSnapshot}
 */
export function buildSnapshot(slots, name, now) {
  return {
    format: TEAM_FORMAT,
    version: TEAM_VERSION,
    name: teamName(name),
    savedAt: isoNow(now),
    slots: Array.from({ length: SLOT_COUNT }, (_, i) => snapshotSlot(slots[i])),
  };
}

/** Whether a snapshot slot names a species to load (missing, 0 and null do not). */
export function snapshotSlotSpecies(entry) {
  const id = entry?.pokemonId;
  if (typeof id !== 'number' && (typeof id !== 'string' || id === '')) return 0;
  const n = Number(id);
  return Number.isInteger(n) && n > 0 ? n : 0;
}

/** Number of snapshot slots that hold a Pokémon (at most six). */
export function filledSlotCount(snapshot) {
  const slots = Array.isArray(snapshot?.slots) ? snapshot.slots.slice(0, SLOT_COUNT) : [];
  return slots.filter((s) => snapshotSlotSpecies(s)).length;
}

/**
 * File name of an exported team: the name without characters outside letters, digits,
 * German umlauts and ß, blank, underscore and hyphen; blanks runs become one underscore.
 */
export function teamExportFileName(name) {
  const cleaned = String(typeof name === 'string' && name.trim() ? name : DEFAULT_TEAM_NAME)
    .replace(/[^A-Za-z0-9äöüÄÖÜß _-]+/g, '')
    .trim()
    .replace(/\s+/g, '_');
  return `${cleaned || 'Mein_Team'}.json`;
}
