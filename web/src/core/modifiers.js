// Terrain, weather and ability factors of a hit. Pure: the page passes the chosen
// terrain, weather and abilities in `situation`; every answer is a factor (or a type)
// with structured notes that notes.js turns into text.
import { TERRAIN_LABELS, WEATHER_LABELS } from './labels.js';
import { normalizeAbilityName, normalizeMoveName, normMoveName } from './names.js';

/**
 * @typedef {{key: string, [param: string]: unknown}} Note
 * @typedef {{name?: string, power?: number|null, type?: {name?: string}, damage_class?: {name?: string},
 *   target?: {name?: string}, flags?: unknown, effect_entries?: Array<{short_effect?: string}>}} MoveRecord
 * @typedef {{types?: Array<{type?: {name?: string, url?: string}}>, name?: string, weight?: number}} PokemonRecord
 */

/** Terrains by the value of the terrain choice. Labels are German in both languages. */
const fieldEffects = {
  none: { key: 'none', label: TERRAIN_LABELS.none.de, boostType: null, factor: 1 },
  electric: { key: 'electric', label: TERRAIN_LABELS.electric.de, boostType: 'electric', factor: 1.3 },
  grassy: { key: 'grassy', label: TERRAIN_LABELS.grassy.de, boostType: 'grass', factor: 1.3 },
  psychic: { key: 'psychic', label: TERRAIN_LABELS.psychic.de, boostType: 'psychic', factor: 1.3 },
  misty: { key: 'misty', label: TERRAIN_LABELS.misty.de, boostType: null, factor: 1 },
};

/** Weathers by the value of the weather choice. */
const weatherEffects = {
  none: { key: 'none', label: WEATHER_LABELS.none.de, boostType: null, weakenType: null },
  sun: { key: 'sun', label: WEATHER_LABELS.sun.de, boostType: 'fire', weakenType: 'water' },
  rain: { key: 'rain', label: WEATHER_LABELS.rain.de, boostType: 'water', weakenType: 'fire' },
  sand: { key: 'sand', label: WEATHER_LABELS.sand.de, boostType: null, weakenType: null },
  snow: { key: 'snow', label: WEATHER_LABELS.snow.de, boostType: null, weakenType: null },
};

/** The terrain row of a choice value; anything unknown is no terrain. @param {unknown} key */
export function fieldRow(key) {
  return Object.hasOwn(fieldEffects, String(key)) ? fieldEffects[String(key)] : fieldEffects.none;
}

/** The weather row of a choice value; anything unknown is no weather. @param {unknown} key */
export function weatherRow(key) {
  return Object.hasOwn(weatherEffects, String(key)) ? weatherEffects[String(key)] : weatherEffects.none;
}

const CHAMPIONS_SOUND_MOVES = [
  'alluring voice',
  'boomburst',
  'bug buzz',
  'chatter',
  'clanging scales',
  'clangorous soul',
  'clangorous soulblaze',
  'disarming voice',
  'echoed voice',
  'eerie spell',
  'growl',
  'heal bell',
  'hyper voice',
  'metal sound',
  'howl',
  'noble roar',
  'overdrive',
  'parting shot',
  'perish song',
  'psychic noise',
  'relic song',
  'roar',
  'round',
  'screech',
  'sing',
  'snarl',
  'snore',
  'sparkling aria',
  'supersonic',
  'torchsong',
  'uproar',
];

const CHAMPIONS_PUNCHING_MOVES = [
  'drain punch',
  'dynamic punch',
  'focus punch',
  'hammer arm',
  'ice hammer',
  'mach punch',
  'meteor mash',
  'power-up punch',
  'shadow punch',
  'sky uppercut',
  'surging strikes',
  'thunder punch',
  'fire punch',
  'bullet punch',
  'double iron bash',
  'plasma fists',
  'wicked blow',
];

const CHAMPIONS_PULSE_MOVES = [
  'aura sphere',
  'dark pulse',
  'dragon pulse',
  'origin pulse',
  'terrain pulse',
  'water pulse',
  'heal pulse',
  'focus blast',
];

const CHAMPIONS_BITING_MOVES = [
  'bite',
  'crunch',
  'fire fang',
  'ice fang',
  'thunder fang',
  'poison fang',
  'psychic fangs',
  'jaw lock',
  'fishious rend',
  'hyper fang',
  'super fang',
  'strong jaw',
];

