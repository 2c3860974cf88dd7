// The team the builder edits: six slots, the data each slot needs, and the local team
// operations (save, rename, delete, export, import, load), which answer with their outcome
// and leave the page alone: the builder and the card lists turn outcomes into status lines
// and dialogs. After every change the model asks the views to redraw through `teamViews`,
// which the pages fill in. Every operation on the stored lists takes the storage it uses
// (the page's by default).
import { isChampionsBattleForm } from '../core/battle-forms.js';
import { getChampionsMovesForPokemon, loadChampionsData, syntheticMCForm } from '../data/champions.js';
import { CHAMPIONS_AVAILABLE_IDS, mcFormsForSpecies } from '../core/roster.js';
import { normMoveName } from '../core/names.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesSearchEntry } from '../data/species.js';
import { t } from '../i18n/ui.js';
import {
  DEFAULT_TEAM_NAME,
  SLOT_COUNT,
  buildSnapshot,
  findFormOption,
  isTeamSnapshot,
  moveChoiceAllowed,
  readAbility,
  readMoves,
  readNature,
  readStatPoints,
  snapshotSlotSpecies,
  statPointInput,
  storedText,
  statPointTotal,
  teamBuilderAbilityList,
  teamBuilderBlankSlot,
} from '../core/snapshot.js';
import {
  pageStorage,
  teamBuilderForgetRecent,
  teamBuilderLoadSavedList,
  teamBuilderMarkRecent,
  teamBuilderNewId,
  teamBuilderUpdateSavedList,
} from './storage.js';
import { teamBuilderClearDraft, teamBuilderReadDraft, teamBuilderWriteDraft } from './draft.js';

export { teamBuilderBlankSlot, teamBuilderAbilityList };

/** The longest team name, as the name field takes it (UTF-16 units, as the field counts). */
export const TEAM_NAME_MAX_LENGTH = 60;

/** Team files larger than this (1 MB) are refused before they are read. */
export const TEAM_FILE_MAX_BYTES = 1_000_000;

/** The six slots being edited. */
export const teamBuilderState = Array.from({ length: SLOT_COUNT }, () => teamBuilderBlankSlot());

/**
 * The rest of the builder's store beside the six slots: which team it holds and the model's
 * own counters. Other modules read it and change it through the setters below (a load sets
 * the three names through teamBuilderAdoptLoaded), so the draft keeps in step.
 */
export const teamBuilderTeam = {
  /** The saved entry being edited (none: null). @type {string|null} */
  teamBuilderCurrentId: null,
  /** The team name; follows every keystroke in the name field. */
  teamBuilderCurrentName: '',
  /** The account row being edited (none: null). @type {string|null} */
  teamBuilderCloudCurrentId: null,
  /** Whether the team has changes that no save or load has taken in since. */
  teamBuilderUnsaved: false,
  /** While a snapshot is being applied the team is only partly there: the draft waits for it. */
  applying: 0,
  /**
   * Counts the teams the builder has held: "New" and every load start another one. A save or
   * load that finishes after the user has moved on to another team must not make its team the
   * current one again, or the next save would write over it.
   */
  builderTeam: 0,
};

export function setTeamBuilderCurrentName(name) {
  teamBuilderTeam.teamBuilderCurrentName = name == null ? '' : String(name);
  keepDraft();
}
export function setTeamBuilderCloudCurrentId(id) {
  teamBuilderTeam.teamBuilderCloudCurrentId = id ?? null;
  keepDraft();
}

export function setTeamBuilderUnsaved(value) {
  teamBuilderTeam.teamBuilderUnsaved = Boolean(value);
  keepDraft();
}
/** Whether replacing the team would lose work: unsaved changes to a team that holds a Pokémon. */
export function teamBuilderHasUnsavedChanges() {
  return teamBuilderTeam.teamBuilderUnsaved && teamBuilderState.some((s) => s.pokemon);
}

