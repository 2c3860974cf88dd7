// "Import as text" and "Export as text": the builder's team in the battle simulators' team
// text. Names are matched by their normalized English names; the team then loads through
// the snapshot read rules, and whatever could not be matched is named in the status line.
import { mcFormsForSpecies } from '../core/roster.js';
import { normMoveName } from '../core/names.js';
import { championsMegaFor } from '../core/mega-stones.js';
import { records } from '../data/records.js';
import { dataName, localized, rid, title } from '../data/names.js';
import { natureData, natureEnglish } from '../core/stats.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { calcItemList } from './calc-bridge.js';
import {
  teamBuilderAbilityList,
  teamBuilderApplySnapshot,
  teamBuilderPokemonItems,
  teamBuilderState,
  teamViews,
  teamBuilderTeam,
} from './model.js';
import { nothingToExportText, teamBuilderSetStatus } from './builder-toolbar.js';
import { TEAM_FORMAT, TEAM_VERSION, emptySnapshotSlot, teamName } from '../core/snapshot.js';
import { itemSlug, megaHolder, slotFormName, slotTextSet } from '../core/text-sets.js';
import { teamBuilderWarnings, warningTexts } from './rule-checks.js';
import {
  TEAM_TEXT_MAX_CHARS,
  formSuffix,
  matchTextForm,
  matchTextNature,
  matchTextSpecies,
  parseTeamText,
  teamTextImportMessage,
  textKey,
  writeTeamText,
} from '../core/showdown-text.js';
import { byId, setText } from '../ui/dom.js';
import { retryNotice } from '../ui/retry.js';
import { retrySpeciesList, speciesListState } from '../data/species.js';
import { hideModalDialog, onModalDismiss, showModalDialog } from '../ui/modal.js';
import { teamsText, DIALOG_TEXTS } from './texts.js';

const englishName = (kind, id, fallback) => localized.en[kind]?.[String(id)] || fallback;

/** The nature names of the text format, by nature index. */
function englishNatureNames() {
  return natureData.map((row) => natureEnglish[row.de] || row.de);
}

function abilityEnglish(ability) {
  return ability.id ? englishName('ability', ability.id, title(ability.name)) : ability.name;
}

function itemEnglish(item) {
  return englishName('item', item.id, title(item.raw));
}

/** The English names the text is written in. @type {import('./text-sets.js').EnglishNames} */
const ENGLISH = {
  species: (speciesId, slug) => englishName('pokemon', speciesId, title(slug)),
  ability: (ability) => abilityEnglish(ability),
  item: (item) => itemEnglish(item),
  nature: (index) => englishNatureNames()[index] ?? '',
};

/** What the text import and the slot search say when the species list has not come. */
function missingSpeciesText() {
  return teamsText('pokemonListMissingTextKept');
}

/** The current team as text (filled slots only). */
function teamBuilderTeamText() {
  const items = calcItemList();
  const sets = teamBuilderState
    .filter((s) => s.pokemon)
    .map((s) => slotTextSet(s, s.item ? (items.find((i) => String(i.id) === String(s.item)) ?? null) : null, ENGLISH));
  return writeTeamText(sets);
}

function rosterKeys() {
  return teamBuilderPokemonItems().map((c) => {
    const plain = c.name.replace(/-(male|female)$/, '');
    return { id: c.id, slug: c.name, keys: [textKey(englishName('pokemon', c.id, '')), textKey(c.name), textKey(plain)].filter(Boolean) };
  });
}

/** A species' varieties other than its default: id, PokéAPI name and the text's key of the form part. */
async function speciesVarieties(speciesId, speciesSlug) {
  const species = await records.species(speciesId);
  return (Array.isArray(species?.varieties) ? species.varieties : [])
    .map((v) => {
      const name = String(v?.pokemon?.name ?? '').toLowerCase();
      return { id: rid(v?.pokemon?.url), name, key: textKey(formSuffix(speciesSlug, name)) };
    })
    .filter((v) => v.id && v.id !== String(speciesId));
}

