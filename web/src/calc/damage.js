// The damage core: a level-50 hit from plain inputs, in a fixed order of factors with a
// single rounding at the end of each roll. IEEE doubles, products left to right, and only
// the floors named below. It returns the numbers and structured notes; the page renders.
import {
  abilityDefenseMultiplier,
  applyWeatherDefense,
  fieldWeatherPowerMultiplier,
  moveAbilityTypeAndPower,
  recordTypes,
  weatherDefenseRaised,
} from './modifiers.js';
import { normalizeAbilityName, normalizeItemName, normalizeMoveName } from './names.js';
import { typeNumber } from '../data/type-table.js';

/**
 * @typedef {import('./modifiers.js').Note} Note
 * @typedef {import('./modifiers.js').MoveRecord} MoveRecord
 * @typedef {import('./modifiers.js').PokemonRecord} PokemonRecord
 * @typedef {{slug: string, label: string}} HeldItem
 */

export const LEVEL = 50;

/** Moves whose power the calculation works out itself, so a missing listed power is fine. */
export const VARIABLE_POWER_MOVES = new Set([
  'water spout', 'eruption', 'body press', 'foul play', 'psyshock', 'psystrike', 'secret sword',
  'heavy slam', 'heat crash', 'low kick', 'grass knot', 'hard press',
]);

const SPECIAL_VS_DEFENSE = new Set(['psyshock', 'psystrike', 'secret sword']);
const WEIGHT_MOVES = new Set(['heavy slam', 'heat crash', 'low kick', 'grass knot']);
/** Abilities that change their holder's type to the move's (the STAB and current-type controls). */
export const TYPE_CHANGING_ABILITIES = new Set(['protean', 'libero', 'wandlungskunst']);
const SNIPER_ABILITIES = new Set(['sniper', 'superscharfschütze', 'superschütze']);

/** Type-boosting held items and the type each lifts. */
export const TYPE_BOOST_ITEMS = {
  'black-belt': 'fighting', 'black-glasses': 'dark', charcoal: 'fire', 'dragon-fang': 'dragon',
  'fairy-feather': 'fairy', 'hard-stone': 'rock', magnet: 'electric', 'metal-coat': 'steel',
  'miracle-seed': 'grass', 'mystic-water': 'water', 'never-melt-ice': 'ice', 'poison-barb': 'poison',
  'sharp-beak': 'flying', 'silk-scarf': 'normal', 'silver-powder': 'bug', 'soft-sand': 'ground',
  'spell-tag': 'ghost', 'twisted-spoon': 'psychic',
};

/** Berries that halve a super-effective hit of their type. */
export const RESIST_BERRIES = {
  'chilan-berry': 'normal', 'kebia-berry': 'poison', 'shuca-berry': 'ground', 'coba-berry': 'flying',
  'chople-berry': 'fighting', 'kasib-berry': 'ghost', 'colbur-berry': 'dark', 'roseli-berry': 'fairy',
  'passho-berry': 'water', 'occa-berry': 'fire', 'rindo-berry': 'grass', 'wacan-berry': 'electric',
  'yache-berry': 'ice', 'haban-berry': 'dragon', 'charti-berry': 'rock', 'babiri-berry': 'steel',
  'tanga-berry': 'bug', 'payapa-berry': 'psychic',
};

/** Stage factor: (2 + s) / 2 upwards, 2 / (2 − s) downwards, s clamped to −6..+6. @param {unknown} stage */
export function stageMultiplier(stage) {
  const raw = Number(stage);
  const s = Math.max(-6, Math.min(6, Number.isFinite(raw) ? raw : 0));
  return s >= 0 ? (2 + s) / 2 : 2 / (2 - s);
}

/**
 * Base damage of one hit at a level (whole-number inputs).
 * @param {number} level @param {number} power @param {number} attack @param {number} defense
 */
export function exactBaseDamage(level, power, attack, defense) {
  let x = Math.floor((2 * level) / 5) + 2;
  x = Math.floor((x * power * attack) / Math.max(1, defense));
  x = Math.floor(x / 50) + 2;
  return Math.max(1, x);
}

/**
 * The attacker's item factor and notes.
 * @param {HeldItem|null|undefined} item @param {string} type @param {boolean} physical @param {boolean} superEffective
 * @returns {{factor: number, notes: Note[]}}
 */
