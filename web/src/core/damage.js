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
import { typeNumber } from './type-table.js';

/**
 * @typedef {import('./modifiers.js').Note} Note
 * @typedef {import('./modifiers.js').MoveRecord} MoveRecord
 * @typedef {import('./modifiers.js').PokemonRecord} PokemonRecord
 * @typedef {{slug: string, label: string}} HeldItem
 */

const LEVEL = 50;

/** Moves whose power the calculation works out itself, so a missing listed power is fine. */
export const VARIABLE_POWER_MOVES = new Set([
  'water spout',
  'eruption',
  'body press',
  'foul play',
  'psyshock',
  'psystrike',
  'secret sword',
  'heavy slam',
  'heat crash',
  'low kick',
  'grass knot',
  'hard press',
]);

const SPECIAL_VS_DEFENSE = new Set(['psyshock', 'psystrike', 'secret sword']);
const WEIGHT_MOVES = new Set(['heavy slam', 'heat crash', 'low kick', 'grass knot']);
/**
 * Abilities that change their holder's type to the move's (the STAB and current-type controls).
 * Mechanics compare canonical keys only (normalizeAbilityName of the English name): ability
 * names reach the core from PokéAPI's slugs and the regulation forms' English names, never
 * in German.
 */
export const TYPE_CHANGING_ABILITIES = new Set(['protean', 'libero']);

/** Type-boosting held items and the type each lifts. */
export const TYPE_BOOST_ITEMS = {
  'black-belt': 'fighting',
  'black-glasses': 'dark',
  charcoal: 'fire',
  'dragon-fang': 'dragon',
  'fairy-feather': 'fairy',
  'hard-stone': 'rock',
  magnet: 'electric',
  'metal-coat': 'steel',
  'miracle-seed': 'grass',
  'mystic-water': 'water',
  'never-melt-ice': 'ice',
  'poison-barb': 'poison',
  'sharp-beak': 'flying',
  'silk-scarf': 'normal',
  'silver-powder': 'bug',
  'soft-sand': 'ground',
  'spell-tag': 'ghost',
  'twisted-spoon': 'psychic',
};

