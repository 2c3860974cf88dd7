// The one-pass CSV name reader on a name file of 80 000 unquoted lines (four languages,
// three of them wanted), beside the per-language reader run once per wanted language,
// and the goal of 100 ms.
import { addCsvNames, addCsvNamesByLanguage } from '../web/src/data/csv.js';
import { medianMs } from './_timing.mjs';

const RUNS = Number(process.env.BENCH_RUNS || 5);
const GOAL_MS = 100;
const LINES = 80_000;
const WANTED = ['6', '9', '5'];

const languages = ['5', '6', '7', '9'];
const body = `pokemon_species_id,local_language_id,name,genus\n${Array.from(
  { length: LINES },
  (_, i) => `${Math.floor(i / 4) + 1},${languages[i % 4]},Name ${i},Genus ${i}`,
).join('\n')}\n`;

const onePass = medianMs(() => addCsvNamesByLanguage(body, Object.fromEntries(WANTED.map((l) => [l, {}]))), RUNS);
const perLanguage = medianMs(() => WANTED.forEach((l) => addCsvNames(body, Number(l), {})), RUNS);
console.log(
  `CSV name reader at ${LINES} lines, ${WANTED.length} languages in one pass: ${onePass.toFixed(1)} ms ` +
    `(goal ≤ ${GOAL_MS} ms, ratio ${(onePass / GOAL_MS).toFixed(2)}); the per-language reader three times: ${perLanguage.toFixed(1)} ms`,
);
