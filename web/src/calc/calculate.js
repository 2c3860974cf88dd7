// calculateDamage: builds the sides, the move and the field from the store (calcState),
// asks for the records the calculation needs, runs the damage core and writes the result
// area, then the analysis beside it and the rows of the four move slots. Only the
// calculation started last may write.
import { championsTypeBadge } from '../data/champions.js';
import { dataName, rid, title } from '../data/names.js';
import { records } from '../data/records.js';
import { TARGET_AREA_LABELS } from '../core/labels.js';
import { natureMultiplier } from '../core/stats.js';
import { typeNumber } from '../core/type-table.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { byId } from '../ui/dom.js';
import { escapeHtml } from '../ui/escape.js';
import { clearAnalysis, showAnalysis, showMoveRows } from './analysis.js';
import { rollGroups } from './analysis-view.js';
import { effectiveDefender, VARIABLE_POWER_MOVES } from '../core/damage.js';
import { computeDamage, makeField, makeSide, makeTypeChart } from '../core/calculation.js';
import { damageDescription, describeResult } from '../core/description.js';
import { knockOutAnalysis, knockOutText, LEFTOVERS_SLUG, leftoversKnockOutText, SITRUS_SLUG } from '../core/knockout.js';
import { fieldRow, weatherRow } from '../core/modifiers.js';
import { chargedStateEligible, updateHpMoveControl, updateTargetArea } from './move-controls.js';
import { hitRange, targetAreaOptionsForMove } from '../core/move-rules.js';
import { normalizeItemName, normalizeMoveName } from '../core/names.js';
import { doublesNoteTexts, screenName } from './notes.js';
import { damageBoxHtml, immunityBoxHtml, messageBoxHtml } from './result.js';
import {
  abilityLabel,
  calcDisplayName,
  calcPage,
  calcState,
  itemLabel,
  selectedAbility,
  selectedItem,
  slotMoveEntry,
  stateKey,
} from './state.js';
import { calcText } from './texts.js';

/** Something else wrote the result area: calculations still under way must not overwrite it. */
function markResultWritten() {
  calcPage.calculationSeq += 1;
}

/** The number of a type reference: its trailing number, else the number of the slug it ends in. */
function typeNumberOf(ref) {
  const number = rid(ref?.url);
  if (number) return number;
  const slug = /\/([a-z-]+)\/?$/.exec(String(ref?.url ?? ''))?.[1] ?? String(ref?.name ?? '');
  const slugNumber = typeNumber(slug);
  return slugNumber ? String(slugNumber) : '';
}

/**
 * The type chart of a calculation: the records of the types the defender meets the move
 * with, from the shared cache or the service. A type whose number is unknown is left out.
 * @param {any} record @param {string} currentType
 */
async function typeChartFor(record, currentType) {
  const defending = effectiveDefender(record ?? {}, currentType)?.types;
  const types = Array.isArray(defending) ? defending : [];
  const found = await Promise.all(
    types.map(async (slot) => {
      const number = typeNumberOf(slot?.type);
      if (!number) return null;
      const typeRecord = await records.type(number);
      // The chart is read by the slot's slug; the record answers for it.
      return slot?.type?.name ? { ...typeRecord, name: String(slot.type.name) } : null;
    }),
  );
  return makeTypeChart(found);
}

const heldItem = (side) => {
  const item = selectedItem(side);
  return item ? { slug: item.raw, label: itemLabel(item) } : null;
};

/**
 * One side of a calculation from the store.
 * @param {'atk'|'def'} side
 */
function storeSide(side) {
  const key = stateKey(side);
  const held = calcState.inputs[key];
  const ability = selectedAbility(side);
  return makeSide({
    record: calcState[key],
    nature: held.nature,
    statPoints: held.statPoints,
    item: heldItem(side),
    ability: ability?.name ?? '',
    abilityLabel: abilityLabel(ability),
    status: held.status,
    // Each card has the stages of the stats it uses on its own side of a hit.
    stages: side === 'atk' ? { atk: held.stages.atk, spa: held.stages.spa } : { def: held.stages.def, spd: held.stages.spd },
    currentHp: side === 'atk' ? held.currentHp : '',
    remainingPct: side === 'def' ? held.remainingPct : '',
    currentType: held.currentType,
  });
}

