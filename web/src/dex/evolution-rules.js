// The evolution line: flattening a chain, keeping one species' line, and the texts of an
// evolution condition. Pure; the markup helpers escape every value from the chain.
import { escapeHtml } from '../ui/escape.js';
import { dataName, rid } from '../data/names.js';
import { inLang } from '../i18n/lang.js';
import { EVOLUTION_TEXTS } from './texts.js';

/** "thunder-stone" → "Thunder Stone". @param {unknown} slug */
function evoTitle(slug) {
  return String(slug ?? '')
    .split('-')
    .map((piece) => (piece ? piece[0].toUpperCase() + piece.slice(1) : piece))
    .join(' ');
}

/**
 * @typedef {{species: {name?: string, url?: string}, depth: number, details: any[], parent: number, node: any}} EvolutionRow
 * Pre-order rows of a chain; `parent` is the index of the parent row (−1 for the root).
 * @param {any} chain the chain's root node
 * @returns {EvolutionRow[]}
 */
export function flattenEvolutionChain(chain) {
  const rows = [];
  const walk = (node, depth, parent) => {
    if (!node) return;
    const index = rows.length;
    rows.push({ species: node.species ?? {}, depth, details: depth === 0 ? [] : (node.evolution_details ?? []), parent, node });
    for (const child of Array.isArray(node.evolves_to) ? node.evolves_to : []) walk(child, depth + 1, index);
  };
  walk(chain, 0, -1);
  return rows;
}

const speciesNumber = (species) => rid(species?.url);

/** Whether a row is the species record's own (by number, else by slug). */
function isSpecies(row, species) {
  const n = speciesNumber(row.species);
  if (n && species?.id !== undefined) return n === String(species.id);
  return Boolean(row.species?.name) && row.species.name === species?.name;
}

/**
 * The rows of a species, its ancestors and all its descendants, in pre-order; other
 * branches are dropped. An unknown species keeps the whole chain.
 * @param {EvolutionRow[]} rows @param {{id?: number, name?: string}} species
 */
export function evolutionLineOf(rows, species) {
  const own = rows.findIndex((row) => isSpecies(row, species));
  if (own < 0) return rows;
  const keep = new Set();
  for (let i = own; i >= 0; i = rows[i].parent) keep.add(i);
  const descends = (i) => {
    for (let p = rows[i].parent; p >= 0; p = rows[p].parent) if (p === own) return true;
    return false;
  };
  return rows.filter((_, i) => keep.has(i) || descends(i));
}

/** The chain node of a species number. @param {any} node @param {string|number} id */
export function findNodeById(node, id) {
  if (!node) return null;
  if (speciesNumber(node.species) === String(id)) return node;
  for (const child of Array.isArray(node.evolves_to) ? node.evolves_to : []) {
    const hit = findNodeById(child, id);
    if (hit) return hit;
  }
  return null;
}

/**
 * The conditions "More info" shows for a node: every condition of every child, tagged with
 * the child's slug; for a last stage its own incoming conditions.
 * @param {any} node
 */
export function evolutionConditionsOf(node) {
  const children = Array.isArray(node?.evolves_to) ? node.evolves_to : [];
  if (!children.length) return Array.isArray(node?.evolution_details) ? node.evolution_details : [];
  return children.flatMap((child) =>
    (Array.isArray(child?.evolution_details) ? child.evolution_details : []).map((detail) => ({
      ...detail,
      _target: child?.species?.name ?? '',
      _targetRef: child?.species ?? null,
    })),
  );
}

/** @param {'de'|'en'} lang */
const evolutionTexts = (lang) => inLang(EVOLUTION_TEXTS, lang);

const present = (value) => value !== undefined && value !== null;
const nameOf = (ref) => evoTitle(ref?.name ?? '');

/**
 * A referenced name in the interface language where the name tables have it (species,
 * items, moves, types), else the title-cased slug.
 * @param {any} ref @param {import('../data/names.js').NameKind} kind @param {'de'|'en'} lang
 */
function localName(ref, kind, lang) {
  const number = rid(ref?.url);
  return (number && dataName(kind, number, '', lang)) || nameOf(ref);
}

/** "generation-ix" → "Generation IX"; anything else title-cased. */
function generationName(slug) {
  const m = /^generation-([ivx]+)$/i.exec(String(slug ?? ''));
  return m ? `Generation ${m[1].toUpperCase()}` : evoTitle(slug);
}

/** The time of day in the interface language; an unknown value as it is. */
function timeOfDay(value, L) {
  return value === 'day' ? L.day : value === 'night' ? L.night : String(value);
}

/**
 * The short text of one evolution condition, its parts joined by " · ".
 * @param {any} detail @param {'de'|'en'} lang
 */
