// A builder slot as one set of the simulators' team text, and the form a slot's record
// stands for there. Pure: the names come from the caller, so that a team can be written
// without a page (and checked against the simulator's validator in a test).
import { normMoveName, normalizeItemName } from './names.js';
import { championsMegaStoneOf } from './mega-stones.js';
import { slotSpeciesId, teamBuilderAbilityList } from './snapshot.js';
import { textSpeciesName } from './showdown-text.js';

/**
 * The PokéAPI name of the form a slot's record is ("charizard-mega-y"); an M-C form's is
 * the species' name and the form's key ("absol-mega-z").
 */
export function slotFormName(s) {
  const record = s?.pokemon;
  const speciesSlug = String(s?.base?.name ?? record?.name ?? '');
  if (record?._mcForm) {
    const prefix = `mc-${slotSpeciesId(s)}-`;
    const key = String(record._calcFormId ?? '').startsWith(prefix) ? String(record._calcFormId).slice(prefix.length) : 'mega';
    return `${speciesSlug.replace(/-(male|female)$/, '')}-${key}`;
  }
  return String(record?.name ?? speciesSlug);
}

/** An item of the item list by its PokéAPI name as the Mega Stone table writes it. @param {{raw?: string}|null|undefined} item */
export function itemSlug(item) {
  return normalizeItemName(item?.raw ?? '');
}

/**
 * The record a Mega slot holds its stone as, when the slot is a Mega holding its own Mega
 * Stone ("Garchomp @ Garchompite" is Mega Garchomp); null otherwise.
 * @param {any} s the slot @param {{raw?: string}|null|undefined} item the slot's held item
 */
export function megaHolder(s, item) {
  const mega = championsMegaStoneOf(slotFormName(s));
  if (!mega || !item || itemSlug(item) !== mega.stone) return null;
  if (String(s.base?.name ?? '') === mega.holder) return s.base;
  return (s.formOptions ?? []).find((o) => String(o.pokemon?.name ?? '') === mega.holder)?.pokemon ?? null;
}

/**
 * @typedef {{species: (speciesId: number, fallback: string) => string, ability: (ability: {key: string, name: string, id?: unknown}) => string,
 *   item: (item: any) => string, nature: (index: number) => string}} EnglishNames
 */

/**
 * A filled slot as a text set. A Mega holding its own stone is written as its holder with
 * the holder's first ability, the way the simulator's validator leaves such a set; every
 * other slot under its own form's name.
 * @param {any} s the slot @param {any} item the slot's item of the item list, or null
 * @param {EnglishNames} names
 */
export function slotTextSet(s, item, names) {
  const speciesSlug = String(s.base?.name ?? s.pokemon.name ?? '');
  const holder = megaHolder(s, item);
  const ability = holder ? teamBuilderAbilityList(holder)[0] : teamBuilderAbilityList(s.pokemon).find((a) => a.key === s.ability);
  return {
    species: textSpeciesName(
      names.species(slotSpeciesId(s), speciesSlug.replace(/-(male|female)$/, '')),
      speciesSlug,
      holder ? String(holder.name) : slotFormName(s),
    ),
    item: item ? names.item(item) : '',
    ability: ability ? names.ability(ability) : '',
    nature: names.nature(s.nature),
    statPoints: s.ev,
    moves: s.moveValues.map((key) => (key ? (s.moves.find((m) => normMoveName(m?.name) === key)?.name ?? '') : '')).filter(Boolean),
  };
}
