// The moves: the attacker's move list, the four move slots and the active one, the chosen
// move's line with its hit count, and the move to calculate.
import { records } from '../data/records.js';
import { MOVE_CATEGORY_LABELS } from '../core/labels.js';
import { dataName, rid, title } from '../data/names.js';
import { normMoveName } from '../core/names.js';
import { escapeHtml } from '../ui/escape.js';
import { byId } from '../ui/dom.js';
import { inLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { showMoveRows } from './analysis.js';
import { inputsChanged } from './live.js';
import { calculateDamage, runCalculation, showResultMessage } from './calculate.js';
import { updateChargedStateVisibility, updateHpMoveControl, updateRageFistStacksVisibility, updateTargetArea } from './move-controls.js';
import { hitRange, keptHitCount } from '../core/move-rules.js';
import { readControl } from './inputs.js';
import { setupSearchBox } from './search.js';
import {
  calcDefenderMoveInputIds,
  calcDefenderMoveSuggestionIds,
  calcMoveInputIds,
  calcMoveSuggestionIds,
  calcPage,
  calcState,
  moveInputs,
  slotMoveEntry,
} from './state.js';
import { calcText } from './texts.js';

/** @typedef {import('./state.js').MoveEntry} MoveEntry */

const collator = () => new Intl.Collator('de');
/** @type {Array<{reset: () => void}>} */
const moveBoxes = [];
/** @type {Array<{reset: () => void}>} */
const defenderMoveBoxes = [];

/** Move suggestions: the attacker's move list, with type and class once known. */
function moveSearchItems() {
  return calcState.moves.map((entry) => ({
    id: entry.id,
    name: entry.name,
    label: entry.label,
    meta: entry.type || entry.cls ? `${entry.type} · ${entry.cls}` : '',
  }));
}

export function slotRows() {
  return [...document.querySelectorAll('.calc-move-slot')];
}

function markActiveSlot(index) {
  calcPage.activeMoveSlot = index;
  slotRows().forEach((row, i) => {
    row.classList.toggle('is-selected', i === index);
    const box = /** @type {HTMLInputElement|null} */ (row.querySelector('.calc-move-choice'));
    if (box) box.checked = i === index;
  });
}

/** Wires the four slots and their search boxes (once). */
export function setupMoveSlots() {
  slotRows().forEach((row, index) => {
    const box = /** @type {HTMLInputElement|null} */ (row.querySelector('.calc-move-choice'));
    box?.addEventListener('change', () => {
      if (!box.checked) {
        // The active slot cannot be unticked.
        if (index === calcPage.activeMoveSlot) box.checked = true;
        return;
      }
      activateMoveSlot(index);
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
      readControl(id);
      list.hidden = true;
      showMoveInfoById(Number(entry.id));
    });
    input.addEventListener('blur', () =>
      setTimeout(() => {
        const text = input.value.trim().toLowerCase();
        const entry = text ? calcState.moves.find((move) => move.label.toLowerCase() === text) : undefined;
        if (entry && document.activeElement !== input) {
          input.value = entry.label;
          readControl(id);
        }
      }, 0),
    );
  });
}

/**
 * Makes a slot the active one, as ticking its box does: the move its input names is chosen
 * and calculated; an empty slot says so. @param {number} index 0..3
 */
export function activateMoveSlot(index) {
  markActiveSlot(index);
  const entry = slotMoveEntry(index);
  if (entry) {
    showMoveInfoById(entry.id);
    return;
  }
  calcState.selectedMove = null;
  calcPage.selectedMoveName = '';
  updateHpMoveControl(null, calcState.attacker);
  const info = byId('moveInfo');
  if (info) info.textContent = calcText('chooseAMoveIn');
  showResultMessage('Bitte eine Attacke im ausgewählten Slot wählen.');
}

/**
 * Writes moves into the four slot inputs by their normalized keys (teams store moves so);
 * a key the attacker's list lacks leaves its slot empty.
 * @param {string[]} keys @returns {number[]} the slots that received a move
 */
export function fillMoveSlots(keys) {
  const filled = [];
  keys.forEach((key, index) => {
    const input = byId(calcMoveInputIds[index]);
    if (!key || !input) return;
    const move = calcState.moves.find((m) => normMoveName(m.name) === key || normMoveName(m.label) === key);
    if (!move) return;
    input.value = move.label;
    readControl(calcMoveInputIds[index]);
    filled.push(index);
  });
  return filled;
}

export function resetMoveInputs(placeholder) {
  moveInputs().forEach((input, index) => {
    if (!input) return;
    input.value = '';
    readControl(calcMoveInputIds[index]);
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

/**
 * A Pokémon's move entries: its whole PokéAPI learnset (a Mega or regulation form without
 * moves of its own also offers its species' moves; Toxtricity always offers Overdrive),
 * sorted by label. Null when the Pokémon is no longer current by the time an answer
 * arrives; fails when its own record cannot be loaded.
 * @param {any} pokemon @param {() => boolean} stillCurrent
 * @returns {Promise<MoveEntry[]|null>}
 */
async function learnableMoveEntries(pokemon, stillCurrent) {
  const record = await records.pokemon(pokemon.id);
  if (!stillCurrent()) return null;
  const moves = Array.isArray(record?.moves) ? [...record.moves] : [];
  const synthetic = Boolean(pokemon._calcFormId || pokemon._mcForm);
  if (!moves.length || synthetic || /mega/i.test(String(pokemon._formName ?? ''))) {
    if (Number(pokemon.speciesId) !== Number(pokemon.id) || synthetic) {
      try {
        const base = await records.pokemon(pokemon.speciesId);
        if (Array.isArray(base?.moves)) moves.push(...base.moves);
      } catch {
        // The base species' moves are a bonus; without them the list goes on.
      }
      if (!stillCurrent()) return null;
    }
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
  if (Number(pokemon.speciesId) === 849 && !entries.some((entry) => normMoveName(entry.name) === 'overdrive')) {
    try {
      const overdrive = await records.move('overdrive');
      if (!stillCurrent()) return null;
      entries.push({
        id: Number(overdrive.id),
        name: String(overdrive.name),
        label: dataName('move', overdrive.id, title(overdrive.name)),
        type: 'electric',
        cls: 'special',
      });
    } catch (err) {
      console.warn('Overdrive move data unavailable:', err);
    }
  }
  if (!stillCurrent()) return null;
  const order = collator();
  entries.sort((a, b) => order.compare(a.label, b.label));
  return entries;
}

/** Rebuilds the attacker's move list (its whole PokéAPI learnset) and resets the four slots. */
export async function loadCalcMoves() {
  const attacker = calcState.attacker;
  // The slots empty: their rows go, and a result still shown belongs to other inputs.
  showMoveRows([]);
  byId('rageFistStacksWrap') && (byId('rageFistStacksWrap').hidden = true);
  calcState.moves = [];
  calcState.selectedMove = null;
  calcPage.selectedMoveName = '';
  inputsChanged();
  updateHpMoveControl(null, attacker);
  const placeholder = `${t('moveSearch')} …`;
  resetMoveInputs(placeholder);
  const info = byId('moveInfo');
  if (!attacker) {
    if (info) info.textContent = calcText('chooseAnAttackerThen');
    return;
  }
  if (info) info.textContent = placeholder;

  const stillCurrent = () => calcState.attacker === attacker;
  let entries;
  try {
    entries = await learnableMoveEntries(attacker, stillCurrent);
  } catch (err) {
    if (!stillCurrent()) return;
    console.error('Move list:', err);
    const first = byId(calcMoveInputIds[0]);
    if (first) {
      first.disabled = true;
      first.setAttribute('placeholder', calcText('movesCouldNotBe'));
    }
    return;
  }
  if (!entries) return;
  calcState.moves = entries;
  moveInputs().forEach((input) => {
    if (input) input.disabled = false;
  });
}

/** The defender's four move inputs (absent ones as null). */
const defenderMoveInputs = () => calcDefenderMoveInputIds.map((id) => byId(id));

/**
 * Rebuilds the defender's move list and empties its four slots; they stay empty until the
 * user fills them (or a team slot does), so a user who never does sees no second direction.
 */
export async function loadDefenderMoves() {
  const defender = calcState.defender;
  calcState.defenderMoves = [];
  defenderMoveInputs().forEach((input, index) => {
    if (!input) return;
    input.value = '';
    readControl(calcDefenderMoveInputIds[index]);
    input.disabled = true;
    const list = byId(calcDefenderMoveSuggestionIds[index]);
    if (list) {
      list.replaceChildren();
      list.hidden = true;
    }
    defenderMoveBoxes[index]?.reset();
  });
  if (!defender) return;
  const stillCurrent = () => calcState.defender === defender;
  let entries;
  try {
    entries = await learnableMoveEntries(defender, stillCurrent);
  } catch (err) {
    if (stillCurrent()) console.error('Move list:', err);
    return;
  }
  if (!entries) return;
  calcState.defenderMoves = entries;
  defenderMoveInputs().forEach((input) => {
    if (input) input.disabled = false;
  });
}

/** The moves of a side's four slots by move key, '' where a slot is empty. @param {'atk'|'def'} side */
export function slotMoveKeys(side) {
  return [0, 1, 2, 3].map((index) => {
    const entry = slotMoveEntry(index, side);
    return entry ? normMoveName(entry.name) : '';
  });
}

/**
 * Writes moves into the defender's four slots by their keys; a key its list lacks leaves the
 * slot empty. @param {string[]} keys @returns {number[]} the slots that received a move
 */
export function fillDefenderMoveSlots(keys) {
  const filled = [];
  keys.forEach((key, index) => {
    const input = byId(calcDefenderMoveInputIds[index]);
    if (!key || !input) return;
    const move = calcState.defenderMoves.find((m) => normMoveName(m.name) === key || normMoveName(m.label) === key);
    if (!move) return;
    input.value = move.label;
    readControl(calcDefenderMoveInputIds[index]);
    filled.push(index);
  });
  return filled;
}

/** Defender move suggestions: its own move list. */
function defenderMoveSearchItems() {
  return calcState.defenderMoves.map((entry) => ({ id: entry.id, name: entry.name, label: entry.label, meta: '' }));
}

/**
 * Wires the defender's four move boxes (once). A picked move joins the rows under the
 * analysis, so a shown result is calculated again to draw them.
 */
export function setupDefenderMoveSlots() {
  const redraw = () => {
    if (calcState.selectedMove && calcState.attacker && calcState.defender) runCalculation();
  };
  calcDefenderMoveInputIds.forEach((id, index) => {
    const input = byId(id);
    const list = byId(calcDefenderMoveSuggestionIds[index]);
    if (!input || !list) return;
    /** The slot shows the move's label (once the user is done typing) and its row follows. */
    const settle = (entry) => {
      if (input.value === entry.label) return;
      input.value = entry.label;
      readControl(id);
      redraw();
    };
    defenderMoveBoxes[index] = setupSearchBox(
      input,
      list,
      'move',
      defenderMoveSearchItems,
      (entry) => {
        list.hidden = true;
        // While the user types a name that already picks this move, the typed text stays theirs.
        const typing = document.activeElement === input && input.value.trim().toLowerCase() === String(entry.label).toLowerCase();
        if (!typing) settle(entry);
      },
      settle,
    );
    input.addEventListener('blur', () =>
      setTimeout(() => {
        const text = input.value.trim().toLowerCase();
        const entry = text ? calcState.defenderMoves.find((move) => move.label.toLowerCase() === text) : undefined;
        if (entry && document.activeElement !== input) settle(entry);
      }, 0),
    );
    // A slot emptied by hand takes its row away.
    input.addEventListener('change', () => {
      if (!input.value.trim()) redraw();
    });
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

export function moveInfoHitCountListener() {
  byId('moveInfo')?.addEventListener('change', (event) => {
    if (event.target?.id !== 'hitCount') return;
    const count = Number(event.target.value);
    calcState.selectedHits = Number.isFinite(count) && count > 0 ? count : (calcState.moveHitMeta?.max ?? 1);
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
    calcPage.selectedMoveName = String(move?.name ?? '');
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
        `${calcText('power')}: ${escapeHtml(power)} · ${calcText('accuracy')}: ${escapeHtml(accuracy)}</div>`;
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
    if (info && calcState.selectedMove === id) info.textContent = calcText('moveDataCouldNot');
  }
}
