// The plain objects one calculation is made of: two sides, a move and the field, built by
// small factories from whatever holds them (the calculator's store, a team slot, a set of
// the meta), and the damage core run on them by the chosen game mechanics: this
// calculator's own formula (the default, its numbers unchanged) or the game's order and
// rounding with every damage-changing ability. Nothing here reads a page: a matchup grid
// can build hundreds of these and compute them in a loop.
import { computeDamageFromInputs } from './damage.js';
import { computeGameDamage } from './game-damage.js';
import { nameSlug } from './names.js';
import { recordTypes } from './modifiers.js';
import { clampStatPoints, baseStats, calcStatKeys, level50Stats } from './stats.js';

/** @typedef {'formula'|'game'} Mechanics */

/** The choice's values; anything else counts as the formula. */
export const MECHANICS = Object.freeze(['formula', 'game']);

/**
 * One hit from the inputs read flat, by the mechanics they name.
 * @param {import('./damage.js').DamageInput & {mechanics?: Mechanics}} input
 * @returns {import('./damage.js').DamageResult}
 */
export function calculateHit(input) {
  return input.mechanics === 'game' ? computeGameDamage(input) : computeDamageFromInputs(input);
}

/**
 * @typedef {import('./snapshot.js').StatPoints} StatPoints
 * @typedef {{atk: number, def: number, spa: number, spd: number, spe: number}} Stages
 * @typedef {{slug: string, label: string}} HeldItem
 */

/**
 * One combatant as a calculation sees it.
 * @typedef {object} Side
 * @property {any} record the Pokémon record (PokéAPI's shape, or a regulation form built from it)
 * @property {number} nature the nature's position, 0..24
 * @property {StatPoints} statPoints each 0..32
 * @property {number[]} stats the six level-50 stats from the record, nature and Stat Points
 * @property {HeldItem|null} item the held item by slug, with its display name for the notes
 * @property {string} ability the ability's name (PokéAPI slug or the English name), '' for none
 * @property {string} abilityLabel its display name, for the notes that name it
 * @property {number} status the status position, 0..6 (4 is burn)
 * @property {Stages} stages chosen stages; a stat its card has no choice for is 0
 * @property {string} currentHp whole HP as typed, '' for full HP
 * @property {string} remainingPct the share of its maximum HP left, as typed, '' for 100
 * @property {string} currentType a single type it has now ('' = its own types): the type left after
 *   Burn Up or Double Shock, or the type Protean gave it
 * @property {string[]} moves its moves by move key (normMoveName), '' where a slot is empty
 */

/**
 * The battle situation around the hit.
 * @typedef {object} Field
 * @property {string} terrain none, electric, grassy, psychic or misty
 * @property {string} weather none, sun, rain, sand or snow
 * @property {{helpingHand?: boolean, reflect?: boolean, lightScreen?: boolean, auroraVeil?: boolean,
 *   friendGuard?: boolean, intimidate?: boolean}} doubles effects of a double battle, all off by default
 * @property {'single'|'double'} format the battle format the screens' strength follows
 * @property {boolean} critical
 * @property {'one'|'opponents'|'others'} targetArea
 * @property {number} hits the number of hits, at least 1
 * @property {number|string} stacks Rage Fist or Last Respects stacks as chosen
 * @property {boolean} charged the charged state is on (and may apply)
 * @property {boolean} forceSTAB STAB forced for Protean and Libero
 * @property {Mechanics} mechanics whose rules count: this calculator's formula or the game's
 */

/** @typedef {{attacker: Side, defender: Side, move: any, field: Field}} Calculation */

const text = (value) => (typeof value === 'string' ? value : typeof value === 'number' && Number.isFinite(value) ? String(value) : '');
const whole = (value, low, high) => {
  const n = Math.trunc(Number(value));
  return Number.isFinite(n) ? Math.max(low, Math.min(high, n)) : low;
};
const stage = (value) => whole(value ?? 0, -6, 6);

/**
 * A side from its parts; what is left out takes the calculator's starting value.
 * @param {Partial<Omit<Side, 'stats'|'stages'|'statPoints'>> & {stages?: Partial<Stages>, statPoints?: Partial<Record<string, unknown>>}} parts
 * @returns {Side}
 */
export function makeSide(parts) {
  const record = parts.record ?? null;
  const nature = whole(parts.nature ?? 0, 0, 24);
  const statPoints = /** @type {StatPoints} */ (
    Object.fromEntries(calcStatKeys.map((key) => [key, clampStatPoints(parts.statPoints?.[key])]))
  );
  const stages = parts.stages ?? {};
  const item = parts.item?.slug ? { slug: String(parts.item.slug), label: String(parts.item.label ?? '') } : null;
  return {
    record,
    nature,
    statPoints,
    stats: level50Stats(baseStats(record), nature, (key) => statPoints[key]),
    item,
    ability: text(parts.ability),
    abilityLabel: text(parts.abilityLabel),
    status: whole(parts.status ?? 0, 0, 6),
    stages: { atk: stage(stages.atk), def: stage(stages.def), spa: stage(stages.spa), spd: stage(stages.spd), spe: stage(stages.spe) },
    currentHp: text(parts.currentHp),
    remainingPct: text(parts.remainingPct),
    currentType: text(parts.currentType),
    moves: Array.isArray(parts.moves) ? parts.moves.map(text) : [],
  };
}

