// Worst-case parse time of each reader of outside text, over the hostile inputs of the unit
// test at the reader's size limit, beside the goal that a 100 000-character team text paste
// is read within 50 ms (the other readers are held to the same 50 ms per 100 000
// characters, scaled to their limit).
import { HOSTILE_TEXTS } from '../tests/unit/support/hostile-texts.js';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const GOAL_MS_PER_100K = 50;

/** Median of RUNS timed calls, after one warm-up call. */
function medianMs(run, input) {
  run(input);
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const started = process.hrtime.bigint();
    run(input);
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

const worst = new Map();
for (const c of HOSTILE_TEXTS) {
  const ms = medianMs(c.run, c.input());
  const held = worst.get(c.reader);
  if (!held || ms > held.ms) worst.set(c.reader, { ms, name: c.name, limit: c.limit });
}
for (const [reader, { ms, name, limit }] of worst) {
  const goal = (GOAL_MS_PER_100K * limit) / 100_000;
  console.log(
    `${reader} worst case at ${limit} characters: ${ms.toFixed(1)} ms (${name}; goal ≤ ${goal} ms, ratio ${(ms / goal).toFixed(2)})`,
  );
}
