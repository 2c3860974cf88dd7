// The My Teams page: the source choice decides whether the account panel or the local
// panel is shown, and the shown panel is filled.
import * as service from '../account/service.js';
import { teamBuilderCloudRefresh } from './account-teams.js';
import { renderTeamBuilderSaved } from './cards.js';

const byId = (id) => document.getElementById(id);

/** Shows the panel of the chosen source and fills it; without a session only the local one. */
export async function refreshMyTeamsPage() {
  let signedIn = false;
  try {
    if (service.cvtSupabase) {
      const { session, error } = await service.getSession();
      signedIn = Boolean(session && !error);
    }
  } catch {
    signedIn = false;
  }
  const source = /** @type {HTMLSelectElement|null} */ (byId('myTeamsSource'));
  if (source && !signedIn) {
    source.value = 'local';
    source.disabled = true;
  } else if (source) {
    source.disabled = false;
  }
  const account = signedIn && source?.value === 'account';
  const accountPanel = byId('myTeamsAccountPanel');
  const localPanel = byId('myTeamsLocalPanel');
  if (accountPanel) accountPanel.hidden = !account;
  if (localPanel) localPanel.hidden = account;
  if (account) await teamBuilderCloudRefresh();
  else renderTeamBuilderSaved();
}
