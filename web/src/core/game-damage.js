// The game's own damage path, beside the calculator's formula (damage.js): the same named
// steps, each with the game's order and the game's rounding. Pure, like the formula.
//
// The order and the rounding of each step:
//   1. power: the base power (the formula's rules for variable power), then every power
//      modifier chained in 4096ths (each link rounded half up), applied once, rounded half
//      down; at least 1.
//   2. attack, defence: the stat at its stage (floored), then every stat modifier chained
//      and applied the same way; at least 1. Burn is no stat step here (step 10).
//   3. base damage: floor(floor(floor(22 × power × attack) / defence) / 50) + 2.
//   4. spread ×0.75, 5. weather ×1.5 or ×0.5: each applied in 4096ths, rounded half down.
//   6. critical hit: ×1.5, floored.
//   7. the random factor: floor(d × (85…100) / 100), sixteen rolls.
//   8. same-type bonus ×1.5 (×2 with Adaptability), in 4096ths, rounded half down.
//   9. type: doubled per weakness, halved and floored per resistance.
//  10. burn: ×0.5 in 4096ths, rounded half down.
//  11. the final modifiers (screens, the defender's and attacker's damage abilities, Friend
//      Guard, items) chained in 4096ths and applied once, rounded half down; at least 1.
import {
  basePowerStep,
  controlNumber,
  DOUBLES_SCREEN_FACTOR,
  doublesNotes,
  readInput,
  RESIST_BERRIES,
  rollTotals,
  screenInPlay,
  TYPE_BOOST_ITEMS,
  TYPE_CHANGING_ABILITIES,
  VARIABLE_POWER_MOVES,
} from './damage.js';
import { abilityKey, CHAMPIONS_BREAKABLE_ABILITY_IDS, CHAMPIONS_GAME_MOVE_TRAITS } from './game-abilities.js';
import { fieldRow, recordTypes, weatherRow } from './modifiers.js';
import { normalizeItemName, normMoveName } from './names.js';

/** @typedef {import('./modifiers.js').Note} Note */

/**
 * The abilities the steps below read, by id: the derived list of the game's damage abilities
 * less those left out (game-abilities.js), and the regulation forms' own ones beside it.
 */
export const GAME_PATH_ABILITIES = Object.freeze(
  new Set([
    ...['adaptability', 'aerilate', 'dragonize', 'galvanize', 'pixilate', 'refrigerate', 'liquidvoice', 'technician', 'ironfist'],
    ...['reckless', 'toughclaws', 'sandforce', 'fairyaura', 'strongjaw', 'megalauncher', 'sharpness', 'hugepower', 'purepower'],
    ...['guts', 'hustle', 'solarpower', 'firemane', 'waterbubble', 'unaware', 'moldbreaker', 'cloudnine', 'megasol', 'scrappy'],
    ...['longreach', 'infiltrator', 'sniper', 'levitate', 'eelevate', 'dryskin', 'voltabsorb', 'motordrive', 'lightningrod'],
    ...['waterabsorb', 'flashfire', 'sapsipper', 'eartheater', 'soundproof', 'bulletproof', 'thickfat', 'heatproof'],
    ...['purifyingsalt', 'furcoat', 'marvelscale', 'multiscale', 'fluffy', 'auraguard', 'filter', 'solidrock', 'prismarmor'],
    ...['battlearmor', 'shellarmor', 'ripen', 'sheerforce'],
  ]),
);

// ---- the game's fixed-point arithmetic --------------------------------------------------

/** A factor in 4096ths, as the game writes it (1.3 as 5325 for moves and abilities). */
const Q = 4096;
/** Two chained modifiers: their product in 4096ths, rounded half up. */
const chain = (a, b) => Math.floor((a * b + 2048) / Q);
/** A value times a modifier in 4096ths, rounded half down. */
const applyMod = (value, mod) => Math.floor((Math.floor(value * mod) + 2047) / Q);

