// Account teams and the My Teams page end to end: the builder's "Save to Account", the
// account card list with load, rename, share and delete, against the local account
// service with its row rules; a second device is the service's own client in Node.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { accountPage, confirmedUser } from './pages/account.js';
import { builderPage } from './pages/builder.js';
import { myTeamsAccountPage } from './pages/myteams.js';

const app = useApp({ port: DEVSTACK.servePort });

const TABLE_TEXT =
  'Die Tabelle „saved_teams“ ist noch nicht eingerichtet. Bitte führe zuerst die SQL-Datei SUPABASE_TEAMS_SETUP.sql in Supabase aus.';

async function openSignedIn(user, opts = {}) {
  const handle = await app.open({ query: '?page=builder', ...opts });
  const builder = builderPage(handle.page);
  const account = accountPage(handle.page);
  await builder.ready();
  await account.waitForStatus(/\S/);
  if (user) await account.signInAs(user.email);
  return { ...handle, builder, account, myTeams: myTeamsAccountPage(handle.page) };
}

/** Answers every confirm and prompt with the given values, in order (false cancels). */
function answerDialogs(page, answers) {
  page.on('dialog', async (dialog) => {
    const answer = answers.shift();
    if (answer === false) await dialog.dismiss();
    else if (dialog.type() === 'prompt') await dialog.accept(typeof answer === 'string' ? answer : dialog.defaultValue());
    else await dialog.accept();
  });
}

async function rowsOf(user) {
  const { data, error } = await user.sb.from('saved_teams').select('id, name, team_data').order('updated_at', { ascending: false });
  if (error) throw error;
  return data;
}

const waitForBuilderStatus = (page, pattern) =>
  page.waitForFunction((source) => new RegExp(source).test(document.getElementById('teamBuilderSaveStatus')?.textContent ?? ''), pattern);

// Saves one after another end on the same text: the line is emptied first, so the
// wait is for this save's own message, not the last one's.
async function saveToAccount(page, expected) {
  await page.evaluate(() => {
    document.getElementById('teamBuilderSaveStatus').textContent = '';
  });
  await page.click('#teamBuilderCloudSave');
  await waitForBuilderStatus(page, expected);
}

describe('My Teams and the builder signed out', () => {
  test('the source reads local and is locked, the account panel and choices are off', async () => {
    const { page, myTeams } = await openSignedIn(null);
    assert.equal(await page.locator('#teamBuilderCloudSave').isDisabled(), true);
    assert.equal(await page.locator('#recentTeamsSource option[value="account"]').isDisabled(), true);
    assert.equal(await page.inputValue('#recentTeamsSource'), 'local');
    await myTeams.open();
    await page.waitForFunction(() => document.getElementById('myTeamsSource')?.disabled);
    assert.equal(await myTeams.source(), 'local');
    assert.equal(await myTeams.accountPanelShown(), false);
    assert.equal(await myTeams.localPanelShown(), true);
    assert.equal(await page.locator('#myTeamsEyebrow').textContent(), 'TEAMVERWALTUNG');
  });
});

