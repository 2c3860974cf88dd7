import { test } from 'node:test';
import assert from 'node:assert/strict';
import { drawInSlices } from '../../../web/src/ui/slices.js';

function fakeList(children = []) {
  return {
    children,
    replaceChildren(...nodes) { this.children = nodes; },
    append(...nodes) { this.children.push(...nodes); },
  };
}

/** A clock that advances `costMs` per item built, and a task queue run by hand. */
function harness(costMs) {
  let clock = 0;
  const queue = [];
  return {
    options: { sliceMs: 8, now: () => clock, later: (next) => queue.push(next) },
    build: (item) => { clock += costMs; return `card ${item}`; },
    runTask() { queue.shift()?.(); },
    get pending() { return queue.length; },
  };
}

const items = (n) => Array.from({ length: n }, (_, i) => i);

test('a list that fits one slice is drawn before the call returns, replacing the old rows', async () => {
  const list = fakeList(['old a', 'old b']);
  const h = harness(1);
  const done = drawInSlices(list, items(5), h.build, h.options);
  assert.deepEqual(list.children, ['card 0', 'card 1', 'card 2', 'card 3', 'card 4']);
  assert.equal(h.pending, 0);
  assert.equal(await done, true);
});

test('slices keep to their budget, append in order and always make progress', async () => {
  for (const [cost, perSlice] of [[3, 3], [8, 1], [40, 1]]) {
    const list = fakeList(['old']);
    const h = harness(cost);
    const done = drawInSlices(list, items(7), h.build, h.options);
    const sizes = [list.children.length];
    while (h.pending) {
      const before = list.children.length;
      h.runTask();
      sizes.push(list.children.length - before);
    }
    assert.equal(await done, true);
    assert.deepEqual(list.children, items(7).map((i) => `card ${i}`), `cost ${cost}`);
    assert.ok(sizes.slice(0, -1).every((n) => n === perSlice), `cost ${cost}: slices ${sizes}`);
  }
});

test('a newer drawing into the same list stops the older one; other lists are not touched', async () => {
  const list = fakeList();
  const other = fakeList();
  const h = harness(3);
  const older = drawInSlices(list, items(20), h.build, h.options);
  const beside = drawInSlices(other, items(6), h.build, h.options);
  const newer = drawInSlices(list, ['x'], h.build, h.options);
  while (h.pending) h.runTask();
  assert.equal(await older, false);
  assert.equal(await newer, true);
  assert.equal(await beside, true);
  assert.deepEqual(list.children, ['card x']);
  assert.deepEqual(other.children, items(6).map((i) => `card ${i}`));
});

test('an empty list clears the container and ends an older drawing', async () => {
  const list = fakeList();
  const h = harness(3);
  const older = drawInSlices(list, items(20), h.build, h.options);
  assert.equal(await drawInSlices(list, [], h.build, h.options), true);
  assert.deepEqual(list.children, []);
  while (h.pending) h.runTask();
  assert.equal(await older, false);
  assert.deepEqual(list.children, []);
});
