// calculateDamage: gathers the page's inputs and records, runs the damage core and writes
// the result area. Only the calculation started last may write.
import { dataName, rid, title } from '../data/names.js';
import { records } from '../data/records.js';
import { typeNumber } from '../data/type-table.js';
import { calcLevel50Stats } from '../data/stats.js';
import { TARGET_AREA_LABELS } from '../data/labels.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { chargedStateEligible, selectedTargetArea, updateHpMoveControl, updateTargetArea } from './move-controls.js';
import { abilityLabel, calcState, itemLabel, selectedAbility, selectedItem } from './state.js';
import { computeDamage, effectiveDefender, VARIABLE_POWER_MOVES } from './damage.js';
import { fieldRow, weatherRow } from './modifiers.js';
import { normalizeMoveName } from './names.js';
import { damageBoxHtml, immunityBoxHtml, messageBoxHtml } from './result.js';
import { byId } from '../ui/dom.js';


let calculationSeq = 0;

/** Something else wrote the result area: calculations still under way must not overwrite it. */
export function markResultWritten() {
  calculationSeq += 1;
}

const STAGE_IDS = { atk: { atk: 'atkBoost', spa: 'atkSpABoost' }, def: { def: 'defBoost', spd: 'defSpDBoost' } };

/** The terrain row of the terrain choice. */
export function getSelectedField() {
  return fieldRow(byId('fieldStatus')?.value);
}

/** The weather row of the weather choice. */
export function getSelectedWeather() {
  return weatherRow(byId('weatherStatus')?.value);
}

/** The chosen stage of a side's stat, 0 when the card has none. @param {'atk'|'def'} side @param {string} key */
export function getStage(side, key) {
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
export async function defenderTypeRecords(record) {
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

const heldItem = (side) => {
  const item = selectedItem(side);
  return item ? { slug: item.raw, label: itemLabel(item) } : null;
};

/** Runs one calculation from the page's current inputs and writes the result. Never fails outward. */
export async function calculateDamage() {
  const seq = ++calculationSeq;
  const result = byId('damageResult');
  const write = (html) => {
    if (seq === calculationSeq && result) result.innerHTML = html;
  };
  const { attacker, defender, selectedMove } = calcState;
  if (!attacker || !defender || !selectedMove) {
    write(messageBoxHtml('Bitte Angreifer, Verteidiger und Attacke auswählen.'));
    return;
  }
  try {
    const move = await records.move(selectedMove);
    if (seq !== calculationSeq) return;
    updateTargetArea(move, false);
    updateHpMoveControl(move, attacker);
    const n = normalizeMoveName(move?.name);
    if (!(Number(move?.power) > 0) && !VARIABLE_POWER_MOVES.has(n)) {
      write(messageBoxHtml('Diese Attacke hat keinen festen Basiswert. Eine direkte Schadenszahl wird dafür nicht angezeigt.'));
      return;
    }
    const typeOverride = String(byId('defTypeOverride')?.value ?? '');
    const typeRecords = await defenderTypeRecords(effectiveDefender(defender, typeOverride));
    if (seq !== calculationSeq) return;
    const defenderAbility = selectedAbility('def');
    const field = getSelectedField().key;
    const weather = getSelectedWeather().key;
    const area = selectedTargetArea();
    const hits = chosenHits();
    const outcome = computeDamage({
      move,
      attacker,
      defender,
      attackerStats: calcLevel50Stats(attacker, 'atk'),
      defenderStats: calcLevel50Stats(defender, 'def'),
      defenderTypeRecords: typeRecords,
      attackerAbility: selectedAbility('atk')?.name ?? '',
      defenderAbility: defenderAbility?.name ?? '',
      defenderAbilityLabel: abilityLabel(defenderAbility),
      attackerItem: heldItem('atk'),
      defenderItem: heldItem('def'),
      burned: burned(),
      stages: { atk: getStage('atk', 'atk'), spa: getStage('atk', 'spa'), def: getStage('def', 'def'), spd: getStage('def', 'spd') },
      critical: Boolean(byId('criticalHit')?.checked),
      targetArea: area,
      hits,
      stacks: byId('rageFistStacks')?.value,
      attackerCurrentHp: byId('attackerCurrentHp')?.value ?? '',
      defenderRemainingHp: byId('defenderRemainingHp')?.value ?? '',
      charged: chargedStateEligible() && byId('chargedState')?.value === 'yes',
      forceSTAB: Boolean(byId('forceSTAB')?.checked),
      attackerTypeLoss: String(byId('atkTypeLoss')?.value ?? ''),
      defenderTypeOverride: typeOverride,
      field,
      weather,
    });
    const moveLabel = dataName('move', move.id, title(move.name));
    if (outcome.kind === 'immune') {
      write(immunityBoxHtml({ moveLabel, physical: outcome.physical, lang: uiLang }));
      return;
    }
    const fieldLabels = [fieldRow(field), weatherRow(weather)].filter((row) => row.key !== 'none').map((row) => row.label);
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
  } catch (err) {
    console.error('Damage calculation:', err);
    write(messageBoxHtml('Berechnung konnte nicht durchgeführt werden.'));
  }
}