describe('account teams', () => {
  test('save twice keeps one row; a row deleted elsewhere makes the next save a new row; a refusal changes nothing', async () => {
    const user = await confirmedUser('save');
    const { page, builder } = await openSignedIn(user);
    await builder.choosePokemon(0, '25', 25);
    await builder.setName('Blitz');

    // A refusal of the service shows its friendly text and records nothing.
    await page.route('**/rest/v1/saved_teams**', (route) =>
      route.fulfill({
        status: 403,
        contentType: 'application/json',
        body: JSON.stringify({
          code: '42501',
          details: null,
          hint: null,
          message: 'new row violates row-level security policy for table "saved_teams"',
        }),
      }),
    );
    await saveToAccount(page, TABLE_TEXT);
    assert.equal(await page.locator('#teamBuilderCloudStatus').textContent(), TABLE_TEXT);
    assert.equal(await page.evaluate(() => localStorage.getItem('corvantis-recent-teams-v1')), null);
    await page.unroute('**/rest/v1/saved_teams**');

    await saveToAccount(page, '^„Blitz“ wurde in deinem Konto gespeichert\\.$');
    const [first] = await rowsOf(user);
    await builder.choosePokemon(3, '6', 6);
    const form = (await builder.formOptions(3))[1];
    await builder.chooseForm(3, form);
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    let rows = await rowsOf(user);
    assert.equal(rows.length, 1);
    assert.equal(rows[0].id, first.id);
    assert.deepEqual(
      rows[0].team_data.slots.map((s) => s.pokemonId),
      [25, null, null, 6, null, null],
    );

    // Another device deletes the row: the next save inserts one and edits that.
    await user.sb.from('saved_teams').delete().eq('id', first.id);
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    rows = await rowsOf(user);
    assert.equal(rows.length, 1);
    assert.notEqual(rows[0].id, first.id);
    assert.equal(rows[0].name, 'Blitz');

    // Signed in, My Teams opens on the account list; the edited row is marked.
    const myTeams = myTeamsAccountPage(page);
    await myTeams.open();
    await myTeams.waitForCloudStatus('^1 Konto-Team\\(s\\) geladen\\.$');
    assert.equal(await myTeams.source(), 'account');
    assert.equal(await myTeams.localPanelShown(), false);
    const [card] = await myTeams.cloudCards();
    assert.equal(card.name, 'Blitz');
    assert.equal(card.count, '2 / 6 Pokémon · Konto');
    assert.equal(card.active, true);
    assert.match(card.date, /^\d{1,2}\.\d{1,2}\.\d{4}$/);
    // Slots 1 and 4: two pictures, each named by its species, a form under it.
    assert.deepEqual(
      card.pictures.map((p) => p.caption),
      ['Pikachu', `Glurak${form}`],
    );
    assert.match(card.pictures[0].src, /\/25\.png$/);
    assert.match(card.pictures[1].src, /\/6\.png$/);
    assert.deepEqual(card.actions, ['load', 'rename', 'share', 'delete']);
  });

  test('a team too large for one account row is refused on the page, before anything is sent', async () => {
    const user = await confirmedUser('large');
    const { page } = await openSignedIn(user, { storage: { 'cvk-language': 'en' } });
    const builder = builderPage(page);
    // Names from files are not held to the name field's 60 characters.
    const name = `Riesig ${'ä'.repeat(140_000)}`;
    const file = { format: 'corvantis-team', version: 1, name, slots: Array.from({ length: 6 }, () => ({ pokemonId: null })) };
    await builder.importFile('gross.json', JSON.stringify(file));
    await waitForBuilderStatus(page, '^Imported and saved locally\\.$');
    const sent = [];
    page.on('request', (req) => {
      if (req.url().includes('/rest/v1/saved_teams') && req.method() !== 'GET') sent.push(req.method());
    });
    await saveToAccount(page, 'too large');
    const text = 'This team is too large for the account (256 KiB at most). Please use Export instead.';
    assert.equal(await page.locator('#teamBuilderSaveStatus').textContent(), text);
    assert.equal(await page.locator('#teamBuilderCloudStatus').textContent(), text);
    assert.deepEqual(sent, []);
    assert.deepEqual(await rowsOf(user), []);
  });

  test('a name longer than an account row takes is refused on the page, before anything is sent', async () => {
    const user = await confirmedUser('long-name');
    const { page, builder } = await openSignedIn(user, { storage: { 'cvk-language': 'en' } });
    const file = {
      format: 'corvantis-team',
      version: 1,
      name: 'N'.repeat(61),
      slots: Array.from({ length: 6 }, () => ({ pokemonId: null })),
    };
    await builder.importFile('lang.json', JSON.stringify(file));
    await waitForBuilderStatus(page, '^Imported and saved locally\\.$');
    const sent = [];
    page.on('request', (req) => {
      if (req.url().includes('/rest/v1/saved_teams') && req.method() !== 'GET') sent.push(req.method());
    });
    await saveToAccount(page, 'too long');
    assert.equal(await page.locator('#teamBuilderCloudStatus').textContent(), 'The team name is too long (60 characters at most).');
    assert.deepEqual(sent, []);
    assert.deepEqual(await rowsOf(user), []);
  });

  test('load, rename (blanks refused), share and delete from the account list', async () => {
    const user = await confirmedUser('manage');
    const { page, builder, myTeams, context } = await openSignedIn(user);
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await builder.choosePokemon(0, '94', 94);
    await builder.setName('Geister');
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    await builder.newTeam();
    assert.equal(await builder.total(), '0 / 6 Pokémon');

    await myTeams.open();
    await myTeams.waitForCloudStatus('geladen');
    await myTeams.cloudAction('Geister', 'load');
    await waitForBuilderStatus(page, '^Team geladen\\. Änderungen kannst du mit „Im Konto speichern“ sichern\\.$');
    await builder.settled();
    assert.equal(await page.evaluate(() => document.querySelector('#builder')?.classList.contains('active')), true);
    assert.equal(await builder.name(), 'Geister');
    assert.equal(await builder.slotName(0), 'Gengar');
    assert.deepEqual(await builder.recentNames(), []);
    await page.selectOption('#recentTeamsSource', 'account');
    assert.deepEqual(await builder.recentNames(), ['Geister']);

    await myTeams.open();
    await myTeams.waitForCloudStatus('geladen');
    // The new name carries markup: it must stay text everywhere it is shown.
    const NEW_NAME = 'Schatten <img src=x onerror="window.__owned=1">';
    answerDialogs(page, ['   ', `  ${NEW_NAME} `, true]);
    await myTeams.cloudAction('Geister', 'rename');
    await myTeams.waitForCloudStatus('^Der Teamname darf nicht leer sein\\.$');
    assert.deepEqual(
      (await rowsOf(user)).map((r) => r.name),
      ['Geister'],
    );
    await myTeams.cloudAction('Geister', 'rename');
    await myTeams.waitForCloudStatus('^Team wurde umbenannt\\.$');
    const [row] = await rowsOf(user);
    assert.equal(row.name, NEW_NAME);
    assert.equal(row.team_data.name, NEW_NAME);
    assert.deepEqual(await myTeams.cloudNames(), [NEW_NAME]);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img[src="x"]').length + (window.__owned ?? 0)), 0);
    // The edited row's name follows into the builder and the recent list.
    assert.equal(await builder.name(), NEW_NAME);
    assert.deepEqual(await builder.recentNames(), [NEW_NAME]);

    await myTeams.cloudAction('Schatten', 'share');
    await myTeams.waitForCloudStatus('^Link in der Zwischenablage gespeichert\\.$');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    const token = link.split('#share-team=')[1];
    const shared = JSON.parse(Buffer.from(token, 'base64url').toString('utf8'));
    assert.equal(shared.name, NEW_NAME);
    assert.equal(JSON.stringify(shared).includes('94'), true);

    await myTeams.cloudAction('Schatten', 'delete');
    await myTeams.waitForCloudStatus('^Konto-Team wurde gelöscht\\.$');
    assert.deepEqual(await rowsOf(user), []);
    assert.equal(await myTeams.cloudEmptyText(), 'Keine Konto-Teams zum Anzeigen.');

    // The recent entry of the deleted row stays; loading it reports the service's failure.
    await builder.open();
    assert.deepEqual(await builder.recentNames(), [NEW_NAME]);
    await page.evaluate(() => {
      document.getElementById('teamBuilderSaveStatus').textContent = '';
    });
    await builder.loadRecent(0);
    await waitForBuilderStatus(page, '.');
    assert.equal(await builder.status(), 'JSON object requested, multiple (or no) rows returned');
    assert.equal(await builder.slotName(0), 'Gengar');

    // A row whose data is no team snapshot cannot be loaded, and the builder keeps its team.
    await user.sb
      .from('saved_teams')
      .insert({ user_id: user.user.id, name: 'Kaputt', team_data: { slots: 'none' }, updated_at: new Date().toISOString() });
    await myTeams.open();
    await myTeams.waitForCloudStatus('^1 Konto-Team');
    await myTeams.cloudAction('Kaputt', 'load');
    await myTeams.waitForCloudStatus('^Dieses Team hat ein ungültiges Datenformat\\.$');
    assert.equal(await builder.name(), NEW_NAME);
  });

  test("two users of one device never see each other's teams", async () => {
    const alice = await confirmedUser('alice');
    const bob = await confirmedUser('bob');
    const { page, builder, account, myTeams } = await openSignedIn(alice);
    await builder.choosePokemon(0, '359', 359);
    await builder.setName('Alices Team');
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    await myTeams.open();
    await myTeams.waitForCloudStatus('^1 Konto-Team');
    assert.deepEqual(await myTeams.cloudNames(), ['Alices Team']);

    await account.signOut();
    assert.equal(await myTeams.accountPanelShown(), false);
    assert.equal(await myTeams.source(), 'local');
    await account.signInAs(bob.email);
    await myTeams.waitForCloudStatus('^Du hast noch keine Teams im Konto gespeichert\\.$');
    assert.equal(await myTeams.source(), 'account');
    assert.deepEqual(await myTeams.cloudNames(), []);

    // Alice's row stays hers: Bob's save of the same builder team is a new row of his.
    await builder.open();
    await page.selectOption('#recentTeamsSource', 'account');
    assert.deepEqual(await builder.recentNames(), []);
    await builder.setName('Bobs Team');
    await saveToAccount(page, '^„Bobs Team“ wurde in deinem Konto gespeichert\\.$');
    assert.deepEqual(
      (await rowsOf(alice)).map((r) => r.name),
      ['Alices Team'],
    );
    assert.deepEqual(
      (await rowsOf(bob)).map((r) => r.name),
      ['Bobs Team'],
    );
    assert.deepEqual(await builder.recentNames(), ['Bobs Team']);
  });

  test('account cards leave the page when their owner signs out elsewhere in the app', async () => {
    const alice = await confirmedUser('gone-alice');
    const { page, builder, account, myTeams } = await openSignedIn(alice);
    await builder.choosePokemon(0, '359', 359);
    await builder.setName('Alices Team');
    await saveToAccount(page, 'wurde in deinem Konto gespeichert');
    await myTeams.open();
    await myTeams.waitForCloudStatus('^1 Konto-Team');
    await builder.open();
    await account.signOut();
    assert.deepEqual(await myTeams.cloudNames(), []);
  });

  test('a list answered after the next user signed in is not drawn for them', async () => {
    const alice = await confirmedUser('late-alice');
    const bob = await confirmedUser('late-bob');
    const { error } = await alice.sb.from('saved_teams').insert({
      user_id: alice.user.id,
      name: 'Alices Team',
      team_data: { format: 'corvantis-team', version: 1, name: 'Alices Team', slots: [] },
      updated_at: new Date().toISOString(),
    });
    if (error) throw error;
    const { page, account, myTeams } = await openSignedIn(alice);

    // Alice's list request is answered by the service at once, but reaches the page only
    // after she has signed out and Bob has signed in and seen his own (empty) list.
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    let holding = true;
    await page.route('**/rest/v1/saved_teams**', async (route) => {
      if (!holding || route.request().method() !== 'GET') return route.continue();
      holding = false;
      const answer = await route.fetch();
      await held;
      await route.fulfill({ response: answer });
    });
    await myTeams.open();
    await myTeams.waitForCloudStatus('^Deine Konto-Teams werden geladen');
    await account.signOut();
    await account.signInAs(bob.email);
    await myTeams.waitForCloudStatus('^Du hast noch keine Teams im Konto gespeichert\\.$');

    const late = page.waitForResponse((response) => response.url().includes('/rest/v1/saved_teams'));
    release();
    await late;
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
    assert.deepEqual(await myTeams.cloudNames(), []);
    assert.equal(await myTeams.cloudStatus(), 'Du hast noch keine Teams im Konto gespeichert.');
  });
});
