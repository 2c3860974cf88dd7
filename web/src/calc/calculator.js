// The calculator page: its input controls, the loading of Pokémon, forms, abilities,
// items and moves, the move slots, switching the combatants, and when a calculation runs.
// The state lives in state.js, the controls that follow the chosen move in move-controls.js.
// Late answers for a selection that is no longer current are dropped by the checks below.
import { json } from '../data/json.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesSearchEntry } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { TYPES } from '../data/type-table.js';
import { dexTypeLabel } from '../data/types.js';
import { mcFormsForSpecies, normMoveName, syntheticMCForm } from '../data/champions.js';
import { calcEV, calcLevel50Stats, calcStatKeys, natureData, natureLabel, stages, statLabel, statusOptions } from '../data/stats.js';
import { escapeHtml } from '../ui/escape.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { MOVE_CATEGORY_LABELS } from '../data/labels.js';
import { t } from '../i18n/ui.js';
import { calculateDamage, markResultWritten } from './calculate.js';
import { TYPE_CHANGING_ABILITIES } from './damage.js';
import { buildCalcItems } from './items.js';
import { recordTypes } from './modifiers.js';
import { updateChargedStateVisibility, updateHpMoveControl, updateRageFistStacksVisibility, updateTargetArea } from './move-controls.js';
import { hitRange, keptHitCount, remainingTypesAfterLoss } from './move-rules.js';
import { normalizeAbilityName } from './names.js';
import { messageBoxHtml } from './result.js';
import { setupSearchBox } from './search.js';
import {
  abilityLabel, calcDisplayName, calcItems, calcMoveInputIds, calcMoveSuggestionIds, calcState, fillSelect,
  moveInputs, selectedAbility, stateKey,
} from './state.js';
import { byId } from '../ui/dom.js';

/** @typedef {import('./state.js').Side} Side */
/** @typedef {import('./state.js').AbilityEntry} AbilityEntry */
/** @typedef {import('./state.js').MoveEntry} MoveEntry */

let calcActiveMoveSlot = 0;

const collator = () => new Intl.Collator('de');
const formKey = (record) => (record?._calcFormId ? String(record._calcFormId) : String(record?.id ?? ''));

// One counter per side: an answer is applied only while its selection is still the latest.
const selectionToken = { atk: 0, def: 0 };
// The move whose record was asked for last (its name drives the charged-state control).
let selectedMoveName = '';
/** @type {Array<{reset: () => void}>} */
const moveBoxes = [];
/** @type {Record<string, {reset: () => void}>} */
const pokemonBoxes = {};
let setupDone = false;
const wiredItemSearch = new Set();

const SELECT_FIRST = () => inLang({ de: 'Erst Pokémon auswählen …', en: 'Select Pokémon first …' });

// ---------------------------------------------------------------------------
// Small helpers for choices




// ---------------------------------------------------------------------------
// Set-up and lists

function buildStatPointInputs(side) {
  const box = byId(`${side}EV`);
  if (!box || box.childElementCount) return;
  for (const [index, key] of calcStatKeys.entries()) {
    const wrap = document.createElement('div');
    wrap.className = 'calc-ev-field';
    const label = document.createElement('label');
    label.htmlFor = `${side}-${key}`;
    label.textContent = statLabel(index);
    const input = document.createElement('input');
    input.type = 'number';
    input.id = `${side}-${key}`;
    input.min = '0';
    input.max = '32';
    input.step = '1';
    input.value = '0';
    wrap.append(label, input);
    box.append(wrap);
  }
  box.addEventListener('input', () => {
    calcEV(side);
    updateCalcSide(side);
  });
}

/** Fills the nature, item, status and stage choices of both cards; each returns to its first entry. */
export function fillOptions() {
  const natures = natureData.map((row, index) => [index, natureLabel(row)]);
  const items = [['', inLang({ de: 'Kein Item', en: 'No item' })], ...calcItems.map((item) => [item.id, dataName('item', item.id, item.name)])];
  const statuses = statusOptions().map((label) => [label, label]);
  const stageEntries = stages.map((stage) => [stage, stage]);
  for (const side of ['atk', 'def']) {
    fillSelect(byId(`${side}Nature`), natures);
    fillSelect(byId(`${side}Item`), items);
    fillSelect(byId(`${side}Status`), statuses);
  }
  for (const id of ['atkBoost', 'atkSpABoost', 'atkSpeedBoost', 'defBoost', 'defSpDBoost', 'defSpeedBoost']) fillSelect(byId(id), stageEntries);
  // Rebuilds the ability choices and redraws the previews, whose stats follow the natures.
  if (calcState.attacker) updateCalcSide('atk');
  if (calcState.defender) updateCalcSide('def');
}