/**
 * The field from its parts; what is left out is off (no terrain, no weather, one target, one hit).
 * @param {Partial<Field>} [parts]
 * @returns {Field}
 */
export function makeField(parts = {}) {
  const area = parts.targetArea === 'opponents' || parts.targetArea === 'others' ? parts.targetArea : 'one';
  return {
    terrain: text(parts.terrain) || 'none',
    weather: text(parts.weather) || 'none',
    doubles: { ...(parts.doubles ?? {}) },
    format: parts.format === 'double' ? 'double' : 'single',
    critical: Boolean(parts.critical),
    targetArea: area,
    hits: Math.max(1, Math.trunc(Number(parts.hits)) || 1),
    stacks: parts.stacks ?? 0,
    charged: Boolean(parts.charged),
    forceSTAB: Boolean(parts.forceSTAB),
    mechanics: parts.mechanics === 'game' ? 'game' : 'formula',
  };
}

/**
 * A move as the core reads it: PokéAPI's move record, or the plain facts of a move
 * (name, type, category, power, target, hits, effect, flags) put into the same shape.
 * @param {any} move
 */
export function makeMove(move) {
  if (!move || typeof move !== 'object') return {};
  if (move.damage_class || move.type?.name) return move;
  return {
    name: nameSlug(move.name),
    power: Number(move.power) || null,
    type: { name: nameSlug(move.type) },
    damage_class: { name: nameSlug(move.category) || 'status' },
    target: { name: nameSlug(move.target) || 'selected-pokemon' },
    meta: { min_hits: move.minHits ?? null, max_hits: move.maxHits ?? null },
    effect_entries: move.shortEffect ? [{ short_effect: String(move.shortEffect) }] : [],
    flags: Array.isArray(move.flags) ? move.flags.map(String) : [],
  };
}

/**
 * The type chart a calculation reads its type factor from: PokéAPI's type records by slug.
 * @param {Iterable<any>} typeRecords
 * @returns {Record<string, any>}
 */
export function makeTypeChart(typeRecords) {
  const chart = {};
  for (const record of typeRecords ?? []) if (record?.name) chart[String(record.name)] = record;
  return chart;
}

/** The type slugs a side defends with: its current type alone when one is set, else its own. @param {Side} side */
function defendingTypes(side) {
  return side.currentType ? [side.currentType] : recordTypes(side.record);
}

/**
 * A side's current HP in whole-HP terms for its own moves (Water Spout, Eruption): as typed,
 * else from its remaining share, else '' (full).
 * @param {Side} side
 */
function currentHpOf(side) {
  if (side.currentHp.trim() !== '' || side.remainingPct.trim() === '') return side.currentHp;
  const pct = Number(side.remainingPct);
  return Number.isFinite(pct) ? String((Math.max(1, side.stats[0]) * Math.max(0, Math.min(100, pct))) / 100) : '';
}

/**
 * A side's remaining share of its HP as the target: as typed, else from its current HP, else ''.
 * @param {Side} side
 */
function remainingPctOf(side) {
  if (side.remainingPct.trim() !== '' || side.currentHp.trim() === '') return side.remainingPct;
  const hp = Number(side.currentHp);
  return Number.isFinite(hp) ? String((Math.max(0, hp) / Math.max(1, side.stats[0])) * 100) : '';
}

/**
 * One calculation: the attacker's move into the defender on the field. The type chart
 * holds the records of the defender's types (a missing one is left out of the type factor).
 * @param {Calculation} calculation @param {Record<string, any>} [typeChart]
 * @returns {import('./damage.js').DamageResult}
 */
export function computeDamage({ attacker, defender, move, field }, typeChart = {}) {
  return calculateHit({
    mechanics: field.mechanics,
    move: makeMove(move),
    attacker: attacker.record ?? {},
    defender: defender.record ?? {},
    attackerStats: attacker.stats,
    defenderStats: defender.stats,
    defenderTypeRecords: defendingTypes(defender).map((slug) => (Object.hasOwn(typeChart, slug) ? typeChart[slug] : null)),
    attackerAbility: attacker.ability,
    attackerAbilityLabel: attacker.abilityLabel,
    defenderAbility: defender.ability,
    defenderAbilityLabel: defender.abilityLabel,
    attackerItem: attacker.item,
    defenderItem: defender.item,
    burned: attacker.status === 4,
    attackerStatus: attacker.status,
    defenderStatus: defender.status,
    stages: { atk: attacker.stages.atk, spa: attacker.stages.spa, def: defender.stages.def, spd: defender.stages.spd },
    critical: field.critical,
    targetArea: field.targetArea,
    hits: field.hits,
    stacks: field.stacks,
    attackerCurrentHp: currentHpOf(attacker),
    defenderRemainingHp: remainingPctOf(defender),
    charged: field.charged,
    forceSTAB: field.forceSTAB,
    attackerTypeLoss: attacker.currentType,
    defenderTypeOverride: defender.currentType,
    field: field.terrain,
    weather: field.weather,
    doubles: { ...field.doubles, format: field.format },
  });
}