/**
 * The snapshot form fields of a text species name's form part, with the PokéAPI name of
 * the form (an M-C form's: the species' name and its key, "garchomp-mega-z").
 */
async function resolveForm(speciesId, speciesSlug, rest) {
  const varieties = await speciesVarieties(speciesId, speciesSlug);
  const found = matchTextForm(
    rest,
    varieties.map((v) => v.key),
  );
  if (found >= 0) return { formLabel: null, formId: Number(varieties[found].id), name: varieties[found].name };
  const mc = mcFormsForSpecies(speciesId);
  const mcIndex = matchTextForm(
    rest,
    mc.map((f) => textKey(f.key)),
  );
  if (mcIndex >= 0) return { formLabel: mc[mcIndex].label, formId: speciesId, name: mcFormName(speciesSlug, mc[mcIndex]) };
  return null;
}

/** An M-C form's PokéAPI-style name: the species' name and the form's key ("garchomp-mega-z"). */
function mcFormName(speciesSlug, form) {
  return `${String(speciesSlug).replace(/-(male|female)$/, '')}-${form.key}`;
}

/** The snapshot form fields of a Mega given by its PokéAPI name, or null when the species has no such form. */
async function megaFormFields(speciesId, speciesSlug, megaName) {
  const variety = (await speciesVarieties(speciesId, speciesSlug)).find((v) => v.name === megaName);
  if (variety) return { formLabel: null, formId: Number(variety.id) };
  const mc = mcFormsForSpecies(speciesId).find((f) => mcFormName(speciesSlug, f) === megaName);
  return mc ? { formLabel: mc.label, formId: speciesId } : null;
}

/** Whether a slot's record is the Mega of that PokéAPI name. */
function slotIsMega(s, megaName) {
  return Boolean(s?.pokemon) && s.pokemon !== s.base && slotFormName(s) === megaName;
}

/** A Mega's name for the status line: the form's Pokémon name ("Mega Garchomp"), else the form's label. */
function megaDisplayName(s) {
  const formId = rid(s.pokemon?.forms?.[0]?.url);
  return (formId && dataName('formPokemon', formId)) || s._formLabel || s.pokemon?._formName || '';
}

/**
 * Reads a pasted team text into the builder. The status names the sets whose EVs were
 * converted or whose Stat Points were cut, and every line read but not kept.
 * @returns {Promise<{ok: boolean, message: string, missingSpecies?: boolean}>}
 */