/** Loads the game's held items from PokéAPI's full item list. Fails when the list cannot be loaded. */
export async function loadAllItems() {
  const list = await records.itemList();
  const items = buildCalcItems(list, (id, slug) => dataName('item', id, title(slug)));
  calcItems.splice(0, calcItems.length, ...items);
}

/** Wires a side's item search to its item choice (once). @param {Side} side */
export function setupItemSearchV14(side) {
  const input = byId(`${side}ItemSearch`);
  const select = byId(`${side}Item`);
  if (!input || !select || wiredItemSearch.has(side)) return;
  wiredItemSearch.add(side);
  const filter = () => {
    const q = input.value.trim().toLocaleLowerCase('de');
    let first = null;
    for (const option of select.options) {
      const visible = !q || option.textContent.toLocaleLowerCase('de').includes(q);
      option.hidden = !visible;
      if (visible && !first) first = option;
    }
    // Nothing matching leaves the chosen item as it was.
    if (q && first) {
      select.value = first.value;
      updateCalcSide(side);
    }
  };
  input.addEventListener('input', filter);
  input.addEventListener('focus', filter);
  select.addEventListener('change', () => {
    const option = select.options[select.selectedIndex];
    if (option) input.value = option.textContent;
  });
}

/** Pokémon suggestions: the whole species list. */
export function pokemonSearchItems() {
  return mons.map(speciesSearchEntry);
}

/** Move suggestions: the attacker's move list, with type and class once known. */
export function moveSearchItems() {
  return calcState.moves.map((entry) => ({
    id: entry.id,
    name: entry.name,
    label: entry.label,
    meta: entry.type || entry.cls ? `${entry.type} · ${entry.cls}` : '',
  }));
}

/** One-time set-up of the page. */
export function setupCalculator() {
  if (setupDone) return;
  setupDone = true;
  buildStatPointInputs('atk');
  buildStatPointInputs('def');
  fillOptions();

  for (const side of /** @type {Side[]} */ (['atk', 'def'])) {
    const input = byId(`${side}Search`);
    const list = byId(`${side}Suggestions`);
    if (input && list) {
      pokemonBoxes[side] = setupSearchBox(input, list, side, pokemonSearchItems, (entry) => selectCalcPokemon(side, entry));
      // Text typed to pick a Pokémon (a number, say) gives way to its name once the user leaves.
      input.addEventListener('blur', () =>
        setTimeout(() => {
          const record = calcState[stateKey(side)];
          if (input.dataset.typedPick !== 'yes' || document.activeElement === input) return;
          input.dataset.typedPick = 'no';
          if (record) input.value = calcDisplayName(record);
        }, 0),
      );
    }
    byId(`${side}Form`)?.addEventListener('change', (event) => changeCalcForm(side, event.target.value));
    byId(`${side}Ability`)?.addEventListener('change', () => onAbilityChange(side));
    for (const id of [`${side}Nature`, `${side}Item`, `${side}Status`]) byId(id)?.addEventListener('change', () => updateCalcSide(side));
    setupItemSearchV14(side);
  }
  for (const id of ['atkBoost', 'atkSpABoost', 'atkSpeedBoost']) byId(id)?.addEventListener('change', () => updateCalcSide('atk'));
  for (const id of ['defBoost', 'defSpDBoost', 'defSpeedBoost']) byId(id)?.addEventListener('change', () => updateCalcSide('def'));

  setupMoveSlots();

  const whenMoveChosen = () => {
    if (calcState.selectedMove) runCalculation();
  };
  for (const id of ['chargedState', 'targetArea', 'defTypeOverride', 'atkTypeLoss', 'rageFistStacks', 'forceSTAB']) {
    byId(id)?.addEventListener('change', whenMoveChosen);
  }
  byId('attackerCurrentHp')?.addEventListener('input', whenMoveChosen);
  for (const id of ['fieldStatus', 'weatherStatus']) {
    byId(id)?.addEventListener('change', () => {
      if (calcState.selectedMove) showMoveInfoById(calcState.selectedMove);
    });
  }
  byId('calcButton')?.addEventListener('click', () => runCalculation());
  byId('switchCombatants')?.addEventListener('click', () => switchCombatantsV14());
  moveInfoHitCountListener();
  applyOwnCaptions();
  updateStabToggle();
}

