// Loading what the grid calculates with: the chosen team's Pokémon and moves, and each
// opponent's record, usage profile and profile moves. Records are kept for the life of the
// page (a failed request is forgotten, so the next view asks again).
import { calcItems, itemLabel } from '../calc/index.js';
import { VARIABLE_POWER_MOVES } from '../core/damage.js';
import { nameSlug, normalizeMoveName, normMoveName } from '../core/names.js';
import { readAbility, readNature, readStatPoints, snapshotSlotSpecies, storedText, teamBuilderAbilityList } from '../core/snapshot.js';
import { makeSide, makeTypeChart } from '../core/calculation.js';
import { mcFormsForSpecies } from '../core/roster.js';
import { championsMoveId, syntheticMCForm } from '../data/champions.js';
import { dataName, rid, title } from '../data/names.js';
import { records } from '../data/records.js';
import { typeNumber } from '../core/type-table.js';
import { formMatchupSet } from './sets.js';

/** Requests kept by key; a failed one is dropped. @type {Map<string, Promise<any>>} */
const kept = new Map();

function keep(key, load) {
  let request = kept.get(key);
  if (!request) {
    request = load();
    kept.set(key, request);
    request.catch(() => {
      if (kept.get(key) === request) kept.delete(key);
    });
  }
  // Callers add fields to what they hold: each gets its own copy.
  return request.then((value) => structuredClone(value));
}

/** @param {string|number} key */
const pokemonRecord = (key) => keep(`pokemon:${key}`, () => records.pokemon(key));
/** @param {string|number} key */
const moveRecord = (key) => keep(`move:${key}`, () => records.move(key));

/** The type records of a record's types, in order; an unknown or failed type gives null. */
function typeRecordsOf(record) {
  const types = Array.isArray(record?.types) ? record.types : [];
  return Promise.all(
    types.map((slot) => {
      const number = rid(slot?.type?.url) || String(typeNumber(slot?.type?.name) || '');
      return number ? records.type(number).catch(() => null) : Promise.resolve(null);
    }),
  );
}

/**
 * A move's record by its key (letters and digits of its name): through the PokéAPI name in
 * the record's own move list (or the base form's, for a Mega without one), else by the id
 * the name tables give. Null when neither knows it or the request fails.
 * @param {string} key @param {any[]} holders records whose move lists are searched, in order
 */
export async function moveByKey(key, holders) {
  if (!key) return null;
  for (const holder of holders) {
    const entry = (Array.isArray(holder?.moves) ? holder.moves : []).find((m) => normMoveName(m?.move?.name) === key);
    if (entry) return moveRecord(entry.move.name).catch(() => null);
  }
  const id = championsMoveId({ name: key });
  return id ? moveRecord(id).catch(() => null) : null;
}

/** A move's name in the interface language. */
export const moveLabel = (move) => (move ? dataName('move', move.id, title(move.name)) : '');

/** Whether a move record deals direct damage: a listed power, or a power the calculation works out. */
const dealsDamage = (move) => Boolean(move) && (Number(move.power) > 0 || VARIABLE_POWER_MOVES.has(normalizeMoveName(move.name)));

/** The held item of the calculator's list with this id or slug, or null. */
export function heldItem({ id, slug }) {
  const item = calcItems.find((entry) => (id ? String(entry.id) === String(id) : entry.raw === slug));
  if (item) return { slug: item.raw, label: itemLabel(item), id: String(item.id) };
  return slug ? { slug, label: title(slug), id: '' } : null;
}

/**
 * @typedef {import('./calc-input.js').MatchupSide} MatchupSide
 * @typedef {import('../core/calc-slot.js').CalculatorSideInput} CalculatorSideInput
 * @typedef {{slot: number, label: string, speciesId: number, record: any, side: MatchupSide,
 *   calc: CalculatorSideInput, moveLabels: string[]}} OwnEntry
 */

/**
 * One slot of a team snapshot, loaded: record (the stored form, an M-C form by its name),
 * ability, item, nature, Stat Points and the records of its four moves. Null for an empty slot.
 * @param {any} entry a snapshot slot @param {number} slot its position
 * @returns {Promise<OwnEntry|null>}
 */