/**
 * A list of modifiers as they meet one value: [4096ths, note] pairs, chained in order.
 * @param {Array<[number, Note|null, ...unknown[]]>} mods
 */
function chained(mods) {
  return mods.reduce((acc, [mod]) => chain(acc, mod), Q);
}

// ---- who holds what ---------------------------------------------------------------------

const GROUND_IMMUNE_ABILITIES = new Set(['levitate', 'eelevate']);
const IMMUNITY_ABILITIES = {
  voltabsorb: 'electric',
  motordrive: 'electric',
  lightningrod: 'electric',
  waterabsorb: 'water',
  dryskin: 'water',
  flashfire: 'fire',
  sapsipper: 'grass',
  eartheater: 'ground',
};
const TERRAIN_TYPES = { electric: 'electric', grassy: 'grass', psychic: 'psychic', misty: 'fairy' };
const WEATHER_BALL_TYPES = { sun: 'fire', rain: 'water', sand: 'rock', snow: 'ice' };
/** Moves whose type is their own rule: the -ate abilities leave them Normal. */
const OWN_TYPE_MOVES = new Set(['weatherball', 'terrainpulse', 'judgment', 'multiattack', 'naturalgift', 'revelationdance', 'technoblast']);
const ATE = { aerilate: 'flying', refrigerate: 'ice', pixilate: 'fairy', galvanize: 'electric', dragonize: 'dragon' };

/**
 * The two abilities as they count in this hit: the defender's breakable ability is ignored
 * by an attacker with Mold Breaker; Cloud Nine on either side stops the weather.
 * @param {ReturnType<typeof readInput>} r
 */
function sides(r) {
  const input = r.input;
  const attacker = abilityKey(input.attackerAbility);
  const chosenDefender = abilityKey(input.defenderAbility);
  const broken = attacker === 'moldbreaker' && CHAMPIONS_BREAKABLE_ABILITY_IDS.has(chosenDefender);
  const defender = broken ? '' : chosenDefender;
  // Mega Sol: the holder's moves meet sun, whatever the weather (the library reads it so too).
  let weather = weatherRow(r.situation.weather).key;
  if (attacker === 'megasol') weather = 'sun';
  if (attacker === 'cloudnine' || chosenDefender === 'cloudnine') weather = 'none';
  const label = (text, key) => String(text ?? '') || key;
  return {
    attacker,
    defender,
    broken: broken ? chosenDefender : '',
    weather,
    field: fieldRow(r.situation.field).key,
    attackerLabel: label(input.attackerAbilityLabel, attacker),
    defenderLabel: label(input.defenderAbilityLabel, defender),
    attackerItem: normalizeItemName(input.attackerItem?.slug),
    defenderItem: normalizeItemName(input.defenderItem?.slug),
  };
}

/** Grounded in the game: no Flying type, no Levitate (unless broken), no Air Balloon. */
function grounded(record, ability, item) {
  return !recordTypes(record).includes('flying') && !GROUND_IMMUNE_ABILITIES.has(ability) && item !== 'air-balloon';
}

/**
 * Whether a move carries one of the game's traits (its own lists, not the formula's).
 * @param {{name?: string}} move @param {keyof typeof CHAMPIONS_GAME_MOVE_TRAITS} trait
 */
const hasTrait = (move, trait) => CHAMPIONS_GAME_MOVE_TRAITS[trait].has(normMoveName(move?.name ?? ''));
/** Mega Stones stay with their holder: Knock Off gains nothing from them. */
const MEGA_STONE = /ite(-[xyz])?$/;

const note = (key, extra = {}) => ({ key, ...extra });

/**
 * The `add` of a list of modifiers: a modifier joins (with its note, when it has a key) only
 * when its condition holds, so that nothing is built for the many that do not.
 * @param {Array<[number, Note|null, boolean]>} mods
 */
