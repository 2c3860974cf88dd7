// Type labels for the page and the defensive type relations of a Pokémon.
import { inLang, uiLang } from '../i18n/lang.js';
import { escapeHtml } from '../ui/escape.js';
import { records, typeRelationsCache } from './records.js';
import { allTypeIds, typeBySlug } from '../core/type-table.js';
import { deT, rid, title } from './names.js';
import { dataText } from './texts.js';

/** PokéAPI type records by key, for the life of the page (kept by the record loader). */
export { typeRelationsCache };

/** The key of a type reference: its trailing number, else the slug that ends its address. */
function typeKey(ref) {
  const url = String(ref?.url ?? '');
  const id = rid(url);
  if (id) return id;
  const m = /\/([a-z0-9-]+)\/?$/i.exec(url);
  return m ? m[1].toLowerCase() : String(ref?.name ?? '').toLowerCase();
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
    const typeRecord = await records.type(key);
    const relations = typeRecord?.damage_relations ?? {};
    apply(relations.double_damage_from, (m) => m * 2);
    apply(relations.half_damage_from, (m) => m * 0.5);
    apply(relations.no_damage_from, () => 0);
  }
  /** @type {TypeRelations} */
  const result = { weak: [], resist: [], immune: [] };
  for (const id of allTypeIds) {
    const cached = records.keptTypeById(id);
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
 * Markup for one relation list: a pill per entry, with "×m" when asked; "Keine" / "None" when empty.
 * @param {Array<{name:string, m?:number}>} list
 * @param {boolean} [showMultiplier]
 */
export function relationPills(list, showMultiplier = false) {
  if (!Array.isArray(list) || !list.length) return `<span class="muted">${dataText('none')}</span>`;
  return list
    .map((entry) => {
      const suffix = showMultiplier && entry.m !== undefined ? ` ×${String(entry.m)}` : '';
      return `<span class="pill">${escapeHtml(entry.name)}${escapeHtml(suffix)}</span>`;
    })
    .join('');
}

/** The label of a type slug in the interface language. @param {string} slug @param {'de'|'en'} [lang] */
export function dexTypeLabel(slug, lang = uiLang) {
  const row = typeBySlug(slug);
  return row ? inLang(row, lang) : title(slug);
}