/** Keeps the draft in step with the team: unsaved work is stored, anything else removes it. */
function keepDraft(storage = pageStorage()) {
  if (teamBuilderTeam.applying) return;
  if (!teamBuilderHasUnsavedChanges()) {
    teamBuilderClearDraft(storage);
    return;
  }
  teamBuilderWriteDraft(
    {
      snapshot: teamBuilderSnapshot(teamBuilderTeam.teamBuilderCurrentName),
      name: teamBuilderTeam.teamBuilderCurrentName,
      savedId: teamBuilderTeam.teamBuilderCurrentId,
      accountId: teamBuilderTeam.teamBuilderCloudCurrentId,
    },
    storage,
  );
}

/**
 * Puts the draft a former start left back into the builder, unsaved. It stays an edit of
 * its saved entry only while that entry exists; nothing stored but the draft is written.
 * @returns {Promise<boolean>} whether a draft was restored
 */
export async function teamBuilderRestoreDraft(storage = pageStorage()) {
  const draft = teamBuilderReadDraft(storage);
  if (!draft) return false;
  try {
    await teamBuilderApplySnapshot(draft.snapshot);
  } catch (err) {
    // Another team taken up meanwhile replaces the draft as any change does.
    if (!(err instanceof TeamLeftError)) console.warn('Team Builder draft:', err);
    return false;
  }
  teamBuilderTeam.teamBuilderCurrentName = draft.name.slice(0, TEAM_NAME_MAX_LENGTH);
  teamBuilderTeam.teamBuilderCurrentId = draft.savedId && savedEntry(draft.savedId, storage).entry ? draft.savedId : null;
  teamBuilderTeam.teamBuilderCloudCurrentId = draft.accountId;
  teamViews.showName(teamBuilderTeam.teamBuilderCurrentName);
  teamBuilderTeam.teamBuilderUnsaved = true;
  keepDraft(storage);
  return teamBuilderHasUnsavedChanges();
}

/**
 * Hooks the pages register, so the model and the lists never import a view. Always present
 * (no-ops until the pages bind): `render` (the builder, with the slot whose panel opens),
 * `renderSaved` (local team list), `renderRecent` (recent teams), `showName` (the name
 * field), `showBuilderPage`. Set when the builder is set up: `applyToCalculator(slot)`. Set
 * by the account team pages: `accountUserId()` (the signed-in user, '' for none) and
 * `loadAccountTeam(rowId)`.
 * @type {{render: (openSlot?: number) => void, renderSaved: () => void, renderRecent: () => void,
 *   showName: (name: string) => void, showBuilderPage: () => void, applyToCalculator?: (slot: number) => unknown,
 *   accountUserId?: () => string, loadAccountTeam?: (id: string) => unknown}}
 */
export const teamViews = {
  render: () => {},
  renderSaved: () => {},
  renderRecent: () => {},
  showName: () => {},
  showBuilderPage: () => {},
};

// Every load of a slot carries a ticket; an answer whose ticket is no longer the slot's
// current one belongs to an earlier choice and is dropped.
const slotTickets = new Array(SLOT_COUNT).fill(0);

function changed(slot) {
  teamBuilderTeam.teamBuilderUnsaved = true;
  teamViews.render(slot);
  keepDraft();
}

/** The builder's species choices: the roster in the species list's order. */
export function teamBuilderPokemonItems() {
  const roster = new Set(CHAMPIONS_AVAILABLE_IDS);
  return mons.filter((m) => roster.has(m.id)).map(speciesSearchEntry);
}

/** Sum of a slot's stat points. */
export function teamBuilderEVTotal(slot) {
  return statPointTotal(teamBuilderState[slot]?.ev);
}

const FORM_WORDS = ['mega', 'alola', 'galar', 'hisui', 'paldea'];

function offersVariety(speciesId, name) {
  if (FORM_WORDS.some((w) => name.includes(w))) return true;
  return (speciesId === 876 || speciesId === 902) && (name.endsWith('-female') || name.endsWith('-male'));
}

