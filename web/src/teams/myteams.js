// The My Teams page: the source choice decides whether the account panel or the local
// panel is shown, and the shown panel is filled, each time the page is shown.
import { cvtSupabase, getSession } from '../account/index.js';
import { teamBuilderCloudRefresh } from './account-teams.js';
import { byId } from '../ui/dom.js';
import { onPageShown } from '../ui/page-switch.js';
import { renderTeamBuilderSaved } from './cards.js';

/** Shows the panel of the chosen source and fills it; without a session only the local one. */
export async function refreshMyTeamsPage() {
  let signedIn = false;
  try {
    if (cvtSupabase) {
      const { session, error } = await getSession();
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

onPageShown('myteams', refreshMyTeamsPage);