const CHAMPIONS_SLICING_MOVES = [
  'aerial ace',
  'air slash',
  'behemoth blade',
  'ceaseless edge',
  'cut',
  'cross poison',
  'leaf blade',
  'night slash',
  'psycho cut',
  'razor leaf',
  'sacred sword',
  'secret sword',
  'slash',
  'solar blade',
  'stone axe',
  'x-scissor',
  'kowtow cleave',
  'mighty cleave',
];

/** The game's contact moves (Aura Guard halves them). */
export const CHAMPIONS_CONTACT_MOVES = [
  'accelerock',
  'acrobatics',
  'aerial ace',
  'anchor shot',
  'aqua jet',
  'aqua step',
  'aqua tail',
  'arm thrust',
  'assurance',
  'astonish',
  'avalanche',
  'axe kick',
  'behemoth bash',
  'behemoth blade',
  'bide',
  'bind',
  'bite',
  'bitter blade',
  'blaze kick',
  'body press',
  'body slam',
  'bolt beak',
  'bolt strike',
  'bounce',
  'branch poke',
  'brave bird',
  'breaking swipe',
  'brick break',
  'brutal swing',
  'bullet punch',
  'catastropika',
  'ceaseless edge',
  'chip away',
  'circle throw',
  'clamp',
  'close combat',
  'collision course',
  'comet punch',
  'comeuppance',
  'constrict',
  'counter',
  'covet',
  'crabhammer',
  'cross chop',
  'cross poison',
  'crunch',
  'crush claw',
  'crush grip',
  'cut',
  'darkest lariat',
  'dig',
  'dire claw',
  'dive',
  'dizzy punch',
  'double hit',
  'double iron bash',
  'double kick',
  'double shock',
  'double slap',
  'double-edge',
  'dragon ascent',
  'dragon claw',
  'dragon hammer',
  'dragon rush',
  'dragon tail',
  'drain punch',
  'draining kiss',
  'drill peck',
  'drill run',
  'dual chop',
  'dual wingbeat',
  'dynamic punch',
  'electro drift',
  'endeavor',
  'extreme speed',
  'facade',
  'fake out',
  'false surrender',
  'false swipe',
  'fell stinger',
  'fire fang',
  'fire lash',
  'fire punch',
  'first impression',
  'fishious rend',
  'flail',
  'flame charge',
  'flame wheel',
  'flare blitz',
  'flip turn',
  'floaty fall',
  'fly',
  'flying press',
  'focus punch',
  'force palm',
  'foul play',
  'frustration',
  'fury attack',
  'fury cutter',
  'fury swipes',
  'gear grind',
  'giga impact',
  'glaive rush',
  'grassy glide',
  'guillotine',
  'gyro ball',
  'hammer arm',
  'hard press',
  'head charge',
  'head smash',
  'headbutt',
  'headlong rush',
  'heart stamp',
  'heat crash',
  'heavy slam',
  'high horsepower',
  'high jump kick',
  'hold back',
  'horn attack',
  'horn drill',
  'horn leech',
  'hyper drill',
  'hyper fang',
  'ice ball',
  'ice fang',
  'ice hammer',
  'ice punch',
  'ice spinner',
  'infestation',
  'iron head',
  'iron tail',
  'jaw lock',
  'jet punch',
  'jump kick',
  'karate chop',
  'knock off',
  'kowtow cleave',
  'lash out',
  'last resort',
  'leaf blade',
  'leech life',
  "let's snuggle forever",
  'lick',
  'liquidation',
  'low kick',
  'low sweep',
  'lunge',
  'mach punch',
  'malicious moonsault',
  'mega kick',
  'mega punch',
  'megahorn',
  'metal claw',
  'meteor mash',
  'mighty cleave',
  'mortal spin',
  'multi-attack',
  'needle arm',
  'night slash',
  'nuzzle',
  'outrage',
  'payback',
  'peck',
  'petal dance',
  'phantom force',
  'plasma fists',
  'play rough',
  'pluck',
  'poison fang',
  'poison jab',
  'poison tail',
  'population bomb',
  'pounce',
  'pound',
  'power trip',
  'power whip',
  'power-up punch',
  'psyblade',
  'psychic fangs',
  'psyshield bash',
  'pulverizing pancake',
  'punishment',
  'pursuit',
  'quick attack',
  'rage',
  'rage fist',
  'raging bull',
  'rapid spin',
  'razor shell',
  'retaliate',
  'return',
  'revenge',
  'reversal',
  'rock climb',
  'rock smash',
  'rolling kick',
  'rollout',
  'sacred sword',
  'scratch',
  'searing sunraze smash',
  'seismic toss',
  'shadow claw',
  'shadow force',
  'shadow punch',
  'shadow sneak',
  'sizzly slide',
  'skitter smack',
  'skull bash',
  'sky drop',
  'sky uppercut',
  'slam',
  'slash',
  'smart strike',
  'smelling salts',
  'snap trap',
  'solar blade',
  'soul-stealing 7-star strike',
  'spark',
  'spectral thief',
  'spin out',
  'spirit break',
  'steamroller',
  'steel roller',
  'steel wing',
  'stomp',
  'stomping tantrum',
  'stone axe',
  'storm throw',
  'strength',
  'struggle',
  'submission',
  'sucker punch',
  'sunsteel strike',
  'super fang',
  'supercell slam',
  'superpower',
  'surging strikes',
  'tackle',
  'tail slap',
  'take down',
  'temper flare',
  'thief',
  'thrash',
  'throat chop',
  'thunder fang',
  'thunder punch',
  'thunderous kick',
  'trailblaze',
  'triple axel',
  'triple dive',
  'triple kick',
  'trop kick',
  'trump card',
  'u-turn',
  'upper hand',
  'v-create',
  'veevee volley',
  'vine whip',
  'vise grip',
  'vital throw',
  'volt tackle',
  'wake-up slap',
  'waterfall',
  'wave crash',
  'wicked blow',
  'wild charge',
  'wing attack',
  'wood hammer',
  'wrap',
  'wring out',
  'x-scissor',
  'zen headbutt',
  'zing zap',
  'zippy zap',
];