export function itemAttackMultiplier(item, type, physical, superEffective) {
  const slug = normalizeItemName(item?.slug);
  let factor = 1;
  /** @type {Note[]} */
  const notes = [];
  if (slug === 'life-orb') {
    factor *= 1.3;
    notes.push({ key: 'lifeOrb' });
  }
  if (slug === 'expert-belt' && superEffective) {
    factor *= 1.2;
    notes.push({ key: 'expertBelt' });
  }
  if (slug === 'muscle-band' && physical) {
    factor *= 1.1;
    notes.push({ key: 'muscleBand' });
  }
  if (slug === 'wise-glasses' && !physical) {
    factor *= 1.1;
    notes.push({ key: 'wiseGlasses' });
  }
  if (Object.hasOwn(TYPE_BOOST_ITEMS, slug) && TYPE_BOOST_ITEMS[slug] === type) {
    factor *= 1.2;
    notes.push({ key: 'typeItem', label: String(item?.label ?? '') });
  }
  if (slug === 'normal-gem' && type === 'normal') {
    factor *= 1.3;
    notes.push({ key: 'normalGem' });
  }
  return { factor, notes };
}

/**
 * The defender's item factor and notes.
 * @param {HeldItem|null|undefined} item @param {string} type @param {boolean} superEffective
 * @returns {{factor: number, notes: Note[]}}
 */
export function itemDefenseMultiplier(item, type, superEffective) {
  const slug = normalizeItemName(item?.slug);
  if (superEffective && Object.hasOwn(RESIST_BERRIES, slug) && RESIST_BERRIES[slug] === type) {
    return { factor: 0.5, notes: [{ key: 'resistBerry', label: String(item?.label ?? '') }] };
  }
  return { factor: 1, notes: [] };
}

/**
 * Type factor from the defender's type records (PokéAPI's damage relations), in type order.
 * A missing record (a type whose number is unknown) is left out.
 * @param {string} type @param {Array<{damage_relations?: any}|null|undefined>} typeRecords
 */
export function typeMultiplierFromRecords(type, typeRecords) {
  let factor = 1;
  const has = (list) => (Array.isArray(list) ? list : []).some((entry) => entry?.name === type);
  for (const record of typeRecords) {
    if (!record) continue;
    const relations = record.damage_relations ?? {};
    if (has(relations.no_damage_from)) factor *= 0;
    else if (has(relations.double_damage_from)) factor *= 2;
    else if (has(relations.half_damage_from)) factor *= 0.5;
  }
  return factor;
}

/** The record as the defender counts during a hit: one chosen type replaces its own. */
export function effectiveDefender(defender, typeOverride) {
  if (!typeOverride) return defender;
  const number = typeNumber(typeOverride);
  const url = number ? `type/${number}/` : `type/${typeOverride}`;
  return { ...defender, types: [{ slot: 1, type: { name: typeOverride, url } }] };
}

/** The Annihilape test of the stack control: its name or form name holds annihilape (or epitaff). */
export function countsAsAnnihilape(record) {
  const reduce = (text) => String(text ?? '').toLowerCase().replace(/[^a-z]/g, '');
  return [reduce(record?.name), reduce(record?._formName)].some((name) => name.includes('annihilape') || name.includes('epitaff'));
}