/** Berries that halve a super-effective hit of their type. */
export const RESIST_BERRIES = {
  'chilan-berry': 'normal',
  'kebia-berry': 'poison',
  'shuca-berry': 'ground',
  'coba-berry': 'flying',
  'chople-berry': 'fighting',
  'kasib-berry': 'ghost',
  'colbur-berry': 'dark',
  'roseli-berry': 'fairy',
  'passho-berry': 'water',
  'occa-berry': 'fire',
  'rindo-berry': 'grass',
  'wacan-berry': 'electric',
  'yache-berry': 'ice',
  'haban-berry': 'dragon',
  'charti-berry': 'rock',
  'babiri-berry': 'steel',
  'tanga-berry': 'bug',
  'payapa-berry': 'psychic',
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
function itemAttackMultiplier(item, type, physical, superEffective) {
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
function itemDefenseMultiplier(item, type, superEffective) {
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
function typeMultiplierFromRecords(type, typeRecords) {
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
  const reduce = (text) =>
    String(text ?? '')
      .toLowerCase()
      .replace(/[^a-z]/g, '');
  return [reduce(record?.name), reduce(record?._formName)].some((name) => name.includes('annihilape') || name.includes('epitaff'));
}

/** A number from a control's text: blank gives `blank`, non-numeric 0. */
export function controlNumber(text, blank) {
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
function damageRolls(base, post) {
  const rolls = [];
  for (let i = 0; i < 16; i += 1) rolls.push(Math.max(1, Math.floor((base * post * (85 + i)) / 100)));
  return rolls;
}

/**
 * Effects of a double battle, all off unless set. Each names where it sits in the damage order.
 * @typedef {object} DoublesInput
 * @property {boolean} [helpingHand] an ally's Helping Hand
 * @property {boolean} [reflect] Reflect on the defender's side
 * @property {boolean} [lightScreen] Light Screen on the defender's side
 * @property {boolean} [auroraVeil] Aurora Veil on the defender's side
 * @property {boolean} [friendGuard] the defender's ally has Friend Guard
 * @property {boolean} [intimidate] the attacker was intimidated once
 * @property {'single'|'double'} [format] the battle format the screens' strength follows
 */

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
 * @property {DoublesInput} [doubles]
 * @property {'formula'|'game'} [mechanics] which rules count (calculation.js); the formula ignores the rest below
 * @property {number} [attackerStatus] the attacker's status position (0 none … 6 frozen), read only by the game's rules
 * @property {number} [defenderStatus]
 * @property {string} [attackerAbilityLabel] the attacker's ability as the page names it (the game's notes)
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
 * @property {{attack: 'atk'|'spa'|'def', attackFromDefender: boolean, defense: 'def'|'spd', attackStage: number, defenseStage: number}} statsInUse
 *   the stats that met and the stages that counted (after Intimidate and the critical-hit rule)
 * @property {'reflect'|'lightScreen'|'auroraVeil'|null} screen the defender's screen that met the move
 * @property {{ability?: string, item?: string, terrain?: string}|null} [immunity] what beyond the types made the move do
 *   nothing (the game's rules only)
 */

/** Screens in a double battle: 2732/4096 instead of one half. */
export const DOUBLES_SCREEN_FACTOR = 2732 / 4096;

/**
 * Reads the inputs once: every later step takes its values from here, never from `input`.
 * @param {DamageInput} input
 */
export function readInput(input) {
  const move = input.move ?? {};
  const n = normalizeMoveName(move.name);
  const doubles = input.doubles ?? {};
  return {
    move,
    n,
    listedPower: Number(move.power) || 0,
    physical: move.damage_class?.name === 'physical',
    bodyPress: n === 'body press',
    foulPlay: n === 'foul play',
    A: input.attackerStats ?? [],
    D: input.defenderStats ?? [],
    attacker: input.attacker,
    defender: input.defender ?? {},
    effective: effectiveDefender(input.defender ?? {}, input.defenderTypeOverride),
    attackerAbility: normalizeAbilityName(input.attackerAbility),
    stages: input.stages ?? {},
    critical: Boolean(input.critical),
    situation: { field: input.field, weather: input.weather },
    hits: Math.max(1, Math.trunc(Number(input.hits)) || 1),
    doubles: {
      helpingHand: Boolean(doubles.helpingHand),
      reflect: Boolean(doubles.reflect),
      lightScreen: Boolean(doubles.lightScreen),
      auroraVeil: Boolean(doubles.auroraVeil),
      friendGuard: Boolean(doubles.friendGuard),
      intimidate: Boolean(doubles.intimidate),
      double: doubles.format === 'double',
    },
    input,
  };
}

/** @typedef {ReturnType<typeof readInput>} Reading */

const stat = (list, position) => Number(list[position]) || 0;

/**
 * Steps 5–6: which stats attack and defend, and the stages that count.
 * Body Press reads the attacker's Defense; the attacker card has no Defense stage, and the
 * Attack stage does not belong to that stat, so none applies. Foul Play reads the target's
 * Attack at the target's Attack stage (the defender card has none, so 0); the attacker's own
 * Attack stage plays no part, and no stage note names it.
 * @param {Reading} r
 */
function statsInUse(r) {
  const attackKey = r.bodyPress ? 'def' : r.physical || r.foulPlay ? 'atk' : 'spa';
  const defenseKey = SPECIAL_VS_DEFENSE.has(r.n) || r.physical ? 'def' : 'spd';
  const chosenAttackStage = r.bodyPress || r.foulPlay ? 0 : Number(r.stages[attackKey]) || 0;
  const chosenDefenseStage = Number(r.stages[defenseKey]) || 0;
  // Intimidate (doubles): one stage off the attacker's own Attack after the chosen stage,
  // clamped to −6, before the critical-hit rule below, which then drops it again.
  const intimidated = r.doubles.intimidate && attackKey === 'atk' && !r.foulPlay;
  const stageBeforeCrit = intimidated ? Math.max(-6, chosenAttackStage - 1) : chosenAttackStage;
  return {
    attackKey,
    defenseKey,
    chosenAttackStage,
    chosenDefenseStage,
    intimidated,
    stageBeforeCrit,
    attackStage: r.critical ? Math.max(0, stageBeforeCrit) : stageBeforeCrit,
    defenseStage: r.critical ? Math.min(0, chosenDefenseStage) : chosenDefenseStage,
  };
}

/**
 * Steps 7–9: the attacking value (Light Ball, then burn, the only floor before the base damage).
 * @param {Reading} r @param {ReturnType<typeof statsInUse>} use
 */
function attackStep(r, use) {
  let attack;
  if (r.foulPlay) attack = stat(r.D, 1) * stageMultiplier(0);
  else attack = stat(r.A, r.bodyPress ? 2 : use.attackKey === 'atk' ? 1 : 3) * stageMultiplier(use.attackStage);
  const lightBall = normalizeItemName(r.input.attackerItem?.slug) === 'light-ball' && r.attacker?.name === 'pikachu';
  if (lightBall) attack *= 2;
  const burnHalves =
    Boolean(r.input.burned) && r.physical && !r.foulPlay && r.attackerAbility !== 'guts' && r.attackerAbility !== 'marvel scale';
  if (burnHalves) attack = Math.floor(attack * 0.5);
  return { attack, lightBall, burnHalves };
}

/**
 * Steps 7 and 10: the defending value, floored, then the weather's raise on the effective defender.
 * @param {Reading} r @param {ReturnType<typeof statsInUse>} use
 */
function defenceStep(r, use) {
  const defense = stat(r.D, use.defenseKey === 'def' ? 2 : 4) * stageMultiplier(use.defenseStage);
  return applyWeatherDefense(r.move, r.effective, Math.floor(defense), r.physical, r.situation);
}

/**
 * Steps 11–13: the abilities', terrain's and weather's type and factors.
 * @param {Reading} r
 */
function modifierStep(r) {
  const ability = moveAbilityTypeAndPower(r.move, r.attacker, r.defender, { ...r.situation, ability: r.input.attackerAbility });
  const retyped = { ...r.move, type: { ...(r.move.type ?? {}), name: ability.type } };
  const defenceAbility = abilityDefenseMultiplier(retyped, r.effective, {
    ability: r.input.defenderAbility,
    abilityLabel: r.input.defenderAbilityLabel,
  });
  const fieldWeather = fieldWeatherPowerMultiplier(retyped, r.attacker, r.defender, r.situation);
  return { T: ability.type, P_ab: ability.factor, P_fw: fieldWeather.factor, ability, defenceAbility, fieldWeather };
}

/**
 * Steps 14–15 and the hit powers of step 23.
 * @param {Reading} r @param {{T: string, P_ab: number, P_fw: number}} mods
 */
export function basePowerStep(r, mods) {
  const { n, input, listedPower } = r;
  /** @type {Note[]} */
  const moveNotes = [];
  let BP;
  const rageFist = n === 'rage fist' && countsAsAnnihilape(r.attacker);
  const lastRespects = n === 'last respects';
  let stackCount = 0;
  if (lastRespects || rageFist) {
    stackCount = clamp(Math.trunc(controlNumber(input.stacks, 0)), 0, lastRespects ? 5 : 6);
    BP = Math.min(lastRespects ? 300 : 350, 50 + 50 * stackCount);
  } else {
    BP = listedPower;
  }
  if (n === 'water spout' || n === 'eruption') {
    const maxHp = Math.max(1, stat(r.A, 0));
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
    BP = weightRatioPower(weightKg(r.attacker) / Math.max(0.001, weightKg(r.defender)));
  }
  if (n === 'low kick' || n === 'grass knot') BP = targetWeightPower(weightKg(r.defender));
  if (WEIGHT_MOVES.has(n)) moveNotes.unshift({ key: 'weightPower', power: BP });
  if (r.bodyPress) moveNotes.unshift({ key: 'bodyPress' });
  if (r.foulPlay) moveNotes.unshift({ key: 'foulPlay' });
  if (SPECIAL_VS_DEFENSE.has(n)) moveNotes.unshift({ key: 'specialVsDefense' });

  // Helping Hand (doubles): a power factor of step 15, after the terrain and weather
  // factor and before the one floor of the power (and of each Triple Axel hit power).
  const HH = r.doubles.helpingHand ? 1.5 : 1;
  let power = Math.floor(BP * mods.P_ab * mods.P_fw * HH);
  const charged = mods.T === 'electric' && Boolean(input.charged);
  if (charged) power *= 2;

  const powerOf = (v) => Math.floor(v * mods.P_ab * mods.P_fw * HH);
  let hitPowers;
  if (r.move.name === 'triple-axel') hitPowers = [20, 40, 60].slice(0, r.hits).map(powerOf);
  else if (r.move.name === 'triple-kick') hitPowers = [10, 20, 30].slice(0, r.hits).map(powerOf);
  else hitPowers = Array.from({ length: r.hits }, () => power);
  return { BP, moveNotes, stackCount, lastRespects, rageFist, charged, hitPowers };
}

/**
 * The screen on the defender's side that meets this move, by its damage class.
 * @param {Reading} r @returns {'reflect'|'lightScreen'|'auroraVeil'|null}
 */
export function screenInPlay(r) {
  const d = r.doubles;
  if (r.physical && d.reflect) return 'reflect';
  if (!r.physical && d.lightScreen) return 'lightScreen';
  if (d.auroraVeil) return 'auroraVeil';
  return null;
}

/**
 * Steps 16–22: type factor, items, STAB, critical hit, spread and their product.
 * @param {Reading} r @param {ReturnType<typeof modifierStep>} mods
 */
function finalFactors(r, mods) {
  const { T } = mods;
  const E = typeMultiplierFromRecords(T, r.input.defenderTypeRecords ?? []);
  const superEffective = E > 1;
  const attackerItem = itemAttackMultiplier(r.input.attackerItem, T, r.physical, superEffective);
  const defenderItem = itemDefenseMultiplier(r.input.defenderItem, T, superEffective);
  const attackerTypes = r.input.attackerTypeLoss ? [r.input.attackerTypeLoss] : recordTypes(r.attacker);
  const forced = TYPE_CHANGING_ABILITIES.has(r.attackerAbility) && Boolean(r.input.forceSTAB);
  const adaptability = r.attackerAbility === 'adaptability';
  const S = attackerTypes.includes(T) || forced ? (adaptability ? 2 : 1.5) : 1;
  const sniper = r.attackerAbility === 'sniper';
  const C = r.critical ? (sniper ? 1.5 * 1.5 : 1.5) : 1;
  const spread = r.input.targetArea === 'opponents' || r.input.targetArea === 'others';
  const R = spread ? 0.75 : 1;
  const X = mods.defenceAbility.factor;
  // Doubles, at the end of step 22's product, after spread: the defender's screen (one half,
  // 2732/4096 in a double battle; a critical hit passes through it), then Friend Guard.
  const screen = screenInPlay(r);
  const screenFactor = screen && !r.critical ? (r.doubles.double ? DOUBLES_SCREEN_FACTOR : 0.5) : 1;
  const FG = r.doubles.friendGuard ? 0.75 : 1;
  const post = X * S * E * attackerItem.factor * defenderItem.factor * C * R * screenFactor * FG;
  return { E, attackerItem, defenderItem, forced, sniper, spread, S, screen, screenFactor, post };
}

/**
 * Steps 24–26: rolls per hit, totals and the defender's HP.
 * @param {Reading} r @param {number[]} hitPowers @param {number} attack @param {number} defense @param {number} post
 */
function rollStep(r, hitPowers, attack, defense, post) {
  const attackUsed = Math.floor(attack);
  const defenseUsed = Math.floor(defense);
  return rollTotals(
    r,
    hitPowers.map((p) => damageRolls(exactBaseDamage(LEVEL, p, attackUsed, defenseUsed), post)),
  );
}

/**
 * The sixteen rolls of each hit summed into the lowest, highest and average total, and each
 * set against the defender's HP and the share of it still left (both mechanics paths).
 * @param {Reading} r @param {number[][]} rolls
 */
export function rollTotals(r, rolls) {
  let min = 0;
  let max = 0;
  let avg = 0;
  for (const hit of rolls) {
    min += hit[0];
    max += hit[15];
    avg += hit.reduce((sum, roll) => sum + roll, 0) / 16;
  }
  const hp = Math.max(1, stat(r.D, 0));
  const remainingPct = clamp(controlNumber(r.input.defenderRemainingHp, 100), 0, 100);
  const current = (hp * remainingPct) / 100;
  return {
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
  };
}

/**
 * The notes, in their fixed order; the doubles effects follow the spread note.
 * @param {Reading} r
 */
function notesStep(r, use, atk, mods, power, fin) {
  /** @type {Note[]} */
  const notes = [...mods.ability.notes, ...mods.defenceAbility.notes, ...mods.fieldWeather.notes, ...power.moveNotes];
  if (power.charged) notes.push({ key: 'charged' });
  if ((power.lastRespects || power.rageFist) && power.BP !== r.listedPower) {
    notes.push({ key: 'stacks', move: power.lastRespects ? 'lastRespects' : 'rageFist', count: power.stackCount, power: power.BP });
  }
  if (atk.burnHalves) notes.push({ key: 'burn' });
  if (use.chosenAttackStage !== 0) notes.push({ key: 'attackStage', stage: use.chosenAttackStage });
  if (use.chosenDefenseStage !== 0) notes.push({ key: 'defenseStage', stage: use.chosenDefenseStage });
  notes.push(...fin.attackerItem.notes, ...fin.defenderItem.notes);
  if (atk.lightBall) notes.push({ key: 'lightBall' });
  if (fin.forced) notes.push({ key: 'forcedStab' });
  if (r.critical) {
    notes.push({ key: 'critical' });
    if (fin.sniper) notes.push({ key: 'sniper' });
    if (use.stageBeforeCrit < 0) notes.push({ key: 'criticalIgnoresAttackDrop' });
    if (use.chosenDefenseStage > 0) notes.push({ key: 'criticalIgnoresDefenseBoost' });
  }
  if (fin.spread) notes.push({ key: 'spread' });
  notes.push(...doublesNotes(r, use, fin));
  if (fin.S !== 1) notes.push({ key: 'stab', factor: fin.S });
  if (fin.E !== 1) notes.push({ key: 'typeFactor', factor: fin.E });
  const raised = weatherDefenseRaised(r.effective, r.physical, r.situation);
  if (raised) notes.push({ key: raised === 'sand' ? 'sandDefense' : 'snowDefense' });
  return notes;
}

/**
 * One note per doubles effect that is on, saying whether it counted here.
 * @param {Reading} r @returns {Note[]}
 */
export function doublesNotes(r, use, fin) {
  const d = r.doubles;
  /** @type {Note[]} */
  const notes = [];
  if (d.helpingHand) notes.push({ key: 'helpingHand' });
  if (d.intimidate) notes.push({ key: use.intimidated ? 'intimidate' : 'intimidateNoEffect' });
  for (const screen of /** @type {const} */ (['reflect', 'lightScreen', 'auroraVeil'])) {
    if (!d[screen]) continue;
    if (fin.screen !== screen) notes.push({ key: 'screenNoEffect', screen });
    else if (r.critical) notes.push({ key: 'screenCritical', screen });
    else notes.push({ key: 'screen', screen, double: d.double });
  }
  if (d.friendGuard) notes.push({ key: 'friendGuard' });
  return notes;
}

/**
 * One calculation from its inputs read flat, step by step in the fixed order. Pages and
 * tools call computeDamage of calculation.js with a side, a move and a field; this is what
 * it runs.
 * @param {DamageInput} input
 * @returns {DamageResult}
 */
export function computeDamageFromInputs(input) {
  const r = readInput(input);
  // No listed power and no rule of its own: nothing to show as a number.
  if (!r.listedPower && !VARIABLE_POWER_MOVES.has(r.n))
    return /** @type {DamageResult} */ ({ kind: 'noPower', physical: r.physical, notes: [] });
  const use = statsInUse(r);
  const atk = attackStep(r, use);
  const defense = defenceStep(r, use);
  const mods = modifierStep(r);
  const power = basePowerStep(r, mods);
  const fin = finalFactors(r, mods);
  if (fin.E === 0)
    return /** @type {DamageResult} */ ({
      kind: 'immune',
      physical: r.physical,
      type: mods.T,
      basePower: power.BP,
      typeFactor: fin.E,
      notes: [],
    });
  const totals = rollStep(r, power.hitPowers, atk.attack, defense, fin.post);
  return {
    kind: 'damage',
    physical: r.physical,
    type: mods.T,
    basePower: power.BP,
    typeFactor: fin.E,
    hitPowers: power.hitPowers,
    ...totals,
    attack: atk.attack,
    defense,
    post: fin.post,
    notes: notesStep(r, use, atk, mods, power, fin),
    statsInUse: {
      attack: /** @type {'atk'|'spa'|'def'} */ (use.attackKey),
      attackFromDefender: r.foulPlay,
      defense: /** @type {'def'|'spd'} */ (use.defenseKey),
      attackStage: r.foulPlay ? 0 : use.attackStage,
      defenseStage: use.defenseStage,
    },
    screen: fin.screen,
  };
}