// Lists are matched by normalized key, so u-turn, "U-Turn" and "u turn" are one move.
const keySet = (list) => new Set(list.map((name) => normMoveName(name)));
const SOUND_KEYS = keySet(CHAMPIONS_SOUND_MOVES);
const PUNCHING_KEYS = keySet(CHAMPIONS_PUNCHING_MOVES);
const PULSE_KEYS = keySet(CHAMPIONS_PULSE_MOVES);
const BITING_KEYS = keySet(CHAMPIONS_BITING_MOVES);
const SLICING_KEYS = keySet(CHAMPIONS_SLICING_MOVES);
const CONTACT_KEYS = keySet(CHAMPIONS_CONTACT_MOVES);

const moveKey = (move) => normMoveName(move?.name ?? '');
const moveType = (move) => String(move?.type?.name ?? '');
const isPhysical = (move) => move?.damage_class?.name === 'physical';
const isSpecial = (move) => move?.damage_class?.name === 'special';

function hasSoundFlag(flags) {
  if (Array.isArray(flags)) return flags.some((flag) => flag === 'sound' || flag?.name === 'sound');
  return Boolean(flags && typeof flags === 'object' && /** @type {any} */ (flags).sound);
}

/** @param {MoveRecord} move */
function isChampionsSoundMove(move) {
  return hasSoundFlag(move?.flags) || SOUND_KEYS.has(moveKey(move));
}

/** @param {MoveRecord} move */
const isPunchingMove = (move) => PUNCHING_KEYS.has(moveKey(move));
/** @param {MoveRecord} move */
const isPulseMove = (move) => PULSE_KEYS.has(moveKey(move));
/** @param {MoveRecord} move */
const isBitingMove = (move) => BITING_KEYS.has(moveKey(move));
/** @param {MoveRecord} move */
const isSlicingMove = (move) => SLICING_KEYS.has(moveKey(move));
/** @param {MoveRecord} move */
const isContactMove = (move) => CONTACT_KEYS.has(moveKey(move));

/** The type slugs of a record, in slot order. @param {PokemonRecord} record */
export function recordTypes(record) {
  return (Array.isArray(record?.types) ? record.types : []).map((slot) => String(slot?.type?.name ?? '')).filter(Boolean);
}

/**
 * Grounded means none of its own types is Flying; abilities and items play no part.
 * @param {PokemonRecord} record
 */
