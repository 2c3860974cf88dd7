// Localized name tables (German and English, six kinds) and the helpers that turn
// PokéAPI addresses and slugs into ids and display names.
import { uiLang } from '../i18n/lang.js';
import { fetchCsv, addCsvNames, addCsvNamesByLanguage } from './csv.js';

/** @typedef {'pokemon'|'move'|'ability'|'type'|'item'|'form'|'formPokemon'} NameKind */

/** The name files, in the order they are requested, with the kind each fills. */
export const NAME_FILES = [
  ['pokemon', 'pokemon_species_names.csv'],
  ['move', 'move_names.csv'],
  ['ability', 'ability_names.csv'],
  ['type', 'type_names.csv'],
  ['item', 'item_names.csv'],
  ['form', 'pokemon_form_names.csv'],
];

/** PokéAPI's language ids in the CSV files. */
export const LANGUAGE_IDS = { de: 6, en: 9 };

function emptyTables() {
  // formPokemon: the form file's Pokémon name of a form ("Alolan Raichu"), beside its form name.
  return { pokemon: {}, move: {}, ability: {}, type: {}, item: {}, form: {}, formPokemon: {} };
}

/** id (decimal text) → name, per language and kind. @type {{de: Record<NameKind, Record<string,string>>, en: Record<NameKind, Record<string,string>>}} */
export const localized = { de: emptyTables(), en: emptyTables() };

/**
 * Fetches one name file once and adds its German and English rows to both tables of its
 * kind in one pass; the form file also fills the form's Pokémon names ("Alolan Raichu")
 * from its fourth column. With `readAfter`, the file is read only once that has settled
 * (the request itself leaves at once).
 * @param {NameKind} kind @param {string} file @param {Promise<unknown>} [readAfter]
 */
export async function loadCSV(kind, file, readAfter) {
  const body = await fetchCsv(file);
  if (readAfter) await readAfter;
  addCsvNamesByLanguage(body, { [LANGUAGE_IDS.de]: localized.de[kind], [LANGUAGE_IDS.en]: localized.en[kind] });
  if (kind === 'form') {
    for (const lang of /** @type {const} */ (['de', 'en'])) addCsvNames(body, LANGUAGE_IDS[lang], localized[lang].formPokemon, 3);
  }
}

/**
 * Loads the twelve name tables (two languages of six files) and settles when all have,
 * loaded or failed. Each file is fetched and read once for both languages, so no second
 * request races the first past the cache. A failed file leaves both its tables empty;
 * the lookups then fall back. Start-up passes its first frame as `readAfter`: the files
 * are requested at once, and read once the page has been painted.
 * @param {Promise<unknown>} [readAfter]
 * @returns {Promise<void>}
 */
export async function loadLanguages(readAfter) {
  await Promise.allSettled(NAME_FILES.map(([kind, file]) => loadCSV(/** @type {NameKind} */ (kind), file, readAfter)));
}

/**
 * Name of an id: interface language, then English, then the fallback (if not empty), else ''.
 * Empty names count as missing.
 * @param {NameKind} kind @param {string|number} id @param {string} [fallback]
 * @param {'de'|'en'} [lang]
 */
export function dataName(kind, id, fallback, lang = uiLang) {
  const key = String(id);
  const own = localized[lang]?.[kind]?.[key];
  if (own) return own;
  const english = localized.en[kind]?.[key];
  if (english) return english;
  return fallback ? fallback : '';
}

/** @param {string|number} id */
export const deP = (id) => dataName('pokemon', id);
/** @param {string|number} id */
export const deM = (id) => dataName('move', id);
/** @param {string|number} id */
export const deA = (id) => dataName('ability', id);
/** @param {string|number} id */
export const deT = (id) => dataName('type', id);
/** @param {string|number} id */
export const deF = (id) => dataName('form', id);

/**
 * The number that ends a resource address (".../pokemon/25/" → "25"), or '' when there is none.
 * @param {unknown} url
 */
export function rid(url) {
  const m = /\/(\d+)\/?$/.exec(String(url ?? ''));
  return m ? m[1] : '';
}

/**
 * A readable label from a slug: pieces split at hyphens, each capitalised, joined by spaces.
 * @param {unknown} slug
 */
export function title(slug) {
  return String(slug ?? '')
    .split('-')
    .map((piece) => (piece ? piece[0].toUpperCase() + piece.slice(1) : piece))
    .join(' ');
}

/** Official form names (lower case) that only make sense after the species name. */
export const GENERIC_FORM_LABELS = new Set([
  'mega',
  'mega x',
  'mega y',
  'gigantamax',
  'alolan form',
  'galarian form',
  'hisuian form',
  'paldean form',
  'origin forme',
  'altered forme',
  'therian forme',
  'incarnate forme',
  'school form',
  'solo form',
  'midday form',
  'midnight form',
  'dusk form',
  'dawn form',
  'sunny form',
  'rainy form',
  'snowy form',
  'heat rotom',
  'wash rotom',
  'frost rotom',
  'fan rotom',
  'mow rotom',
  'blade forme',
  'shield forme',
  'complete forme',
  'small size',
  'large size',
  'gulping form',
  'gorging form',
  'hangry mode',
  'low key form',
  'amped form',
  'crowned form',
  'hero form',
  'bloodmoon form',
  'teal mask',
  'wellspring mask',
  'hearthflame mask',
  'cornerstone mask',
  'artful form',
]);