/** Captions the language pass does not cover. */
function applyOwnCaptions() {
  const remaining = document.querySelector('label[for="defenderRemainingHp"]');
  if (remaining) remaining.textContent = inLang({ de: 'Verbleibende KP (%)', en: 'Remaining HP (%)' });
  const charged = byId('chargedStateWrap');
  if (charged && uiLang === 'en') {
    charged.querySelector('label').textContent = 'Charged?';
    charged.querySelector('p').textContent = 'Doubles the damage of the next Electric-type move.';
    fillSelect(byId('chargedState'), [['no', 'No'], ['yes', 'Yes']]);
  }
}

function runCalculation() {
  calculateDamage().catch((err) => console.error('Damage calculation:', err));
}

// ---------------------------------------------------------------------------
// Combatants

function setSearchText(side, text) {
  const input = byId(`${side}Search`);
  if (!input) return;
  // While the user is typing the text that picked this Pokémon, the text stays theirs.
  if (document.activeElement === input && input.dataset.typedPick === 'yes') return;
  input.value = text;
}

function clearAbilityChoice(side) {
  const key = stateKey(side);
  calcState.abilities[key] = [];
  calcState.selectedAbility[key] = null;
}

/**
 * Makes a species the side's Pokémon. The selection counts at once; answers that arrive
 * after another selection are dropped.
 * @param {Side} side @param {{id: number|string, name: string, label?: string}} entry
 */
export async function selectCalcPokemon(side, entry) {
  const key = stateKey(side);
  const number = Number(entry.id);
  const token = ++selectionToken[side];
  const current = () => selectionToken[side] === token;
  const input = byId(`${side}Search`);
  if (input) input.dataset.typedPick = document.activeElement === input && input.value.trim() !== entry.label ? 'yes' : 'no';
  const label = entry.label || dataName('pokemon', number, title(entry.name));
  calcState[key] = { id: number, name: entry.name, stats: [], types: [], abilities: [], moves: [], speciesId: number, _formName: label };
  clearAbilityChoice(side);
  setSearchText(side, label);
  updateCalcSide(side);
  // The previous attacker's moves are not offered for the new one while its own load.
  if (side === 'atk') moveInputs().forEach((moveInput) => moveInput && (moveInput.disabled = true));

  let record;
  try {
    record = await records.pokemon(number);
  } catch (err) {
    console.error('Pokémon data:', err);
    if (current()) {
      if (input) input.disabled = false;
      updateCalcSide(side);
    }
    return;
  }
  record.speciesId = Number(rid(record.species?.url)) || number;
  record._formName = dataName('pokemon', record.speciesId) || entry.label || title(record.name);
  if (!current()) return;

  calcState[key] = record;
  clearAbilityChoice(side);
  setAbilityOptions(side, record);
  setSearchText(side, calcDisplayName(record));
  updateCalcSide(side);
  detectTypeLoss(side, record);

  try {
    const species = await records.species(record.speciesId);
    if (!current()) return;
    await loadCalcForms(side, species, record.id, current);
  } catch (err) {
    console.error('Form/species data:', err);
  }
  // The new attacker's moves, also when its species could not be loaded.
  if (side === 'atk' && current()) await loadCalcMoves();
}

/**
 * Builds the side's form list and form choice from a species record.
 * @param {Side} side @param {any} species @param {number|string} wantedId
 * @param {() => boolean} [isCurrent] whether the selection is still the one this is for
 */
