// The team pages' public face: the hooks the page frame's start-up calls (team builder,
// shared links, randomizer). My Teams loads itself whenever it is shown.
import { byId } from '../ui/dom.js';
import { activatePage } from '../ui/page-switch.js';
import { applySlotToCalculator } from './calc-bridge.js';
import { bindTeamBuilderSlots, renderTeamBuilder as drawTeamBuilder } from './builder.js';
import { bindTeamBuilderCloud } from './account-teams.js';
import { bindTeamCards, renderRecentTeams } from './cards.js';
import { watchExportFailures } from './export-failure.js';
import { cvtToast } from '../ui/toast.js';
import { uiLang } from '../i18n/lang.js';
import { refreshMyTeamsPage } from './myteams.js';
import {
  teamBuilderExportCurrent,
  teamBuilderImport,
  teamBuilderNew,
  teamBuilderSaveCurrent,
  teamBuilderSetStatus,
  teamBuilderShowName,
} from './builder-toolbar.js';
import {
  setTeamBuilderCurrentName,
  setTeamBuilderUnsaved,
  teamBuilderRestoreDraft,
  teamBuilderSnapshot,
  teamBuilderState,
  teamViews,
  teamBuilderTeam,
} from './model.js';
import { TEAM_BUILDER_STORAGE_KEY, TEAM_RECENT_KEY } from './storage.js';
import {
  bindTeamLinkDialog,
  teamBuilderHandleSharedLink as handleSharedLink,
  teamBuilderOpenLinkDialog,
  teamBuilderRefreshSharePreview,
} from './share.js';
import { bindTeamTextDialog } from './team-text.js';
import './language.js'; // the team pages' texts join the language pass
import './sign-in.js';
import { teamsText } from './texts.js';
// the team pages follow the sign-in state

export { setupRandomizer } from './randomizer.js';

/** Sends a slot to the calculator as its attacker. */
function teamBuilderApplyToCalculator(slot) {
  return applySlotToCalculator(teamBuilderState[slot], () => activatePage('calc', true, true), teamBuilderSetStatus);
}

let setUp = false;

/** Team builder set-up, once the species list has arrived. */
export function setupTeamBuilder() {
  if (setUp) return;
  setUp = true;
  teamViews.showBuilderPage = () => activatePage('builder', true, true);
  teamViews.applyToCalculator = teamBuilderApplyToCalculator;
  teamViews.showName = teamBuilderShowName;
  bindTeamBuilderSlots();
  bindTeamCards();
  bindTeamBuilderCloud();
  bindTeamLinkDialog();
  bindTeamTextDialog();
  watchExportFailures(window, uiLang, cvtToast);
  byId('teamBuilderNew')?.addEventListener('click', teamBuilderNew);
  byId('teamBuilderSave')?.addEventListener('click', () => {
    teamBuilderSaveCurrent();
  });
  byId('teamBuilderImport')?.addEventListener('click', () => {
    teamBuilderImport();
  });
  byId('teamBuilderLoadLink')?.addEventListener('click', teamBuilderOpenLinkDialog);
  byId('teamBuilderExport')?.addEventListener('click', teamBuilderExportCurrent);
  byId('teamBuilderName')?.addEventListener('input', (event) => {
    setTeamBuilderCurrentName(/** @type {HTMLInputElement} */ (event.target).value);
    setTeamBuilderUnsaved(true);
  });
  byId('myTeamsSource')?.addEventListener('change', refreshMyTeamsPage);
  byId('myTeamsRefresh')?.addEventListener('click', refreshMyTeamsPage);
  // A change of the calculator's terrain or weather redraws the builder as well.
  for (const id of ['fieldStatus', 'weatherStatus']) {
    byId(id)?.addEventListener('change', () => {
      try {
        renderTeamBuilder();
      } catch (err) {
        console.error('Team builder:', err);
      }
    });
  }
  // Another window of the app that stores a team redraws the lists here too.
  window.addEventListener('storage', (event) => {
    if (event.key !== null && event.key !== TEAM_BUILDER_STORAGE_KEY && event.key !== TEAM_RECENT_KEY) return;
    try {
      teamViews.renderSaved();
      teamViews.renderRecent();
    } catch (err) {
      console.error('Team Builder storage:', err);
    }
  });
  drawTeamBuilder(undefined);
  renderRecentTeams();
  restoreDraft();
}

/** Who follows the builder's team coming back from the last session (the matchup page). @type {Array<() => void>} */
const draftRestoredHooks = [];

/** @param {() => void} hook called once the builder's draft of the last session is back */
export function onBuilderDraftRestored(hook) {
  draftRestoredHooks.push(hook);
}

/** The unsaved team of the last session comes back, and the status line says so. */
async function restoreDraft() {
  try {
    if (!(await teamBuilderRestoreDraft())) return;
    for (const hook of draftRestoredHooks) hook();
    teamViews.renderSaved();
    teamBuilderSetStatus(teamsText('unsavedDraftRestored'));
  } catch (err) {
    console.error('Team Builder draft:', err);
  }
}

/** Redraws the whole team builder from its model. */
export function renderTeamBuilder() {
  if (setUp) drawTeamBuilder(undefined);
  teamBuilderRefreshSharePreview();
}

/** Opens a shared team carried in the page address (#share-team=…). */
export function teamBuilderHandleSharedLink() {
  handleSharedLink();
}

/** The builder's team as a snapshot: what the matchup page calculates with. */
export function buildSnapshotFromBuilder() {
  return teamBuilderSnapshot(teamBuilderTeam.teamBuilderCurrentName);
}
export { teamBuilderLoadSavedList as teamBuilderSavedTeams } from './storage.js';
export { teamBuilderPutInFreeSlot } from './model.js';