/** Variety suffix → label (English in both interface languages). */
export const FORM_SUFFIX_LABELS = {
  mega: 'Mega',
  'mega-x': 'Mega X',
  'mega-y': 'Mega Y',
  gmax: 'Gigantamax',
  alola: 'Alolan Form',
  galar: 'Galarian Form',
  hisui: 'Hisuian Form',
  paldea: 'Paldean Form',
  origin: 'Origin Forme',
  altered: 'Altered Forme',
  therian: 'Therian Forme',
  incarnate: 'Incarnate Forme',
  school: 'School Form',
  solo: 'Solo Form',
  midday: 'Midday Form',
  midnight: 'Midnight Form',
  dusk: 'Dusk Form',
  dawn: 'Dawn Form',
  sunny: 'Sunny Form',
  rainy: 'Rainy Form',
  snowy: 'Snowy Form',
  heat: 'Heat Rotom',
  wash: 'Wash Rotom',
  frost: 'Frost Rotom',
  fan: 'Fan Rotom',
  mow: 'Mow Rotom',
  blade: 'Blade Forme',
  shield: 'Shield Forme',
  complete: 'Complete Forme',
  small: 'Small Size',
  large: 'Large Size',
  gulping: 'Gulping Form',
  gorging: 'Gorging Form',
  hangry: 'Hangry Mode',
  'low-key': 'Low Key Form',
  amped: 'Amped Form',
  crowned: 'Crowned Form',
  hero: 'Hero Form',
  bloodmoon: 'Bloodmoon Form',
  teal: 'Teal Mask',
  wellspring: 'Wellspring Mask',
  hearthflame: 'Hearthflame Mask',
  cornerstone: 'Cornerstone Mask',
  artful: 'Artful Form',
  combat: 'Combat Form',
  water: 'Water Form',
  fire: 'Fire Form',
  ice: 'Ice Form',
  stellar: 'Stellar Form',
};

/**
 * Display name of a Pokémon variety.
 * @param {{name?: string, formResourceId?: string|number}} record a Pokémon record (or a synthetic form)
 * @param {string|number} speciesId
 * @param {string} [speciesSlug]
 * @param {string|number} [formId] the Pokémon-form id; only the detail view passes one
 */
export function formDisplayName(record, speciesId, speciesSlug, formId) {
  const raw = String(record?.name ?? '').toLowerCase();
  const speciesRaw = String(speciesSlug ?? '').toLowerCase();
  // Espinodon's Mega has no entry in the name tables and one fixed name in both languages.
  if (Number(speciesId) === 998 && raw.includes('mega')) return 'Mega-Espinodon';

  const officialId = formId ?? record?.formResourceId;
  const official = officialId !== undefined && officialId !== null && officialId !== '' ? dataName('form', officialId) : '';
  const base = dataName('pokemon', speciesId, speciesSlug ? speciesSlug : title(record?.name));

  if (raw === speciesRaw || raw === `${speciesRaw}-normal`) return base;
  if (official) {
    return GENERIC_FORM_LABELS.has(official.toLowerCase()) && base ? `${base} – ${official}` : official;
  }
  const suffix = speciesRaw && raw.startsWith(`${speciesRaw}-`) ? raw.slice(speciesRaw.length + 1) : raw;
  const label = Object.hasOwn(FORM_SUFFIX_LABELS, suffix) ? FORM_SUFFIX_LABELS[suffix] : title(suffix);
  return `${base} – ${label}`;
}

/** @type {Map<NameKind, {size: number, index: Map<string, string>}>} */
const englishIndexes = new Map();
const nameKey = (text) =>
  String(text ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');

/**
 * The name in the interface language of a thing known by its English name (as outside
 * sources spell it: "Sitrus Berry", "Good as Gold"): the lowest id whose English name
 * matches, ignoring case, blanks and punctuation; the English name itself when none does.
 * @param {NameKind} kind @param {unknown} english @param {'de'|'en'} [lang]
 */
export function nameFromEnglish(kind, english, lang = uiLang) {
  const text = String(english ?? '');
  const table = localized.en[kind] ?? {};
  const size = Object.keys(table).length;
  let entry = englishIndexes.get(kind);
  if (!entry || entry.size !== size) {
    const index = new Map();
    for (const [id, name] of Object.entries(table)) {
      const key = nameKey(name);
      if (key && (!index.has(key) || Number(id) < Number(index.get(key)))) index.set(key, id);
    }
    entry = { size, index };
    englishIndexes.set(kind, entry);
  }
  const id = entry.index.get(nameKey(text));
  return id ? dataName(kind, id, text, lang) : text;
}
