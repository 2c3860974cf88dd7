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

let calculationSeq = 0;

/** Something else wrote the result area: calculations still under way must not overwrite it. */
function markResultWritten() {
  calculationSeq += 1;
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
  const types = Array.isArray(effectiveDefender(record ?? {}, currentType)?.types)
    ? effectiveDefender(record ?? {}, currentType).types
    : [];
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

/** A row of the four: its figures from an outcome, or what kept it from having any. */
function moveRow(slot, move, outcome, active) {
  const label = dataName('move', move?.id, title(move?.name));
  const type = outcome?.type ?? move?.type?.name ?? '';
  const row = { slot, label, typeBadge: type ? championsTypeBadge(title(type), 'champ-type-small') : '', active };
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
 * The move records of the slots other than the active one, requested at once so that they
 * arrive while the box's own move record does; an empty slot gives null.
 * @returns {Array<Promise<{id: number, move: any, error?: unknown}>|null>}
 */
function requestOtherSlotMoves() {
  return [0, 1, 2, 3].map((slot) => {
    const entry = slot === calcPage.activeMoveSlot ? undefined : slotMoveEntry(slot);
    if (!entry) return null;
    return records.move(entry.id).then(
      (move) => ({ id: entry.id, move }),
      (error) => ({ id: entry.id, move: null, error }),
    );
  });
}

/**
 * The rows of the slots that hold a move, with the shared sides and field; the active slot
 * shows the box's own result, every other slot its move's default target area and hit count.
 * @param {any} shared @param {Record<string, any>} chart @param {{move: any, outcome: any}} active
 * @param {ReturnType<typeof requestOtherSlotMoves>} others
 */
async function moveRows(shared, chart, active, others) {
  const rows = await Promise.all(
    others.map(async (request, slot) => {
      if (slot === calcPage.activeMoveSlot) return moveRow(slot, active.move, active.outcome, true);
      if (!request) return null;
      const { id, move, error } = await request;
      if (!move) {
        console.error('Damage calculation:', error);
        return moveRow(slot, { id, name: '' }, null, false);
      }
      const area = /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, shared.field.terrain).defaultArea);
      return moveRow(slot, move, computeDamage(withMove(shared, move, area, hitRange(move).max), chart), false);
    }),
  );
  return rows.filter(Boolean);
}

/**
 * What beyond the types made the move do nothing (the game's rules), as the box names it:
 * the defender's ability or item, or the terrain; '' for a type immunity.
 * @param {{ability?: string, item?: string, terrain?: string}|null|undefined} immunity
 * @param {import('../core/calculation.js').Side} defender
 */
function immunityReason(immunity, defender) {
  if (immunity?.ability) return immunity.ability;
  if (immunity?.item) return defender.item?.label ?? '';
  if (immunity?.terrain) return fieldRow(immunity.terrain).label;
  return '';
}

/** Runs a calculation; its failures stay inside. */
export function runCalculation() {
  calculateDamage().catch((err) => console.error('Damage calculation:', err));
}

/** Writes a message into the result area that no running calculation may overwrite. @param {string} text */
export function showResultMessage(text) {
  markResultWritten();
  const result = byId('damageResult');
  if (result) result.innerHTML = messageBoxHtml(text);
  clearAnalysis();
}

/** Runs one calculation from the page's current inputs and writes the result. Never fails outward. */
export async function calculateDamage() {
  const seq = ++calculationSeq;
  const result = byId('damageResult');
  const current = () => seq === calculationSeq;
  const write = (html) => {
    if (current() && result) result.innerHTML = html;
  };
  const message = (text) => {
    if (!current()) return;
    write(messageBoxHtml(text));
    clearAnalysis();
  };
  const { attacker, defender, selectedMove } = calcState;
  if (!attacker || !defender || !selectedMove) {
    message('Bitte Angreifer, Verteidiger und Attacke auswählen.');
    return;
  }
  const others = requestOtherSlotMoves();
  try {
    const move = await records.move(selectedMove);
    if (!current()) return;
    updateTargetArea(move, false);
    updateHpMoveControl(move, attacker);
    const n = normalizeMoveName(move?.name);
    const noPower = !(Number(move?.power) > 0) && !VARIABLE_POWER_MOVES.has(n);
    if (noPower) message('Diese Attacke hat keinen festen Basiswert. Eine direkte Schadenszahl wird dafür nicht angezeigt.');
    let chart;
    try {
      chart = await typeChartFor(defender, calcState.inputs.defender.currentType);
    } catch (err) {
      // Without power the box has its message; only the rows miss the type records.
      if (noPower) return;
      throw err;
    }
    if (!current()) return;
    const shared = storeCalculation();
    const area = calcState.field.targetArea;
    const hits = Math.max(1, Number(calcState.selectedHits) || 1);
    const calculation = withMove(shared, move, area, hits);
    const outcome = computeDamage(calculation, chart);
    const moveLabel = dataName('move', move.id, title(move.name));
    if (outcome.kind === 'immune') {
      write(
        immunityBoxHtml({
          moveLabel,
          physical: outcome.physical,
          lang: uiLang,
          reason: immunityReason(outcome.immunity, calculation.defender),
        }),
      );
      clearAnalysis();
    } else if (outcome.kind === 'damage') {
      const fieldLabels = [fieldRow(shared.field.terrain), weatherRow(shared.field.weather)]
        .filter((row) => row.key !== 'none')
        .map((row) => row.label);
      write(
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
    const rows = await moveRows(shared, chart, { move, outcome }, others);
    if (!current()) return;
    showMoveRows(rows);
  } catch (err) {
    console.error('Damage calculation:', err);
    message('Berechnung konnte nicht durchgeführt werden.');
  }
}