export async function loadOwnSlot(entry, slot) {
  const speciesId = snapshotSlotSpecies(entry);
  if (!speciesId) return null;
  const base = await pokemonRecord(speciesId);
  const formLabel = storedText(entry.formLabel).toLowerCase();
  const mc = mcFormsForSpecies(speciesId).find((form) => String(form.label).toLowerCase() === formLabel);
  let record = base;
  if (mc) {
    record = syntheticMCForm(base, mc);
    record._calcFormId = `mc-${speciesId}-${mc.key}`;
    record._formName = mc.label;
  } else if (entry.formId !== null && entry.formId !== undefined && String(entry.formId) !== String(base.id)) {
    record = await pokemonRecord(storedText(entry.formId)).catch(() => base);
  }
  record.speciesId = speciesId;
  // The builder names the default form by a word of its own ("Basisform"): the species name says more.
  const ownForm = mc ? mc.label : String(record.id) === String(base.id) ? '' : storedText(entry.formLabel);
  const label = ownForm || dataName('pokemon', speciesId, title(base.name));
  const abilities = teamBuilderAbilityList(record);
  const abilityKey = readAbility(entry.ability, abilities);
  const ability = abilities.find((a) => a.key === abilityKey);
  const item = heldItem({ id: storedText(entry.item), slug: storedText(entry.itemSlug) });
  const nature = readNature(entry.nature);
  const statPoints = readStatPoints(entry.ev);
  const keys = [0, 1, 2, 3].map((i) => storedText(entry.moves?.[i]));
  const [typeRecords, moves] = await Promise.all([typeRecordsOf(record), Promise.all(keys.map((key) => moveByKey(key, [record, base])))]);
  const side = makeSide({
    record,
    nature,
    statPoints,
    item: item ? { slug: item.slug, label: item.label } : null,
    ability: ability?.name ?? '',
    abilityLabel: ability?.name ?? '',
    moves: keys,
  });
  return {
    slot,
    label,
    speciesId,
    record,
    side: { side, typeChart: makeTypeChart(typeRecords), moves },
    calc: {
      speciesId,
      formKey: String(record._calcFormId ?? record.id ?? ''),
      formLabel: ownForm,
      nature,
      itemId: item?.id ?? '',
      abilityId: abilityKey,
      statPoints,
      moves: keys.map((key, i) => (moves[i] ? key : '')),
      activeMove: moves.findIndex(Boolean),
    },
    moveLabels: moves.map(moveLabel),
  };
}

/**
 * @typedef {object} FoeData what an opponent's set is formed from
 * @property {any} record @property {number} speciesId
 * @property {Array<{damage_relations?: any}|null>} typeRecords
 * @property {import('../meta/live-extract.js').LiveProfile|null} profile
 * @property {boolean} profileFailed
 * @property {Map<string, any>} moves move records by key, for the profile's moves and those the user picked
 * @property {import('./sets.js').MatchupSet} formed the set from the profile
 */

/**
 * An opponent's record: by the service's spelling as a PokéAPI name (rotom-heat,
 * raichu-mega-y), else by its species number.
 * @param {string} name @param {number} speciesNumber
 */
async function foeRecord(name, speciesNumber) {
  const slug = nameSlug(name);
  try {
    if (slug) return await pokemonRecord(slug);
  } catch {
    /* the species number decides */
  }
  if (!speciesNumber) throw new Error(`no Pokémon record for ${name}`);
  return pokemonRecord(speciesNumber);
}

/**
 * Loads an opponent: its record first (a failure fails the whole), then its profile; a
 * profile that fails leaves the set on the defaults and says so.
 * @param {{name: string, speciesNumber: number}} foe @param {(name: string) => Promise<any>} loadProfile
 * @returns {Promise<FoeData>}
 */
export async function loadFoe(foe, loadProfile) {
  const record = await foeRecord(foe.name, foe.speciesNumber);
  const speciesId = Number(rid(record?.species?.url)) || foe.speciesNumber || Number(record.id);
  record.speciesId = speciesId;
  let profile = null;
  let profileFailed = false;
  const [typeRecords] = await Promise.all([
    typeRecordsOf(record),
    loadProfile(foe.name).then(
      (answer) => {
        profile = answer;
      },
      (err) => {
        console.warn('Matchup profile:', foe.name, err);
        profileFailed = true;
      },
    ),
  ]);
  const moves = new Map();
  const names = (profile?.moves ?? []).map((entry) => String(entry.name ?? ''));
  await Promise.all(
    names.map(async (name) => {
      const key = normMoveName(name);
      if (key && !moves.has(key)) moves.set(key, await moveByKey(key, [record]));
    }),
  );
  const abilities = (Array.isArray(record.abilities) ? record.abilities : []).map((a) => String(a?.ability?.name ?? '')).filter(Boolean);
  const formed = formMatchupSet(profile, { abilities, isDamaging: (name) => dealsDamage(moves.get(normMoveName(name))) });
  return { record, speciesId, typeRecords, profile, profileFailed, moves, formed };
}
