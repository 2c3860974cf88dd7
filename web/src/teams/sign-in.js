// How the team pages follow the account's sign-in state: after every display refresh the
// account-save button, both source choices, the My Teams page (while shown) and the recent
// teams are brought up to date.
import { onSignInState } from '../account/index.js';
import { byId } from '../ui/dom.js';
import { teamBuilderCloudSetUser } from './account-teams.js';
import { renderRecentTeams } from './cards.js';
import { refreshMyTeamsPage } from './myteams.js';

/** @param {import('../account/auth.js').SignInState} state */
async function followSignIn({ userId, signedIn }) {
  teamBuilderCloudSetUser(userId);
  const cloudSave = /** @type {HTMLButtonElement|null} */ (byId('teamBuilderCloudSave'));
  if (cloudSave) cloudSave.disabled = !signedIn;

  const source = /** @type {HTMLSelectElement|null} */ (byId('myTeamsSource'));
  if (source && signedIn) {
    source.disabled = false;
    if (!source.dataset.userDefaulted) {
      source.value = 'account';
      source.dataset.userDefaulted = 'true';
    }
  } else if (source) {
    source.value = 'local';
    source.disabled = true;
    delete source.dataset.userDefaulted;
  }
  const recent = /** @type {HTMLSelectElement|null} */ (byId('recentTeamsSource'));
  if (recent) {
    const accountOption = [...recent.options].find((o) => o.value === 'account');
    if (accountOption) accountOption.disabled = !signedIn;
    if (!signedIn) recent.value = 'local';
  }

  if (byId('myteams')?.classList.contains('active')) {
    try {
      await refreshMyTeamsPage();
    } catch (err) {
      console.error('My Teams:', err);
    }
  }
  renderRecentTeams();
}

onSignInState(followSignIn);