export async function loadCalcForms(side, species, wantedId, isCurrent = () => true) {
  const key = stateKey(side);
  const speciesId = Number(species?.id);
  const forms = [];
  for (const variety of Array.isArray(species?.varieties) ? species.varieties : []) {
    const url = variety?.pokemon?.url;
    if (!rid(url)) continue;
    try {
      const record = await json(url);
      record.speciesId = speciesId;
      record._formName = formDisplayName(record, speciesId, species.name);
      if (speciesId === 998 && String(record.name ?? '').includes('mega')) {
        record.abilities = [{ ability: { name: 'thermal-exchange', url: '' }, is_hidden: false, slot: 1 }];
        record._mcAbility = 'Thermal Exchange';
      }
      forms.push(record);
    } catch {
      // A variety that cannot be loaded is left out.
    }
    if (!isCurrent()) return;
  }

  const mcForms = mcFormsForSpecies(speciesId);
  if (mcForms.length) {
    let base = forms.find((form) => Number(form.id) === speciesId) ?? null;
    if (!base) {
      try {
        base = await records.pokemon(speciesId);
      } catch {
        base = null;
      }
      if (!isCurrent()) return;
    }
    const same = (a, b) => String(a ?? '').trim().toLowerCase() === String(b ?? '').trim().toLowerCase();
    for (const mc of mcForms) {
      if (forms.some((form) => same(form._formName, mc.label))) continue;
      if (!base) continue;
      const record = syntheticMCForm(base, mc);
      record.speciesId = speciesId;
      record._formName = mc.label;
      record._calcFormId = `mc-${speciesId}-${mc.key}`;
      forms.push(record);
    }
  }

  calcState.forms[key] = forms;
  const select = byId(`${side}Form`);
  if (!select) return;
  fillSelect(select, forms.map((form) => [formKey(form), form._formName]));
  select.disabled = forms.length <= 1;
  const values = forms.map(formKey);
  const current = calcState[key];
  const wanted = [String(wantedId), formKey(current), String(current?.id ?? '')].find((value) => values.includes(value));
  if (wanted !== undefined) select.value = wanted;
}

/** Makes a form of the side's list its Pokémon. @param {Side} side @param {string|number} value */
export function changeCalcForm(side, value) {
  const key = stateKey(side);
  const wanted = String(value);
  const form = calcState.forms[key].find((record) => formKey(record) === wanted || String(record.id) === wanted);
  if (!form) return;
  selectionToken[side] += 1;
  calcState[key] = form;
  const select = byId(`${side}Form`);
  if (select && select.value !== formKey(form)) select.value = formKey(form);
  clearAbilityChoice(side);
  setAbilityOptions(side, form);
  const input = byId(`${side}Search`);
  if (input) input.dataset.typedPick = 'no';
  setSearchText(side, calcDisplayName(form));
  updateCalcSide(side);
  detectTypeLoss(side, form);
  if (side === 'atk') return loadCalcMoves();
  return undefined;
}

/** Builds the side's ability list and choice from a record. @param {Side} side @param {any} record */
export function setAbilityOptions(side, record) {
  const key = stateKey(side);
  const source = record?._mcAbility
    ? [{ id: record._mcAbility, name: record._mcAbility }]
    : (Array.isArray(record?.abilities) ? record.abilities : []).map((slot) => ({
        id: rid(slot?.ability?.url) ? Number(rid(slot.ability.url)) : slot?.ability?.name,
        name: slot?.ability?.name,
      }));
  const entries = source.filter((entry) => entry.id !== undefined && entry.id !== null && entry.id !== '' && entry.name);
  calcState.abilities[key] = entries;
  const previous = calcState.selectedAbility[key];
  const kept = previous ? entries.find((entry) => String(entry.id) === String(previous.id)) : undefined;
  calcState.selectedAbility[key] = kept ?? entries[0] ?? null;
  const select = byId(`${side}Ability`);
  if (!select) return;
  if (!entries.length) {
    fillSelect(select, [['', inLang({ de: 'Keine Fähigkeitendaten', en: 'No ability data' })]]);
    select.disabled = true;
    return;
  }
  fillSelect(select, entries.map((entry) => [entry.id, abilityLabel(entry)]));
  select.disabled = false;
  select.value = String(calcState.selectedAbility[key].id);
}

function onAbilityChange(side) {
  const key = stateKey(side);
  const value = byId(`${side}Ability`)?.value;
  calcState.selectedAbility[key] = calcState.abilities[key].find((entry) => String(entry.id) === String(value)) ?? null;
  if (side === 'atk') {
    updateStabToggle();
    updateCalcSide('atk');
    updateChargedStateVisibility(selectedMoveName);
  } else {
    updateCalcSide('def');
  }
  if (calcState.selectedMove) runCalculation();
}

