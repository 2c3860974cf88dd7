// Generated scenarios for the comparison of the game path with @smogon/calc in its Champions
// mode (a dev dependency, used only here as a reference). Each scenario is built once as the
// library's objects; the stats the library works out are handed to our core as they are, so
// both sides meet with equal stats, and the records our core reads are made from the same
// species and move data.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const smogon = require('@smogon/calc');
const gen = smogon.Generations.get(0);

/** A small seeded generator (mulberry32), so that every run meets the same scenarios. */
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const ATTACKERS = [
  'Garchomp',
  'Incineroar',
  'Dragonite',
  'Kingambit',
  'Gyarados',
  'Lucario',
  'Scizor',
  'Azumarill',
  'Metagross',
  'Tyranitar',
  'Charizard',
  'Gengar',
  'Sylveon',
  'Hydreigon',
  'Talonflame',
  'Excadrill',
  'Rotom-Wash',
  'Pikachu',
  'Annihilape',
  'Corviknight',
  'Feraligatr-Mega',
  'Pyroar',
  'Weavile',
  'Garchomp-Mega',
  'Typhlosion',
];
const DEFENDERS = [
  'Incineroar',
  'Rotom-Wash',
  'Dragonite',
  'Garchomp',
  'Kingambit',
  'Corviknight',
  'Sylveon',
  'Tyranitar',
  'Gengar',
  'Metagross',
  'Azumarill',
  'Snorlax',
  'Glimmora',
  'Milotic',
  'Talonflame',
  'Aegislash-Shield',
];
const MOVES = [
  'Earthquake',
  'Dragon Claw',
  'Flare Blitz',
  'Close Combat',
  'Iron Head',
  'Bullet Punch',
  'Crunch',
  'Aqua Jet',
  'Thunderbolt',
  'Flamethrower',
  'Shadow Ball',
  'Moonblast',
  'Hyper Voice',
  'Rock Slide',
  'Heat Wave',
  'Dazzling Gleam',
  'Dark Pulse',
  'Aura Sphere',
  'Brave Bird',
  'Ice Punch',
  'Sucker Punch',
  'Knock Off',
  'Body Slam',
  'Hydro Pump',
  'Energy Ball',
  'Psychic',
  'Psyshock',
  'Body Press',
  'Foul Play',
  'Heavy Slam',
  'Low Kick',
  'Weather Ball',
  'Extreme Speed',
  'Dragon Pulse',
  'Sludge Bomb',
  'X-Scissor',
  'Leaf Blade',
  'Night Slash',
  'Water Pulse',
  'Outrage',
  'Surf',
  'Bug Buzz',
  'Mach Punch',
  'Thunder Punch',
  'Fake Out',
  'Facade',
  'Triple Axel',
  'Expanding Force',
  'Terrain Pulse',
  'Misty Explosion',
  'Water Spout',
  'Eruption',
  'Heat Crash',
  'Grass Knot',
  'Bug Bite',
  'Ice Punch',
  'Shadow Claw',
  'Psychic Fangs',
  'Brick Break',
  'Bulldoze',
  'Draco Meteor',
];
const ATTACKER_ABILITIES = [
  'Pressure',
  'Tough Claws',
  'Technician',
  'Iron Fist',
  'Strong Jaw',
  'Mega Launcher',
  'Sharpness',
  'Reckless',
  'Sand Force',
  'Huge Power',
  'Hustle',
  'Guts',
  'Solar Power',
  'Adaptability',
  'Aerilate',
  'Pixilate',
  'Refrigerate',
  'Sniper',
  'Mold Breaker',
  'Scrappy',
  'Long Reach',
  'Infiltrator',
  'Unaware',
  'Water Bubble',
  'Liquid Voice',
  'Dragonize',
  'Mega Sol',
  'Fire Mane',
  'Cloud Nine',
  'Fairy Aura',
  'Sheer Force',
];
const DEFENDER_ABILITIES = [
  'Pressure',
  'Levitate',
  'Multiscale',
  'Filter',
  'Solid Rock',
  'Fluffy',
  'Thick Fat',
  'Heatproof',
  'Purifying Salt',
  'Fur Coat',
  'Marvel Scale',
  'Water Absorb',
  'Volt Absorb',
  'Flash Fire',
  'Sap Sipper',
  'Lightning Rod',
  'Motor Drive',
  'Dry Skin',
  'Soundproof',
  'Bulletproof',
  'Unaware',
  'Water Bubble',
  'Battle Armor',
  'Ripen',
];
const ITEMS = [
  '',
  'Life Orb',
  'Expert Belt',
  'Muscle Band',
  'Wise Glasses',
  'Charcoal',
  'Mystic Water',
  'Dragon Fang',
  'Soft Sand',
  'Black Glasses',
  'Normal Gem',
  'Light Ball',
];
const DEFENDER_ITEMS = [
  '',
  'Leftovers',
  'Occa Berry',
  'Yache Berry',
  'Shuca Berry',
  'Passho Berry',
  'Haban Berry',
  'Air Balloon',
  'Sitrus Berry',
];
const NATURES = ['Hardy', 'Adamant', 'Modest', 'Jolly', 'Timid', 'Bold', 'Impish', 'Calm', 'Careful', 'Brave', 'Quiet', 'Lonely'];
const WEATHERS = [undefined, 'Sun', 'Rain', 'Sand', 'Snow'];
const TERRAINS = [undefined, 'Electric', 'Grassy', 'Psychic', 'Misty'];
const ATTACK_RAISERS = new Set(['Huge Power', 'Hustle', 'Guts']);
const SPREAD_TARGETS = new Set(['allAdjacentFoes', 'allAdjacent']);

