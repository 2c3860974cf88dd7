// Rules of the Pokémon detail view that need no page: maximum stats, main-series move
// groups, the Pokédex text, the M-C form buttons' "already supplied" test.
import { calcStatKeys, natureData } from '../core/stats.js';
import { dataName, formDisplayName, localized, rid, title } from '../data/names.js';
import { uiLang } from '../i18n/lang.js';

/**
 * The six maximum stats at level 50 (IV 31, 252 EVs), HP first, for a nature position.
 * @param {{stats?: Array<{base_stat?: number}>}} record @param {number} [natureIndex]
 */
export function maxLevel50Stats(record, natureIndex = 0) {
  const stats = Array.isArray(record?.stats) ? record.stats : [];
  const nature = natureData[Number(natureIndex)] ?? natureData[0];
  return calcStatKeys.map((key, i) => {
    const b = Number(stats[i]?.base_stat) || 0;
    const core = Math.floor(((2 * b + 31 + 63) * 50) / 100);
    if (i === 0) return core + 50 + 10;
    const n = core + 5;
    if (nature.up === key) return Math.floor((n * 11) / 10);
    if (nature.down === key) return Math.floor((n * 9) / 10);
    return n;
  });
}

/** Learn methods in display order, with their German and English headings. */
const MOVE_GROUPS = [
  { method: 'level-up', de: 'Durch Levelaufstieg', en: 'Level Up' },
  { method: 'machine', de: 'TM / VM', en: 'TM / HM' },
  { method: 'tutor', de: 'Attacken-Lehrer', en: 'Move Tutor' },
  { method: 'egg', de: 'Ei-Attacke', en: 'Egg Move' },
  { method: 'stadium-surfing-pikachu', de: 'Spezial', en: 'Special' },
  { method: '', de: 'Weitere', en: 'Other' },
];

const germanCollator = new Intl.Collator('de');

/**
 * The record's main-series moves by learn method. A move appears once per group, with the
 * level of its first listed detail; level-up sorted by level then name, others by name.
 * @param {any} record @param {(id: string) => string} moveName localized name, '' when missing
 * @returns {Array<{de: string, en: string, method: string, moves: Array<{id: string, slug: string, level: number, name: string}>}>}
 */
export function mainSeriesMoveGroups(record, moveName) {
  const known = new Set(MOVE_GROUPS.map((g) => g.method).filter(Boolean));
  const groups = new Map(MOVE_GROUPS.map((g) => [g.method, { ...g, moves: [], seen: new Set() }]));
  for (const slot of Array.isArray(record?.moves) ? record.moves : []) {
    const slug = String(slot?.move?.name ?? '');
    const id = rid(slot?.move?.url);
    const key = id || slug;
    for (const detail of Array.isArray(slot?.version_group_details) ? slot.version_group_details : []) {
      const method = String(detail?.move_learn_method?.name ?? '');
      const group = groups.get(known.has(method) ? method : '');
      if (group.seen.has(key)) continue;
      group.seen.add(key);
      group.moves.push({ id, slug, level: Number(detail?.level_learned_at) || 0, name: (id && moveName(id)) || title(slug) });
    }
  }
  return [...groups.values()]
    .filter((g) => g.moves.length)
    .map(({ seen, ...g }) => {
      g.moves.sort((a, b) => (g.method === 'level-up' && a.level !== b.level ? a.level - b.level : germanCollator.compare(a.name, b.name)));
      return g;
    });
}

/**
 * The first entry of a language (else the first English one) of a record's text list.
 * @param {Array<any>|undefined} entries @param {string} field @param {'de'|'en'} lang
 */
export function pickText(entries, field, lang) {
  const list = Array.isArray(entries) ? entries : [];
  const hit = list.find((e) => e?.language?.name === lang) ?? list.find((e) => e?.language?.name === 'en');
  return hit ? String(hit[field] ?? '').replace(/[\n\f]/g, ' ') : '';
}

/** Tenths as the shortest decimal: 7 → "0.7", 10 → "1". @param {unknown} tenths */
export function fromTenths(tenths) {
  return String((Number(tenths) || 0) / 10);
}

/**
 * Whether PokéAPI already supplies an M-C form among the species' varieties.
 * @param {string} label the M-C form's label
 * @param {Array<{label: string, name: string}>} varieties labels trimmed and lower-cased; names lower-cased
 */
export function mcFormSupplied(label, varieties) {
  const norm = String(label).trim().toLowerCase();
  if (varieties.some((v) => v.label === norm)) return true;
  if (norm.includes('z')) return varieties.some((v) => v.name.includes('mega-z'));
  if (norm.startsWith('mega-')) return varieties.some((v) => v.name.includes('mega'));
  return false;
}

/**
 * The name of a variety as the detail view shows it (heading and form buttons): always with
 * the species in it. English uses the form file's Pokémon name where it has one ("Alolan
 * Raichu"); otherwise, and in German, the species comes first ("Raichu – Alola-Form"). A form
 * name that already holds the species ("Mega-Glurak X", "Wash Rotom") stays as it is.
 * @param {{name?: string}} record @param {string|number} speciesId @param {string} speciesSlug
 * @param {string|number} [formId] @param {'de'|'en'} [lang]
 */
export function formTitle(record, speciesId, speciesSlug, formId, lang = uiLang) {
  const label = formDisplayName(record, speciesId, speciesSlug, formId);
  const raw = String(record?.name ?? '').toLowerCase();
  const slug = String(speciesSlug ?? '').toLowerCase();
  // Espinodon's Mega has one fixed name in both languages.
  if (!slug || raw === slug || raw === `${slug}-normal` || (Number(speciesId) === 998 && raw.includes('mega'))) return label;
  const base = dataName('pokemon', speciesId, title(speciesSlug), lang);
  const holdsBase = (text) => text.toLocaleLowerCase(lang).includes(base.toLocaleLowerCase(lang));
  const pokemonName = lang === 'en' && formId ? (localized.en.formPokemon[String(formId)] ?? '') : '';
  if (pokemonName && holdsBase(pokemonName)) return pokemonName;
  if (holdsBase(label)) return label;
  return `${base} – ${label}`;
}