/** Redraws one card: preview, ability choice, side toggles and Stat Points total. @param {Side} side */
export function updateCalcSide(side) {
  const record = calcState[stateKey(side)];
  const preview = byId(side === 'atk' ? 'attackerPreview' : 'defenderPreview');
  if (!record) {
    if (preview) preview.textContent = inLang({ de: 'Noch kein Pokémon ausgewählt.', en: 'No Pokémon selected yet.' });
    calcEV(side);
    if (side === 'atk') updateStabToggle();
    else updateDefenderTypeToggle();
    return;
  }
  setAbilityOptions(side, record);
  if (side === 'atk') {
    updateStabToggle();
    updateChargedStateVisibility(selectedMoveName);
  } else {
    updateDefenderTypeToggle();
  }
  if (preview) {
    const values = calcLevel50Stats(record, side);
    const statsLine = values.map((value, index) => `${escapeHtml(statLabel(index))} ${value}`).join(' · ');
    const ability = selectedAbility(side);
    preview.innerHTML =
      `<img class="calc-preview-sprite" src="${escapeHtml(sprite(record.id))}" alt="">` +
      '<div class="calc-preview-text">' +
      `<strong class="calc-preview-name">${escapeHtml(calcDisplayName(record))}</strong>` +
      `<div class="calc-preview-stats">${statsLine}</div>` +
      `<div class="calc-preview-ability">${inLang({ de: 'Fähigkeit', en: 'Ability' })}: <strong>${ability ? escapeHtml(abilityLabel(ability)) : '—'}</strong></div>` +
      '</div>';
  }
  calcEV(side);
}

// ---------------------------------------------------------------------------
// Type choices

export function hasStabChangingAbility() {
  return TYPE_CHANGING_ABILITIES.has(normalizeAbilityName(selectedAbility('atk')?.name));
}

export function hasDefenderTypeChangingAbility() {
  return Boolean(calcState.defender) && TYPE_CHANGING_ABILITIES.has(normalizeAbilityName(selectedAbility('def')?.name));
}

export function updateStabToggle() {
  const wrap = byId('stabToggleWrap');
  const show = Boolean(calcState.attacker) && hasStabChangingAbility();
  if (wrap) wrap.hidden = !show;
  const box = byId('forceSTAB');
  if (!show && box) box.checked = false;
  updateAttackerTypeLossToggle();
}

function fillTypeChoice(select, slugs) {
  const previous = select.value;
  fillSelect(select, [['', '-'], ...slugs.map((slug) => [slug, dexTypeLabel(slug)])]);
  select.value = slugs.includes(previous) ? previous : '';
}

export function updateAttackerTypeLossToggle() {
  const wrap = byId('atkTypeLossWrap');
  const select = byId('atkTypeLoss');
  if (!wrap || !select) return;
  const remaining = calcState.attacker?._typeLossRemainingTypes ?? [];
  const show = Boolean(calcState.attacker) && remaining.length > 0;
  wrap.hidden = !show;
  if (show) fillTypeChoice(select, remaining);
  else fillSelect(select, [['', '-']]);
}

export function updateDefenderTypeToggle() {
  const wrap = byId('defTypeOverrideWrap');
  const select = byId('defTypeOverride');
  if (!wrap || !select) return;
  const abilityMode = hasDefenderTypeChangingAbility();
  const remaining = calcState.defender?._typeLossRemainingTypes ?? [];
  const lossMode = Boolean(calcState.defender) && remaining.length > 0;
  wrap.hidden = !(abilityMode || lossMode);
  const label = document.querySelector('label[for="defTypeOverride"]');
  if (label) {
    const lossCaption = lossMode && !abilityMode;
    label.textContent = lossCaption ? inLang({ de: 'Verbleibender Typ', en: 'Remaining type' }) : inLang({ de: 'Aktueller Typ', en: 'Current type' });
  }
  if (abilityMode) fillTypeChoice(select, TYPES.map((type) => type.slug));
  else if (lossMode) fillTypeChoice(select, remaining);
  else fillSelect(select, [['', '-']]);
}

/**
 * The types a side's Pokémon keeps after Burn Up or Double Shock, from its full record.
 * @param {Side} side @param {any} record
 */
