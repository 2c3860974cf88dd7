// The damage core's throughput: whole calculations (modifiers, base power, sixteen rolls per
// hit, totals, notes) per second over a mix of moves and situations, beside the goal that a
// calculation must fit many times into one 16 ms frame.
import { computeDamage, makeField, makeSide, makeTypeChart } from '../web/src/core/calculation.js';
import { knockOutAnalysis } from '../web/src/core/knockout.js';

const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const move = (name, power, type, cls) => ({
  name,
  power,
  type: { name: type },
  damage_class: { name: cls },
  target: { name: 'selected-pokemon' },
  effect_entries: [{ short_effect: 'Inflicts regular damage.' }],
});
const water = {
  name: 'water',
  damage_relations: {
    no_damage_from: [],
    double_damage_from: [{ name: 'electric' }, { name: 'grass' }],
    half_damage_from: [{ name: 'fire' }, { name: 'water' }, { name: 'ice' }, { name: 'steel' }],
  },
};
const flying = {
  name: 'flying',
  damage_relations: {
    no_damage_from: [{ name: 'ground' }],
    double_damage_from: [{ name: 'electric' }, { name: 'ice' }, { name: 'rock' }],
    half_damage_from: [{ name: 'grass' }, { name: 'fighting' }, { name: 'bug' }],
  },
};

// Base stats that give, with a neutral nature (Robust) and no Stat Points, the level-50
// stats [183, 182, 115, 100, 105, 154] and [170, 145, 99, 80, 120, 101].
const stats = (...bases) => bases.map((base_stat) => ({ base_stat }));
const NEUTRAL = 20;
const garchomp = { name: 'garchomp', types: typed('dragon', 'ground'), weight: 950, stats: stats(108, 162, 95, 80, 85, 134) };
const gyarados = { name: 'gyarados', types: typed('water', 'flying'), weight: 2350, stats: stats(95, 125, 79, 60, 100, 81) };
const chart = makeTypeChart([water, flying]);
/** A calculation of the mix: the calculator's factories, as a page builds them once per matchup. */
const calculation = (move, { attacker = {}, defender = {}, field = {} } = {}) => ({
  attacker: makeSide({ record: garchomp, nature: NEUTRAL, ...attacker }),
  defender: makeSide({ record: gyarados, nature: NEUTRAL, ...defender }),
  move,
  field: makeField(field),
});
const situations = [
  calculation(move('dragon-claw', 80, 'dragon', 'physical'), { attacker: { item: { slug: 'life-orb', label: 'Leben-Orb' } } }),
  calculation(move('thunderbolt', 90, 'electric', 'special'), {
    field: { terrain: 'electric' },
    defender: { item: { slug: 'wacan-berry', label: 'Wacanbeere' } },
  }),
  calculation(move('triple-axel', 20, 'ice', 'physical'), { field: { hits: 3, weather: 'snow', critical: true } }),
  calculation(move('weather-ball', 50, 'normal', 'special'), { field: { weather: 'rain' }, attacker: { ability: 'aerilate' } }),
  calculation(move('heavy-slam', null, 'steel', 'physical'), {
    attacker: { stages: { atk: 2 }, status: 4 },
    defender: { stages: { def: 1 } },
  }),
  calculation(move('water-spout', 150, 'water', 'special'), { attacker: { currentHp: '91' }, field: { targetArea: 'opponents' } }),
];

const ITERATIONS = Number(process.env.BENCH_ITERATIONS || 200000);
let sink = 0;
for (let i = 0; i < 20000; i++) sink += computeDamage(situations[i % situations.length], chart).max;
const started = process.hrtime.bigint();
for (let i = 0; i < ITERATIONS; i++) sink += computeDamage(situations[i % situations.length], chart).max;
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
const perSecond = ITERATIONS / seconds;
const goal = 10000;
if (!sink) console.log('(no damage computed)');
console.log(`calc core throughput: ${Math.round(perSecond)} calculations/s (goal ≥ ${goal}/s, ratio ${(perSecond / goal).toFixed(1)})`);
console.log(
  `calc core per calculation: ${((seconds / ITERATIONS) * 1e6).toFixed(2)} µs (goal ≤ ${(1e6 / goal).toFixed(0)} µs, ratio ${((seconds / ITERATIONS) * goal).toFixed(3)})`,
);

// The same mix by the game's rules ("Wie im Spiel"), beside the formula.
const gameSituations = situations.map((c) => ({ ...c, field: { ...c.field, mechanics: 'game' } }));
for (let i = 0; i < 20000; i++) sink += computeDamage(gameSituations[i % gameSituations.length], chart).max;
const gameStarted = process.hrtime.bigint();
for (let i = 0; i < ITERATIONS; i++) sink += computeDamage(gameSituations[i % gameSituations.length], chart).max;
const gameSeconds = Number(process.hrtime.bigint() - gameStarted) / 1e9;
const gamePerSecond = ITERATIONS / gameSeconds;
console.log(
  `calc core throughput, as in the game: ${Math.round(gamePerSecond)} calculations/s (goal ≥ ${goal}/s, ratio ${(gamePerSecond / goal).toFixed(1)}; formula ratio ${(gamePerSecond / perSecond).toFixed(2)})`,
);

// The same mix with the knock-out analysis the page adds to every calculation (and to
// each of the four move rows), beside the core alone.
const KO_ITERATIONS = Math.round(ITERATIONS / 4);
const analysed = () => {
  for (let i = 0; i < KO_ITERATIONS; i++) {
    const r = computeDamage(situations[i % situations.length], chart);
    sink += knockOutAnalysis(r, { leftovers: i % 2 === 0 }).distribution.length;
  }
};
analysed();
const koStarted = process.hrtime.bigint();
analysed();
const koSeconds = Number(process.hrtime.bigint() - koStarted) / 1e9;
const koPerSecond = KO_ITERATIONS / koSeconds;
console.log(
  `calc core with knock-out analysis: ${Math.round(koPerSecond)} calculations/s (goal ≥ ${goal}/s, ratio ${(koPerSecond / goal).toFixed(1)}; core alone ratio ${(koPerSecond / perSecond).toFixed(2)})`,
);
