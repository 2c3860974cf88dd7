// calculateDamage: gathers the page's inputs and records, runs the damage core and writes
// the result area, then the analysis beside it and the rows of the four move slots. Only
// the calculation started last may write.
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
import { calculateHit } from '../core/calculation.js';
import { effectiveDefender, VARIABLE_POWER_MOVES } from '../core/damage.js';
import { damageDescription, describeResult } from '../core/description.js';
import { readDoubles } from './doubles.js';
import { knockOutAnalysis, knockOutText, LEFTOVERS_SLUG, leftoversKnockOutText, SITRUS_SLUG } from '../core/knockout.js';
import { selectedMechanics } from './mechanics-choice.js';
import { fieldRow, weatherRow } from '../core/modifiers.js';
import { chargedStateEligible, selectedTargetArea, updateHpMoveControl, updateTargetArea } from './move-controls.js';
import { hitRange, targetAreaOptionsForMove } from '../core/move-rules.js';
import { normalizeItemName, normalizeMoveName } from '../core/names.js';
import { doublesNoteTexts, screenName } from './notes.js';
import { damageBoxHtml, immunityBoxHtml, messageBoxHtml } from './result.js';
import { abilityLabel, calcDisplayName, calcPage, calcState, itemLabel, selectedAbility, selectedItem, slotMoveEntry } from './state.js';
import { calcLevel50Stats, sideStatPoints } from './stats.js';

let calculationSeq = 0;

/** Something else wrote the result area: calculations still under way must not overwrite it. */
function markResultWritten() {
  calculationSeq += 1;
}

const STAGE_IDS = { atk: { atk: 'atkBoost', spa: 'atkSpABoost' }, def: { def: 'defBoost', spd: 'defSpDBoost' } };

/** The terrain row of the terrain choice. */
function getSelectedField() {
  return fieldRow(byId('fieldStatus')?.value);
}

/** The weather row of the weather choice. */
function getSelectedWeather() {
  return weatherRow(byId('weatherStatus')?.value);
}

/** The chosen stage of a side's stat, 0 when the card has none. @param {'atk'|'def'} side @param {string} key */
function getStage(side, key) {
  const id = STAGE_IDS[side]?.[key];
  const value = Number(id ? byId(id)?.value : 0);
  return Number.isFinite(value) ? value : 0;
}

/** The number of a type reference: its trailing number, else the number of the slug it ends in. */
function typeNumberOf(ref) {
  const number = rid(ref?.url);
  if (number) return number;
  const slug = /\/([a-z-]+)\/?$/.exec(String(ref?.url ?? ''))?.[1] ?? String(ref?.name ?? '');
  const slugNumber = typeNumber(slug);
  return slugNumber ? String(slugNumber) : '';
}

/** Type records of a record's types, in order, from the shared cache or the service; unknown types give null. */
async function defenderTypeRecords(record) {
  const types = Array.isArray(record?.types) ? record.types : [];
  return Promise.all(
    types.map(async (slot) => {
      const number = typeNumberOf(slot?.type);
      if (!number) return null;
      return records.type(number);
    }),
  );
}

function chosenHits() {
  const control = byId('hitCount');
  if (control) {
    const value = Number(control.value);
    if (control.value !== '' && Number.isFinite(value)) return Math.max(1, value);
  }
  return Math.max(1, Number(calcState.selectedHits) || 1);
}

function burned() {
  const select = byId('atkStatus');
  if (!select) return false;
  return select.selectedIndex === 4 || select.value === 'Verbrennung' || select.value === 'Burn';
}

/** A side's status as its position in the status choice (0 none … 6 frozen). @param {'atk'|'def'} side */
function statusPosition(side) {
  const select = /** @type {HTMLSelectElement|null} */ (byId(`${side}Status`));
  return select ? Math.max(0, select.selectedIndex) : 0;
}

const heldItem = (side) => {
  const item = selectedItem(side);
  return item ? { slug: item.raw, label: itemLabel(item) } : null;
};

/**
 * The inputs of a calculation that every move of the four slots shares.
 * @param {any[]} typeRecords the effective defender's type records @param {string} typeOverride
 */
function sharedInputs(typeRecords, typeOverride) {
  const { attacker, defender } = calcState;
  const defenderAbility = selectedAbility('def');
  const attackerAbility = selectedAbility('atk');
  return {
    mechanics: selectedMechanics(),
    attacker,
    defender,
    attackerStats: calcLevel50Stats(attacker, 'atk'),
    defenderStats: calcLevel50Stats(defender, 'def'),
    defenderTypeRecords: typeRecords,
    attackerAbility: attackerAbility?.name ?? '',
    attackerAbilityLabel: abilityLabel(attackerAbility),
    defenderAbility: defenderAbility?.name ?? '',
    defenderAbilityLabel: abilityLabel(defenderAbility),
    attackerItem: heldItem('atk'),
    defenderItem: heldItem('def'),
    burned: burned(),
    attackerStatus: statusPosition('atk'),
    defenderStatus: statusPosition('def'),
    stages: { atk: getStage('atk', 'atk'), spa: getStage('atk', 'spa'), def: getStage('def', 'def'), spd: getStage('def', 'spd') },
    critical: Boolean(byId('criticalHit')?.checked),
    stacks: byId('rageFistStacks')?.value,
    attackerCurrentHp: byId('attackerCurrentHp')?.value ?? '',
    defenderRemainingHp: byId('defenderRemainingHp')?.value ?? '',
    charged: chargedStateEligible() && byId('chargedState')?.value === 'yes',
    forceSTAB: Boolean(byId('forceSTAB')?.checked),
    attackerTypeLoss: String(byId('atkTypeLoss')?.value ?? ''),
    defenderTypeOverride: typeOverride,
    field: getSelectedField().key,
    weather: getSelectedWeather().key,
    doubles: readDoubles(),
  };
}

