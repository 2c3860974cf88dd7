// Teams kept in the user's account (table saved_teams): save, list, load, rename, delete
// and share, and the account card list. Every operation catches its own failure, logs it
// and shows the friendly text in both status lines; the builder's team and the local data
// change only after the service has answered.
import { uiLang } from '../i18n/lang.js';
import * as account from '../account/index.js';
import { cloudRowCount, cloudRowName, isCloudTeamData, teamBuilderCloudFriendlyError, accountRowRefusal } from './account-teams-rules.js';
import { renderRecentTeams, teamCard, teamCardDate } from './cards.js';
import { quotedTeamName, teamBuilderSetStatus, teamBuilderShowLoaded, teamBuilderShowName } from './builder-toolbar.js';
import {
  setTeamBuilderCloudCurrentId,
  setTeamBuilderCurrentName,
  TeamLeftError,
  setTeamBuilderUnsaved,
  teamBuilderAdoptLoaded,
  teamBuilderApplySnapshot,
  teamBuilderMarkUse,
  teamBuilderSnapshot,
  teamViews,
  teamBuilderTeam,
} from './model.js';
import { teamBuilderShare } from './share.js';
import { DEFAULT_TEAM_NAME, teamName } from '../core/snapshot.js';
import { teamBuilderUpdateRecent } from './storage.js';
import { byId } from '../ui/dom.js';
import { drawInSlices, drawOnly } from '../ui/slices.js';
import { teamsText } from './texts.js';

/**
 * The rows of the last successful list request and whose rows they are. The rows stay in
 * memory after a sign-out, but they are used (and drawn) only for the user they belong to.
 * @type {any[]}
 */
let __cvtLastCloudTeams = [];
let lastCloudTeamsOwner = '';
/** The user of the last display refresh (none: ''). */
let signedInUserId = '';

/**
 * Called with the session's user on every display refresh. Drawn account cards leave the
 * page as soon as their owner is no longer the signed-in user, so that a page shown before
 * the next list arrives cannot show them to anyone else.
 */
export function teamBuilderCloudSetUser(id) {
  signedInUserId = id ? String(id) : '';
  if (lastCloudTeamsOwner && lastCloudTeamsOwner !== signedInUserId) renderTeamBuilderCloudList([]);
}

/** False once a display refresh has seen another user signed in than `userId`. */
function stillSignedIn(userId) {
  return !signedInUserId || userId === undefined || signedInUserId === String(userId);
}

// The recent list offers account entries of the signed-in user only.
teamViews.accountUserId = () => signedInUserId;

/** Writes a message into the account list's and the builder's status lines. */
function teamBuilderCloudMessage(text) {
  const line = byId('teamBuilderCloudStatus');
  if (line) line.textContent = String(text ?? '');
  teamBuilderSetStatus(String(text ?? ''));
}

/** @param {unknown} failure */
function cloudFailure(failure) {
  console.error('Account teams:', failure);
  teamBuilderCloudMessage(teamBuilderCloudFriendlyError(failure, uiLang));
}

/** The signed-in user, or a failure that says why there is none. @returns {Promise<{ user: { id: string, email?: string } }>} */
async function teamBuilderCloudClient() {
  if (!account.cvtSupabase) throw new Error(teamsText('supabaseIsNotInitialized'));
  const { session, error } = await account.getSession();
  if (error) throw error;
  const user = session?.user;
  if (!user?.id) throw new Error(teamsText('pleaseSignInTo'));
  return { user };
}

/** Save to account: update the edited row, or insert a new one when there is none (any more). */
async function teamBuilderCloudSave() {
  try {
    const { user } = await teamBuilderCloudClient();
    const field = /** @type {HTMLInputElement|null} */ (byId('teamBuilderName'));
    const name = teamName(field?.value || teamBuilderTeam.teamBuilderCurrentName || DEFAULT_TEAM_NAME);
    const snapshot = teamBuilderSnapshot(name);
    let id = teamBuilderTeam.teamBuilderCloudCurrentId;
    // The table refuses such a row; saying so here spares the request and names the way out.
    const rowsNow = id === null && lastCloudTeamsOwner === String(user.id) ? __cvtLastCloudTeams.length : undefined;
    const refusal = accountRowRefusal({ name, snapshot, rowsNow }, uiLang);
    if (refusal) {
      teamBuilderCloudMessage(refusal);
      return;
    }
    const fields = { name, team_data: snapshot, updated_at: new Date().toISOString() };
    if (id !== null) {
      const rows = await account.updateTeamRow(user.id, id, fields);
      if (!rows.length) {
        setTeamBuilderCloudCurrentId(null);
        id = null;
      }
    }
    if (id === null) {
      id = String(await account.insertTeamRow(user.id, fields));
      setTeamBuilderCloudCurrentId(id);
    }
    setTeamBuilderCurrentName(name);
    setTeamBuilderUnsaved(false);
    await teamBuilderMarkUse({ source: 'account', id, name, snapshot, userId: user.id });
    renderRecentTeams();
    await teamBuilderCloudRefresh();
    teamBuilderCloudMessage(`${quotedTeamName(name)} ${teamsText('savedToYourAccount')}`);
  } catch (err) {
    cloudFailure(err);
  }
}