/** Puts a species into a slot and loads its record, forms and moves. */
export async function teamBuilderSelectPokemon(slot, choice) {
  const ticket = ++slotTickets[slot];
  const id = Number(choice.id);
  const s = teamBuilderBlankSlot();
  s.loading = true;
  s.pokemon = { id, name: choice.name, _formName: choice.label, stats: [], types: [], abilities: [], speciesId: id };
  teamBuilderState[slot] = s;
  changed(slot);
  const current = () => slotTickets[slot] === ticket;
  try {
    await loadChampionsData();
    const [pokemon, species] = await Promise.all([records.pokemon(id), records.species(id)]);
    if (!current()) return;
    pokemon.speciesId = id;
    pokemon._formName = dataName('pokemon', id) || choice.label || title(pokemon.name);
    const options = [{ id: pokemon.id, label: t('teamBuilderFormBase'), pokemon }];
    const varieties = (Array.isArray(species?.varieties) ? species.varieties : [])
      .map((variety) => ({ id: rid(variety?.pokemon?.url), name: String(variety?.pokemon?.name ?? '').toLowerCase() }))
      .filter((variety) => variety.id && variety.id !== String(pokemon.id));
    /** Adds a variety's record as an option; false when the slot was given another choice meanwhile. */
    const addVariety = async (variety) => {
      try {
        const record = await records.pokemon(variety.id);
        if (!current()) return false;
        record.speciesId = id;
        record._formName = formDisplayName(record, id, species?.name);
        options.push({ id: record.id, label: record._formName, pokemon: record });
      } catch {
        /* a variety that cannot be loaded is not offered */
      }
      return current();
    };
    for (const variety of varieties.filter((v) => offersVariety(id, v.name))) if (!(await addVariety(variety))) return;
    const labels = new Set(options.map((o) => String(o.label).toLowerCase()));
    for (const form of mcFormsForSpecies(id)) {
      if (labels.has(String(form.label).toLowerCase())) continue;
      const record = syntheticMCForm(pokemon, form);
      record.speciesId = id;
      record._formName = form.label;
      record._calcFormId = `mc-${id}-${form.key}`;
      options.push({ id: `mc-${id}-${form.key}`, label: form.label, pokemon: record });
    }
    // The game's further battle forms come after those of the form rule, in the species record's order.
    for (const variety of varieties.filter((v) => !offersVariety(id, v.name) && isChampionsBattleForm(id, v.name))) {
      if (!(await addVariety(variety))) return;
    }
    s.base = pokemon;
    s.pokemon = pokemon;
    s.formOptions = options;
    s._formLabel = options[0].label;
    s.moveValues = ['', '', '', ''];
    s.ability = teamBuilderAbilityList(pokemon)[0]?.key ?? '';
    try {
      const moves = await getChampionsMovesForPokemon(pokemon, species);
      if (!current()) return;
      s.moves = Array.isArray(moves) ? moves : [];
    } catch (err) {
      console.error('Team Builder form moves:', err);
      s.moves = [];
    }
  } catch (err) {
    console.error('Team Builder Pokémon:', err);
  } finally {
    if (current()) {
      s.loading = false;
      changed(slot);
    }
  }
}

/** Switches a slot to one of its form options; nature, item, stat points and moves stay. */
export async function teamBuilderSelectForm(slot, index) {
  const s = teamBuilderState[slot];
  const option = s?.formOptions?.[Number(index)];
  if (!option) return;
  const ticket = ++slotTickets[slot];
  const current = () => slotTickets[slot] === ticket && teamBuilderState[slot] === s;
  s.pokemon = option.pokemon;
  s._formLabel = option.label;
  s.ability = teamBuilderAbilityList(option.pokemon)[0]?.key ?? '';
  s.notKept = undefined;
  s.loading = true;
  changed(slot);
  try {
    const speciesId = option.pokemon?.speciesId ?? s.base?.speciesId ?? s.base?.id;
    const species = await records.species(speciesId);
    if (!current()) return;
    const record = option.pokemon;
    const mega = [option.label, record?._mcLabel, record?.name].some((text) =>
      String(text ?? '')
        .toLowerCase()
        .includes('mega'),
    );
    const moves = await getChampionsMovesForPokemon(mega && s.base ? s.base : record, species);
    if (!current()) return;
    s.moves = Array.isArray(moves) ? moves : [];
  } catch (err) {
    console.error('Team Builder form moves:', err);
    if (current()) s.moves = [];
  } finally {
    if (current()) {
      s.loading = false;
      changed(slot);
    }
  }
}

