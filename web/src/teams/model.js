// The team the builder edits: six slots, the data each slot needs, and the local team
// operations (save, new, rename, delete, export, import, load). After every change the
// model asks the views to redraw through `teamViews`, which the pages fill in.
import { CHAMPIONS_AVAILABLE_IDS, getChampionsMovesForPokemon, loadChampionsData, mcFormsForSpecies, normMoveName, syntheticMCForm } from '../data/champions.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesSearchEntry } from '../data/species.js';
import { t } from '../i18n/ui.js';
import { inLang } from '../i18n/lang.js';
import {
  DEFAULT_TEAM_NAME, SLOT_COUNT, buildSnapshot, findFormOption, isTeamSnapshot, moveChoiceAllowed, readAbility,
  readMoves, readNature, readStatPoints, snapshotSlotSpecies, statPointInput, statPointTotal, teamBuilderAbilityList,
  teamBuilderBlankSlot, teamExportFileName, teamName,
} from './snapshot.js';
import {
  teamBuilderForgetRecent, teamBuilderLoadSavedList, teamBuilderMarkRecent, teamBuilderNewId, teamBuilderWriteSavedList,
} from './storage.js';
import { byId } from '../ui/dom.js';

export { teamBuilderBlankSlot, teamBuilderAbilityList };

/** Team files larger than this (1 MB) are refused before they are read. */
export const TEAM_FILE_MAX_BYTES = 1_000_000;

/** The six slots being edited. */
export const teamBuilderState = Array.from({ length: SLOT_COUNT }, () => teamBuilderBlankSlot());

/** The saved entry being edited (none: null). @type {string|null} */
export let teamBuilderCurrentId = null;
/** The team name; follows every keystroke in the name field. */
export let teamBuilderCurrentName = '';
/** The account row being edited (none: null). @type {string|null} */
export let teamBuilderCloudCurrentId = null;

/** Other modules change the three through these (module bindings are read-only outside). */
export function setTeamBuilderCurrentId(id) { teamBuilderCurrentId = id ?? null; }
export function setTeamBuilderCurrentName(name) { teamBuilderCurrentName = name == null ? '' : String(name); }
export function setTeamBuilderCloudCurrentId(id) { teamBuilderCloudCurrentId = id ?? null; }

/**
 * Hooks the pages register, so the model never imports a view. Always present: `render`
 * (the builder, with the slot whose panel opens), `renderSaved` (local team list),
 * `renderRecent` (recent teams), `showBuilderPage`. Set when the builder is set up:
 * `applyToCalculator(slot)`, `applyRecentSnapshot(entry)`. For account teams, set by the
 * account pages when they take part: `accountSignedIn()`, `refreshAccountTeams()`,
 * `loadAccountTeam(rowId)`.
 * @type {{render: (openSlot?: number) => void, renderSaved: () => void, renderRecent: () => void,
 *   showBuilderPage: () => void, applyToCalculator?: (slot: number) => unknown,
 *   applyRecentSnapshot?: (entry: any) => unknown, accountSignedIn?: () => boolean,
 *   refreshAccountTeams?: () => unknown, loadAccountTeam?: (id: string) => unknown}}
 */
export const teamViews = {
  render: () => {},
  renderSaved: () => {},
  renderRecent: () => {},
  showBuilderPage: () => {},
};

// Every load of a slot carries a ticket; an answer whose ticket is no longer the slot's
// current one belongs to an earlier choice and is dropped.
const slotTickets = new Array(SLOT_COUNT).fill(0);

/** Writes the builder's status line; no message clears it. */
export function teamBuilderSetStatus(message) {
  const line = byId('teamBuilderSaveStatus');
  if (line) line.textContent = message ? String(message) : '';
}

