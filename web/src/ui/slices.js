// Lists that grow with the user's data are drawn in slices of less than half a frame's
// work, so that the page keeps answering and the first rows show within one frame. Each
// later slice runs in a task of its own; a newer drawing into the same container ends an
// older one. Taking a shown node out of the page costs about as much as building one, so a
// redraw puts each new row in the place of an old one and takes the old rows that remain
// out in slices too, instead of emptying a long list in one go.

/** Work per slice in milliseconds; the rest of the frame is the engine's. */
const SLICE_MS = 5;

/** Container → number of its latest drawing. @type {WeakMap<Element, number>} */
const latest = new WeakMap();

/**
 * Draws one node per item, built by `build`, in the container's place of its old children.
 * The first slice runs before this returns, so a short list is drawn at once, as a single
 * `replaceChildren` would. Resolves `true` when every item is drawn and no old child is
 * left, `false` when a newer drawing into the same container took over.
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
  const nodes = container.childNodes;
  let next = 0;
  return new Promise((resolve) => {
    const slice = () => {
      if (latest.get(container) !== serial) {
        resolve(false);
        return;
      }
      const started = now();
      const spent = () => now() - started >= sliceMs;
      // At least one row per slice, so that a slow row cannot stall the list.
      const added = [];
      let built = 0;
      while (next < items.length && (built === 0 || !spent())) {
        const node = build(items[next], next);
        const old = nodes[next];
        if (old) old.replaceWith(node);
        else added.push(node);
        next += 1;
        built += 1;
      }
      if (added.length) container.append(...added);
      while (next >= items.length && nodes.length > items.length && !spent()) nodes[nodes.length - 1].remove();
      if (next < items.length || nodes.length > items.length) later(slice);
      else resolve(true);
    };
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