/** The held item of a slot, as text; empty means none. Not checked against the item list. */
export function teamBuilderSetItem(slot, value) {
  const s = teamBuilderState[slot];
  if (!s) return;
  s.item = value == null ? '' : String(value);
  changed(slot);
}

/** Stat points typed into a slot, clamped to 0..32 and to what the other stats leave of 66. */
export function teamBuilderSetEV(slot, key, value) {
  const s = teamBuilderState[slot];
  if (!s || !(key in s.ev)) return;
  s.ev[key] = statPointInput(s.ev, key, value);
  changed(slot);
}

/** The normalized keys of a slot's move list. */
export function slotMoveKeys(s) {
  return new Set((s?.moves ?? []).map((m) => normMoveName(m?.name)));
}

/** A move for one position: only a learnable move that no other position holds. */
export function teamBuilderSetMove(slot, position, value) {
  const s = teamBuilderState[slot];
  if (!s || !s.moves?.length) return;
  const key = String(value ?? '');
  if (!moveChoiceAllowed(s.moveValues, slotMoveKeys(s), Number(position), key)) return;
  s.moveValues[Number(position)] = key;
  if (s.notKept) s.notKept.moves = [];
  changed(slot);
}

/** Six blank slots; no current entry, name or account row. */
export function teamBuilderResetState() {
  teamBuilderTeam.builderTeam += 1;
  for (let i = 0; i < SLOT_COUNT; i += 1) {
    slotTickets[i] += 1;
    teamBuilderState[i] = teamBuilderBlankSlot();
  }
  teamBuilderTeam.teamBuilderCurrentId = null;
  teamBuilderTeam.teamBuilderCurrentName = '';
  teamBuilderTeam.teamBuilderCloudCurrentId = null;
}

/** The snapshot of the current slots under a name. */
export function teamBuilderSnapshot(name) {
  return buildSnapshot(teamBuilderState, name);
}

/** A load or save whose team the user has left (by "New" or another load) before it finished. */
export class TeamLeftError extends Error {
  constructor() {
    super('the builder holds another team now');
    this.name = 'TeamLeftError';
  }
}

/**
 * Replaces the whole team by a snapshot, slot after slot; what does not fit (species outside
 * the roster, forms, abilities and moves the slot lacks, too many stat points) is dropped.
 * Fails with "invalid team file" on anything that is not a team snapshot.
 */
export async function teamBuilderApplySnapshot(snapshot) {
  if (!isTeamSnapshot(snapshot)) throw new Error('invalid team file');
  teamBuilderTeam.applying += 1;
  try {
    await applySlots(snapshot);
  } finally {
    teamBuilderTeam.applying -= 1;
    keepDraft();
  }
}

async function applySlots(snapshot) {
  teamBuilderResetState();
  const team = teamBuilderTeam.builderTeam;
  teamBuilderTeam.teamBuilderCurrentName = typeof snapshot.name === 'string' && snapshot.name ? snapshot.name : DEFAULT_TEAM_NAME;
  teamViews.showName(teamBuilderTeam.teamBuilderCurrentName);
  teamViews.render(undefined);
  const choices = new Map(teamBuilderPokemonItems().map((c) => [c.id, c]));
  for (let i = 0; i < SLOT_COUNT; i += 1) {
    if (team !== teamBuilderTeam.builderTeam) throw new TeamLeftError();
    const entry = snapshot.slots[i];
    const speciesId = snapshotSlotSpecies(entry);
    const choice = speciesId ? choices.get(speciesId) : null;
    if (choice) await applySnapshotSlot(i, entry, choice);
  }
  if (team !== teamBuilderTeam.builderTeam) throw new TeamLeftError();
  teamViews.renderSaved();
}

