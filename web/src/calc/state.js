// The calculator's state and the small lookups every calculator module reads: the two
// combatants, their forms, abilities and moves, the held-item list and the move inputs.
import { uiLang } from '../i18n/lang.js';
import { mcAbilityName } from '../core/roster.js';
import { dataName, title } from '../data/names.js';
import { byId } from '../ui/dom.js';

/** @typedef {'atk'|'def'} Side */
/** @typedef {{id: number|string, name: string}} AbilityEntry */
/** @typedef {{id: number, name: string, label: string, type: string, cls: string}} MoveEntry */

/**
 * What a card holds besides its Pokémon, as plain values; the controls write it.
 * @typedef {object} SideInputs
 * @property {number} nature the nature's position
 * @property {string} itemId the chosen item's id, '' for none
 * @property {number} status the status position (4 is burn)
 * @property {{atk: number, def: number, spa: number, spd: number, spe: number}} stages 0 where the card has no choice
 * @property {{hp: number, atk: number, def: number, spa: number, spd: number, spe: number}} statPoints each 0..32
 * @property {string} currentHp the attacker's current HP as typed ('' = full)
 * @property {string} remainingPct the defender's remaining HP in percent as typed
 * @property {string} currentType the remaining type (attacker) or the current type (defender), '' for none
 * @returns {SideInputs}
 */
function blankSideInputs() {
  return {
    nature: 0,
    itemId: '',
    status: 0,
    stages: { atk: 0, def: 0, spa: 0, spd: 0, spe: 0 },
    statPoints: { hp: 0, atk: 0, def: 0, spa: 0, spd: 0, spe: 0 },
    currentHp: '',
    remainingPct: '',
    currentType: '',
  };
}

/**
 * The calculator's one store: both sides (their Pokémon records and what the cards hold),
 * the field, the moves of the slots and the move being calculated. Controls write into it,
 * the cards and the result are drawn from it, and a calculation reads nothing else.
 */
export const calcState = {
  /** @type {any} */ attacker: null,
  /** @type {any} */ defender: null,
  /** @type {{attacker: any[], defender: any[]}} */ forms: { attacker: [], defender: [] },
  /** @type {MoveEntry[]} */ moves: [],
  /** @type {number|null} */ selectedMove: null,
  selectedHits: 1,
  /** @type {{min: number, max: number}|null} */ moveHitMeta: null,
  /** @type {{attacker: AbilityEntry[], defender: AbilityEntry[]}} */ abilities: { attacker: [], defender: [] },
  /** @type {{attacker: AbilityEntry|null, defender: AbilityEntry|null}} */ selectedAbility: { attacker: null, defender: null },
  /** @type {{attacker: SideInputs, defender: SideInputs}} */ inputs: { attacker: blankSideInputs(), defender: blankSideInputs() },
  /** The field card and the move-specific controls. */
  field: {
    terrain: 'none',
    weather: 'none',
    /** @type {'one'|'opponents'|'others'} */ targetArea: 'one',
    critical: false,
    /** @type {string} */ stacks: '0',
    charged: false,
    forceSTAB: false,
    /** @type {'single'|'double'} */ format: 'single',
    /** @type {'formula'|'game'} */ mechanics: 'formula',
    doubles: { helpingHand: false, reflect: false, lightScreen: false, auroraVeil: false, friendGuard: false, intimidate: false },
  },
  /** The text of each of the four move inputs, as shown. */
  slotTexts: ['', '', '', ''],
  /** The defender's move entries (its learnset, as the attacker's), sorted by label. @type {MoveEntry[]} */
  defenderMoves: [],
  /** The text of each of the defender's four move inputs. */
  defenderSlotTexts: ['', '', '', ''],
};

/**
 * What the page modules share beside calcState: the active move slot, the name of the
 * move whose record was asked for last (it drives the charged-state control), and one
 * counter per side, so that an answer is applied only while its selection is the latest.
 */