const adder =
  (mods) =>
  /** @param {boolean} holds @param {number} mod @param {string|null} key @param {string} [label] @param {number} [factor] @param {boolean} [firstHitOnly] */
  (holds, mod, key, label, factor, firstHitOnly = false) => {
    if (holds) mods.push([mod, key ? { key, label, factor } : null, firstHitOnly]);
  };

// ---- step: the move's type ----------------------------------------------------------------

/**
 * The move's own type rules (Weather Ball, Terrain Pulse), then the attacker's ability's.
 * @param {ReturnType<typeof readInput>} r @param {ReturnType<typeof sides>} s @param {boolean} attackerGrounded
 */
function moveTypeStep(r, s, attackerGrounded) {
  let type = String(r.move.type?.name ?? '');
  let powerTimes = 1;
  /** @type {Array<[number, Note|null, boolean]>} */
  const powerMods = [];
  /** @type {Note[]} */
  const notes = [];
  const key = normMoveName(r.move.name);
  if (key === 'weatherball' && Object.hasOwn(WEATHER_BALL_TYPES, s.weather)) {
    type = WEATHER_BALL_TYPES[s.weather];
    powerTimes = 2;
    notes.push(note('weatherBall', { weather: s.weather }));
  }
  if (key === 'terrainpulse' && attackerGrounded && Object.hasOwn(TERRAIN_TYPES, s.field)) {
    type = TERRAIN_TYPES[s.field];
    powerTimes = 2;
    notes.push(note('terrainPulse'));
  }
  if (Object.hasOwn(ATE, s.attacker) && type === 'normal' && !OWN_TYPE_MOVES.has(key)) {
    type = ATE[s.attacker];
    powerMods.push([4915, note('ate', { ability: s.attacker }), false]);
  }
  if (s.attacker === 'liquidvoice' && hasTrait(r.move, 'sound')) {
    type = 'water';
    notes.push(note('liquidVoice'));
  }
  return { type, powerTimes, powerMods, notes };
}

// ---- step: immunities -----------------------------------------------------------------------

/**
 * The type factor from the defender's type records; Scrappy lets Normal and Fighting moves
 * hit Ghost types as neutral.
 */
function typeFactor(type, typeRecords, scrappy) {
  let factor = 1;
  const has = (list) => (Array.isArray(list) ? list : []).some((entry) => entry?.name === type);
  for (const record of typeRecords) {
    if (!record) continue;
    const relations = record.damage_relations ?? {};
    if (has(relations.no_damage_from)) factor *= scrappy && (type === 'normal' || type === 'fighting') ? 1 : 0;
    else if (has(relations.double_damage_from)) factor *= 2;
    else if (has(relations.half_damage_from)) factor *= 0.5;
  }
  return factor;
}

/**
 * What makes the move do nothing beyond the types: the defender's absorbing and shielding
 * abilities, Ground moves against a Pokémon in the air. Returns the reason, or null.
 * Psychic Terrain stops moves with raised priority against a grounded target.
 * @returns {{ability?: string, item?: string, terrain?: string}|null}
 */
function immunityStep(r, s, type, defenderGrounded) {
  const d = s.defender;
  if (Object.hasOwn(IMMUNITY_ABILITIES, d) && IMMUNITY_ABILITIES[d] === type) return { ability: s.defenderLabel };
  if (d === 'soundproof' && hasTrait(r.move, 'sound')) return { ability: s.defenderLabel };
  if (d === 'bulletproof' && hasTrait(r.move, 'bullet')) return { ability: s.defenderLabel };
  if (s.field === 'psychic' && defenderGrounded && Number(r.move.priority) > 0) return { terrain: 'psychic' };
  if (type === 'ground' && !defenderGrounded && !recordTypes(r.effective).includes('flying')) {
    return GROUND_IMMUNE_ABILITIES.has(d) ? { ability: s.defenderLabel } : { item: 'air-balloon' };
  }
  return null;
}