function changed(slot) {
  teamViews.render(slot);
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
    for (const variety of Array.isArray(species?.varieties) ? species.varieties : []) {
      const varietyId = rid(variety?.pokemon?.url);
      const name = String(variety?.pokemon?.name ?? '').toLowerCase();
      if (!varietyId || varietyId === String(pokemon.id) || !offersVariety(id, name)) continue;
      try {
        const record = await records.pokemon(varietyId);
        if (!current()) return;
        record.speciesId = id;
        record._formName = formDisplayName(record, id, species?.name);
        options.push({ id: record.id, label: record._formName, pokemon: record });
      } catch {
        /* a variety that cannot be loaded is not offered */
      }
    }
    const labels = new Set(options.map((o) => String(o.label).toLowerCase()));
    for (const form of mcFormsForSpecies(id)) {
      if (labels.has(String(form.label).toLowerCase())) continue;
      const record = syntheticMCForm(pokemon, form);
      record.speciesId = id;
      record._formName = form.label;
      record._calcFormId = `mc-${id}-${form.key}`;
      options.push({ id: `mc-${id}-${form.key}`, label: form.label, pokemon: record });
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
  s.loading = true;
  changed(slot);
  try {
    const speciesId = option.pokemon?.speciesId ?? s.base?.speciesId ?? s.base?.id;
    const species = await records.species(speciesId);
    if (!current()) return;
    const record = option.pokemon;
    const mega = [option.label, record?._mcLabel, record?.name].some((text) => String(text ?? '').toLowerCase().includes('mega'));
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
  changed(slot);
}

/** Six blank slots; no current entry, name or account row. */
export function teamBuilderResetState() {
  for (let i = 0; i < SLOT_COUNT; i += 1) {
    slotTickets[i] += 1;
    teamBuilderState[i] = teamBuilderBlankSlot();
  }
  teamBuilderCurrentId = null;
  teamBuilderCurrentName = '';
  teamBuilderCloudCurrentId = null;
}

/** The snapshot of the current slots under a name. */
export function teamBuilderSnapshot(name) {
  return buildSnapshot(teamBuilderState, name);
}

function nameField() {
  return /** @type {HTMLInputElement|null} */ (byId('teamBuilderName'));
}

function showName(name) {
  const field = nameField();
  if (field) field.value = name;
}

/**
 * Replaces the whole team by a snapshot, slot after slot; what does not fit (species outside
 * the roster, forms, abilities and moves the slot lacks, too many stat points) is dropped.
 * Fails with "invalid team file" on anything that is not a team snapshot.
 */
export async function teamBuilderApplySnapshot(snapshot) {
  if (!isTeamSnapshot(snapshot)) throw new Error('invalid team file');
  teamBuilderResetState();
  teamBuilderCurrentName = typeof snapshot.name === 'string' && snapshot.name ? snapshot.name : DEFAULT_TEAM_NAME;
  showName(teamBuilderCurrentName);
  teamViews.render(undefined);
  const choices = new Map(teamBuilderPokemonItems().map((c) => [c.id, c]));
  for (let i = 0; i < SLOT_COUNT; i += 1) {
    const entry = snapshot.slots[i];
    const speciesId = snapshotSlotSpecies(entry);
    const choice = speciesId ? choices.get(speciesId) : null;
    if (!choice) continue;
    await teamBuilderSelectPokemon(i, choice);
    const s = teamBuilderState[i];
    const found = findFormOption(s.formOptions, entry.formLabel, entry.formId);
    if (found > 0) await teamBuilderSelectForm(i, found);
    if (teamBuilderState[i] !== s) continue;
    s.nature = readNature(entry.nature);
    s.item = entry.item == null ? '' : String(entry.item);
    s.ability = readAbility(entry.ability, teamBuilderAbilityList(s.pokemon));
    s.ev = readStatPoints(entry.ev);
    s.moveValues = readMoves(entry.moves, slotMoveKeys(s));
    const inUse = s.formOptions.find((o) => o.pokemon === s.pokemon);
    s._formLabel = inUse?.label || s.pokemon?._formName || '';
    changed(i);
  }
  teamViews.renderSaved();
}

/** The name the toolbar stands for: the field's text, else the current name, else "Mein Team". */
function toolbarName() {
  return teamName(nameField()?.value || teamBuilderCurrentName);
}

function quoted(name) {
  return inLang({ de: `„${name}“`, en: `“${name}”` });
}

/** Save locally: a new entry at the front, or the current one replaced in place. */
export function teamBuilderSaveCurrent() {
  const name = toolbarName();
  const id = teamBuilderCurrentId || teamBuilderNewId();
  const entry = { id, ...teamBuilderSnapshot(name), updatedAt: new Date().toISOString() };
  const list = teamBuilderLoadSavedList();
  const at = list.findIndex((e) => e.id === id);
  if (at >= 0) list[at] = entry;
  else list.unshift(entry);
  if (!teamBuilderWriteSavedList(list)) {
    teamBuilderSetStatus(inLang({ de: 'Lokal speichern ist fehlgeschlagen.', en: 'Could not save locally.' }));
    return false;
  }
  teamBuilderCurrentId = id;
  teamBuilderCurrentName = name;
  teamBuilderMarkRecent('local', id, name, entry);
  teamViews.renderRecent();
  teamViews.renderSaved();
  teamBuilderSetStatus(`${quoted(name)} ${inLang({ de: 'wurde lokal gespeichert.', en: 'saved locally.' })}`);
  return true;
}

/** A new, empty team; nothing stored is touched. */
export function teamBuilderNew() {
  teamBuilderResetState();
  showName('');
  teamBuilderSetStatus('');
  teamViews.render(undefined);
  teamViews.renderSaved();
  document.querySelector('#teamBuilderSlots .team-builder-slot')?.scrollIntoView({ behavior: 'smooth', block: 'center' });
}

function savedEntry(id) {
  const list = teamBuilderLoadSavedList();
  return { list, index: list.findIndex((e) => String(e.id) === String(id)) };
}

/** Renames a saved team; a blank answer keeps the old name. */
export function teamBuilderRename(id) {
  const { list, index } = savedEntry(id);
  if (index < 0) return;
  const entry = list[index];
  const answer = window.prompt(inLang({ de: 'Neuer Teamname:', en: 'New team name:' }), entry.name || DEFAULT_TEAM_NAME);
  if (answer === null) return;
  const name = answer.trim() || entry.name || DEFAULT_TEAM_NAME;
  list[index] = { ...entry, name, updatedAt: new Date().toISOString() };
  teamBuilderWriteSavedList(list);
  if (teamBuilderCurrentId === entry.id) {
    teamBuilderCurrentName = name;
    showName(name);
  }
  teamViews.renderSaved();
}

/** Deletes a saved team after a confirmation; the builder keeps showing it. */
export function teamBuilderDelete(id) {
  const { list, index } = savedEntry(id);
  if (index < 0) return;
  const name = list[index].name || DEFAULT_TEAM_NAME;
  const question = inLang({ de: `${quoted(name)} wirklich löschen?`, en: `Delete ${quoted(name)}?` });
  if (!window.confirm(question)) return;
  const [removed] = list.splice(index, 1);
  teamBuilderWriteSavedList(list);
  teamBuilderForgetRecent('local', removed.id);
  teamViews.renderRecent();
  if (teamBuilderCurrentId === removed.id) {
    teamBuilderCurrentId = null;
    teamBuilderCurrentName = '';
  }
  teamViews.renderSaved();
}

/** Offers a text as a file download; the temporary address is released a second later. */
export function offerDownload(fileName, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** Exports a saved entry as stored, or without an id the current team. */
export function teamBuilderExport(id) {
  let value;
  if (id !== undefined && id !== null && id !== '') {
    const { list, index } = savedEntry(id);
    if (index < 0) return;
    value = list[index];
  } else {
    value = teamBuilderSnapshot(toolbarName());
  }
  offerDownload(teamExportFileName(value.name || DEFAULT_TEAM_NAME), JSON.stringify(value, null, 2), 'application/json');
}

/** Export of the current team (the toolbar's button). */
export function teamBuilderExportCurrent() {
  teamBuilderExport(undefined);
}

function pickFile(accept) {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.addEventListener('change', () => resolve(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => resolve(null), { once: true });
    input.click();
  });
}

/**
 * Applies the snapshot read from a team file and saves it as a new entry. The file is
 * another person's: its size is bounded and each refusal says why.
 * @param {File|null} [given] a file already chosen (the file picker otherwise)
 */
export async function teamBuilderImport(given) {
  const file = given ?? (await pickFile('application/json,.json'));
  if (!file) return;
  if (file.size > TEAM_FILE_MAX_BYTES) {
    window.alert(inLang({ de: 'Die Teamdatei ist zu groß (höchstens 1 MB).', en: 'The team file is too large (1 MB at most).' }));
    return;
  }
  let value;
  try {
    value = JSON.parse(await file.text());
  } catch {
    window.alert(inLang({ de: 'Ungültige JSON-Teamdatei.', en: 'Invalid JSON team file.' }));
    return;
  }
  try {
    await teamBuilderApplySnapshot(value);
  } catch (err) {
    console.error('Team Builder import:', err);
    window.alert(inLang({ de: 'Diese Teamdatei ist nicht kompatibel.', en: 'This team file is not compatible.' }));
    return;
  }
  const id = teamBuilderNewId();
  const entry = { id, ...teamBuilderSnapshot(teamBuilderCurrentName), updatedAt: new Date().toISOString() };
  const list = teamBuilderLoadSavedList();
  list.unshift(entry);
  if (!teamBuilderWriteSavedList(list)) {
    teamBuilderSetStatus(inLang({ de: 'Lokal speichern ist fehlgeschlagen.', en: 'Could not save locally.' }));
    return;
  }
  teamBuilderCurrentId = id;
  teamBuilderMarkRecent('local', id, entry.name, entry);
  teamViews.renderRecent();
  teamViews.renderSaved();
  teamBuilderSetStatus(inLang({ de: 'Importiert und lokal gespeichert.', en: 'Imported and saved locally.' }));
}

/** Loads a saved team into the builder and shows the builder. */
export async function teamBuilderLoad(id) {
  const { list, index } = savedEntry(id);
  if (index < 0) return;
  const entry = list[index];
  try {
    await teamBuilderApplySnapshot(entry);
  } catch (err) {
    console.error('Team Builder load:', err);
    window.alert(inLang({ de: 'Das Team konnte nicht geladen werden.', en: 'The team could not be loaded.' }));
    return;
  }
  const name = entry.name || DEFAULT_TEAM_NAME;
  teamBuilderCurrentId = entry.id;
  teamBuilderCurrentName = name;
  teamBuilderMarkRecent('local', entry.id, name, entry);
  teamViews.renderRecent();
  showName(name);
  teamViews.renderSaved();
  teamBuilderSetStatus(`${quoted(name)} ${inLang({ de: 'wurde lokal geladen.', en: 'loaded from local storage.' })}`);
  teamViews.showBuilderPage();
}