async function detectTypeLoss(side, record) {
  const key = stateKey(side);
  record._typeLossRemainingTypes = [];
  let fetched = null;
  try {
    fetched = await records.pokemon(record.id);
    if (calcState[key] !== record) return;
  } catch {
    fetched = null;
  }
  const source = fetched ?? record;
  const moveNames = (Array.isArray(source.moves) ? source.moves : []).map((slot) => slot?.move?.name ?? '');
  const own = recordTypes(record);
  const types = own.length ? own : recordTypes(fetched ?? {});
  record._typeLossRemainingTypes = remainingTypesAfterLoss(moveNames, types);
  if (calcState[key] !== record) return;
  if (side === 'atk') updateAttackerTypeLossToggle();
  else updateDefenderTypeToggle();
}

// ---------------------------------------------------------------------------
// Moves


function slotRows() {
  return [...document.querySelectorAll('.calc-move-slot')];
}

function markActiveSlot(index) {
  calcActiveMoveSlot = index;
  slotRows().forEach((row, i) => {
    row.classList.toggle('is-selected', i === index);
    const box = row.querySelector('.calc-move-choice');
    if (box) box.checked = i === index;
  });
}

function setupMoveSlots() {
  slotRows().forEach((row, index) => {
    const box = row.querySelector('.calc-move-choice');
    box?.addEventListener('change', () => {
      if (!box.checked) {
        // The active slot cannot be unticked.
        if (index === calcActiveMoveSlot) box.checked = true;
        return;
      }
      activateSlotFromText(index);
    });
  });
  calcMoveInputIds.forEach((id, index) => {
    const input = byId(id);
    const list = byId(calcMoveSuggestionIds[index]);
    if (!input || !list) return;
    moveBoxes[index] = setupSearchBox(input, list, 'move', moveSearchItems, (entry) => {
      markActiveSlot(index);
      // While the user types a name that already picks this move ("rage" on the way to
      // "rage fist"), the typed text stays theirs; leaving the box writes the label.
      const typing = document.activeElement === input && input.value.trim().toLowerCase() === String(entry.label).toLowerCase();
      if (!typing) input.value = entry.label;
      list.hidden = true;
      showMoveInfoById(Number(entry.id));
    });
    input.addEventListener('blur', () =>
      setTimeout(() => {
        const text = input.value.trim().toLowerCase();
        const entry = text ? calcState.moves.find((move) => move.label.toLowerCase() === text) : undefined;
        if (entry && document.activeElement !== input) input.value = entry.label;
      }, 0),
    );
  });
}

function activateSlotFromText(index) {
  markActiveSlot(index);
  const text = String(byId(calcMoveInputIds[index])?.value ?? '').trim();
  const entry = text ? calcState.moves.find((move) => move.label === text || move.name === text) : undefined;
  if (entry) {
    showMoveInfoById(entry.id);
    return;
  }
  calcState.selectedMove = null;
  selectedMoveName = '';
  updateHpMoveControl(null, calcState.attacker);
  const info = byId('moveInfo');
  if (info) info.textContent = inLang({ de: 'Wähle in diesem Slot eine Attacke für die Kalkulation.', en: 'Choose a move in this slot to calculate damage.' });
  const result = byId('damageResult');
  if (result) {
    markResultWritten();
    result.innerHTML = messageBoxHtml('Bitte eine Attacke im ausgewählten Slot wählen.');
  }
}

function resetMoveInputs(placeholder) {
  moveInputs().forEach((input, index) => {
    if (!input) return;
    input.value = '';
    input.disabled = true;
    input.setAttribute('placeholder', placeholder);
    const list = byId(calcMoveSuggestionIds[index]);
    if (list) {
      list.replaceChildren();
      list.hidden = true;
    }
    moveBoxes[index]?.reset();
  });
  markActiveSlot(0);
}

