// A wide sweep of calculation inputs (moves, items, abilities, stages, field, hits, HP),
// and a digest of each result's numbers and notes. damage-sweep.json holds the digests the
// damage core gave before it was broken into named steps; the test compares against them.
import { createHash } from 'node:crypto';

const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const move = (name, power, type, cls, extra = {}) => ({
  name,
  power,
  type: { name: type },
  damage_class: { name: cls },
  effect_entries: [{ short_effect: 'Inflicts regular damage.' }],
  ...extra,
});
const rel = (name, none, double, half) => ({
  name,
  damage_relations: {
    no_damage_from: none.map((n) => ({ name: n })),
    double_damage_from: double.map((n) => ({ name: n })),
    half_damage_from: half.map((n) => ({ name: n })),
  },
});
export const SWEEP_TYPES = {
  water: rel('water', [], ['electric', 'grass'], ['fire', 'water', 'ice', 'steel']),
  flying: rel('flying', ['ground'], ['electric', 'ice', 'rock'], ['grass', 'fighting', 'bug']),
  rock: rel('rock', [], ['fighting', 'water', 'grass', 'ground', 'steel'], ['normal', 'fire', 'poison', 'flying']),
  ice: rel('ice', [], ['fighting', 'fire', 'rock', 'steel'], ['ice']),
};

const MOVES = [
  move('dragon-claw', 80, 'dragon', 'physical'),
  move('thunderbolt', 90, 'electric', 'special'),
  move('triple-axel', 20, 'ice', 'physical'),
  move('weather-ball', 50, 'normal', 'special'),
  move('heavy-slam', null, 'steel', 'physical'),
  move('water-spout', 150, 'water', 'special'),
  move('body-press', 80, 'fighting', 'physical'),
  move('foul-play', 95, 'dark', 'physical'),
  move('psyshock', 80, 'psychic', 'special'),
  move('bullet-punch', 40, 'steel', 'physical'),
  move('hyper-voice', 90, 'normal', 'special', { flags: ['sound'] }),
  move('brave-bird', 120, 'flying', 'physical', {
    effect_entries: [{ short_effect: 'User receives 1/3 the damage inflicted in recoil.' }],
  }),
  move('earthquake', 100, 'ground', 'physical'),
  move('rage-fist', 50, 'ghost', 'physical'),
  move('hard-press', null, 'steel', 'physical'),
  move('u-turn', 70, 'bug', 'physical'),
];
const DEFENDERS = [
  { record: { name: 'gyarados', types: typed('water', 'flying'), weight: 2350 }, records: [SWEEP_TYPES.water, SWEEP_TYPES.flying] },
  { record: { name: 'golem', types: typed('rock'), weight: 3000 }, records: [SWEEP_TYPES.rock] },
  { record: { name: 'glalie', types: typed('ice'), weight: 2565 }, records: [SWEEP_TYPES.ice] },
];
const VARIANTS = [
  {},
  { attackerItem: { slug: 'life-orb', label: 'Leben-Orb' }, critical: true },
  {
    attackerItem: { slug: 'expert-belt', label: 'Expertengurt' },
    defenderItem: { slug: 'wacan-berry', label: 'Wacanbeere' },
    stages: { atk: 2, spa: 1, def: 1, spd: 3 },
  },
  { field: 'electric', weather: 'rain', attackerAbility: 'aerilate', targetArea: 'opponents', hits: 3 },
  {
    field: 'grassy',
    weather: 'sand',
    attackerAbility: 'technician',
    defenderAbility: 'thick-fat',
    burned: true,
    stages: { atk: 6, def: 6 },
    critical: true,
  },
  { weather: 'snow', attackerAbility: 'tough-claws', defenderAbility: 'aura-guard', attackerCurrentHp: '91', defenderRemainingHp: '37' },
  {
    field: 'misty',
    weather: 'sun',
    attackerAbility: 'adaptability',
    forceSTAB: true,
    attackerTypeLoss: 'ground',
    defenderTypeOverride: 'water',
    stacks: '4',
  },
  {
    attackerAbility: 'sniper',
    critical: true,
    charged: true,
    attackerItem: { slug: 'muscle-band', label: 'Muskelband' },
    defenderItem: { slug: 'yache-berry', label: 'Yachebeere' },
    targetArea: 'others',
    hits: 2,
  },
  {
    attackerAbility: 'protean',
    forceSTAB: true,
    attackerItem: { slug: 'wise-glasses', label: 'Zauberbrille' },
    defenderAbility: 'punk-rock',
    defenderRemainingHp: '',
    attackerCurrentHp: '0',
  },
  {
    attackerAbility: 'sharpness',
    attackerItem: { slug: 'charcoal', label: 'Holzkohle' },
    weather: 'sun',
    field: 'psychic',
    defenderAbility: 'filter',
    defenderAbilityLabel: 'Filter',
  },
];
const ATTACKERS = [
  { record: { name: 'garchomp', types: typed('dragon', 'ground'), weight: 950 }, stats: [183, 182, 115, 100, 105, 154] },
  { record: { name: 'annihilape', types: typed('fighting', 'ghost'), weight: 560 }, stats: [185, 167, 100, 70, 110, 142] },
  { record: { name: 'pikachu', types: typed('electric'), weight: 60 }, stats: [110, 101, 60, 70, 70, 110] },
];

/** Every case of the sweep. */
export function sweepCases() {
  const cases = [];
  for (const m of MOVES)
    for (const d of DEFENDERS)
      for (const a of ATTACKERS)
        for (const v of VARIANTS) {
          cases.push({
            move: m,
            attacker: a.record,
            attackerStats: a.stats,
            defender: d.record,
            defenderStats: [170, 145, 99, 80, 120, 101],
            defenderTypeRecords: d.records,
            ...v,
            ...(v.defenderTypeOverride ? { defenderTypeRecords: [SWEEP_TYPES.water] } : {}),
          });
        }
  return cases;
}

const FIELDS = [
  'kind',
  'physical',
  'type',
  'basePower',
  'typeFactor',
  'hitPowers',
  'rolls',
  'min',
  'max',
  'avg',
  'hp',
  'remainingPct',
  'current',
  'minPct',
  'maxPct',
  'afterMax',
  'afterMin',
  'lost',
  'attack',
  'defense',
  'post',
  'notes',
];

/** A short digest of the fields a result had before the steps were named. */
export function resultDigest(result) {
  const kept = FIELDS.map((field) => [field, result[field]]);
  return createHash('sha256').update(JSON.stringify(kept)).digest('hex').slice(0, 16);
}