/** Fetches the account list and draws it; a failure leaves an empty list. */
export async function teamBuilderCloudRefresh() {
  let user;
  try {
    ({ user } = await teamBuilderCloudClient());
    // Another user's cards never stay on screen while this user's list loads.
    if (lastCloudTeamsOwner !== String(user.id)) renderTeamBuilderCloudList([]);
    teamBuilderCloudMessage(teamsText('loadingYourAccountTeams'));
    const rows = await account.listTeamRows(user.id);
    // A list that arrives after another user has signed in is not this user's to see.
    if (!stillSignedIn(user.id)) return;
    __cvtLastCloudTeams = rows;
    lastCloudTeamsOwner = String(user.id);
    renderTeamBuilderCloudList(rows);
    teamBuilderCloudMessage(rows.length ? `${rows.length}${teamsText('accountTeamSLoaded')}` : teamsText('noTeamsSavedTo'));
  } catch (err) {
    if (stillSignedIn(user?.id)) {
      renderTeamBuilderCloudList([]);
      cloudFailure(err);
    } else {
      console.error('Account teams:', err);
    }
  }
}

/** Loads an account team into the builder and shows the builder. */
async function teamBuilderCloudLoad(id) {
  try {
    const { user } = await teamBuilderCloudClient();
    const row = await account.fetchTeamRow(user.id, id);
    if (!isCloudTeamData(row?.team_data)) throw new Error('Dieses Team hat ein ungültiges Datenformat.');
    const name = cloudRowName(row);
    const snapshot = { ...row.team_data, name: row.name || row.team_data.name };
    await teamBuilderApplySnapshot(snapshot);
    await teamBuilderAdoptLoaded({ name, accountId: String(row.id) }, { source: 'account', id: row.id, snapshot, userId: user.id });
    teamBuilderShowLoaded(name);
    await teamBuilderCloudRefresh();
    teamBuilderCloudMessage(teamsText('teamLoadedSaveChanges'));
    teamViews.showBuilderPage();
  } catch (err) {
    if (!(err instanceof TeamLeftError)) cloudFailure(err);
  }
}

/** Renames an account team; a blank name is refused and changes nothing. */
async function teamBuilderCloudRename(id) {
  try {
    const { user } = await teamBuilderCloudClient();
    const row = await account.fetchTeamRow(user.id, id);
    const answer = window.prompt(teamsText('newTeamName'), cloudRowName(row));
    if (answer === null) return;
    const name = answer.trim();
    if (!name) {
      teamBuilderCloudMessage(teamsText('theTeamNameCannot'));
      return;
    }
    const stored = row?.team_data && typeof row.team_data === 'object' && !Array.isArray(row.team_data) ? row.team_data : {};
    const refusal = accountRowRefusal({ name, snapshot: { ...stored, name } }, uiLang);
    if (refusal) {
      teamBuilderCloudMessage(refusal);
      return;
    }
    await account.renameTeamRow(user.id, id, { name, team_data: { ...stored, name }, updated_at: new Date().toISOString() });
    const key = String(id);
    await teamBuilderUpdateRecent((recent) => {
      let touched = false;
      for (const entry of recent) {
        if (entry.source !== 'account' || String(entry.id) !== key) continue;
        entry.name = name;
        if (entry.snapshot && typeof entry.snapshot === 'object') entry.snapshot = { ...entry.snapshot, name };
        touched = true;
      }
      return touched ? recent : undefined;
    });
    if (teamBuilderTeam.teamBuilderCloudCurrentId !== null && String(teamBuilderTeam.teamBuilderCloudCurrentId) === key) {
      setTeamBuilderCurrentName(name);
      teamBuilderShowName(name);
    }
    renderRecentTeams();
    await teamBuilderCloudRefresh();
    teamBuilderCloudMessage(teamsText('teamRenamed'));
  } catch (err) {
    cloudFailure(err);
  }
}