const slug = (name) =>
  name
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-|-$/g, '');

/** Type records as PokéAPI shapes them, from the library's type chart. */
function typeRecord(type) {
  const relations = { no_damage_from: [], double_damage_from: [], half_damage_from: [] };
  for (const attacking of gen.types) {
    const factor = attacking.effectiveness[type] ?? 1;
    const entry = { name: attacking.id };
    if (factor === 0) relations.no_damage_from.push(entry);
    else if (factor === 2) relations.double_damage_from.push(entry);
    else if (factor === 0.5) relations.half_damage_from.push(entry);
  }
  return { name: type.toLowerCase(), damage_relations: relations };
}

const record = (pokemon) => ({
  name: slug(pokemon.name),
  types: pokemon.types.map((type, i) => ({ slot: i + 1, type: { name: type.toLowerCase(), url: `type/${type.toLowerCase()}` } })),
  weight: Math.round(pokemon.weightkg * 10),
});

function moveRecord(move) {
  const recoil = move.recoil || move.hasCrashDamage;
  return {
    name: slug(move.name),
    power: move.bp || null,
    type: { name: move.type.toLowerCase() },
    damage_class: { name: move.category.toLowerCase() },
    target: { name: SPREAD_TARGETS.has(move.target) ? 'all-opponents' : 'selected-pokemon' },
    priority: move.priority,
    effect_entries: [{ short_effect: recoil ? 'User receives recoil damage.' : 'Inflicts regular damage.' }],
  };
}

/** Stat Points: at most 32 each, 66 in all. */
function statPoints(rand) {
  const keys = ['hp', 'atk', 'def', 'spa', 'spd', 'spe'];
  const points = {};
  let left = 66;
  for (const key of keys) {
    const value = Math.min(left, Math.floor(rand() * 33));
    points[key] = value;
    left -= value;
  }
  return points;
}

const pick = (rand, list) => list[Math.floor(rand() * list.length)];
const STATS = ['hp', 'atk', 'def', 'spa', 'spd', 'spe'];

/**
 * The scenarios: each holds the library's inputs and the input of our core, with the same stats.
 * @param {number} count @param {number} [seed]
 */