export function evolutionRequirement(detail, lang) {
  const L = evolutionTexts(lang);
  if (!detail) return L.base;
  const parts = [];
  const trigger = String(detail.trigger?.name ?? '');
  if (trigger === 'level-up') parts.push(present(detail.min_level) ? `Level ${detail.min_level}` : L.levelUp);
  else if (trigger === 'trade') parts.push(L.trade);
  else if (trigger === 'use-item') parts.push(`${L.useItem}: ${localName(detail.item, 'item', lang)}`);
  else if (trigger === 'shed') parts.push(L.shed);
  else if (trigger) parts.push(evoTitle(trigger));
  if (present(detail.min_happiness)) parts.push(`${L.happiness} ≥ ${detail.min_happiness}`);
  if (present(detail.min_affection)) parts.push(`${L.affection} ≥ ${detail.min_affection}`);
  if (detail.time_of_day) {
    parts.push(`${L.time}: ${timeOfDay(detail.time_of_day, L)}`);
  }
  if (detail.known_move) parts.push(`${L.knownMove}: ${localName(detail.known_move, 'move', lang)}`);
  if (detail.known_move_type) parts.push(`${L.knownMoveType}: ${localName(detail.known_move_type, 'type', lang)}`);
  if (detail.location) parts.push(`${L.location}: ${nameOf(detail.location)}`);
  if (detail.held_item) parts.push(`${L.heldItem}: ${localName(detail.held_item, 'item', lang)}`);
  if (detail.party_species) parts.push(`${L.partySpecies}: ${localName(detail.party_species, 'pokemon', lang)}`);
  if (detail.party_type) parts.push(`${L.partyType}: ${localName(detail.party_type, 'type', lang)}`);
  if (detail.trade_species) parts.push(`${L.tradeSpecies}: ${localName(detail.trade_species, 'pokemon', lang)}`);
  if (detail.gender === 1) parts.push(L.female);
  else if (detail.gender === 2) parts.push(L.male);
  if (present(detail.min_beauty)) parts.push(`${L.beauty} ≥ ${detail.min_beauty}`);
  if (detail.needs_overworld_rain) parts.push(L.rain);
  if (detail.turn_upside_down) parts.push(L.upsideDown);
  if (detail.relative_physical_stats === 1) parts.push(L.atkGtDef);
  else if (detail.relative_physical_stats === -1) parts.push(L.atkLtDef);
  else if (detail.relative_physical_stats === 0) parts.push(L.atkEqDef);
  if (present(detail.min_level) && trigger !== 'level-up') parts.push(`${L.minLevel} ${detail.min_level}`);
  return parts.length ? parts.join(' · ') : L.special;
}

/**
 * Markup of one condition's rows: the short text in bold, then the games it holds in
 * (grouped by generation) or the note that the source gives none.
 * @param {any} detail @param {'de'|'en'} lang
 */
export function evolutionDetailRows(detail, lang) {
  const L = evolutionTexts(lang);
  let html = `<p><strong>${escapeHtml(evolutionRequirement(detail, lang))}</strong></p>`;
  const groups = Array.isArray(detail?.version_group_details) ? detail.version_group_details : [];
  if (!groups.length) return `${html}<p class="muted">${escapeHtml(L.general)}</p>`;
  const byGeneration = new Map();
  for (const entry of groups) {
    const generation = entry?.version_group?.generation?.name ? generationName(entry.version_group.generation.name) : L.noGeneration;
    if (!byGeneration.has(generation)) byGeneration.set(generation, []);
    const game = evoTitle(entry?.version_group?.name ?? '');
    const games = byGeneration.get(generation);
    if (game && !games.includes(game)) games.push(game);
  }
  html += `<p class="evo-games-title">${escapeHtml(L.games)}</p><ul class="evo-games">`;
  for (const [generation, games] of byGeneration)
    html += `<li><strong>${escapeHtml(generation)}</strong>: ${escapeHtml(games.join(', '))}</li>`;
  return `${html}</ul>`;
}

/**
 * One card of the condition details: the target (for an outgoing condition), the rows, the
 * trigger and the condition's named values.
 * @param {any} detail @param {'de'|'en'} lang
 */
export function evolutionRequirementCard(detail, lang) {
  const L = evolutionTexts(lang);
  const line = (label, value) => `<p>${escapeHtml(label)}: ${escapeHtml(value)}</p>`;
  let html = '<div class="evo-requirement-card">';
  if (detail?._target)
    html += `<h3>${escapeHtml(`${L.evolutionTo} ${detail._targetRef ? localName(detail._targetRef, 'pokemon', lang) : evoTitle(detail._target)}`)}</h3>`;
  html += evolutionDetailRows(detail, lang);
  html += line(L.trigger, detail?.trigger?.name ? evoTitle(detail.trigger.name) : '—');
  if (present(detail?.min_level)) html += line(L.minLevel, String(detail.min_level));
  if (detail?.item) html += line(L.item, localName(detail.item, 'item', lang));
  if (detail?.held_item) html += line(L.heldItem, localName(detail.held_item, 'item', lang));
  if (detail?.location) html += line(L.location, nameOf(detail.location));
  if (detail?.known_move) html += line(L.knownMoveLine, localName(detail.known_move, 'move', lang));
  if (detail?.known_move_type) html += line(L.moveType, localName(detail.known_move_type, 'type', lang));
  if (present(detail?.min_happiness)) html += line(L.minHappiness, String(detail.min_happiness));
  if (detail?.time_of_day) html += line(L.timeOfDay, timeOfDay(detail.time_of_day, L));
  return `${html}</div>`;
}
