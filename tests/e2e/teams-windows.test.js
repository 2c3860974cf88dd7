// Two windows of the app on one device: saves made at the same moment in both are all
// kept, and each window's team lists follow what the other one stores.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useApp } from './harness.js';
import { builderPage, myTeamsPage, openPinned } from './pages/builder.js';

const app = useApp();

/** Two pages of one browser context (one origin, one storage), both on the builder. */
async function openTwoWindows() {
  const first = await openPinned(app, { query: '?page=builder' });
  const secondPage = await first.context.newPage();
  await secondPage.goto(first.page.url());
  const windows = [first.page, secondPage];
  for (const page of windows) await builderPage(page).ready();
  return { windows, pageErrors: first.pageErrors };
}

const storedNames = (page, key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? '[]').map((e) => e.name), key);

/** In the page: "Neu", the name typed `typing` ms later, "Lokal speichern" (the save not awaited). */
async function newTeamAndSave({ name, typing = 0 }) {
  document.getElementById('teamBuilderNew').click();
  if (typing) await new Promise((done) => setTimeout(done, typing));
  const field = /** @type {HTMLInputElement} */ (document.getElementById('teamBuilderName'));
  field.value = name;
  field.dispatchEvent(new Event('input', { bubbles: true }));
  document.getElementById('teamBuilderSave').click();
}

const savedText = (name) => `„${name}“ wurde lokal gespeichert.`;
const waitForStatus = (page, text) =>
  page.waitForFunction((t) => document.getElementById('teamBuilderSaveStatus')?.textContent === t, text);

for (const { label, awaitEach } of [
  { label: 'each round waiting for both saves', awaitEach: true },
  { label: 'without waiting for any save', awaitEach: false },
]) {
  test(`two windows saving new teams at the same moment, 40 rounds ${label}: every save is kept`, async () => {
    const { windows, pageErrors } = await openTwoWindows();
    for (let round = 0; round < 40; round += 1) {
      const typing = awaitEach ? 0 : 20;
      await Promise.all(windows.map((page, w) => page.evaluate(newTeamAndSave, { name: `W${w}-${round}`, typing })));
      if (awaitEach) await Promise.all(windows.map((page, w) => waitForStatus(page, savedText(`W${w}-${round}`))));
    }
    await Promise.all(windows.map((page, w) => waitForStatus(page, savedText(`W${w}-39`))));
    const expected = Array.from({ length: 40 }, (_, r) => [`W0-${r}`, `W1-${r}`])
      .flat()
      .sort();
    assert.deepEqual((await storedNames(windows[0], 'corvantis-saved-teams-v1')).sort(), expected);
    const recent = await storedNames(windows[1], 'corvantis-recent-teams-v1');
    assert.equal(recent.length, 30);
    assert.deepEqual(recent.slice(0, 2).sort(), ['W0-39', 'W1-39']);
    assert.deepEqual(pageErrors, []);
  });
}

test('a save still waiting for the list when the user starts a new team never makes the next save write over it', async () => {
  const {
    windows: [editor, other],
    pageErrors,
  } = await openTwoWindows();
  // The other window holds the list for a moment, so the first save waits.
  const held = other.evaluate(() => navigator.locks.request('corvantis-team-lists', () => new Promise((done) => setTimeout(done, 600))));
  await other.waitForFunction(async () => ((await navigator.locks.query()).held ?? []).some((l) => l.name === 'corvantis-team-lists'));
  await editor.evaluate(async () => {
    const field = /** @type {HTMLInputElement} */ (document.getElementById('teamBuilderName'));
    field.value = 'first';
    field.dispatchEvent(new Event('input', { bubbles: true }));
    document.getElementById('teamBuilderSave').click();
    await new Promise((done) => setTimeout(done, 50));
    document.getElementById('teamBuilderNew').click();
  });
  await held;
  await waitForStatus(editor, savedText('first'));
  await editor.evaluate(async () => {
    const field = /** @type {HTMLInputElement} */ (document.getElementById('teamBuilderName'));
    field.value = 'second';
    field.dispatchEvent(new Event('input', { bubbles: true }));
    document.getElementById('teamBuilderSave').click();
  });
  await waitForStatus(editor, savedText('second'));
  assert.deepEqual((await storedNames(editor, 'corvantis-saved-teams-v1')).sort(), ['first', 'second']);
  assert.deepEqual(pageErrors, []);
});

test("a team saved or deleted in one window shows in the other window's lists without a reload", async () => {
  const {
    windows: [writer, reader],
  } = await openTwoWindows();
  const readerTeams = myTeamsPage(reader);
  await readerTeams.open();
  const writerBuilder = builderPage(writer);
  await writerBuilder.setName('Aus dem anderen Fenster');
  await writerBuilder.save();
  await reader.waitForFunction(() =>
    [...document.querySelectorAll('#teamBuilderSavedTeams .team-card-name')].some((n) => n.textContent === 'Aus dem anderen Fenster'),
  );
  await reader.waitForFunction(() =>
    [...document.querySelectorAll('#recentTeamsList .team-card-name')].some((n) => n.textContent === 'Aus dem anderen Fenster'),
  );

  writer.on('dialog', (dialog) => dialog.accept());
  const writerTeams = myTeamsPage(writer);
  await writerTeams.open();
  await writerTeams.action('Aus dem anderen Fenster', 'delete');
  await reader.waitForFunction(() =>
    document.getElementById('teamBuilderSavedTeams')?.textContent.includes('Noch keine gespeicherten Teams.'),
  );
  assert.deepEqual(await readerTeams.names(), []);
});