export function referenceScenarios(count, seed = 30) {
  const rand = random(seed);
  const scenarios = [];
  while (scenarios.length < count) {
    const moveName = pick(rand, MOVES);
    const crit = rand() < 0.15;
    const hits = moveName === 'Triple Axel' ? pick(rand, [1, 2, 3]) : 1;
    const libMove = new smogon.Move(gen, moveName, { isCrit: crit, hits });
    const spread = SPREAD_TARGETS.has(libMove.target);
    const doubles = spread || rand() < 0.3;
    const attackerStatus = rand() < 0.15 ? 'brn' : '';
    const defenderStatus = rand() < 0.1 ? 'par' : '';
    const stages = { atk: rand() < 0.3 ? pick(rand, [-2, -1, 1, 2]) : 0, spa: rand() < 0.3 ? pick(rand, [-1, 1, 2]) : 0 };
    const defStages = { def: rand() < 0.3 ? pick(rand, [-1, 1, 2]) : 0, spd: rand() < 0.3 ? pick(rand, [-1, 1]) : 0 };
    const intimidate = doubles && rand() < 0.3;
    // Body Press attacks with Defense: the simulator raises it by no Attack modifier, the
    // library by Attack's; the game path follows the simulator, so those pairs are not compared.
    let attackerAbility = pick(rand, ATTACKER_ABILITIES);
    if (moveName === 'Body Press' && ATTACK_RAISERS.has(attackerAbility)) attackerAbility = 'Pressure';
    const defenderAbility = pick(rand, DEFENDER_ABILITIES);
    const attackerItem = pick(rand, ITEMS);
    const defenderItem = pick(rand, DEFENDER_ITEMS);
    const fullHp = rand() < 0.8;
    const attacker = new smogon.Pokemon(gen, pick(rand, ATTACKERS), {
      nature: pick(rand, NATURES),
      evs: statPoints(rand),
      ability: attackerAbility,
      item: attackerItem || undefined,
      status: attackerStatus || undefined,
      boosts: { atk: Math.max(-6, stages.atk - (intimidate ? 1 : 0)), spa: stages.spa },
    });
    const defenderOptions = {
      nature: pick(rand, NATURES),
      evs: statPoints(rand),
      ability: defenderAbility,
      item: defenderItem || undefined,
      status: defenderStatus || undefined,
      boosts: defStages,
    };
    const defenderName = pick(rand, DEFENDERS);
    let defender = new smogon.Pokemon(gen, defenderName, defenderOptions);
    const remainingPct = fullHp ? 100 : 99;
    if (!fullHp) defender = new smogon.Pokemon(gen, defenderName, { ...defenderOptions, curHP: Math.floor((defender.maxHP() * 99) / 100) });
    const weather = pick(rand, WEATHERS);
    const terrain = pick(rand, TERRAINS);
    const screens = doubles && rand() < 0.25 ? pick(rand, ['isReflect', 'isLightScreen', 'isAuroraVeil']) : '';
    const helpingHand = doubles && rand() < 0.2;
    const friendGuard = doubles && rand() < 0.15;
    const field = new smogon.Field({
      gameType: doubles ? 'Doubles' : 'Singles',
      weather,
      terrain,
      attackerSide: { isHelpingHand: helpingHand },
      defenderSide: { isFriendGuard: friendGuard, ...(screens ? { [screens]: true } : {}) },
    });
    // In a double battle Expanding Force hits both foes from a grounded user in Psychic
    // Terrain, as the calculator's target area then offers.
    const grounded = !attacker.types.includes('Flying') && attackerAbility !== 'Levitate' && attackerItem !== 'Air Balloon';
    const widened = moveName === 'Expanding Force' && terrain === 'Psychic' && doubles && grounded;
    const stats = (p) => STATS.map((key) => p.stats[key]);
    const currentHp = remainingPct === 100 ? '' : String(remainingPct);
    const ours = {
      mechanics: 'game',
      move: moveRecord(libMove),
      attacker: record(attacker),
      defender: record(defender),
      attackerStats: stats(attacker),
      defenderStats: stats(defender),
      defenderTypeRecords: defender.types.map(typeRecord),
      attackerAbility,
      defenderAbility,
      attackerItem: attackerItem ? { slug: slug(attackerItem), label: attackerItem } : null,
      defenderItem: defenderItem ? { slug: slug(defenderItem), label: defenderItem } : null,
      burned: attackerStatus === 'brn',
      attackerStatus: attackerStatus ? 4 : 0,
      defenderStatus: defenderStatus ? 5 : 0,
      stages: { ...stages, ...defStages },
      critical: crit,
      targetArea: spread || widened ? 'opponents' : 'one',
      hits,
      defenderRemainingHp: currentHp,
      field: terrain ? terrain.toLowerCase() : 'none',
      weather: weather ? weather.toLowerCase() : 'none',
      doubles: {
        helpingHand,
        intimidate,
        friendGuard,
        reflect: screens === 'isReflect',
        lightScreen: screens === 'isLightScreen',
        auroraVeil: screens === 'isAuroraVeil',
        format: doubles ? 'double' : 'single',
      },
    };
    scenarios.push({ ours, lib: { attacker, defender, move: libMove, field }, label: `${attacker.name} ${moveName} → ${defender.name}` });
  }
  return scenarios;
}

/** The library's lowest and highest damage of a scenario (0 and 0 when the move does nothing). */
export function referenceRange(lib) {
  const result = smogon.calculate(gen, lib.attacker, lib.defender, lib.move, lib.field);
  const [min, max] = result.range();
  return [min, max];
}