/** Rebuilds the attacker's move list (its whole PokéAPI learnset) and resets the four slots. */
export async function loadCalcMoves() {
  const attacker = calcState.attacker;
  byId('rageFistStacksWrap') && (byId('rageFistStacksWrap').hidden = true);
  calcState.moves = [];
  calcState.selectedMove = null;
  selectedMoveName = '';
  updateHpMoveControl(null, attacker);
  const placeholder = `${t('moveSearch')} …`;
  resetMoveInputs(placeholder);
  const info = byId('moveInfo');
  if (!attacker) {
    if (info) info.textContent = inLang({ de: 'Wähle einen Angreifer und danach eine Attacke.', en: 'Choose an attacker, then a move.' });
    return;
  }
  if (info) info.textContent = placeholder;

  const stillCurrent = () => calcState.attacker === attacker;
  let moves;
  try {
    const record = await records.pokemon(attacker.id);
    if (!stillCurrent()) return;
    moves = Array.isArray(record?.moves) ? [...record.moves] : [];
    const synthetic = Boolean(attacker._calcFormId || attacker._mcForm);
    if (!moves.length || synthetic || /mega/i.test(String(attacker._formName ?? ''))) {
      if (Number(attacker.speciesId) !== Number(attacker.id) || synthetic) {
        try {
          const base = await records.pokemon(attacker.speciesId);
          if (Array.isArray(base?.moves)) moves.push(...base.moves);
        } catch {
          // The base species' moves are a bonus; without them the list goes on.
        }
        if (!stillCurrent()) return;
      }
    }
  } catch (err) {
    if (!stillCurrent()) return;
    console.error('Move list:', err);
    const first = byId(calcMoveInputIds[0]);
    if (first) {
      first.disabled = true;
      first.setAttribute('placeholder', inLang({ de: 'Attacken konnten nicht geladen werden', en: 'Moves could not be loaded' }));
    }
    return;
  }

  const seen = new Set();
  /** @type {MoveEntry[]} */
  const entries = [];
  for (const slot of moves) {
    const number = rid(slot?.move?.url);
    if (!number || seen.has(number)) continue;
    seen.add(number);
    const name = String(slot.move.name ?? '');
    entries.push({ id: Number(number), name, label: dataName('move', number, title(name)), type: '', cls: '' });
  }
  if (Number(attacker.speciesId) === 849 && !entries.some((entry) => normMoveName(entry.name) === 'overdrive')) {
    try {
      const overdrive = await records.move('overdrive');
      if (!stillCurrent()) return;
      entries.push({ id: Number(overdrive.id), name: String(overdrive.name), label: dataName('move', overdrive.id, title(overdrive.name)), type: 'electric', cls: 'special' });
    } catch (err) {
      console.warn('Overdrive move data unavailable:', err);
    }
  }
  if (!stillCurrent()) return;
  const order = collator();
  entries.sort((a, b) => order.compare(a.label, b.label));
  calcState.moves = entries;
  moveInputs().forEach((input) => {
    if (input) input.disabled = false;
  });
}

/** Physical or special by the record's damage class; anything else reads as status. */
function moveClassLabel(move) {
  const name = move?.damage_class?.name;
  return inLang(name === 'physical' || name === 'special' ? MOVE_CATEGORY_LABELS[name] : MOVE_CATEGORY_LABELS.status);
}

function moveTypeLabel(move) {
  if (!move?.type?.name) return '—';
  return dataName('type', rid(move.type.url), title(move.type.name));
}

function moveInfoHitCountListener() {
  byId('moveInfo')?.addEventListener('change', (event) => {
    if (event.target?.id !== 'hitCount') return;
    const count = Number(event.target.value);
    calcState.selectedHits = Number.isFinite(count) && count > 0 ? count : calcState.moveHitMeta?.max ?? 1;
    if (calcState.attacker && calcState.defender && calcState.selectedMove) runCalculation();
  });
}

/** Makes a move the one to calculate, shows its line and calculates. @param {number} id */
export async function showMoveInfoById(id) {
  const same = calcState.selectedMove === id;
  calcState.selectedMove = id;
  const info = byId('moveInfo');
  try {
    const move = await records.move(id);
    // A newer choice has taken over.
    if (calcState.selectedMove !== id) return;
    selectedMoveName = String(move?.name ?? '');
    updateHpMoveControl(move, calcState.attacker);
    updateRageFistStacksVisibility(move?.name);
    updateChargedStateVisibility(move?.name);
    updateTargetArea(move, true);

    const range = hitRange(move);
    calcState.moveHitMeta = { min: range.min, max: range.max };
    calcState.selectedHits = keptHitCount(range, same, calcState.selectedHits);

    const name = dataName('move', move.id, title(move.name));
    const type = moveTypeLabel(move);
    const cls = moveClassLabel(move);
    const power = move.power ?? '—';
    const accuracy = move.accuracy ?? '—';
    if (info) {
      let html =
        `<div class="calc-move-line"><strong>${escapeHtml(name)}</strong> · ${escapeHtml(type)} · ${escapeHtml(cls)} · ` +
        `${inLang({ de: 'Stärke', en: 'Power' })}: ${escapeHtml(power)} · ${inLang({ de: 'Genauigkeit', en: 'Accuracy' })}: ${escapeHtml(accuracy)}</div>`;
      if (range.max > 1) {
        const options = range.offered
          .map((n) => `<option value="${n}"${n === calcState.selectedHits ? ' selected' : ''}>${n} ${escapeHtml(t('hits'))}</option>`)
          .join('');
        html +=
          '<div class="hit-count">' +
          `<label for="hitCount">${escapeHtml(t('hitCount'))}</label>` +
          `<select id="hitCount">${options}</select>` +
          `<p class="muted">${escapeHtml(t('hitRangeHelp'))}</p>` +
          '</div>';
      }
      info.innerHTML = html;
    }
    const entry = calcState.moves.find((candidate) => candidate.id === id);
    if (entry) {
      entry.type = type;
      entry.cls = cls;
    }
    if (calcState.attacker && calcState.defender) await calculateDamage();
  } catch (err) {
    console.error('Move data:', err);
    if (info && calcState.selectedMove === id) info.textContent = inLang({ de: 'Attackendaten konnten nicht geladen werden.', en: 'Move data could not be loaded.' });
  }
}


