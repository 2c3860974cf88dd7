// The 18 types, their localized labels, and the defensive type relations of a Pokémon.
import { uiLang } from '../i18n/lang.js';
import { escapeHtml } from '../ui/escape.js';
import { json } from './json.js';
import { API } from './species.js';
import { deT, rid, title } from './names.js';

/** The types in the order the program lists them. */
export const DEX_TYPES = [
  { slug: 'normal', de: 'Normal', en: 'Normal' },
  { slug: 'fire', de: 'Feuer', en: 'Fire' },
  { slug: 'water', de: 'Wasser', en: 'Water' },
  { slug: 'electric', de: 'Elektro', en: 'Electric' },
  { slug: 'grass', de: 'Pflanze', en: 'Grass' },
  { slug: 'ice', de: 'Eis', en: 'Ice' },
  { slug: 'fighting', de: 'Kampf', en: 'Fighting' },
  { slug: 'poison', de: 'Gift', en: 'Poison' },
  { slug: 'ground', de: 'Boden', en: 'Ground' },
  { slug: 'flying', de: 'Flug', en: 'Flying' },
  { slug: 'psychic', de: 'Psycho', en: 'Psychic' },
  { slug: 'bug', de: 'Käfer', en: 'Bug' },
  { slug: 'rock', de: 'Gestein', en: 'Rock' },
  { slug: 'ghost', de: 'Geist', en: 'Ghost' },
  { slug: 'dragon', de: 'Drache', en: 'Dragon' },
  { slug: 'dark', de: 'Unlicht', en: 'Dark' },
  { slug: 'steel', de: 'Stahl', en: 'Steel' },
  { slug: 'fairy', de: 'Fee', en: 'Fairy' },
];

/** Type ids 1 to 18. */
export const allTypeIds = Array.from({ length: 18 }, (_, i) => i + 1);

/** PokéAPI type records by key (decimal id, or slug for synthetic forms), for the life of the page. @type {Map<string, any>} */
export const typeRelationsCache = new Map();

/** The key of a type reference: its trailing number, else the slug that ends its address. */
function typeKey(ref) {
  const url = String(ref?.url ?? '');
  const id = rid(url);
  if (id) return id;
  const m = /\/([a-z0-9-]+)\/?$/i.exec(url);
  return m ? m[1].toLowerCase() : String(ref?.name ?? '').toLowerCase();
}

/** The cached type record whose own id is `id`, looked up by id key or by any slug key. */
function cachedTypeById(id) {
  const direct = typeRelationsCache.get(String(id));
  if (direct) return direct;
  for (const record of typeRelationsCache.values()) {
    if (record && String(record.id) === String(id)) return record;
  }
  return undefined;
}

/**
 * @typedef {{weak: Array<{name:string,m:number}>, resist: Array<{name:string,m:number}>, immune: Array<{name:string}>}} TypeRelations
 * @param {{types?: Array<{type: {name?: string, url?: string}}>}} record a Pokémon record
 * @returns {Promise<TypeRelations>}
 */
export async function getTypeRelations(record) {
  const types = Array.isArray(record?.types) ? record.types : [];
  if (!types.length) return { weak: [], resist: [], immune: [] };
  const multiplier = new Map(allTypeIds.map((id) => [id, 1]));
  const apply = (list, change) => {
    for (const entry of Array.isArray(list) ? list : []) {
      const id = Number(rid(entry?.url));
      if (multiplier.has(id)) multiplier.set(id, change(multiplier.get(id)));
    }
  };
  for (const slot of types) {
    const key = typeKey(slot?.type);
    let typeRecord = typeRelationsCache.get(key);
    if (!typeRecord) {
      typeRecord = await json(`${API}/type/${encodeURIComponent(key)}`);
      typeRelationsCache.set(key, typeRecord);
    }
    const relations = typeRecord?.damage_relations ?? {};
    apply(relations.double_damage_from, (m) => m * 2);
    apply(relations.half_damage_from, (m) => m * 0.5);
    apply(relations.no_damage_from, () => 0);
  }
  /** @type {TypeRelations} */
  const result = { weak: [], resist: [], immune: [] };
  for (const id of allTypeIds) {
    const cached = cachedTypeById(id);
    const name = deT(id) || (cached?.name ? title(cached.name) : '');
    if (!name) continue;
    const m = multiplier.get(id);
    if (m > 1) result.weak.push({ name, m });
    else if (m === 0) result.immune.push({ name });
    else if (m < 1) result.resist.push({ name, m });
  }
  return result;
}

/**
 * Markup for one relation list: a pill per entry, with "×m" when asked; "Keine" in both languages when empty.
 * @param {Array<{name:string, m?:number}>} list
 * @param {boolean} [showMultiplier]
 */
export function relationPills(list, showMultiplier = false) {
  if (!Array.isArray(list) || !list.length) return '<span class="muted">Keine</span>';
  return list
    .map((entry) => {
      const suffix = showMultiplier && entry.m !== undefined ? ` ×${String(entry.m)}` : '';
      return `<span class="pill">${escapeHtml(entry.name)}${escapeHtml(suffix)}</span>`;
    })
    .join('');
}

/** The label of a type slug in the interface language. @param {string} slug @param {'de'|'en'} [lang] */
export function dexTypeLabel(slug, lang = uiLang) {
  const row = DEX_TYPES.find((type) => type.slug === slug);
  return row ? row[lang] : title(slug);
}