async function teamBuilderImportText(text) {
  if (String(text ?? '').length > TEAM_TEXT_MAX_CHARS) {
    return {
      ok: false,
      message: teamsText('theTextIsToo', TEAM_TEXT_MAX_CHARS),
    };
  }
  const parsed = parseTeamText(text);
  const { name, sets } = parsed;
  if (!sets.length) return { ok: false, message: teamsText('noPokemonFoundIn') };
  // Without the species list no name can be matched: the text stays in the dialog until it has come.
  if (speciesListState.state !== 'loaded') return { ok: false, missingSpecies: true, message: missingSpeciesText() };
  /** @type {import('../core/showdown-text.js').DroppedLine[][]} */
  const unresolved = sets.map(() => []);
  const roster = rosterKeys();
  const natures = englishNatureNames();
  const items = calcItemList();
  const slots = [];
  /** Per set: the Mega its holder and stone name, when the text wrote it so (empty: none). */
  const megaOfStone = sets.map(() => '');
  for (const [i, set] of sets.entries()) {
    const drop = (line, kind, value) => unresolved[i].push({ line, kind, value });
    const slot = emptySnapshotSlot();
    slots.push(slot);
    const match = matchTextSpecies(set.species, roster);
    if (!match) {
      drop(set.line, 'species', set.species);
      continue;
    }
    slot.pokemonId = match.id;
    const speciesSlug = roster.find((r) => r.id === match.id)?.slug ?? '';
    let formName = speciesSlug;
    // "-M" names the default form of a species whose default is its male form.
    if (match.rest && !(['m', 'male'].includes(match.rest) && /-male$/.test(speciesSlug))) {
      const form = await resolveForm(match.id, speciesSlug, match.rest).catch(() => null);
      if (form) {
        slot.formLabel = form.formLabel;
        slot.formId = form.formId;
        formName = form.name;
      } else {
        drop(set.line, 'form', set.species);
        formName = '';
      }
    }
    if (set.item) {
      const key = textKey(set.item);
      const item = key === 'noitem' ? null : items.find((it) => textKey(itemEnglish(it)) === key || textKey(it.raw) === key);
      if (item) slot.item = String(item.id);
      else if (key !== 'noitem') drop(set.line, 'item', set.item);
      // "Garchomp @ Garchompite": a Pokémon holding its own Mega Stone is that Mega.
      const mega = item && formName ? championsMegaFor(formName, itemSlug(item)) : '';
      const fields = mega ? await megaFormFields(match.id, speciesSlug, mega).catch(() => null) : null;
      if (fields) {
        Object.assign(slot, fields);
        megaOfStone[i] = mega;
      }
    }
    const nature = set.nature ? matchTextNature(set.nature, natures) : natures.indexOf('Serious');
    if (nature >= 0) slot.nature = nature;
    else drop(set.lineOf.nature, 'nature', set.nature);
    slot.ev = { ...set.statPoints };
    slot.moves = [0, 1, 2, 3].map((p) => (set.moves[p] ? normMoveName(set.moves[p]) : ''));
  }
  while (slots.length < 6) slots.push(emptySnapshotSlot());
  const field = /** @type {HTMLInputElement|null} */ (byId('teamBuilderName'));
  const snapshot = {
    format: TEAM_FORMAT,
    version: TEAM_VERSION,
    name: teamName(name || field?.value || teamBuilderTeam.teamBuilderCurrentName),
    savedAt: new Date().toISOString(),
    slots,
  };
  await teamBuilderApplySnapshot(snapshot);

  const megas = [];
  sets.forEach((set, i) => {
    const s = teamBuilderState[i];
    if (!s?.pokemon || !slots[i].pokemonId) return;
    const drop = (line, kind, value) => unresolved[i].push({ line, kind, value });
    // A form the slot does not offer leaves the base form: say so. A Mega read from its
    // stone that the builder does not offer leaves the form the text named.
    const wantedForm = slots[i].formLabel || (slots[i].formId != null && String(slots[i].formId) !== String(slots[i].pokemonId));
    const fromStone = megaOfStone[i];
    if (fromStone && slotIsMega(s, fromStone)) megas.push(megaDisplayName(s));
    if (wantedForm && !fromStone && s.pokemon === s.base && !unresolved[i].some((d) => d.kind === 'form'))
      drop(set.line, 'form', set.species);
    if (set.ability) {
      const key = textKey(set.ability);
      const matches = (a) => textKey(abilityEnglish(a)) === key || textKey(a.name) === key;
      const ability = teamBuilderAbilityList(s.pokemon).find(matches);
      // A Mega written as its holder names the holder's ability; the Mega keeps its own.
      const item = calcItemList().find((it) => String(it.id) === String(s.item));
      const holder = megaHolder(s, item);
      if (ability) s.ability = ability.key;
      else if (!(holder && teamBuilderAbilityList(holder).some(matches))) drop(set.lineOf.ability, 'ability', set.ability);
    }
    set.moves.forEach((move, p) => {
      if (move && s.moveValues[p] !== normMoveName(move)) drop(set.lineOf.moves[p], 'move', move);
    });
  });
  teamViews.render(undefined);
  // The rule checks follow; moves and abilities the slots could not take are named above already.
  const warnings = teamBuilderWarnings().filter((w) => w.kind !== 'move' && w.kind !== 'ability');
  let message = teamTextImportMessage(parsed, unresolved, uiLang, megas);
  if (warnings.length) message += ` ${teamsText('ruleChecks')} ${warningTexts(warnings).join(' ')}`;
  return { ok: true, message };
}