function terrainGrounded(record) {
  return !recordTypes(record).includes('flying');
}

/**
 * Terrain and weather factor of a move already retyped to its effective type.
 * @param {MoveRecord} move @param {PokemonRecord} attacker @param {PokemonRecord} defender
 * @param {{field?: string, weather?: string}} situation
 * @returns {{factor: number, notes: Note[]}}
 */
export function fieldWeatherPowerMultiplier(move, attacker, defender, situation = {}) {
  const field = fieldRow(situation.field);
  const weather = weatherRow(situation.weather);
  const type = moveType(move);
  const name = String(move?.name ?? '');
  const attackerGrounded = terrainGrounded(attacker);
  const defenderGrounded = terrainGrounded(defender);
  let factor = 1;
  /** @type {Note[]} */
  const notes = [];
  if (attackerGrounded && field.boostType && field.boostType === type) {
    factor *= 1.3;
    notes.push({ key: 'terrainBoost', label: field.label, factor: 1.3 });
  }
  if (field.key === 'misty' && type === 'dragon' && defenderGrounded) {
    factor *= 0.5;
    notes.push({ key: 'mistyDragon' });
  }
  if (weather.boostType && weather.boostType === type) {
    factor *= 1.5;
    notes.push({ key: 'weatherBoost', label: weather.label, factor: 1.5 });
  }
  if (weather.weakenType && weather.weakenType === type) {
    factor *= 0.5;
    notes.push({ key: 'weatherWeaken', label: weather.label, factor: 0.5 });
  }
  const boostingTerrain = Boolean(field.boostType);
  if (name === 'expanding-force' && boostingTerrain && attackerGrounded) {
    factor *= 1.5;
    notes.push({ key: 'expandingForce' });
  }
  if (name === 'terrain-pulse' && boostingTerrain && attackerGrounded) {
    factor *= 2;
    notes.push({ key: 'terrainPulse' });
  }
  if (name === 'misty-explosion' && field.key === 'misty' && attackerGrounded) {
    factor *= 1.5;
    notes.push({ key: 'mistyExplosion' });
  }
  if ((name === 'earthquake' || name === 'bulldoze' || name === 'magnitude') && field.key === 'grassy' && defenderGrounded) {
    factor *= 0.5;
    notes.push({ key: 'grassyQuake' });
  }
  return { factor, notes };
}

/**
 * The weather's raise of a defence value: sand lifts a Rock type's defence against special
 * moves, snow an Ice type's against physical ones, by the move's class not the stat in use.
 * @param {MoveRecord} move @param {PokemonRecord} defender @param {number} defence a whole number
 * @param {boolean} physical @param {{weather?: string}} situation
 */
export function applyWeatherDefense(move, defender, defence, physical, situation = {}) {
  return weatherDefenseRaised(defender, physical, situation) ? Math.floor(defence * 1.5) : defence;
}

/**
 * Whether the weather raises the defence (the condition of the defence note as well).
 * @param {PokemonRecord} defender @param {boolean} physical @param {{weather?: string}} situation
 * @returns {'' | 'sand' | 'snow'}
 */
export function weatherDefenseRaised(defender, physical, situation = {}) {
  const weather = weatherRow(situation.weather).key;
  const types = recordTypes(defender);
  if (weather === 'sand' && !physical && types.includes('rock')) return 'sand';
  if (weather === 'snow' && physical && types.includes('ice')) return 'snow';
  return '';
}

const ATE_ABILITIES = [
  ['aerilate', 'flying'],
  ['refrigerate', 'ice'],
  ['pixilate', 'fairy'],
  ['galvanize', 'electric'],
  ['dragonize', 'dragon'],
];

const WEATHER_BALL_TYPES = { sun: 'fire', rain: 'water', sand: 'rock', snow: 'ice' };

/**
 * Effective type and power factor from the attacker's ability (and the weather for Weather Ball).
 * Rows run in order; a type set by an earlier row is the type the later rows see.
 * @param {MoveRecord} move @param {PokemonRecord} _attacker @param {PokemonRecord} _defender
 * @param {{ability?: string, weather?: string}} situation the attacker's chosen ability name
 * @returns {{type: string, factor: number, notes: Note[]}}
 */