/**
 * What a load read but the slot could not take: an ability the form does not have and moves
 * it cannot learn (the slot drops them by the read rules). The rule checks name them until
 * the user changes that part of the slot. Only judged once the slot's lists are there.
 * @returns {{ability: string, moves: string[]}}
 */
function notKeptOnLoad(s, entry) {
  const ability = storedText(entry.ability);
  const moves = Array.isArray(entry.moves) ? entry.moves.slice(0, 4).map(storedText) : [];
  return {
    ability: ability && teamBuilderAbilityList(s.pokemon).length && ability !== s.ability ? ability : '',
    moves: s.moves.length ? [...new Set(moves.filter((key, i) => key && s.moveValues[i] !== key && !s.moveValues.includes(key)))] : [],
  };
}

/** The user chose an ability: what a load could not take of it is no longer the question. */
export function teamBuilderSetAbility(slot, key) {
  const s = teamBuilderState[slot];
  if (!s) return;
  s.ability = String(key ?? '');
  if (s.notKept) s.notKept.ability = '';
  teamBuilderTeam.teamBuilderUnsaved = true;
  keepDraft();
}

/**
 * One snapshot slot into builder slot `i`: species, form, nature, item, ability, stat points
 * and moves; what the slot cannot take is dropped.
 * @param {number} i @param {any} entry @param {{id: number, name: string, label: string}} choice
 */
async function applySnapshotSlot(i, entry, choice) {
  await teamBuilderSelectPokemon(i, choice);
  const s = teamBuilderState[i];
  const found = findFormOption(s.formOptions, entry.formLabel, entry.formId);
  if (found > 0) await teamBuilderSelectForm(i, found);
  if (teamBuilderState[i] !== s) return;
  s.nature = readNature(entry.nature);
  s.item = storedText(entry.item);
  s.ability = readAbility(entry.ability, teamBuilderAbilityList(s.pokemon));
  s.ev = readStatPoints(entry.ev);
  s.moveValues = readMoves(entry.moves, slotMoveKeys(s));
  s.notKept = notKeptOnLoad(s, entry);
  const inUse = s.formOptions.find((o) => o.pokemon === s.pokemon);
  s._formLabel = inUse?.label || s.pokemon?._formName || '';
  changed(i);
}

/**
 * A set (as a snapshot slot) into the first empty slot of the team.
 * @param {any} entry @returns {Promise<number>} the slot it went into; −1 when none is free,
 *   −2 when the roster has not the species
 */
export async function teamBuilderPutInFreeSlot(entry) {
  const slot = teamBuilderState.findIndex((s) => !s.pokemon && !s.loading);
  if (slot < 0) return -1;
  const speciesId = snapshotSlotSpecies(entry);
  const choice = teamBuilderPokemonItems().find((c) => c.id === speciesId);
  if (!choice) return -2;
  await applySnapshotSlot(slot, entry, choice);
  return slot;
}

/**
 * @typedef {import('./storage.js').KeyValueStore|undefined} Storage
 * @typedef {import('./storage.js').RecentEntry} RecentEntry
 * @typedef {{source: 'local'|'account', id: unknown, snapshot: any, userId?: unknown}} TeamUse
 */

/**
 * Records a use of a team in the recent list; an account team's entry carries its user, so
 * that no other user of this device sees it.
 * @param {TeamUse & {name: string}} use @returns {Promise<RecentEntry[]>} the list as written
 */
export function teamBuilderMarkUse({ source, id, name, snapshot, userId }, storage = pageStorage()) {
  const extra = userId !== undefined ? { userId: String(userId) } : {};
  return teamBuilderMarkRecent(source, id, name, snapshot, storage, Date.now(), extra);
}