// ---------------------------------------------------------------------------
// Switching

const SWAPPED_PAIRS = [
  ['atkNature', 'defNature'],
  ['atkItem', 'defItem'],
  ['atkItemSearch', 'defItemSearch'],
  ['atkStatus', 'defStatus'],
  ['atkBoost', 'defBoost'],
  ['atkSpABoost', 'defSpDBoost'],
  ['atkSpeedBoost', 'defSpeedBoost'],
  ['atkAbility', 'defAbility'],
  ...calcStatKeys.map((key) => [`atk-${key}`, `def-${key}`]),
];

async function refreshSwitchedCard(side) {
  const key = stateKey(side);
  const record = calcState[key];
  const input = byId(`${side}Search`);
  if (input) input.dataset.typedPick = 'no';
  const select = byId(`${side}Form`);
  if (!record) {
    if (input) input.value = '';
    if (select) {
      fillSelect(select, [['', SELECT_FIRST()]]);
      select.disabled = true;
    }
    calcState.forms[key] = [];
    updateCalcSide(side);
    return;
  }
  if (input) input.value = calcDisplayName(record);
  const speciesNumber = record.speciesId || Number(rid(record.species?.url)) || record.id;
  const token = selectionToken[side];
  const species = await records.species(speciesNumber);
  if (selectionToken[side] !== token) return;
  await loadCalcForms(side, species, formKey(record), () => selectionToken[side] === token);
  if (selectionToken[side] !== token) return;
  calcState[key] = record;
  if (select) select.value = formKey(record);
  updateCalcSide(side);
}

/** Swaps the combatants with their inputs; terrain, weather and the move-specific inputs stay. */
export async function switchCombatantsV14() {
  try {
    for (const [a, b] of SWAPPED_PAIRS) {
      const left = byId(a);
      const right = byId(b);
      if (!left || !right) continue;
      const value = left.value;
      left.value = right.value;
      right.value = value;
    }
    selectionToken.atk += 1;
    selectionToken.def += 1;
    [calcState.attacker, calcState.defender] = [calcState.defender, calcState.attacker];
    [calcState.forms.attacker, calcState.forms.defender] = [calcState.forms.defender, calcState.forms.attacker];
    [calcState.abilities.attacker, calcState.abilities.defender] = [calcState.abilities.defender, calcState.abilities.attacker];
    [calcState.selectedAbility.attacker, calcState.selectedAbility.defender] = [calcState.selectedAbility.defender, calcState.selectedAbility.attacker];
    calcState.selectedMove = null;
    calcState.moves = [];
    selectedMoveName = '';

    const results = await Promise.allSettled([refreshSwitchedCard('atk'), refreshSwitchedCard('def')]);
    for (const outcome of results) if (outcome.status === 'rejected') console.error('Switch combatants:', outcome.reason);

    resetMoveInputs(`${t('moveSearch')} …`);
    slotRows().forEach((row) => row.classList.remove('is-selected'));
    const info = byId('moveInfo');
    if (info) info.textContent = calcState.attacker ? 'Attacke suchen …' : 'Wähle zuerst einen Angreifer.';
    if (calcState.attacker) await loadCalcMoves();
  } catch (err) {
    console.error('Switch combatants:', err);
  }
}