export const calcPage = {
  setUp: false,
  /** Counts the calculations started; only the latest may write the result area. */
  calculationSeq: 0,
  /** What the analysis panel and the pinned summary show, whether it is out of date, and whether the box is in view. */
  analysis: { /** @type {any} */ shown: null, stale: false, boxInView: true },
  activeMoveSlot: 0,
  /** Whether every input change recalculates at once (the tick box "Sofort neu berechnen"). */
  liveResults: false,
  selectedMoveName: '',
  selectionToken: { atk: 0, def: 0 },
};

/** A form's key in the form choice: the M-C form key, else the record id. */
export const formKey = (record) => (record?._calcFormId ? String(record._calcFormId) : String(record?.id ?? ''));

export const calcMoveInputIds = ['moveSearch', 'moveSearch2', 'moveSearch3', 'moveSearch4'];
export const calcMoveSuggestionIds = ['moveSuggestions', 'moveSuggestions2', 'moveSuggestions3', 'moveSuggestions4'];
export const calcDefenderMoveInputIds = ['defMoveSearch', 'defMoveSearch2', 'defMoveSearch3', 'defMoveSearch4'];
export const calcDefenderMoveSuggestionIds = ['defMoveSuggestions', 'defMoveSuggestions2', 'defMoveSuggestions3', 'defMoveSuggestions4'];
/** The held-item list, shared with the team builder; filled in place. @type {import('../core/items.js').CalcItem[]} */
export const calcItems = [];

/** @param {Side} side */
export const stateKey = (side) => (side === 'atk' ? 'attacker' : 'defender');

/** Refills a choice with [value, label] entries as text; it returns to its first entry. */
export function fillSelect(select, entries) {
  if (!select) return;
  select.replaceChildren(
    ...entries.map(([value, label]) => {
      const option = document.createElement('option');
      option.value = String(value);
      option.textContent = String(label);
      return option;
    }),
  );
  select.selectedIndex = entries.length ? 0 : -1;
}

/**
 * An ability's display name: localized by its PokéAPI number; a regulation form's own
 * ability carries its English name instead and takes the built-in name, as in the builder.
 * @param {AbilityEntry|null|undefined} entry
 */
export function abilityLabel(entry) {
  if (!entry) return '';
  if (typeof entry.id !== 'number') return mcAbilityName(title(entry.name), uiLang);
  return dataName('ability', entry.id, title(entry.name));
}

/** The side's chosen ability entry, or null. @param {Side} side */
export function selectedAbility(side) {
  return calcState.selectedAbility[stateKey(side)] ?? null;
}

/** @param {any} record */
export function calcDisplayName(record) {
  if (!record) return '';
  if (record._formName) return record._formName;
  return dataName('pokemon', record.speciesId ?? record.id, title(record.name));
}

/** The calcItems entry chosen on a side, or null. @param {Side} side */
export function selectedItem(side) {
  const value = Number(calcState.inputs[stateKey(side)].itemId);
  if (!value) return null;
  return calcItems.find((item) => item.id === value) ?? null;
}

/** An item's display name: localized by id, else its slug made readable. */
export function itemLabel(item) {
  return item ? dataName('item', item.id, title(item.raw)) : '';
}

/** The four move inputs (absent ones as null). */
export function moveInputs() {
  return calcMoveInputIds.map((id) => byId(id));
}

/**
 * The move entry a slot's input names (by label or API name), or undefined.
 * @param {number} index @param {Side} [side] whose four slots: the attacker's unless 'def'
 */
export function slotMoveEntry(index, side = 'atk') {
  const texts = side === 'def' ? calcState.defenderSlotTexts : calcState.slotTexts;
  const list = side === 'def' ? calcState.defenderMoves : calcState.moves;
  const text = String(texts[index] ?? '').trim();
  return text ? list.find((move) => move.label === text || move.name === text) : undefined;
}