export function moveAbilityTypeAndPower(move, _attacker, _defender, situation = {}) {
  const ability = normalizeAbilityName(situation.ability);
  const weather = weatherRow(situation.weather).key;
  let type = moveType(move);
  let factor = 1;
  /** @type {Note[]} */
  const notes = [];
  for (const [name, to] of ATE_ABILITIES) {
    if (ability === name && type === 'normal') {
      type = to;
      factor *= 1.2;
      notes.push({ key: 'ate', ability: name });
    }
  }
  if (normalizeMoveName(move?.name) === 'weather ball' && Object.hasOwn(WEATHER_BALL_TYPES, weather)) {
    type = WEATHER_BALL_TYPES[weather];
    factor *= 2;
    notes.push({ key: 'weatherBall', weather });
  }
  const sound = isChampionsSoundMove(move);
  if (ability === 'liquid voice' && sound) {
    type = 'water';
    notes.push({ key: 'liquidVoice' });
  }
  const listedPower = Number(move?.power) || 0;
  const effect = String(move?.effect_entries?.[0]?.short_effect ?? '').toLowerCase();
  /** @type {Array<[boolean, number, string]>} */
  const rows = [
    [ability === 'iron fist' && isPunchingMove(move), 1.2, 'ironFist'],
    [ability === 'mega launcher' && isPulseMove(move), 1.5, 'megaLauncher'],
    [ability === 'strong jaw' && isBitingMove(move), 1.5, 'strongJaw'],
    [ability === 'sharpness' && isSlicingMove(move), 1.5, 'sharpness'],
    [ability === 'technician' && listedPower > 0 && listedPower <= 60, 1.5, 'technician'],
    [ability === 'tough claws' && isPhysical(move) && normalizeMoveName(move?.name) !== 'struggle', 1.3, 'toughClaws'],
    [ability === 'reckless' && (effect.includes('recoil') || effect.includes('crash')), 1.2, 'reckless'],
  ];
  for (const [holds, by, key] of rows) {
    if (!holds) continue;
    factor *= by;
    notes.push({ key });
  }
  // The last rows read the type as the earlier rows left it.
  if (ability === 'sand force' && weather === 'sand' && ['ground', 'rock', 'steel'].includes(type)) {
    factor *= 1.3;
    notes.push({ key: 'sandForce' });
  }
  if (ability === 'solar power' && weather === 'sun' && isSpecial(move)) {
    factor *= 1.5;
    notes.push({ key: 'solarPower' });
  }
  if (ability === 'water bubble' && type === 'water') {
    factor *= 2;
    notes.push({ key: 'waterBubbleAttack' });
  }
  if (ability === 'transistor' && type === 'electric') {
    factor *= 1.3;
    notes.push({ key: 'transistor' });
  }
  if (ability === 'punk rock' && sound) {
    factor *= 1.3;
    notes.push({ key: 'punkRockAttack' });
  }
  return { type, factor, notes };
}

/**
 * The defender's ability factor against a move already retyped to its effective type.
 * @param {MoveRecord} move @param {PokemonRecord} _defender
 * @param {{ability?: string, abilityLabel?: string}} situation the defender's chosen ability name and label
 * @returns {{factor: number, notes: Note[]}}
 */
export function abilityDefenseMultiplier(move, _defender, situation = {}) {
  const ability = normalizeAbilityName(situation.ability);
  const type = moveType(move);
  let factor = 1;
  /** @type {Note[]} */
  const notes = [];
  /** @type {Array<[boolean, string]>} */
  const rows = [
    [ability === 'thick fat' && (type === 'fire' || type === 'ice'), 'thickFat'],
    [ability === 'water bubble' && type === 'fire', 'waterBubbleDefense'],
    [ability === 'punk rock' && isChampionsSoundMove(move), 'punkRockDefense'],
    [ability === 'aura guard' && isContactMove(move), 'auraGuard'],
    [ability === 'heatproof' && type === 'fire', 'heatproof'],
  ];
  for (const [holds, key] of rows) {
    if (!holds) continue;
    factor *= 0.5;
    notes.push({ key });
  }
  // These three only name themselves; the hit is unchanged whatever the type factor.
  if (ability === 'filter' || ability === 'solid rock' || ability === 'prism armor') {
    notes.push({ key: 'filterLike', label: String(situation.abilityLabel ?? '') });
  }
  return { factor, notes };
}
