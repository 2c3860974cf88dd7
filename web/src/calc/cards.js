// The combatant cards: Pokémon, form, ability, item, nature, Stat Points and stages of
// each side, the loading of their records, and the redraw of a card. Late answers for a
// selection that is no longer current are dropped by the side's selection counter.
import { json } from '../data/json.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesSearchEntry } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { syntheticMCForm } from '../data/champions.js';
import { mcFormsForSpecies } from '../core/roster.js';
import { calcStatKeys, natureData, natureLabel, stages, statLabel, statusOptions } from '../core/stats.js';
import { escapeHtml } from '../ui/escape.js';
import { byId } from '../ui/dom.js';
import { uiLang } from '../i18n/lang.js';
import { markAnalysisStale } from './analysis.js';
import { inputsChanged } from './live.js';
import { runCalculation } from './calculate.js';
import { buildCalcItems } from '../core/items.js';
import { updateChargedStateVisibility } from './move-controls.js';
import { loadCalcMoves, loadDefenderMoves } from './moves.js';
import { calcEV, calcLevel50Stats } from './stats.js';
import { cardControlIds, readControl } from './inputs.js';
import {
  abilityLabel,
  calcDisplayName,
  calcItems,
  calcPage,
  calcState,
  fillSelect,
  formKey,
  moveInputs,
  selectedAbility,
  stateKey,
} from './state.js';
import { detectTypeLoss, updateDefenderTypeToggle, updateStabToggle } from './type-choices.js';
import { calcText } from './texts.js';

/** @typedef {import('./state.js').Side} Side */

const wiredItemSearch = new Set();

/** Builds a side's six Stat Points inputs (once). @param {Side} side */
export function buildStatPointInputs(side) {
  const box = byId(`${side}EV`);
  if (!box || box.childElementCount) return;
  for (const [index, key] of calcStatKeys.entries()) {
    const wrap = document.createElement('div');
    wrap.className = 'calc-ev-field';
    const label = document.createElement('label');
    label.htmlFor = `${side}-${key}`;
    label.textContent = statLabel(index, uiLang);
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
  const natures = natureData.map((row, index) => [index, natureLabel(row, uiLang)]);
  const items = [['', calcText('noItem')], ...calcItems.map((item) => [item.id, dataName('item', item.id, item.name)])];
  const statuses = statusOptions(uiLang).map((label) => [label, label]);
  const stageEntries = stages.map((stage) => [stage, stage]);
  for (const side of ['atk', 'def']) {
    fillSelect(byId(`${side}Nature`), natures);
    fillSelect(byId(`${side}Item`), items);
    fillSelect(byId(`${side}Status`), statuses);
  }
  for (const id of ['atkBoost', 'atkSpABoost', 'atkSpeedBoost', 'defBoost', 'defSpDBoost', 'defSpeedBoost'])
    fillSelect(byId(id), stageEntries);
  // Each refilled choice is back at its first entry, and so is the store.
  readControl(...cardControlIds('atk'), ...cardControlIds('def'));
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
      readControl(`${side}Item`);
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
  const token = ++calcPage.selectionToken[side];
  // Recalculating at once waits for the record; until then the result is out of date.
  if (!calcPage.liveResults) markAnalysisStale();
  const current = () => calcPage.selectionToken[side] === token;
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
      inputsChanged();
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
  // The attacker's calculation follows its new move list.
  if (side === 'def') inputsChanged();

  try {
    const species = await records.species(record.speciesId);
    if (!current()) return;
    await loadCalcForms(side, species, record.id, current);
  } catch (err) {
    console.error('Form/species data:', err);
  }
  // The new Pokémon's moves, also when its species could not be loaded.
  if (side === 'atk' && current()) await loadCalcMoves();
  if (side === 'def' && current()) await loadDefenderMoves();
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
    const same = (a, b) =>
      String(a ?? '')
        .trim()
        .toLowerCase() ===
      String(b ?? '')
        .trim()
        .toLowerCase();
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
  fillSelect(
    select,
    forms.map((form) => [formKey(form), form._formName]),
  );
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
  calcPage.selectionToken[side] += 1;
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
  inputsChanged();
  return loadDefenderMoves();
}

/** Builds the side's ability list and choice from a record. @param {Side} side @param {any} record */
function setAbilityOptions(side, record) {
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
    fillSelect(select, [['', calcText('noAbilityData')]]);
    select.disabled = true;
    return;
  }
  fillSelect(
    select,
    entries.map((entry) => [entry.id, abilityLabel(entry)]),
  );
  select.disabled = false;
  select.value = String(calcState.selectedAbility[key].id);
}

/** The side's ability choice changed. @param {Side} side */
export function onAbilityChange(side) {
  const key = stateKey(side);
  const value = byId(`${side}Ability`)?.value;
  calcState.selectedAbility[key] = calcState.abilities[key].find((entry) => String(entry.id) === String(value)) ?? null;
  if (side === 'atk') {
    updateStabToggle();
    updateCalcSide('atk');
    updateChargedStateVisibility(calcPage.selectedMoveName);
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
    if (preview) preview.textContent = calcText('noPokemonSelectedYet');
    calcEV(side);
    if (side === 'atk') updateStabToggle();
    else updateDefenderTypeToggle();
    return;
  }
  setAbilityOptions(side, record);
  if (side === 'atk') {
    updateStabToggle();
    updateChargedStateVisibility(calcPage.selectedMoveName);
  } else {
    updateDefenderTypeToggle();
  }
  if (preview) {
    const values = calcLevel50Stats(record, side);
    const statsLine = values.map((value, index) => `${escapeHtml(statLabel(index, uiLang))} ${value}`).join(' · ');
    const ability = selectedAbility(side);
    preview.innerHTML =
      `<img class="calc-preview-sprite" src="${escapeHtml(sprite(record.id))}" alt="">` +
      '<div class="calc-preview-text">' +
      `<strong class="calc-preview-name">${escapeHtml(calcDisplayName(record))}</strong>` +
      `<div class="calc-preview-stats">${statsLine}</div>` +
      `<div class="calc-preview-ability">${calcText('ability')}: <strong>${ability ? escapeHtml(abilityLabel(ability)) : '—'}</strong></div>` +
      '</div>';
  }
  calcEV(side);
}