/**
 * A team just put into the builder becomes the current one: `name` is its name, `savedId`
 * the local entry and `accountId` the account row it came from (none: null); its use is
 * marked in the recent list.
 * @param {{name: string, savedId?: string|null, accountId?: string|null}} current
 * @param {TeamUse} use @returns {Promise<RecentEntry[]>} the recent list as written
 */
export function teamBuilderAdoptLoaded({ name, savedId = null, accountId = null }, use, storage = pageStorage()) {
  teamBuilderTeam.teamBuilderCurrentId = savedId;
  teamBuilderTeam.teamBuilderCloudCurrentId = accountId;
  teamBuilderTeam.teamBuilderCurrentName = name;
  setTeamBuilderUnsaved(false);
  return teamBuilderMarkUse({ ...use, name }, storage);
}

/** A saved entry by id (compared as text), or null. @param {unknown} id */
export function teamBuilderSavedEntry(id, storage = pageStorage()) {
  return savedEntry(id, storage).entry;
}

function savedEntry(id, storage) {
  const list = teamBuilderLoadSavedList(storage);
  const index = list.findIndex((e) => String(e.id) === String(id));
  return { list, index, entry: index >= 0 ? list[index] : null };
}

/**
 * Saves the slots locally under `name`: a new entry at the front, or the current one
 * replaced in place, in the list as it is stored when the change runs (another window may
 * have saved meanwhile). The save keeps the id it started with: a team without one gets its
 * id at once, so a second save before this one is written replaces the same entry. On
 * success the entry is marked recent; if the user has started another team meanwhile, that
 * team stays the current one (`left`), so nothing later writes over this entry.
 * @param {string} name @returns {Promise<{ok: true, id: string, entry: any, left: boolean} | {ok: false}>}
 */
export async function teamBuilderSaveLocal(name, storage = pageStorage()) {
  const team = teamBuilderTeam.builderTeam;
  const before = teamBuilderTeam.teamBuilderCurrentId;
  const id = before || teamBuilderNewId();
  teamBuilderTeam.teamBuilderCurrentId = id;
  const entry = { id, ...teamBuilderSnapshot(name), updatedAt: new Date().toISOString() };
  const { written } = await teamBuilderUpdateSavedList((list) => {
    const at = list.findIndex((e) => e.id === id);
    if (at >= 0) list[at] = entry;
    else list.unshift(entry);
    return list;
  }, storage);
  const left = team !== teamBuilderTeam.builderTeam;
  if (!written) {
    if (!left && teamBuilderTeam.teamBuilderCurrentId === id && !savedEntry(id, storage).entry)
      teamBuilderTeam.teamBuilderCurrentId = before;
    return { ok: false };
  }
  if (!left) teamBuilderTeam.teamBuilderCurrentName = name;
  await teamBuilderMarkRecent('local', id, name, entry, storage);
  if (!left && team === teamBuilderTeam.builderTeam) setTeamBuilderUnsaved(false);
  return { ok: true, id, entry, left };
}

/**
 * Renames a saved team; a blank answer keeps the old name. `current` says whether it is
 * the team being edited (whose name follows). A name longer than the name field takes is
 * refused (`long`), and so is a rename the storage did not take (`storage`).
 * @param {unknown} id @param {string} answer
 * @returns {Promise<{ok: true, name: string, current: boolean} | {ok: false, reason: 'missing'|'long'|'storage'}>}
 */
export async function teamBuilderRenameSaved(id, answer, storage = pageStorage()) {
  if (String(answer ?? '').trim().length > TEAM_NAME_MAX_LENGTH) return { ok: false, reason: 'long' };
  /** @type {any} */
  let renamed = null;
  const { written } = await teamBuilderUpdateSavedList((list) => {
    const index = list.findIndex((e) => String(e.id) === String(id));
    if (index < 0) return undefined;
    const entry = list[index];
    renamed = { ...entry, name: String(answer ?? '').trim() || entry.name || DEFAULT_TEAM_NAME, updatedAt: new Date().toISOString() };
    list[index] = renamed;
    return list;
  }, storage);
  if (!renamed) return { ok: false, reason: 'missing' };
  if (!written) return { ok: false, reason: 'storage' };
  const current = teamBuilderTeam.teamBuilderCurrentId === renamed.id;
  if (current) teamBuilderTeam.teamBuilderCurrentName = renamed.name;
  return { ok: true, name: renamed.name, current };
}

