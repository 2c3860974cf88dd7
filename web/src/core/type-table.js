// The 18 types, once: PokéAPI's number, slug, the German and English label, and the symbol
// of the type badges (its colour comes from the badge class, champ-type-<slug>). Pure: the
// damage core reads its numbers from here.

/** @typedef {{id: number, slug: string, de: string, en: string, symbol: string}} TypeRow */

/** The types in the order the program lists them. @type {ReadonlyArray<Readonly<TypeRow>>} */
export const TYPES = Object.freeze(
  [
    [1, 'normal', 'Normal', 'Normal', '◯'],
    [10, 'fire', 'Feuer', 'Fire', '🔥'],
    [11, 'water', 'Wasser', 'Water', '💧'],
    [13, 'electric', 'Elektro', 'Electric', '⚡'],
    [12, 'grass', 'Pflanze', 'Grass', '🌿'],
    [15, 'ice', 'Eis', 'Ice', '❄'],
    [2, 'fighting', 'Kampf', 'Fighting', '✊'],
    [4, 'poison', 'Gift', 'Poison', '☠'],
    [5, 'ground', 'Boden', 'Ground', '◆'],
    [3, 'flying', 'Flug', 'Flying', '🪽'],
    [14, 'psychic', 'Psycho', 'Psychic', '◉'],
    [7, 'bug', 'Käfer', 'Bug', '🐞'],
    [6, 'rock', 'Gestein', 'Rock', '◇'],
    [8, 'ghost', 'Geist', 'Ghost', '👻'],
    [16, 'dragon', 'Drache', 'Dragon', '🐉'],
    [17, 'dark', 'Unlicht', 'Dark', '☾'],
    [9, 'steel', 'Stahl', 'Steel', '⚙'],
    [18, 'fairy', 'Fee', 'Fairy', '✨'],
  ].map(([id, slug, de, en, symbol]) =>
    Object.freeze({ id: Number(id), slug: String(slug), de: String(de), en: String(en), symbol: String(symbol) }),
  ),
);

/** Type ids 1 to 18. */
export const allTypeIds = Array.from({ length: 18 }, (_, i) => i + 1);

const bySlug = new Map(TYPES.map((row) => [row.slug, row]));
const byEnglish = new Map(TYPES.map((row) => [row.en, row]));

/** The row of a slug, or undefined. @param {string} slug */
export function typeBySlug(slug) {
  return bySlug.get(String(slug ?? ''));
}

/** The row of an English type name as the community data set writes it ("Fire"), or undefined. @param {string} name */
export function typeByEnglishName(name) {
  return byEnglish.get(String(name ?? ''));
}

/** PokéAPI's number of a type slug, 0 when it is none of the 18. @param {string} slug */
export function typeNumber(slug) {
  return typeBySlug(slug)?.id ?? 0;
}