/** Deletes an account team after a confirmation. Its recent entries stay. */
async function teamBuilderCloudDelete(id) {
  if (!window.confirm(teamsText('permanentlyDeleteThisAccount'))) return;
  try {
    const { user } = await teamBuilderCloudClient();
    await account.deleteTeamRow(user.id, id);
    if (teamBuilderTeam.teamBuilderCloudCurrentId !== null && String(teamBuilderTeam.teamBuilderCloudCurrentId) === String(id))
      setTeamBuilderCloudCurrentId(null);
    await teamBuilderCloudRefresh();
    teamBuilderCloudMessage(teamsText('accountTeamDeleted'));
  } catch (err) {
    cloudFailure(err);
  }
}

/** The stored snapshot of a row, named for sharing. */
async function teamBuilderCloudGetShareData(id) {
  const { user } = await teamBuilderCloudClient();
  const row = await account.fetchTeamRow(user.id, id);
  const data = row?.team_data && typeof row.team_data === 'object' ? row.team_data : {};
  return { ...data, name: cloudRowName(row) };
}

/** Shares an account team: from the last list when it holds the row, else fetched. */
async function teamBuilderCloudShare(id, cardName) {
  const key = String(id);
  const name = cardName || DEFAULT_TEAM_NAME;
  let owner;
  try {
    owner = account.cvtSupabase ? String((await account.getSession()).session?.user?.id ?? '') : '';
  } catch {
    owner = '';
  }
  const row = owner && owner === lastCloudTeamsOwner ? __cvtLastCloudTeams.find((r) => String(r?.id) === key) : undefined;
  if (row) {
    await teamBuilderShare({ ...row.team_data, name: row.name || name });
    return;
  }
  let snapshot;
  try {
    snapshot = await teamBuilderCloudGetShareData(id);
  } catch (err) {
    cloudFailure(err);
    return;
  }
  await teamBuilderShare(snapshot);
}

/** Draws the account rows, in the order received, into `teamBuilderCloudTeams`. */
function renderTeamBuilderCloudList(rows) {
  const list = byId('teamBuilderCloudTeams');
  if (!list) return;
  const shown = Array.isArray(rows) ? rows : [];
  if (!shown.length) {
    const note = document.createElement('p');
    note.className = 'muted team-card-empty';
    note.textContent = teamsText('noAccountTeamsTo');
    drawOnly(list, note);
    return;
  }
  const actions = [
    ['load', teamsText('load')],
    ['rename', teamsText('rename')],
    ['share', teamsText('shareLink')],
    ['delete', teamsText('delete')],
  ];
  drawInSlices(list, shown, (row) =>
    teamCard({
      name: cloudRowName(row),
      count: cloudRowCount(row),
      date: teamCardDate(row?.updated_at),
      snapshot: row?.team_data,
      active: teamBuilderTeam.teamBuilderCloudCurrentId !== null && String(row?.id) === String(teamBuilderTeam.teamBuilderCloudCurrentId),
      tooltips: true,
      buttons: actions.map(([action, label]) => ({
        label,
        danger: action === 'delete',
        data: { 'data-cloud-team-action': action, 'data-cloud-team-id': String(row?.id ?? '') },
      })),
    }),
  );
}

function onCloudClick(event) {
  const target = /** @type {Element} */ (event.target);
  const button = target?.closest?.('[data-cloud-team-action]');
  if (!button) return;
  const id = button.getAttribute('data-cloud-team-id') ?? '';
  const action = button.getAttribute('data-cloud-team-action');
  if (action === 'load') teamBuilderCloudLoad(id);
  else if (action === 'rename') teamBuilderCloudRename(id);
  else if (action === 'delete') teamBuilderCloudDelete(id);
  else if (action === 'share') {
    const heading = button.closest('.team-builder-saved-card')?.querySelector('.team-card-name')?.textContent ?? '';
    teamBuilderCloudShare(id, heading);
  }
}

let bound = false;

/** Binds the account list and the builder's "Save to account" button once. */
export function bindTeamBuilderCloud() {
  if (bound) return;
  bound = true;
  byId('teamBuilderCloudTeams')?.addEventListener('click', onCloudClick);
  byId('teamBuilderCloudSave')?.addEventListener('click', () => {
    teamBuilderCloudSave();
  });
  teamViews.loadAccountTeam = teamBuilderCloudLoad;
}
