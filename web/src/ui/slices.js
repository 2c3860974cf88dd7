// Lists that grow with the user's data are drawn in slices of about half a frame's work,
// so that the page keeps answering and the first rows show within one frame. Each later
// slice runs in a task of its own; a newer drawing into the same container ends an older one.

/** Work per slice in milliseconds: half a frame, so the engine's own work fits beside it. */
export const SLICE_MS = 8;

/** Container → number of its latest drawing. @type {WeakMap<Element, number>} */
const latest = new WeakMap();

/**
 * Replaces the container's children with one node per item, built by `build`. The first
 * slice runs before this returns; so a short list is drawn at once, as a single
 * `replaceChildren` would. Resolves `true` when every item is drawn, `false` when a
 * newer drawing into the same container took over.
 * @template T
 * @param {Element} container
 * @param {readonly T[]} items
 * @param {(item: T, index: number) => Node} build
 * @param {{sliceMs?: number, now?: () => number, later?: (next: () => void) => void}} [options]
 *   `now` and `later` stand for the clock and the task queue (tests pass their own)
 * @returns {Promise<boolean>}
 */
export function drawInSlices(container, items, build, options = {}) {
  const sliceMs = options.sliceMs ?? SLICE_MS;
  const now = options.now ?? (() => performance.now());
  const later = options.later ?? ((next) => setTimeout(next, 0));
  const serial = (latest.get(container) ?? 0) + 1;
  latest.set(container, serial);
  let next = 0;
  return new Promise((resolve) => {
    const slice = () => {
      if (latest.get(container) !== serial) {
        resolve(false);
        return;
      }
      const started = now();
      const first = next === 0;
      const nodes = [];
      // At least one item per slice, so that a slow item cannot stall the list.
      do {
        nodes.push(build(items[next], next));
        next += 1;
      } while (next < items.length && now() - started < sliceMs);
      if (first) container.replaceChildren(...nodes);
      else container.append(...nodes);
      if (next < items.length) later(slice);
      else resolve(true);
    };
    if (items.length === 0) {
      container.replaceChildren();
      resolve(true);
      return;
    }
    slice();
  });
}

/**
 * Shows one node (an empty-list note) in place of the container's rows, ending a drawing
 * still under way there.
 * @param {Element} container @param {Node} node
 */
export function drawOnly(container, node) {
  return drawInSlices(container, [node], (only) => only);
}
