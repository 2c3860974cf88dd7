// What the benchmarks share to time a thing: the median of a list, the median of timed
// calls of a pure function, and the timing of every timer callback a page runs.

/** The median of a list of figures. @param {number[]} xs */
export const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

/** Median of `runs` timed calls of `run` in ms, after one warm-up call. @param {() => unknown} run @param {number} runs */
export function medianMs(run, runs) {
  run();
  const times = [];
  for (let i = 0; i < runs; i++) {
    const started = process.hrtime.bigint();
    run();
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

/**
 * Times every timer callback of the context's pages into the list `window[key]`, which the
 * bench empties before the moment it measures and reads back after it.
 * @param {import('playwright-core').BrowserContext} context @param {string} key
 */
export function timeTimerCallbacks(context, key) {
  return context.addInitScript((name) => {
    const original = window.setTimeout;
    window[name] = [];
    window.setTimeout = (fn, ms, ...args) =>
      original(() => {
        const started = performance.now();
        try {
          fn(...args);
        } finally {
          window[name].push(performance.now() - started);
        }
      }, ms);
  }, key);
}