/**
 * The sides and the field of a calculation from the store; the move and its target area
 * and hit count come with each move.
 */
function storeCalculation() {
  const f = calcState.field;
  return {
    attacker: storeSide('atk'),
    defender: storeSide('def'),
    field: makeField({
      terrain: f.terrain,
      weather: f.weather,
      doubles: f.doubles,
      format: f.format,
      critical: f.critical,
      stacks: f.stacks,
      charged: chargedStateEligible() && f.charged,
      forceSTAB: f.forceSTAB,
      mechanics: f.mechanics,
    }),
  };
}

/** A calculation of one move from the shared sides and field. */
function withMove(shared, move, targetArea, hits) {
  return { ...shared, move, field: { ...shared.field, targetArea, hits: Math.max(1, Math.trunc(hits) || 1) } };
}

/**
 * Knock-out lines of a result; a second one when the defender holds Leftovers or a Sitrus Berry.
 * @param {any} outcome @param {any} defender a side
 */
function knockOutLines(outcome, defender) {
  const slug = normalizeItemName(defender.item?.slug);
  const leftovers = slug === LEFTOVERS_SLUG;
  const sitrus = slug === SITRUS_SLUG;
  const analysis = knockOutAnalysis(outcome, { leftovers, sitrus });
  const recovery = leftovers ? analysis.leftovers : analysis.sitrus;
  return {
    knockOut: knockOutText(analysis.knockOut, uiLang),
    leftovers: leftovers || sitrus ? leftoversKnockOutText(recovery, defender.item.label, uiLang) : '',
  };
}

/** The analysis panel and the summary of the box's result. */
function analyse(outcome, calculation, moveLabel, hits) {
  const { attacker, defender, field } = calculation;
  const lines = knockOutLines(outcome, defender);
  const combatant = (side) => ({
    name: calcDisplayName(side.record),
    itemLabel: side.item?.label ?? '',
    nature: side.nature,
    statPoints: side.statPoints,
  });
  const counted = outcome.screen && !field.critical;
  const description = damageDescription(
    describeResult(
      outcome,
      {
        attacker: combatant(attacker),
        defender: combatant(defender),
        moveLabel,
        hits,
        critical: field.critical,
        helpingHand: Boolean(field.doubles.helpingHand),
        friendGuard: Boolean(field.doubles.friendGuard),
        screenLabel: counted ? screenName(outcome.screen, uiLang) : '',
        knockOut: lines.knockOut,
        game: field.mechanics === 'game',
      },
      natureMultiplier,
    ),
    uiLang,
  );
  showAnalysis(
    {
      knockOut: lines.knockOut,
      leftovers: lines.leftovers,
      groups: rollGroups(outcome.hitPowers, outcome.rolls),
      hits,
      doublesNotes: doublesNoteTexts(outcome.notes, uiLang),
      description,
    },
    { min: outcome.min, max: outcome.max, minPct: outcome.minPct, maxPct: outcome.maxPct, knockOut: lines.knockOut },
  );
}

/**
 * A row of a side's four slots: its figures from an outcome, or what kept it from having
 * any. The defender's rows name the defender before the move.
 * @param {'attacker'|'defender'} direction
 */
function moveRow(direction, slot, move, outcome, active) {
  const moveLabel = dataName('move', move?.id, title(move?.name));
  const label = direction === 'defender' ? `${calcDisplayName(calcState.defender)}: ${moveLabel}` : moveLabel;
  const type = outcome?.type ?? move?.type?.name ?? '';
  const row = { direction, slot, label, typeBadge: type ? championsTypeBadge(title(type), 'champ-type-small') : '', active };
  if (!outcome) return { ...row, kind: /** @type {const} */ ('failed') };
  if (outcome.kind !== 'damage') return { ...row, kind: outcome.kind };
  return {
    ...row,
    kind: /** @type {const} */ ('damage'),
    min: outcome.min,
    max: outcome.max,
    minPct: outcome.minPct,
    maxPct: outcome.maxPct,
    // The rows give the first line only; the Leftovers line stays in the panel.
    knockOut: knockOutText(knockOutAnalysis(outcome).knockOut, uiLang),
  };
}