const L = () => inLang(DIALOG_TEXTS);

function openTextDialog(mode) {
  const dialog = /** @type {HTMLDialogElement|null} */ (byId('teamTextDialog'));
  const input = /** @type {HTMLTextAreaElement|null} */ (byId('teamTextInput'));
  if (!dialog || !input) return;
  const texts = L();
  const exporting = mode === 'export';
  if (exporting && !teamBuilderState.some((s) => s.pokemon)) {
    teamBuilderSetStatus(nothingToExportText());
    return;
  }
  byId('teamTextTitle').textContent = exporting ? texts.exportTitle : texts.importTitle;
  byId('teamTextHint').textContent = exporting ? texts.exportHint : texts.importHint;
  byId('teamTextStatus').textContent = '';
  input.value = exporting ? teamBuilderTeamText() : '';
  input.readOnly = exporting;
  input.maxLength = TEAM_TEXT_MAX_CHARS;
  /** @type {HTMLButtonElement} */ (byId('teamTextCopy')).hidden = !exporting;
  /** @type {HTMLButtonElement} */ (byId('teamTextApply')).hidden = exporting;
  dialog.dataset.mode = mode;
  showModalDialog(dialog, input);
  if (exporting) input.select();
}

async function applyFromDialog() {
  const input = /** @type {HTMLTextAreaElement} */ (byId('teamTextInput'));
  const button = /** @type {HTMLButtonElement} */ (byId('teamTextApply'));
  const status = byId('teamTextStatus');
  button.disabled = true;
  try {
    const result = await teamBuilderImportText(input.value);
    if (result.missingSpecies) {
      status.replaceChildren(
        retryNotice(result.message, teamsText('tryAgain'), async () => {
          await retrySpeciesList();
          await applyFromDialog();
        }),
      );
      return;
    }
    if (!result.ok) {
      status.textContent = result.message;
      return;
    }
    hideModalDialog(byId('teamTextDialog'));
    teamBuilderSetStatus(result.message);
  } catch (err) {
    console.error('Team Builder text import:', err);
    status.textContent = teamsText('theTextCouldNot');
  } finally {
    button.disabled = false;
  }
}

async function copyFromDialog() {
  const input = /** @type {HTMLTextAreaElement} */ (byId('teamTextInput'));
  const status = byId('teamTextStatus');
  try {
    await navigator.clipboard.writeText(input.value);
    status.textContent = L().copied;
  } catch {
    input.select();
    status.textContent = L().copyFailed;
  }
}

/** Binds the toolbar's text buttons and the text dialog once. */
export function bindTeamTextDialog() {
  const texts = L();
  const set = (id, text) => setText(byId(id), text);
  set('teamTextApply', texts.apply);
  set('teamTextCopy', texts.copy);
  set('teamTextCancel', texts.close);
  byId('teamBuilderTextImport')?.addEventListener('click', () => openTextDialog('import'));
  byId('teamBuilderTextExport')?.addEventListener('click', () => openTextDialog('export'));
  byId('teamTextApply')?.addEventListener('click', () => {
    applyFromDialog();
  });
  byId('teamTextCopy')?.addEventListener('click', () => {
    copyFromDialog();
  });
  byId('teamTextCancel')?.addEventListener('click', () => hideModalDialog(byId('teamTextDialog')));
  // Escape closes it as its close button does, and the focus goes back to the toolbar.
  onModalDismiss(byId('teamTextDialog'), () => hideModalDialog(byId('teamTextDialog')));
}
