// What the two matchup benchmarks share: a team of six with four damaging moves each, and
// set changes that give each of the ranking's top twelve four damaging moves, so that the
// grid is 6 × 12 cells of 4 + 4 calculations.
import { DEVSTACK, NEUTRAL_MIRROR_HEADERS } from '../tests/e2e/harness.js';
import { median } from './_timing.mjs';

/** Where the matchup page keeps a session's set changes. */
export const MATCHUP_SESSION_KEY = 'cvk-matchup-session-v1';

export const MATCHUP_BENCH_TEAM = [
  [
    'Garchomp @ Life Orb',
    'Ability: Rough Skin',
    'EVs: 2 HP / 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Earthquake',
    '- Dragon Claw',
    '- Rock Slide',
    '- Fire Fang',
  ],
  [
    'Charizard @ Charcoal',
    'Ability: Blaze',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Flamethrower',
    '- Air Slash',
    '- Heat Wave',
    '- Dragon Pulse',
  ],
  [
    'Gengar @ Focus Sash',
    'Ability: Cursed Body',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Shadow Ball',
    '- Sludge Bomb',
    '- Thunderbolt',
    '- Dazzling Gleam',
  ],
  [
    'Dragonite @ Leftovers',
    'Ability: Multiscale',
    'EVs: 32 HP / 32 Atk',
    'Adamant Nature',
    '- Extreme Speed',
    '- Dragon Claw',
    '- Earthquake',
    '- Fire Punch',
  ],
  [
    'Pikachu @ Light Ball',
    'Ability: Static',
    'EVs: 32 SpA / 32 Spe',
    'Timid Nature',
    '- Thunderbolt',
    '- Grass Knot',
    '- Fake Out',
    '- Iron Tail',
  ],
  [
    'Absol @ Black Glasses',
    'Ability: Super Luck',
    'EVs: 32 Atk / 32 Spe',
    'Jolly Nature',
    '- Knock Off',
    '- Sucker Punch',
    '- Psycho Cut',
    '- Play Rough',
  ],
]
  .map((set) => set.join('\n'))
  .join('\n\n');

const get = async (path) => (await fetch(`${DEVSTACK.mirror}${path}`, { headers: NEUTRAL_MIRROR_HEADERS })).json();
const key = (name) =>
  String(name)
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');
const damaging = (move) => Number(move?.power) > 0;

/**
 * Set changes that give every opponent of the top twelve four damaging moves: its profile's
 * damaging moves, then further ones from its learnset, as a user would pick them on the page.
 */
export async function fourMovesEach() {
  const meta = await get('/battledata/data/builder/meta-doubles.json');
  const changes = {};
  for (const entry of meta.pokemon.slice(0, 12)) {
    const rows = (await get(`/battledata/api/battle/Doubles/${entry.showdownId}`)).rows.filter((r) => r.category === 'Moves');
    const record = await get(`/pokeapi/api/v2/pokemon/${entry.name.toLowerCase().replace(/[^a-z0-9]+/g, '-')}`);
    const slugOf = new Map(record.moves.map((m) => [key(m.move.name), m.move.name]));
    const chosen = [];
    const candidates = [...rows.map((r) => key(r.name)), ...slugOf.keys()];
    for (const k of candidates) {
      if (chosen.length === 4 || chosen.includes(k) || !slugOf.has(k)) continue;
      if (damaging(await get(`/pokeapi/api/v2/move/${slugOf.get(k)}`))) chosen.push(k);
    }
    const fromProfile = rows.map((r) => key(r.name)).filter((k) => chosen.includes(k));
    if (fromProfile.length < 4 && chosen.length === 4) changes[entry.showdownId] = { moves: chosen };
  }
  return changes;
}

/**
 * The figures of the runs: the page's own timing of the computation (median), the longest
 * slice of rows drawn (each slice is a timer task of its own), and the task that computes
 * the grid and draws its head and summary.
 * @param {Array<{computeMs: number, calculations: number, cells: number, computeTask: number, longestSlice: number}>} runs
 * @param {string} engine '' for the program's own window, else the engine's name
 */
export function reportMatchupRuns(runs, engine) {
  const f = (x) => x.toFixed(1);
  const compute = median(runs.map((r) => r.computeMs));
  const slice = Math.max(...runs.map((r) => r.longestSlice));
  const task = Math.max(...runs.map((r) => r.computeTask));
  const name = engine ? `matchup grid in ${engine}` : 'matchup grid';
  console.log(`${name}: ${f(compute)} ms for ${runs[0].calculations} calculations (goal <= 50)`);
  console.log(`${name} longest drawing slice: ${f(slice)} ms (goal <= 16)`);
  console.log(
    `${name} details: ${runs[0].cells} cells computed, median of ${runs.length} (ratio ${(compute / 50).toFixed(2)}); ` +
      `longest slice ratio ${(slice / 16).toFixed(2)}; the task that computes and draws head and summary: ` +
      `longest ${f(task)} ms, median ${f(median(runs.map((r) => r.computeTask)))} ms`,
  );
}
