import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawInSlices, drawOnly } from '../../../web/src/ui/slices.js';

/**
 * A clock that advances `buildMs` per row built and `removeMs` per row taken out, a task
 * queue run by hand, and containers of plain nodes.
 */
function harness({ buildMs, removeMs = 0 }) {
  let clock = 0;
  const queue = [];
  const node = (label) => ({
    label,
    parent: null,
    replaceWith(other) {
      clock += removeMs;
      const kids = this.parent.childNodes;
      kids.splice(kids.indexOf(this), 1, other);
      other.parent = this.parent;
      this.parent = null;
    },
    remove() {
      clock += removeMs;
      const kids = this.parent.childNodes;
      kids.splice(kids.indexOf(this), 1);
      this.parent = null;
    },
  });
  const list = (...labels) => {
    const container = {
      childNodes: [],
      append(...nodes) {
        for (const n of nodes) {
          n.parent = container;
          container.childNodes.push(n);
        }
      },
    };
    container.append(...labels.map(node));
    return container;
  };
  return {
    list,
    node,
    options: { sliceMs: 6, now: () => clock, later: (next) => queue.push(next) },
    build: (item) => {
      clock += buildMs;
      return node(`card ${item}`);
    },
    runTask() {
      queue.shift()?.();
    },
    get pending() {
      return queue.length;
    },
  };
}

const labels = (container) => container.childNodes.map((n) => n.label);
const cards = (n) => Array.from({ length: n }, (_, i) => `card ${i}`);
const items = (n) => Array.from({ length: n }, (_, i) => i);

test('a list that fits one slice is drawn before the call returns, in place of the old rows', async () => {
  const h = harness({ buildMs: 1 });
  const list = h.list('old a', 'old b', 'old c', 'old d', 'old e', 'old f', 'old g');
  const done = drawInSlices(list, items(5), h.build, h.options);
  assert.deepEqual(labels(list), cards(5));
  assert.equal(h.pending, 0);
  assert.equal(await done, true);
});

test('slices keep to their budget, draw in order and always make progress', async () => {
  for (const [buildMs, perSlice] of [
    [3, 2],
    [6, 1],
    [40, 1],
  ]) {
    const h = harness({ buildMs });
    const list = h.list();
    const done = drawInSlices(list, items(7), h.build, h.options);
    const sizes = [list.childNodes.length];
    while (h.pending) {
      const before = list.childNodes.length;
      h.runTask();
      sizes.push(list.childNodes.length - before);
    }
    assert.equal(await done, true);
    assert.deepEqual(labels(list), cards(7), `build ${buildMs} ms`);
    assert.ok(
      sizes.slice(0, -1).every((n) => n === perSlice),
      `build ${buildMs} ms: slices ${sizes}`,
    );
  }
});

test('a redraw over a longer list shows the new rows first and takes the old ones out in slices', async () => {
  const h = harness({ buildMs: 1, removeMs: 1 });
  const list = h.list(...Array.from({ length: 30 }, (_, i) => `old ${i}`));
  const done = drawInSlices(list, items(4), h.build, h.options);
  let tasks = 0;
  for (;;) {
    const shown = labels(list);
    const drawn = shown.filter((l) => !l.startsWith('old')).length;
    assert.ok(drawn > 0, 'the first slice draws');
    assert.deepEqual(shown.slice(0, drawn), cards(drawn), 'the new rows lead, in order');
    assert.ok(
      shown.slice(drawn).every((l) => l.startsWith('old')),
      'old rows only below them',
    );
    if (!h.pending) break;
    h.runTask();
    tasks += 1;
  }
  assert.ok(tasks >= 4, `26 old rows at 1 ms each take several slices, took ${tasks + 1}`);
  assert.deepEqual(labels(list), cards(4));
  assert.equal(await done, true);
});

test('a newer drawing into the same list stops the older one; other lists are not touched', async () => {
  const h = harness({ buildMs: 3 });
  const list = h.list();
  const other = h.list();
  const older = drawInSlices(list, items(20), h.build, h.options);
  const beside = drawInSlices(other, items(6), h.build, h.options);
  const newer = drawInSlices(list, ['x'], h.build, h.options);
  while (h.pending) h.runTask();
  assert.equal(await older, false);
  assert.equal(await newer, true);
  assert.equal(await beside, true);
  assert.deepEqual(labels(list), ['card x']);
  assert.deepEqual(labels(other), cards(6));
});

test('an empty-list note replaces every row and ends an older drawing', async () => {
  const h = harness({ buildMs: 3 });
  const list = h.list('old a', 'old b');
  const older = drawInSlices(list, items(20), h.build, h.options);
  const note = drawOnly(list, h.node('none yet'));
  while (h.pending) h.runTask();
  assert.equal(await older, false);
  assert.equal(await note, true);
  assert.deepEqual(labels(list), ['none yet']);
});
