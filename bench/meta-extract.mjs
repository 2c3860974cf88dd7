// The Meta page's extractor on a meta file of 200 000 entries against a species list of
// 1 100 (the roster's 231 in it), beside the goal of 100 ms.
import { liveApiMetaEntries } from '../web/src/meta/live-extract.js';
import { medianMs } from './_timing.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const GOAL_MS = 100;
const ENTRIES = 200_000;
const SPECIES = 1_100;

const species = Array.from({ length: SPECIES }, (_, i) => ({ id: i + 1, name: `mon${i + 1}` }));
const roster = new Set(Array.from({ length: 231 }, (_, i) => String(i * 4 + 1)));
const file = {
  season: 'Bench',
  rankings: Array.from({ length: ENTRIES }, (_, i) => ({
    showdownId: `mon${(i % SPECIES) + 1}`,
    name: `Mon${(i % SPECIES) + 1}`,
    rank: i + 1,
    usage: `${(100 - (i % 100)).toFixed(1)}%`,
  })),
};

let kept = 0;
// A fresh species list each run, so the index is made inside the timed call.
const ms = medianMs(() => {
  kept = liveApiMetaEntries(file, species.slice(), roster).length;
}, RUNS);
console.log(
  `Meta extractor at ${ENTRIES} entries × ${SPECIES} species (${kept} kept): ${ms.toFixed(1)} ms (goal ≤ ${GOAL_MS} ms, ratio ${(ms / GOAL_MS).toFixed(2)})`,
);