/** A number from a control's text: blank gives `blank`, non-numeric 0. */
function controlNumber(text, blank) {
  if (text === undefined || text === null || String(text).trim() === '') return blank;
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

const clamp = (value, low, high) => Math.max(low, Math.min(high, value));
const weightKg = (record) => {
  const raw = Number(record?.weight);
  return Number.isFinite(raw) && raw > 0 ? raw / 10 : 0;
};

function weightRatioPower(ratio) {
  if (ratio >= 5) return 120;
  if (ratio >= 4) return 100;
  if (ratio >= 3) return 80;
  if (ratio >= 2) return 60;
  return 40;
}

function targetWeightPower(kg) {
  if (kg >= 200) return 120;
  if (kg >= 100) return 100;
  if (kg >= 50) return 80;
  if (kg >= 25) return 60;
  if (kg >= 10) return 40;
  return 20;
}

/** Sixteen rolls of one hit: ((base × post) × (85 + i)) / 100, floored, at least 1. */
export function damageRolls(base, post) {
  const rolls = [];
  for (let i = 0; i < 16; i += 1) rolls.push(Math.max(1, Math.floor((base * post * (85 + i)) / 100)));
  return rolls;
}

/**
 * @typedef {object} DamageInput
 * @property {MoveRecord} move the move record
 * @property {PokemonRecord & {name?: string, _formName?: string}} attacker
 * @property {PokemonRecord} defender
 * @property {number[]} attackerStats the six level-50 stats of the attacker card
 * @property {number[]} defenderStats the six level-50 stats of the defender card
 * @property {Array<{damage_relations?: any}|null>} defenderTypeRecords type records of the effective defender's types, in order
 * @property {string} [attackerAbility] chosen ability name
 * @property {string} [defenderAbility]
 * @property {string} [defenderAbilityLabel]
 * @property {HeldItem|null} [attackerItem]
 * @property {HeldItem|null} [defenderItem]
 * @property {boolean} [burned] the attacker's status is burn
 * @property {{atk?: number, spa?: number, def?: number, spd?: number}} [stages] chosen stages
 * @property {boolean} [critical]
 * @property {'one'|'opponents'|'others'} [targetArea]
 * @property {number} [hits]
 * @property {unknown} [stacks] stack count as the control holds it
 * @property {unknown} [attackerCurrentHp] text of the current-HP input ('' = full)
 * @property {unknown} [defenderRemainingHp] text of the remaining-HP input ('' = 100)
 * @property {boolean} [charged] the charged state is eligible and set to yes
 * @property {boolean} [forceSTAB]
 * @property {string} [attackerTypeLoss] the attacker's remaining type, '' when none is chosen
 * @property {string} [defenderTypeOverride] the defender's chosen current type, '' when none
 * @property {string} [field]
 * @property {string} [weather]
 */

/**
 * @typedef {object} DamageResult
 * @property {'damage'|'immune'|'noPower'} kind
 * @property {boolean} physical
 * @property {string} type the effective move type
 * @property {number} basePower
 * @property {number[]} hitPowers
 * @property {number[][]} rolls sixteen rolls per hit
 * @property {number} min @property {number} max @property {number} avg
 * @property {number} hp @property {number} remainingPct @property {number} current
 * @property {number} minPct @property {number} maxPct @property {number} afterMax @property {number} afterMin @property {number} lost
 * @property {number} attack @property {number} defense the values in use (before the base-damage floor)
 * @property {number} post the product of step factors
 * @property {number} typeFactor
 * @property {Note[]} notes
 */

/**
 * One calculation from plain inputs.
 * @param {DamageInput} input
 * @returns {DamageResult}
 */
export function computeDamage(input) {
  const move = input.move ?? {};
  const n = normalizeMoveName(move.name);
  const listedPower = Number(move.power) || 0;
  const physical = move.damage_class?.name === 'physical';
  // No listed power and no rule of its own: nothing to show as a number.
  if (!listedPower && !VARIABLE_POWER_MOVES.has(n)) return /** @type {DamageResult} */ ({ kind: 'noPower', physical, notes: [] });

  const A = input.attackerStats ?? [];
  const D = input.defenderStats ?? [];
  const stat = (list, position) => Number(list[position]) || 0;
  const attackerAbility = normalizeAbilityName(input.attackerAbility);
  const stages = input.stages ?? {};
  const critical = Boolean(input.critical);

  // Stats in use and their stages. Body Press reads the attacker's Defense; the attacker card
  // has no Defense stage, and the Attack stage does not belong to that stat, so none applies.
  // Foul Play reads the target's Attack at the target's Attack stage (the defender card has
  // none, so 0); the attacker's own Attack stage plays no part, and no stage note names it.
  const bodyPress = n === 'body press';
  const foulPlay = n === 'foul play';
  const attackKey = bodyPress ? 'def' : physical || foulPlay ? 'atk' : 'spa';
  const defenseKey = SPECIAL_VS_DEFENSE.has(n) || physical ? 'def' : 'spd';
  const chosenAttackStage = bodyPress || foulPlay ? 0 : Number(stages[attackKey]) || 0;
  const chosenDefenseStage = Number(stages[defenseKey]) || 0;
  const attackStage = critical ? Math.max(0, chosenAttackStage) : chosenAttackStage;
  const defenseStage = critical ? Math.min(0, chosenDefenseStage) : chosenDefenseStage;

  let attack;
  if (foulPlay) attack = stat(D, 1) * stageMultiplier(0);
  else attack = stat(A, bodyPress ? 2 : attackKey === 'atk' ? 1 : 3) * stageMultiplier(attackStage);
  let defense = stat(D, defenseKey === 'def' ? 2 : 4) * stageMultiplier(defenseStage);

  const lightBall = normalizeItemName(input.attackerItem?.slug) === 'light-ball' && input.attacker?.name === 'pikachu';
  if (lightBall) attack *= 2;

  const burnHalves = Boolean(input.burned) && physical && !foulPlay && attackerAbility !== 'guts' && attackerAbility !== 'marvel scale';
  if (burnHalves) attack = Math.floor(attack * 0.5);

  const situation = { field: input.field, weather: input.weather };
  const defender = effectiveDefender(input.defender ?? {}, input.defenderTypeOverride);
  defense = applyWeatherDefense(move, defender, Math.floor(defense), physical, situation);

  const ability = moveAbilityTypeAndPower(move, input.attacker, input.defender, { ...situation, ability: input.attackerAbility });
  const T = ability.type;
  const retyped = { ...move, type: { ...(move.type ?? {}), name: T } };
  const defenceAbility = abilityDefenseMultiplier(retyped, defender, {
    ability: input.defenderAbility,
    abilityLabel: input.defenderAbilityLabel,
  });
  const fieldWeather = fieldWeatherPowerMultiplier(retyped, input.attacker, input.defender, situation);
  const P_ab = ability.factor;
  const P_fw = fieldWeather.factor;

  /** @type {Note[]} */
  const moveNotes = [];
  let BP;
  const rageFist = n === 'rage fist' && countsAsAnnihilape(input.attacker);
  const lastRespects = n === 'last respects';
  let stackCount = 0;
  if (lastRespects || rageFist) {
    stackCount = clamp(Math.trunc(controlNumber(input.stacks, 0)), 0, lastRespects ? 5 : 6);
    BP = Math.min(lastRespects ? 300 : 350, 50 + 50 * stackCount);
  } else {
    BP = listedPower;
  }
  if (n === 'water spout' || n === 'eruption') {
    const maxHp = Math.max(1, stat(A, 0));
    const currentHp = clamp(controlNumber(input.attackerCurrentHp, maxHp), 0, maxHp);
    BP = Math.max(1, Math.floor((150 * currentHp) / maxHp));
    moveNotes.push({ key: 'currentHp', current: currentHp, max: maxHp, power: BP });
  }
  if (n === 'hard press') {
    const pct = clamp(controlNumber(input.defenderRemainingHp, 100), 0, 100);
    BP = Math.max(1, Math.floor(pct));
    moveNotes.push({ key: 'targetRemainingHp', pct, power: BP });
  }
  if (n === 'heavy slam' || n === 'heat crash') {
    BP = weightRatioPower(weightKg(input.attacker) / Math.max(0.001, weightKg(input.defender)));
  }
  if (n === 'low kick' || n === 'grass knot') BP = targetWeightPower(weightKg(input.defender));
  if (WEIGHT_MOVES.has(n)) moveNotes.unshift({ key: 'weightPower', power: BP });
  if (bodyPress) moveNotes.unshift({ key: 'bodyPress' });
  if (foulPlay) moveNotes.unshift({ key: 'foulPlay' });
  if (SPECIAL_VS_DEFENSE.has(n)) moveNotes.unshift({ key: 'specialVsDefense' });

  let power = Math.floor(BP * P_ab * P_fw);
  const charged = T === 'electric' && Boolean(input.charged);
  if (charged) power *= 2;

  const E = typeMultiplierFromRecords(T, input.defenderTypeRecords ?? []);
  const superEffective = E > 1;
  const attackerItem = itemAttackMultiplier(input.attackerItem, T, physical, superEffective);
  const defenderItem = itemDefenseMultiplier(input.defenderItem, T, superEffective);

  if (E === 0) return /** @type {DamageResult} */ ({ kind: 'immune', physical, type: T, basePower: BP, typeFactor: E, notes: [] });

  const attackerTypes = input.attackerTypeLoss ? [input.attackerTypeLoss] : recordTypes(input.attacker);
  const forced = TYPE_CHANGING_ABILITIES.has(attackerAbility) && Boolean(input.forceSTAB);
  const adaptability = attackerAbility === 'adaptability' || attackerAbility === 'anpassung';
  const S = attackerTypes.includes(T) || forced ? (adaptability ? 2 : 1.5) : 1;
  const sniper = SNIPER_ABILITIES.has(attackerAbility);
  const C = critical ? (sniper ? 1.5 * 1.5 : 1.5) : 1;
  const spread = input.targetArea === 'opponents' || input.targetArea === 'others';
  const R = spread ? 0.75 : 1;
  const X = defenceAbility.factor;
  const post = X * S * E * attackerItem.factor * defenderItem.factor * C * R;

  const hits = Math.max(1, Math.trunc(Number(input.hits)) || 1);
  let hitPowers;
  if (move.name === 'triple-axel') hitPowers = [20, 40, 60].slice(0, hits).map((v) => Math.floor(v * P_ab * P_fw));
  else if (move.name === 'triple-kick') hitPowers = [10, 20, 30].slice(0, hits).map((v) => Math.floor(v * P_ab * P_fw));
  else hitPowers = Array.from({ length: hits }, () => power);

  const attackUsed = Math.floor(attack);
  const defenseUsed = Math.floor(defense);
  const rolls = hitPowers.map((p) => damageRolls(exactBaseDamage(LEVEL, p, attackUsed, defenseUsed), post));
  let min = 0;
  let max = 0;
  let avg = 0;
  for (const hit of rolls) {
    min += hit[0];
    max += hit[15];
    avg += hit.reduce((sum, roll) => sum + roll, 0) / 16;
  }

  const hp = Math.max(1, stat(D, 0));
  const remainingPct = clamp(controlNumber(input.defenderRemainingHp, 100), 0, 100);
  const current = (hp * remainingPct) / 100;

  /** @type {Note[]} */
  const notes = [...ability.notes, ...defenceAbility.notes, ...fieldWeather.notes, ...moveNotes];
  if (charged) notes.push({ key: 'charged' });
  if ((lastRespects || rageFist) && BP !== listedPower) {
    notes.push({ key: 'stacks', move: lastRespects ? 'lastRespects' : 'rageFist', count: stackCount, power: BP });
  }
  if (burnHalves) notes.push({ key: 'burn' });
  if (chosenAttackStage !== 0) notes.push({ key: 'attackStage', stage: chosenAttackStage });
  if (chosenDefenseStage !== 0) notes.push({ key: 'defenseStage', stage: chosenDefenseStage });
  notes.push(...attackerItem.notes, ...defenderItem.notes);
  if (lightBall) notes.push({ key: 'lightBall' });
  if (forced) notes.push({ key: 'forcedStab' });
  if (critical) {
    notes.push({ key: 'critical' });
    if (sniper) notes.push({ key: 'sniper' });
    if (chosenAttackStage < 0) notes.push({ key: 'criticalIgnoresAttackDrop' });
    if (chosenDefenseStage > 0) notes.push({ key: 'criticalIgnoresDefenseBoost' });
  }
  if (spread) notes.push({ key: 'spread' });
  if (S !== 1) notes.push({ key: 'stab', factor: S });
  if (E !== 1) notes.push({ key: 'typeFactor', factor: E });
  const raised = weatherDefenseRaised(defender, physical, situation);
  if (raised) notes.push({ key: raised === 'sand' ? 'sandDefense' : 'snowDefense' });

  return {
    kind: 'damage',
    physical,
    type: T,
    basePower: BP,
    typeFactor: E,
    hitPowers,
    rolls,
    min,
    max,
    avg,
    hp,
    remainingPct,
    current,
    minPct: (min / hp) * 100,
    maxPct: (max / hp) * 100,
    afterMax: Math.max(0, ((current - max) / hp) * 100),
    afterMin: Math.max(0, ((current - min) / hp) * 100),
    lost: 100 - remainingPct,
    attack,
    defense,
    post,
    notes,
  };
}
