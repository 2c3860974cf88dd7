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

test('two windows saving at the same moment, 40 rounds: every save is kept', async () => {
  const { windows, pageErrors } = await openTwoWindows();
  for (let round = 0; round < 40; round += 1) {
    // Both windows start a new team and save it in the same moment.
    await Promise.all(
      windows.map((page, w) =>
        page.evaluate(
          ({ name }) => {
            document.getElementById('teamBuilderNew').click();
            const field = document.getElementById('teamBuilderName');
            field.value = name;
            field.dispatchEvent(new Event('input', { bubbles: true }));
            document.getElementById('teamBuilderSave').click();
          },
          { name: `W${w}-${round}` },
        ),
      ),
    );
    await Promise.all(
      windows.map((page, w) =>
        page.waitForFunction(
          (text) => document.getElementById('teamBuilderSaveStatus')?.textContent === text,
          `„W${w}-${round}“ wurde lokal gespeichert.`,
        ),
      ),
    );
  }
  const expected = Array.from({ length: 40 }, (_, r) => [`W0-${r}`, `W1-${r}`])
    .flat()
    .sort();
  assert.deepEqual((await storedNames(windows[0], 'corvantis-saved-teams-v1')).sort(), expected);
  const recent = await storedNames(windows[1], 'corvantis-recent-teams-v1');
  assert.equal(recent.length, 30);
  assert.deepEqual(recent.slice(0, 2).sort(), ['W0-39', 'W1-39']);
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
