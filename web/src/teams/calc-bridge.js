// Where the team builder meets the calculator: the shared held-item list, and sending a
// slot to the calculator as its attacker through the calculator's own operations.
import {
  calcDisplayName, calcItems, calcMoveInputIds, calcState, changeCalcForm, itemLabel, loadCalcMoves, normalizeAbilityName,
  selectCalcPokemon, updateCalcSide,
} from '../calc/index.js';
import { normMoveName } from '../data/champions.js';
import { mons } from '../data/species.js';
import { t } from '../i18n/ui.js';
import { clampStatPoint, readNature, slotSpeciesId, STAT_KEYS } from './snapshot.js';
import { byId } from '../ui/dom.js';

export { calcDisplayName, itemLabel };

/** The calculator's held-item list (empty until it has arrived). */
export function calcItemList() {
  return calcItems;
}

const trimLower = (text) => String(text ?? '').trim().toLowerCase();

/**
 * Puts a slot into the calculator as the attacker: species, form, nature, item, ability,
 * stat points and moves; the first move transferred becomes the active one. The defender
 * is never touched.
 * @param {any} slot the builder slot @param {() => void} showCalculator @param {(text: string) => void} setStatus
 */
export async function applySlotToCalculator(slot, showCalculator, setStatus) {
  if (!slot?.pokemon) return;
  let transferred = 0;
  try {
    const record = slot.pokemon;
    const speciesId = Number(slotSpeciesId(slot));
    const listed = mons.find((m) => m.id === speciesId);
    const entry = listed
      ? { id: listed.id, name: listed.name, label: calcDisplayName(slot.base ?? record) }
      : { id: speciesId, name: record.name, label: calcDisplayName(record) };
    await selectCalcPokemon('atk', entry);

    const wantedLabel = trimLower(slot._formLabel || record._formName);
    const wantedKey = String(record._calcFormId ?? record.id);
    const forms = calcState.forms.attacker ?? [];
    const form = forms.find((f) => trimLower(f._formName) === wantedLabel)
      ?? forms.find((f) => String(f._calcFormId ?? f.id) === wantedKey);
    const inUse = String(calcState.attacker?._calcFormId ?? calcState.attacker?.id ?? '');
    if (form && String(form._calcFormId ?? form.id) !== inUse) await changeCalcForm('atk', String(form._calcFormId ?? form.id));

    const nature = byId('atkNature');
    if (nature) nature.value = String(readNature(slot.nature));
    const itemChoice = byId('atkItem');
    const item = slot.item ? calcItems.find((i) => String(i.id) === String(slot.item)) : null;
    if (itemChoice) itemChoice.value = item ? String(item.id) : '';
    const itemSearch = byId('atkItemSearch');
    if (itemSearch) itemSearch.value = item ? itemLabel(item) : '';

    const abilities = calcState.abilities.attacker ?? [];
    const key = String(slot.ability ?? '');
    const ability = abilities.find((a) => String(a.id) === key) ?? abilities.find((a) => normalizeAbilityName(a.name) === normalizeAbilityName(key));
    if (ability) {
      calcState.selectedAbility.attacker = ability;
      const choice = byId('atkAbility');
      if (choice) choice.value = String(ability.id);
    }

    for (const stat of STAT_KEYS) {
      const box = byId(`atk-${stat}`);
      if (box) box.value = String(clampStatPoint(slot.ev?.[stat]));
    }
    updateCalcSide('atk');
    await loadCalcMoves();

    let first = -1;
    slot.moveValues.forEach((value, position) => {
      if (!value) return;
      const move = calcState.moves.find((m) => normMoveName(m.name) === value || normMoveName(m.label) === value);
      const input = byId(calcMoveInputIds[position]);
      if (!move || !input) return;
      input.value = move.label;
      transferred += 1;
      if (first < 0) first = position;
    });
    if (first >= 0) {
      // Ticking the slot's box makes the calculator choose the move it shows and calculate.
      const box = document.querySelectorAll('.calc-move-slot')[first]?.querySelector('.calc-move-choice');
      if (box) {
        box.checked = true;
        box.dispatchEvent(new Event('change', { bubbles: true }));
      }
    }
  } catch (err) {
    console.error('Team Builder → Calculator:', err);
  }
  showCalculator();
  if (!transferred) {
    const info = byId('moveInfo');
    if (info) info.textContent = t('teamBuilderCalcNoMoves');
  }
  setStatus(t('teamBuilderCalcApplied'));
}