/** Knock-out lines of a result; a second one when the defender holds Leftovers or a Sitrus Berry. */
function knockOutLines(outcome) {
  const item = selectedItem('def');
  const slug = normalizeItemName(item?.raw);
  const leftovers = slug === LEFTOVERS_SLUG;
  const sitrus = slug === SITRUS_SLUG;
  const analysis = knockOutAnalysis(outcome, { leftovers, sitrus });
  const recovery = leftovers ? analysis.leftovers : analysis.sitrus;
  return {
    knockOut: knockOutText(analysis.knockOut, uiLang),
    leftovers: leftovers || sitrus ? leftoversKnockOutText(recovery, itemLabel(item), uiLang) : '',
  };
}

/** The analysis panel and the summary of the box's result. */
function analyse(outcome, shared, moveLabel, hits) {
  const lines = knockOutLines(outcome);
  const combatant = (side, record) => ({
    name: calcDisplayName(record),
    itemLabel: itemLabel(selectedItem(side)),
    nature: Number(byId(`${side}Nature`)?.value) || 0,
    statPoints: sideStatPoints(side),
  });
  const counted = outcome.screen && !shared.critical;
  const description = damageDescription(
    describeResult(
      outcome,
      {
        attacker: combatant('atk', shared.attacker),
        defender: combatant('def', shared.defender),
        moveLabel,
        hits,
        critical: shared.critical,
        helpingHand: shared.doubles.helpingHand,
        friendGuard: shared.doubles.friendGuard,
        screenLabel: counted ? screenName(outcome.screen, uiLang) : '',
        knockOut: lines.knockOut,
        game: shared.mechanics === 'game',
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
 * The rows of the slots that hold a move, with the shared inputs; the active slot shows
 * the box's own result, every other slot its move's default target area and hit count.
 * @param {any} shared @param {{move: any, outcome: any}} active @param {ReturnType<typeof requestOtherSlotMoves>} others
 */
async function moveRows(shared, active, others) {
  const rows = await Promise.all(
    others.map(async (request, slot) => {
      if (slot === calcPage.activeMoveSlot) return moveRow(slot, active.move, active.outcome, true);
      if (!request) return null;
      const { id, move, error } = await request;
      if (!move) {
        console.error('Damage calculation:', error);
        return moveRow(slot, { id, name: '' }, null, false);
      }
      const area = /** @type {'one'|'opponents'|'others'} */ (targetAreaOptionsForMove(move, shared.field).defaultArea);
      return moveRow(slot, move, calculateHit({ ...shared, move, targetArea: area, hits: hitRange(move).max }), false);
    }),
  );
  return rows.filter(Boolean);
}

/**
 * What beyond the types made the move do nothing (the game's rules), as the box names it:
 * the defender's ability or item, or the terrain; '' for a type immunity.
 * @param {{ability?: string, item?: string, terrain?: string}|null|undefined} immunity
 */
function immunityReason(immunity) {
  if (immunity?.ability) return immunity.ability;
  if (immunity?.item) return itemLabel(selectedItem('def'));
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
    const typeOverride = String(byId('defTypeOverride')?.value ?? '');
    let typeRecords;
    try {
      typeRecords = await defenderTypeRecords(effectiveDefender(defender, typeOverride));
    } catch (err) {
      // Without power the box has its message; only the rows miss the type records.
      if (noPower) return;
      throw err;
    }
    if (!current()) return;
    const shared = sharedInputs(typeRecords, typeOverride);
    const area = selectedTargetArea();
    const hits = chosenHits();
    const outcome = calculateHit({ ...shared, move, targetArea: area, hits });
    const moveLabel = dataName('move', move.id, title(move.name));
    if (outcome.kind === 'immune') {
      write(immunityBoxHtml({ moveLabel, physical: outcome.physical, lang: uiLang, reason: immunityReason(outcome.immunity) }));
      clearAnalysis();
    } else if (outcome.kind === 'damage') {
      const fieldLabels = [fieldRow(shared.field), weatherRow(shared.weather)].filter((row) => row.key !== 'none').map((row) => row.label);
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
      analyse(outcome, shared, moveLabel, hits);
    }
    const rows = await moveRows(shared, { move, outcome }, others);
    if (!current()) return;
    showMoveRows(rows);
  } catch (err) {
    console.error('Damage calculation:', err);
    message('Berechnung konnte nicht durchgeführt werden.');
  }
}