// ---- step 1: power --------------------------------------------------------------------------

const RECOIL = /recoil|crash/;

/**
 * The power modifiers in the game's order, as [4096ths, note] pairs.
 * @param {ReturnType<typeof readInput>} r @param {ReturnType<typeof sides>} s
 */
function powerModifiers(r, s, ctx) {
  const { type, basePower, contact, attackerGrounded, defenderGrounded, typed } = ctx;
  /** @type {Array<[number, Note|null, boolean]>} */
  const mods = [];
  const a = s.attacker;
  const add = adder(mods);
  const effect = String(r.move.effect_entries?.[0]?.short_effect ?? '').toLowerCase();
  const item = s.defenderItem;
  add(r.n === 'knock off' && Boolean(item) && !MEGA_STONE.test(item), 6144, 'knockOff');
  add(a === 'technician' && basePower <= 60, 6144, 'gameAbility', s.attackerLabel, 1.5);
  mods.push(...typed.powerMods);
  add(a === 'ironfist' && hasTrait(r.move, 'punch'), 4915, 'gameAbility', s.attackerLabel, 1.2);
  add(a === 'reckless' && RECOIL.test(effect), 4915, 'gameAbility', s.attackerLabel, 1.2);
  add(a === 'sheerforce' && hasTrait(r.move, 'secondary'), 5325, 'gameAbility', s.attackerLabel, 1.3);
  add(a === 'toughclaws' && contact, 5325, 'gameAbility', s.attackerLabel, 1.3);
  add(a === 'sandforce' && s.weather === 'sand' && ['ground', 'rock', 'steel'].includes(type), 5325, 'gameAbility', s.attackerLabel, 1.3);
  const aura = (a === 'fairyaura' || abilityKey(r.input.defenderAbility) === 'fairyaura') && type === 'fairy';
  add(aura, 5448, 'gameAbility', a === 'fairyaura' ? s.attackerLabel : s.defenderLabel || 'fairyaura', 1.33);
  add(a === 'strongjaw' && hasTrait(r.move, 'bite'), 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'megalauncher' && hasTrait(r.move, 'pulse'), 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'sharpness' && hasTrait(r.move, 'slicing'), 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(s.defender === 'dryskin' && type === 'fire', 5120, 'gameAbility', s.defenderLabel, 1.25);
  const held = s.attackerItem;
  add(held === 'muscle-band' && r.physical, 4505, 'muscleBand');
  add(held === 'wise-glasses' && !r.physical, 4505, 'wiseGlasses');
  const typeItem = Object.hasOwn(TYPE_BOOST_ITEMS, held) && TYPE_BOOST_ITEMS[held] === type;
  add(typeItem, 4915, 'typeItem', String(r.input.attackerItem?.label ?? ''));
  add(held === 'normal-gem' && type === 'normal', 5325, 'normalGem');
  add(r.doubles.helpingHand, 6144, null);
  add(type === 'electric' && Boolean(r.input.charged), 8192, 'charged');
  const terrain = fieldRow(s.field);
  add(attackerGrounded && terrain.boostType === type, 5325, 'terrainBoost', terrain.label, 1.3);
  add(s.field === 'misty' && type === 'dragon' && defenderGrounded, 2048, 'mistyDragon');
  const quake = ['earthquake', 'bulldoze', 'magnitude'].includes(String(r.move.name));
  add(s.field === 'grassy' && quake && defenderGrounded, 2048, 'grassyQuake');
  add(r.move.name === 'expanding-force' && s.field === 'psychic' && attackerGrounded, 6144, 'expandingForce');
  add(r.move.name === 'misty-explosion' && s.field === 'misty' && attackerGrounded, 6144, 'mistyExplosion');
  return mods;
}

// ---- step 2: attack and defence ---------------------------------------------------------------

/** A stat at a stage, as the game floors it. */
function atStage(value, stage) {
  const s = Math.max(-6, Math.min(6, stage));
  return s >= 0 ? Math.floor((value * (2 + s)) / 2) : Math.floor((value * 2) / (2 - s));
}

const STATUS_NONE = 0;

/**
 * The attacking value: the stat at its stage, then the attack modifiers.
 * @param {ReturnType<typeof readInput>} r @param {ReturnType<typeof sides>} s
 */
function attackStep(r, s, type) {
  const physical = r.physical;
  const key = r.bodyPress ? 'def' : physical || r.foulPlay ? 'atk' : 'spa';
  const chosenStage = r.bodyPress || r.foulPlay ? 0 : Number(r.stages[key]) || 0;
  const intimidated = r.doubles.intimidate && key === 'atk' && !r.foulPlay;
  let stage = intimidated ? Math.max(-6, chosenStage - 1) : chosenStage;
  const unaware = s.defender === 'unaware';
  if (unaware) stage = 0;
  if (r.critical && stage < 0) stage = 0;
  const base = r.foulPlay ? Number(r.D[1]) || 0 : Number(r.A[r.bodyPress ? 2 : key === 'atk' ? 1 : 3]) || 0;
  const raw = atStage(base, stage);
  /** @type {Array<[number, Note|null, boolean]>} */
  const mods = [];
  const add = adder(mods);
  const a = s.attacker;
  const statused = Number(r.input.attackerStatus) > STATUS_NONE || Boolean(r.input.burned);
  add((a === 'hugepower' || a === 'purepower') && key === 'atk', 8192, 'gameAbility', s.attackerLabel, 2);
  add(a === 'guts' && statused && key === 'atk', 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'hustle' && key === 'atk', 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'solarpower' && s.weather === 'sun' && key === 'spa', 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'firemane' && type === 'fire', 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(a === 'waterbubble' && type === 'water', 8192, 'gameAbility', s.attackerLabel, 2);
  const lightBall = s.attackerItem === 'light-ball' && r.attacker?.name === 'pikachu';
  add(lightBall, 8192, 'lightBall');
  const d = s.defender;
  add(d === 'thickfat' && (type === 'fire' || type === 'ice'), 2048, 'thickFat');
  add(d === 'heatproof' && type === 'fire', 2048, 'heatproof');
  add(d === 'waterbubble' && type === 'fire', 2048, 'waterBubbleDefense');
  add(d === 'purifyingsalt' && type === 'ghost', 2048, 'gameAbility', s.defenderLabel, 0.5);
  const attack = Math.max(1, applyMod(raw, chained(mods)));
  return { key, chosenStage, stage, intimidated, unaware, attack, mods };
}

/**
 * The defending value: the stat at its stage, then the defence modifiers. Sand raises a Rock
 * type's Sp. Def and snow an Ice type's Defense, by the stat that defends.
 * @param {ReturnType<typeof readInput>} r @param {ReturnType<typeof sides>} s
 */
function defenceStep(r, s) {
  const key = r.physical || ['psyshock', 'psystrike', 'secret sword'].includes(r.n) ? 'def' : 'spd';
  const chosenStage = Number(r.stages[key]) || 0;
  let stage = chosenStage;
  const unaware = s.attacker === 'unaware';
  if (unaware) stage = 0;
  if (r.critical && stage > 0) stage = 0;
  const raw = atStage(Number(r.D[key === 'def' ? 2 : 4]) || 0, stage);
  const types = recordTypes(r.effective);
  /** @type {Array<[number, Note|null, boolean]>} */
  const mods = [];
  const add = adder(mods);
  add(s.weather === 'sand' && key === 'spd' && types.includes('rock'), 6144, 'sandDefense');
  add(s.weather === 'snow' && key === 'def' && types.includes('ice'), 6144, 'snowDefense');
  add(s.defender === 'furcoat' && key === 'def', 8192, 'gameAbility', s.defenderLabel, 2);
  const statused = Number(r.input.defenderStatus) > STATUS_NONE;
  add(s.defender === 'marvelscale' && statused && key === 'def', 6144, 'gameAbility', s.defenderLabel, 1.5);
  const defense = Math.max(1, applyMod(raw, chained(mods)));
  return { key, chosenStage, stage, unaware, defense, mods };
}

// ---- step 11: the final modifiers ---------------------------------------------------------------

const SCREEN_BREAKERS = new Set(['brick break', 'psychic fangs', 'raging bull']);

/**
 * The final modifiers in the game's order, as [4096ths, note] pairs; `later` leaves out those
 * that hold for a move's first hit only (from the second hit on the defender is no longer at
 * full HP, and its berry is eaten).
 */
function finalModifiers(r, s, ctx) {
  const { type, E, contact, critical } = ctx;
  /** @type {Array<[number, Note|null, boolean]>} */
  const mods = [];
  const add = adder(mods);
  const screen = screenInPlay(r);
  // Brick Break, Psychic Fangs and Raging Bull break the screens before they hit.
  const breaks = SCREEN_BREAKERS.has(r.n);
  const screenCounts = Boolean(screen) && !critical && s.attacker !== 'infiltrator' && !breaks;
  add(screenCounts, r.doubles.double ? Math.round(DOUBLES_SCREEN_FACTOR * Q) : 2048, null);
  const d = s.defender;
  const fullHp = controlNumber(r.input.defenderRemainingHp, 100) >= 100;
  add(d === 'multiscale' && fullHp, 2048, 'gameAbility', s.defenderLabel, 0.5, true);
  add(d === 'fluffy' && contact && type !== 'fire', 2048, 'gameAbility', s.defenderLabel, 0.5);
  add(d === 'auraguard' && contact, 2048, 'auraGuard');
  add(r.doubles.friendGuard, 3072, null);
  add((d === 'filter' || d === 'solidrock' || d === 'prismarmor') && E > 1, 3072, 'gameAbility', s.defenderLabel, 0.75);
  add(s.attacker === 'sniper' && critical, 6144, 'gameAbility', s.attackerLabel, 1.5);
  add(d === 'fluffy' && type === 'fire' && !contact, 8192, 'gameAbility', s.defenderLabel, 2);
  const item = s.attackerItem;
  add(item === 'expert-belt' && E > 1, 4915, 'expertBelt');
  add(item === 'life-orb', 5324, 'lifeOrb');
  const berry = s.defenderItem;
  const berryHolds = E > 1 && Object.hasOwn(RESIST_BERRIES, berry) && RESIST_BERRIES[berry] === type;
  add(berryHolds, d === 'ripen' ? 1024 : 2048, 'resistBerry', String(r.input.defenderItem?.label ?? ''), undefined, true);
  const later = mods.filter(([, , firstHitOnly]) => !firstHitOnly);
  return { mods, later, screen, screenCounts, breaks: Boolean(screen) && breaks };
}

// ---- the whole hit --------------------------------------------------------------------------------

/**
 * Sixteen rolls of one hit from its base damage, steps 4–11.
 * @param {number} base @param {{spread: boolean, weatherMod: number, critical: boolean, stab: number, E: number, burn: boolean, finalMod: number}} f
 */
function gameRolls(base, f) {
  let d = base;
  if (f.spread) d = applyMod(d, 3072);
  if (f.weatherMod !== Q) d = applyMod(d, f.weatherMod);
  if (f.critical) d = Math.floor(d * 1.5);
  const rolls = [];
  for (let i = 0; i < 16; i += 1) {
    let x = Math.floor((d * (85 + i)) / 100);
    if (f.stab !== Q) x = applyMod(x, f.stab);
    if (f.E >= 1) x *= f.E;
    else for (let e = f.E; e < 1; e *= 2) x = Math.floor(x / 2);
    if (f.burn) x = applyMod(x, 2048);
    x = applyMod(x, f.finalMod);
    rolls.push(Math.max(1, x));
  }
  return rolls;
}

/** Base damage at level 50 from whole-number power, attack and defence. */
function gameBaseDamage(power, attack, defense) {
  return Math.floor(Math.floor(Math.floor(22 * power * attack) / defense) / 50) + 2;
}

/**
 * One calculation in the game's order and rounding.
 * @param {import('./damage.js').DamageInput} input
 * @returns {import('./damage.js').DamageResult}
 */
export function computeGameDamage(input) {
  const r = readInput(input);
  if (!r.listedPower && !VARIABLE_POWER_MOVES.has(r.n)) return /** @type {any} */ ({ kind: 'noPower', physical: r.physical, notes: [] });
  const s = sides(r);
  const attackerGrounded = grounded(r.attacker, s.attacker, s.attackerItem);
  const defenderGrounded = grounded(r.effective, s.defender, s.defenderItem);
  const typed = moveTypeStep(r, s, attackerGrounded);
  const type = typed.type;
  const E = typeFactor(type, input.defenderTypeRecords ?? [], s.attacker === 'scrappy');
  const immunity = E === 0 ? null : immunityStep(r, s, type, defenderGrounded);
  const power = basePowerStep(r, { T: type, P_ab: 1, P_fw: 1 });
  if (E === 0 || immunity) {
    return /** @type {any} */ ({
      kind: 'immune',
      physical: r.physical,
      type,
      basePower: power.BP,
      typeFactor: immunity ? 1 : 0,
      immunity: immunity ?? null,
      notes: [],
    });
  }
  const contact = hasTrait(r.move, 'contact') && s.attacker !== 'longreach';
  const statused = Number(r.input.attackerStatus) > STATUS_NONE || Boolean(r.input.burned);
  // Facade doubles its power when its user has a status condition (and burn then does not halve it).
  const facade = r.n === 'facade' && statused;
  const BP = power.BP * typed.powerTimes * (facade ? 2 : 1);
  const ctx = { type, basePower: BP, contact, attackerGrounded, defenderGrounded, typed };
  const pMods = powerModifiers(r, s, ctx);
  const pMod = chained(pMods);
  const hitBase =
    r.move.name === 'triple-axel' ? [20, 40, 60].slice(0, r.hits) : r.move.name === 'triple-kick' ? [10, 20, 30].slice(0, r.hits) : null;
  const hitPowers = (hitBase ?? Array.from({ length: r.hits }, () => BP)).map((p) => Math.max(1, applyMod(p, pMod)));

  const critical = r.critical && s.defender !== 'battlearmor' && s.defender !== 'shellarmor';
  const rAtCrit = critical === r.critical ? r : { ...r, critical };
  const atk = attackStep(rAtCrit, s, type);
  const def = defenceStep(rAtCrit, s);

  const spread = r.input.targetArea === 'opponents' || r.input.targetArea === 'others';
  const sunny = s.weather === 'sun';
  const rainy = s.weather === 'rain';
  let weatherMod = Q;
  if ((sunny && type === 'fire') || (rainy && type === 'water')) weatherMod = 6144;
  if ((sunny && type === 'water') || (rainy && type === 'fire')) weatherMod = 2048;
  const attackerTypes = r.input.attackerTypeLoss ? [r.input.attackerTypeLoss] : recordTypes(r.attacker);
  const forced = TYPE_CHANGING_ABILITIES.has(r.attackerAbility) && Boolean(r.input.forceSTAB);
  const hasStab = attackerTypes.includes(type) || forced;
  const stab = hasStab ? (s.attacker === 'adaptability' ? 8192 : 6144) : Q;
  const burn = Boolean(r.input.burned) && r.physical && s.attacker !== 'guts' && r.n !== 'facade';
  const fin = finalModifiers(r, s, { type, E, contact, critical });
  const finalMod = chained(fin.mods);
  const laterMod = chained(fin.later);

  const rolls = hitPowers.map((p, i) =>
    gameRolls(gameBaseDamage(p, atk.attack, def.defense), {
      spread,
      weatherMod,
      critical,
      stab,
      E,
      burn,
      finalMod: i ? laterMod : finalMod,
    }),
  );
  /** @type {Note[]} */
  const notes = [note('gameMechanics')];
  const take = (mods) => mods.forEach(([, n]) => n && notes.push(n));
  notes.push(...typed.notes);
  take(pMods);
  notes.push(...power.moveNotes);
  if (facade) notes.push(note('facade'));
  if ((power.lastRespects || power.rageFist) && power.BP !== r.listedPower) {
    notes.push({ key: 'stacks', move: power.lastRespects ? 'lastRespects' : 'rageFist', count: power.stackCount, power: power.BP });
  }
  if (s.broken) notes.push(note('moldBreaker', { label: s.attackerLabel }));
  if (s.weather === 'none' && weatherRow(r.situation.weather).key !== 'none') notes.push(note('cloudNine'));
  if (s.attacker === 'megasol' && s.weather === 'sun' && weatherRow(r.situation.weather).key !== 'sun') {
    notes.push(note('megaSol', { label: s.attackerLabel }));
  }
  if (atk.chosenStage !== 0) notes.push(note('attackStage', { stage: atk.chosenStage }));
  if (def.chosenStage !== 0) notes.push(note('defenseStage', { stage: def.chosenStage }));
  if (atk.unaware || def.unaware) notes.push(note('unaware', { label: atk.unaware ? s.defenderLabel : s.attackerLabel }));
  take(atk.mods);
  take(def.mods);
  if (forced) notes.push(note('forcedStab'));
  if (r.critical && !critical) notes.push(note('critBlocked', { label: s.defenderLabel }));
  if (critical) {
    notes.push(note('critical'));
    if (atk.chosenStage < 0 || (atk.intimidated && !atk.unaware)) notes.push(note('criticalIgnoresAttackDrop'));
    if (def.chosenStage > 0 && !def.unaware) notes.push(note('criticalIgnoresDefenseBoost'));
  }
  if (spread) notes.push(note('spread'));
  if (weatherMod !== Q) {
    const label = weatherRow(sunny ? 'sun' : 'rain').label;
    notes.push(note(weatherMod > Q ? 'weatherBoost' : 'weatherWeaken', { label, factor: weatherMod > Q ? 1.5 : 0.5 }));
  }
  const use = { intimidated: atk.intimidated };
  notes.push(...doublesNotes(r, use, { screen: fin.screen }).filter((n) => n.key !== 'screen' || fin.screenCounts));
  if (fin.breaks) notes.push(note('screenBroken'));
  else if (fin.screen && !fin.screenCounts && !r.critical && s.attacker === 'infiltrator') {
    notes.push(note('infiltrator', { label: s.attackerLabel }));
  }
  if (stab !== Q) notes.push(note('stab', { factor: stab / Q }));
  if (E !== 1) notes.push(note('typeFactor', { factor: E }));
  if (burn) notes.push(note('gameBurn'));
  take(fin.mods);

  return {
    kind: 'damage',
    physical: r.physical,
    type,
    basePower: power.BP,
    typeFactor: E,
    hitPowers,
    ...rollTotals(r, rolls),
    attack: atk.attack,
    defense: def.defense,
    post: finalMod / Q,
    notes,
    statsInUse: {
      attack: /** @type {'atk'|'spa'|'def'} */ (atk.key),
      attackFromDefender: r.foulPlay,
      defense: /** @type {'def'|'spd'} */ (def.key),
      attackStage: r.foulPlay ? 0 : atk.stage,
      defenseStage: def.stage,
    },
    // The screen as the description names it: only one that counted (or a critical hit passed).
    screen: fin.screenCounts || critical ? fin.screen : null,
  };
}