/**
 * The move records of a side's slots, requested at once so that they arrive while the box's
 * own move record does; an empty slot, and the slot the box shows, give null.
 * @param {'atk'|'def'} side @param {number} shownSlot the slot of the box's move on this side, −1 for none
 * @returns {Array<Promise<{id: number, move: any, error?: unknown}>|null>}
 */
function requestSlotMoves(side, shownSlot) {
  return [0, 1, 2, 3].map((slot) => {
    const entry = slot === shownSlot ? undefined : slotMoveEntry(slot, side);
    if (!entry) return null;
    return records.move(entry.id).then(
      (move) => ({ id: entry.id, move }),
      (error) => ({ id: entry.id, move: null, error }),
    );
  });
}

/**
 * The same sides with the roles exchanged: the defender's move into the attacker. The
 * attacker's own move inputs (stacks, charged state, forced STAB) stay with its moves.
 */
function reversed(shared) {
  return { attacker: shared.defender, defender: shared.attacker, field: { ...shared.field, stacks: 0, charged: false, forceSTAB: false } };
}

/**
 * The rows of both sides' slots that hold a move: the attacker's moves into the defender,
 * then the defender's moves into the attacker. The row of the box's move shows the box's
 * own result; every other row its move's default target area and hit count.
 * @param {any} shared the sides and the field as the store holds them
 * @param {{attacker: Promise<Record<string, any>|null>, defender: Promise<Record<string, any>|null>}} charts
 *   the type charts each direction meets (null: its type records could not be loaded)
 * @param {{direction: 'attacker'|'defender', slot: number, move: any, outcome: any}} shown
 * @param {{attacker: ReturnType<typeof requestSlotMoves>, defender: ReturnType<typeof requestSlotMoves>}} requests
 */
async function moveRows(shared, charts, shown, requests) {
  const rowsOf = (direction, calculation, requestList) =>
    Promise.all(
      requestList.map(async (request, slot) => {
        if (shown.direction === direction && slot === shown.slot) return moveRow(direction, slot, shown.move, shown.outcome, true);
        if (!request) return null;
        const [{ id, move, error }, chart] = await Promise.all([request, charts[direction]]);
        if (!move || !chart) {
          console.error('Damage calculation:', error ?? 'type records unavailable');
          return moveRow(direction, slot, move ?? { id, name: '' }, null, false);
        }
        const area = /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, shared.field.terrain).defaultArea);
        return moveRow(direction, slot, move, computeDamage(withMove(calculation, move, area, hitRange(move).max), chart), false);
      }),
    );
  const rows = [
    ...(await rowsOf('attacker', shared, requests.attacker)),
    ...(await rowsOf('defender', reversed(shared), requests.defender)),
  ];
  return rows.filter(Boolean);
}

/**
 * What beyond the types made the move do nothing (the game's rules), as the box names it:
 * the defender's ability or item, or the terrain; '' for a type immunity.
 * @param {{ability?: string, item?: string, terrain?: string}|null|undefined} immunity @param {any} defender the side hit
 */
function immunityReason(immunity, defender) {
  if (immunity?.ability) return immunity.ability;
  if (immunity?.item) return defender.item?.label ?? '';
  if (immunity?.terrain) return fieldRow(immunity.terrain).label;
  return '';
}

/** Runs a calculation; its failures stay inside. @param {{direction?: 'attacker'|'defender', slot?: number}} [view] */
export function runCalculation(view) {
  calculateDamage(view).catch((err) => console.error('Damage calculation:', err));
}

/** Writes a message into the result area that no running calculation may overwrite. @param {string} text */
export function showResultMessage(text) {
  markResultWritten();
  const result = byId('damageResult');
  if (result) result.innerHTML = messageBoxHtml(text);
  clearAnalysis();
}

/**
 * Runs one calculation from the store and writes the result. Never fails outward. By
 * default it is the attacker's active move into the defender; a defender row asks for
 * that move into the attacker instead, with the roles exchanged for this one calculation.
 * @param {{direction?: 'attacker'|'defender', slot?: number}} [view]
 */
