// The rule checks a tournament makes of a team: each Pokémon once (Species Clause), each
// item once (Item Clause), only moves the form learns in the game, only an ability the
// form has, only items the game allows, and a Mega only with its own Mega Stone. They
// warn and never refuse: a team with warnings still saves. Pure: the caller describes
// each slot with the names it shows, and gets the warnings in slot order.
import { byLang } from './lang.js';

/**
 * A slot as the checks read it; an empty slot is null.
 * @typedef {{speciesId: number, name: string,
 *   item?: {key: string, label: string, allowed: boolean}|null,
 *   ability?: {label: string, allowed: boolean}|null,
 *   moves?: Array<{label: string, learnable: boolean}>,
 *   megaStone?: string|null}} CheckedSlot
 *   `megaStone`: the stone a Mega form needs and does not hold (none: null)
 * @typedef {{slot: number, kind: 'species'|'item'|'move'|'ability'|'illegalItem'|'megaStone',
 *   name: string, value: string, other?: number}} TeamWarning
 *   `slot` and `other` count from 0; `other` is the first slot holding the same species or item
 */

/**
 * The warnings of a team, slot by slot.
 * @param {ReadonlyArray<CheckedSlot|null|undefined>} slots
 * @returns {TeamWarning[]}
 */
export function teamRuleWarnings(slots) {
  /** @type {TeamWarning[]} */
  const warnings = [];
  const firstSpecies = new Map();
  const firstItem = new Map();
  slots.forEach((s, slot) => {
    if (!s || !s.speciesId) return;
    const name = String(s.name ?? '');
    if (firstSpecies.has(s.speciesId)) warnings.push({ slot, kind: 'species', name, value: name, other: firstSpecies.get(s.speciesId) });
    else firstSpecies.set(s.speciesId, slot);
    if (s.item?.key) {
      if (firstItem.has(s.item.key)) warnings.push({ slot, kind: 'item', name, value: s.item.label, other: firstItem.get(s.item.key) });
      else firstItem.set(s.item.key, slot);
      if (!s.item.allowed) warnings.push({ slot, kind: 'illegalItem', name, value: s.item.label });
    }
    if (s.megaStone) warnings.push({ slot, kind: 'megaStone', name, value: s.megaStone });
    if (s.ability && !s.ability.allowed) warnings.push({ slot, kind: 'ability', name, value: s.ability.label });
    for (const move of s.moves ?? []) if (!move.learnable) warnings.push({ slot, kind: 'move', name, value: move.label });
  });
  return warnings.sort((a, b) => a.slot - b.slot);
}

const TEXTS = {
  de: {
    species: (w) => `${w.value} steht schon auf Platz ${w.other + 1} – wähle ein anderes Pokémon.`,
    item: (w) => `${w.value} trägt schon Platz ${w.other + 1} – wähle ein anderes Item.`,
    illegalItem: (w) => `${w.value} ist im Spiel nicht erlaubt – wähle ein anderes Item.`,
    megaStone: (w) => `${w.name} braucht ${w.value} als Item – gib ihm den Mega-Stein oder wähle die Basisform.`,
    ability: (w) => `${w.name} kann die Fähigkeit ${w.value} nicht haben – wähle eine andere Fähigkeit.`,
    move: (w) => `${w.name} kann ${w.value} im Spiel nicht erlernen – wähle eine andere Attacke.`,
    slot: 'Platz',
  },
  en: {
    species: (w) => `${w.value} is already in slot ${w.other + 1} – choose another Pokémon.`,
    item: (w) => `${w.value} is already held in slot ${w.other + 1} – choose another item.`,
    illegalItem: (w) => `${w.value} is not allowed in the game – choose another item.`,
    megaStone: (w) => `${w.name} needs ${w.value} as its item – give it its Mega Stone or choose its base form.`,
    ability: (w) => `${w.name} cannot have the ability ${w.value} – choose another ability.`,
    move: (w) => `${w.name} cannot learn ${w.value} in the game – choose another move.`,
    slot: 'Slot',
  },
};

/**
 * A warning as the builder says it: the slot, then what to change.
 * @param {TeamWarning} warning @param {'de'|'en'} lang
 */
export function teamWarningText(warning, lang) {
  const texts = byLang(TEXTS, lang);
  return `${texts.slot} ${warning.slot + 1}: ${texts[warning.kind](warning)}`;
}