/**
 * Deletes a saved team and forgets its recent uses; the slots stay as they are, but a
 * deleted current team is no longer the current entry.
 * @param {unknown} id @returns {Promise<boolean>} whether there was such a team
 */
export async function teamBuilderDeleteSaved(id, storage = pageStorage()) {
  /** @type {any} */
  let removed = null;
  await teamBuilderUpdateSavedList((list) => {
    const index = list.findIndex((e) => String(e.id) === String(id));
    if (index < 0) return undefined;
    [removed] = list.splice(index, 1);
    return list;
  }, storage);
  if (!removed) return false;
  await teamBuilderForgetRecent('local', removed.id, storage);
  if (teamBuilderTeam.teamBuilderCurrentId === removed.id) {
    teamBuilderTeam.teamBuilderCurrentId = null;
    teamBuilderTeam.teamBuilderCurrentName = '';
  }
  return true;
}

/**
 * What an export writes: a saved entry as stored, or without an id the current slots
 * under `name`; null for an id that names no saved team.
 * @param {unknown} id @param {string} name
 */
export function teamBuilderExportValue(id, name, storage = pageStorage()) {
  if (id !== undefined && id !== null && id !== '') return savedEntry(id, storage).entry;
  return teamBuilderSnapshot(name);
}

/**
 * Takes a team file's text over: its snapshot replaces the slots and is saved as a new
 * local entry, which becomes the current team and is marked recent.
 * @param {string} text
 * @returns {Promise<{ok: true, id: string, entry: any}
 *   | {ok: false, reason: 'json'|'incompatible'|'storage'|'left', error?: unknown}>}
 */
export async function teamBuilderImportText(text, storage = pageStorage()) {
  let value;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return { ok: false, reason: 'json', error };
  }
  try {
    await teamBuilderApplySnapshot(value);
  } catch (error) {
    if (error instanceof TeamLeftError) return { ok: false, reason: 'left' };
    return { ok: false, reason: 'incompatible', error };
  }
  const team = teamBuilderTeam.builderTeam;
  const id = teamBuilderNewId();
  teamBuilderTeam.teamBuilderCurrentId = id;
  const entry = { id, ...teamBuilderSnapshot(teamBuilderTeam.teamBuilderCurrentName), updatedAt: new Date().toISOString() };
  const { written } = await teamBuilderUpdateSavedList((list) => [entry, ...list], storage);
  if (!written) {
    if (team === teamBuilderTeam.builderTeam && teamBuilderTeam.teamBuilderCurrentId === id) teamBuilderTeam.teamBuilderCurrentId = null;
    return { ok: false, reason: 'storage' };
  }
  await teamBuilderMarkRecent('local', id, entry.name, entry, storage);
  if (team === teamBuilderTeam.builderTeam) setTeamBuilderUnsaved(false);
  return { ok: true, id, entry };
}

/**
 * Loads a saved team into the slots; it becomes the current team and is marked recent.
 * @param {unknown} id
 * @returns {Promise<{ok: true, name: string} | {ok: false, reason: 'missing'|'incompatible'|'left', error?: unknown}>}
 */
export async function teamBuilderLoadSaved(id, storage = pageStorage()) {
  const { entry } = savedEntry(id, storage);
  if (!entry) return { ok: false, reason: 'missing' };
  try {
    await teamBuilderApplySnapshot(entry);
  } catch (error) {
    if (error instanceof TeamLeftError) return { ok: false, reason: 'left' };
    return { ok: false, reason: 'incompatible', error };
  }
  const name = entry.name || DEFAULT_TEAM_NAME;
  await teamBuilderAdoptLoaded({ name, savedId: entry.id }, { source: 'local', id: entry.id, snapshot: entry }, storage);
  return { ok: true, name };
}