export async function calculateDamage(view = {}) {
  const seq = ++calcPage.calculationSeq;
  const result = byId('damageResult');
  const current = () => seq === calcPage.calculationSeq;
  const write = (html) => {
    if (current() && result) result.innerHTML = html;
  };
  const message = (text) => {
    if (!current()) return;
    write(messageBoxHtml(text));
    clearAnalysis();
  };
  const reverse = view.direction === 'defender';
  const { attacker, defender, selectedMove } = calcState;
  const reverseEntry = reverse ? slotMoveEntry(view.slot ?? -1, 'def') : undefined;
  if (!attacker || !defender || !(reverse ? reverseEntry : selectedMove)) {
    message('Bitte Angreifer, Verteidiger und Attacke auswählen.');
    return;
  }
  const shownSlot = reverse ? Number(view.slot) : calcPage.activeMoveSlot;
  const requests = {
    attacker: requestSlotMoves('atk', reverse ? -1 : shownSlot),
    defender: requestSlotMoves('def', reverse ? shownSlot : -1),
  };
  // Each direction meets the other side's types; a chart that cannot be had fails only its rows.
  const chartOf = (record, currentType) => typeChartFor(record, currentType).catch(() => null);
  const charts = {
    attacker: chartOf(defender, calcState.inputs.defender.currentType),
    defender: reverse || requests.defender.some(Boolean) ? chartOf(attacker, calcState.inputs.attacker.currentType) : Promise.resolve(null),
  };
  try {
    const move = await records.move(reverse ? reverseEntry.id : selectedMove);
    if (!current()) return;
    if (!reverse) {
      updateTargetArea(move, false);
      updateHpMoveControl(move, attacker);
    }
    const n = normalizeMoveName(move?.name);
    const noPower = !(Number(move?.power) > 0) && !VARIABLE_POWER_MOVES.has(n);
    if (noPower) message('Diese Attacke hat keinen festen Basiswert. Eine direkte Schadenszahl wird dafür nicht angezeigt.');
    const chart = await charts[reverse ? 'defender' : 'attacker'];
    if (!current()) return;
    // Without power the box has its message; only the rows miss the type records.
    if (!chart && noPower) return;
    if (!chart) throw new Error('type records unavailable');
    const shared = storeCalculation();
    const area = reverse
      ? /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, shared.field.terrain).defaultArea)
      : calcState.field.targetArea;
    const hits = reverse ? hitRange(move).max : Math.max(1, Number(calcState.selectedHits) || 1);
    const calculation = withMove(reverse ? reversed(shared) : shared, move, area, hits);
    const outcome = computeDamage(calculation, chart);
    const moveLabel = dataName('move', move.id, title(move.name));
    // With the roles exchanged the result area says so above the box.
    const note = reverse ? directionNoteHtml(calculation) : '';
    if (outcome.kind === 'immune') {
      const reason = immunityReason(outcome.immunity, calculation.defender);
      write(note + immunityBoxHtml({ moveLabel, physical: outcome.physical, lang: uiLang, reason }));
      clearAnalysis();
    } else if (outcome.kind === 'damage') {
      const fieldLabels = [fieldRow(shared.field.terrain), weatherRow(shared.field.weather)]
        .filter((row) => row.key !== 'none')
        .map((row) => row.label);
      write(
        note +
          damageBoxHtml(outcome, {
            moveLabel,
            areaLabel: inLang(TARGET_AREA_LABELS[area]),
            fieldLabels,
            hitsWord: t('hits'),
            hits,
            lang: uiLang,
          }),
      );
      analyse(outcome, calculation, moveLabel, hits);
    }
    const shown = { direction: /** @type {const} */ (reverse ? 'defender' : 'attacker'), slot: shownSlot, move, outcome };
    const rows = await moveRows(shared, charts, shown, requests);
    if (!current()) return;
    showMoveRows(rows);
  } catch (err) {
    console.error('Damage calculation:', err);
    message('Berechnung konnte nicht durchgeführt werden.');
  }
}

/** The line above a box whose roles are exchanged: who attacks whom, by their names as shown. */
function directionNoteHtml(calculation) {
  const attacker = calcDisplayName(calculation.attacker.record);
  const defender = calcDisplayName(calculation.defender.record);
  const text = calcText('otherDirectionDefenderAttacks', attacker, defender);
  return `<p class="calc-direction-note" role="note">${escapeHtml(text)}</p>`;
}
