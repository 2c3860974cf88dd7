// The battle vocabulary's labels, once each, German and English: stats, statuses, terrains,
// weathers, target areas and move categories. Pure tables; pick a language with byLang.
import { byLang } from './lang.js';

/** Stat labels by position (hp, atk, def, spa, spd, spe). */
export const STAT_LABELS = Object.freeze({
  de: Object.freeze(['KP', 'Angriff', 'Verteidigung', 'Sp. Angriff', 'Sp. Verteidigung', 'Initiative']),
  en: Object.freeze(['HP', 'Attack', 'Defense', 'Sp. Atk', 'Sp. Def', 'Speed']),
});

/** Positions of PokéAPI's stat names. */
export const STAT_POSITIONS = Object.freeze({
  hp: 0,
  attack: 1,
  defense: 2,
  'special-attack': 3,
  'special-defense': 4,
  speed: 5,
});

/** Status labels by position of the status choice (4 is burn, the only one with an effect). */
export const STATUS_LABELS = Object.freeze({
  de: Object.freeze(['Keine', 'Schlaf', 'Gift', 'Schwere Vergiftung', 'Verbrennung', 'Paralyse', 'Eingefroren']),
  en: Object.freeze(['None', 'Sleep', 'Poison', 'Badly Poisoned', 'Burn', 'Paralysis', 'Frozen']),
});

/** Terrains by the value of the terrain choice, in the choice's order. */
export const TERRAIN_LABELS = Object.freeze({
  none: Object.freeze({ de: 'Kein Feld', en: 'No Terrain' }),
  electric: Object.freeze({ de: 'Elektrofeld', en: 'Electric Terrain' }),
  grassy: Object.freeze({ de: 'Grasfeld', en: 'Grassy Terrain' }),
  psychic: Object.freeze({ de: 'Psychofeld', en: 'Psychic Terrain' }),
  misty: Object.freeze({ de: 'Nebelfeld', en: 'Misty Terrain' }),
});

/** Weathers by the value of the weather choice, in the choice's order. */
export const WEATHER_LABELS = Object.freeze({
  none: Object.freeze({ de: 'Kein Wetter', en: 'No Weather' }),
  sun: Object.freeze({ de: 'Sonnenschein', en: 'Sun' }),
  rain: Object.freeze({ de: 'Regen', en: 'Rain' }),
  sand: Object.freeze({ de: 'Sandsturm', en: 'Sandstorm' }),
  snow: Object.freeze({ de: 'Schnee', en: 'Snow' }),
});

/** Target areas of the calculator's area choice. */
export const TARGET_AREA_LABELS = Object.freeze({
  one: Object.freeze({ de: 'Ein Pokémon', en: 'One Pokémon' }),
  opponents: Object.freeze({ de: 'Alle Gegner', en: 'All opponents' }),
  others: Object.freeze({ de: 'Alle anderen Pokémon', en: 'All other Pokémon' }),
});

/** Move categories by lower-case name. */
export const MOVE_CATEGORY_LABELS = Object.freeze({
  physical: Object.freeze({ de: 'Physisch', en: 'Physical' }),
  special: Object.freeze({ de: 'Speziell', en: 'Special' }),
  status: Object.freeze({ de: 'Status', en: 'Status' }),
});

/** A category's label (either case); an unknown category is shown as it is. @param {unknown} category @param {'de'|'en'} [lang] */
export function moveCategoryLabel(category, lang) {
  const text = String(category ?? '');
  const key = text.toLowerCase();
  return Object.hasOwn(MOVE_CATEGORY_LABELS, key) ? byLang(MOVE_CATEGORY_LABELS[key], lang) : text;
}
