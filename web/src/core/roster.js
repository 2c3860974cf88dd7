// The game's roster: the species available in Pokémon Champions, the Mega-capable ones,
// the newcomers of Regulation Set M-C and the forms that set added (they exist in no
// outside source, so they are built in), with their abilities' names and descriptions.
// Pure tables; a text in a language takes the language as a parameter.

/** National numbers of the species available in the game, ascending. */
export const CHAMPIONS_AVAILABLE_IDS = Object.freeze([
  3, 6, 9, 15, 18, 24, 25, 26, 36, 38, 40, 45, 53, 59, 65, 68, 71, 80, 83, 94, 115, 121, 122, 127, 128, 130, 132, 134, 135, 136, 142, 143,
  149, 154, 157, 160, 168, 181, 184, 186, 196, 197, 199, 205, 208, 211, 212, 214, 227, 229, 248, 254, 257, 260, 279, 282, 302, 303, 306,
  308, 310, 317, 319, 323, 324, 334, 350, 351, 354, 358, 359, 362, 373, 376, 389, 392, 395, 398, 405, 407, 409, 411, 428, 442, 445, 448,
  450, 454, 460, 461, 464, 470, 471, 472, 473, 475, 478, 479, 497, 500, 503, 505, 510, 512, 514, 516, 518, 530, 531, 534, 545, 547, 553,
  560, 563, 569, 571, 579, 584, 587, 604, 609, 614, 618, 623, 635, 637, 652, 655, 658, 660, 663, 666, 668, 670, 671, 673, 675, 676, 678,
  681, 683, 685, 687, 689, 691, 693, 695, 697, 699, 700, 701, 702, 706, 707, 709, 711, 713, 715, 724, 727, 730, 733, 740, 745, 748, 750,
  752, 758, 763, 765, 766, 768, 778, 780, 784, 812, 815, 818, 823, 828, 841, 842, 844, 849, 853, 855, 858, 861, 863, 865, 866, 867, 869,
  870, 871, 876, 877, 887, 899, 900, 902, 903, 904, 908, 911, 914, 923, 925, 930, 931, 934, 936, 937, 939, 943, 952, 956, 959, 964, 968,
  970, 972, 979, 981, 983, 998, 1000, 1013, 1018, 1019,
]);

/** Roster species for which the randomizer may choose a Mega Evolution, ascending. */
export const CHAMPIONS_MEGA_IDS = Object.freeze([
  3, 6, 9, 15, 18, 26, 36, 65, 71, 80, 94, 115, 121, 127, 130, 142, 149, 154, 160, 181, 208, 212, 214, 227, 229, 248, 254, 257, 260, 282,
  302, 303, 306, 308, 310, 319, 323, 334, 354, 358, 359, 362, 373, 376, 398, 428, 445, 448, 460, 475, 478, 500, 530, 531, 545, 560, 604,
  609, 623, 652, 655, 658, 668, 670, 678, 687, 689, 691, 701, 740, 768, 780, 870, 952, 970, 998,
]);

/** Species newly eligible with Regulation Set M-C. */
const MC_NEW_POKEMON_IDS = Object.freeze([
  40, 53, 83, 122, 317, 373, 673, 768, 812, 815, 818, 828, 849, 853, 863, 865, 871, 876, 923, 930, 931, 943, 998,
]);

/** Lookup sets for the lists above. */
export const CHAMPIONS_AVAILABLE_SET = new Set(CHAMPIONS_AVAILABLE_IDS);
export const MC_NEW_POKEMON_SET = new Set(MC_NEW_POKEMON_IDS);

/**
 * @typedef {{key: string, label: string, types: string[], stats: number[], ability: string,
 *   height?: number, weight?: number}} McForm
 * Base stats in the order HP, Attack, Defense, Sp. Atk, Sp. Def, Speed; height in metres, weight in kg.
 */

/** The new forms of Regulation Set M-C by species id. @type {Readonly<Record<number, ReadonlyArray<McForm>>>} */
const MC_FORMS = Object.freeze({
  359: [
    {
      key: 'mega-z',
      label: 'Mega-Absol Z',
      types: ['dark', 'ghost'],
      stats: [65, 154, 60, 75, 60, 151],
      ability: 'Sharpness',
      height: 1.2,
      weight: 49,
    },
  ],
  373: [{ key: 'mega', label: 'Mega-Brutalanda', types: ['dragon', 'flying'], stats: [95, 145, 130, 120, 90, 120], ability: 'Aerilate' }],
  445: [
    {
      key: 'mega-z',
      label: 'Mega-Knakrack Z',
      types: ['dragon'],
      stats: [108, 130, 85, 141, 85, 151],
      ability: 'Levitate',
      height: 1.9,
      weight: 99,
    },
  ],
  448: [
    {
      key: 'mega-z',
      label: 'Mega-Lucario Z',
      types: ['fighting', 'steel'],
      stats: [70, 100, 70, 164, 70, 151],
      ability: 'Aura Guard',
      height: 1.3,
      weight: 49.4,
    },
  ],
  768: [
    {
      key: 'mega',
      label: 'Mega-Tectass',
      types: ['bug', 'steel'],
      stats: [75, 150, 175, 70, 120, 40],
      ability: 'Tough Claws',
      weight: 148,
    },
  ],
  998: [
    {
      key: 'mega',
      label: 'Mega-Espinodon',
      types: ['dragon', 'ice'],
      stats: [115, 175, 117, 105, 101, 87],
      ability: 'Thermal Exchange',
      weight: 315,
    },
  ],
});

/** German names of the M-C forms' abilities, by English name. */
export const MC_ABILITY_NAMES = Object.freeze({
  'Aura Guard': 'Aura-Wache',
  Sharpness: 'Scharfsinn',
  Levitate: 'Schwebe',
  Aerilate: 'Zenithaut',
  'Tough Claws': 'Krallenwucht',
  'Thermal Exchange': 'Thermowandel',
});

/** Descriptions of the M-C forms' abilities, by English name. */
export const MC_ABILITY_DESCRIPTIONS = Object.freeze({
  'Aura Guard': {
    de: 'Halbiert den Schaden durch Attacken, die direkten Kontakt herstellen.',
    en: 'Halves damage taken from moves that make contact.',
  },
  Sharpness: { de: 'Erhöht die Stärke von Schnitt-Attacken.', en: 'Powers up slicing moves.' },
  Levitate: { de: 'Das Pokémon ist immun gegen Boden-Attacken.', en: 'Gives immunity to Ground-type moves.' },
  Aerilate: {
    de: 'Verwandelt Normal-Attacken in Flug-Attacken und verstärkt sie.',
    en: 'Turns Normal-type moves into Flying-type moves and powers them up.',
  },
  'Tough Claws': { de: 'Verstärkt Attacken, die direkten Kontakt herstellen.', en: 'Powers up moves that make contact.' },
  'Thermal Exchange': {
    de: 'Erhöht den Angriff bei Treffern durch Feuer-Attacken und verhindert Verbrennungen.',
    en: 'Raises Attack when hit by a Fire-type move and prevents burns.',
  },
});

/** The M-C forms of a species (number or text), or an empty list. @returns {ReadonlyArray<McForm>} */
export function mcFormsForSpecies(speciesId) {
  return MC_FORMS[Number(speciesId)] ?? [];
}

/** An M-C ability name in the given language, else as given. @param {string} english @param {'de'|'en'} lang */
export function mcAbilityName(english, lang) {
  if (lang === 'de' && Object.hasOwn(MC_ABILITY_NAMES, english)) return MC_ABILITY_NAMES[english];
  return english;
}
