// Team hooks called by the page frame: team builder, shared links, My Teams, randomizer;
// and the team operations other pages (account teams) build on.
import { activatePage } from '../frame/nav.js';
import { applySlotToCalculator } from './calc-bridge.js';
import { bindTeamBuilderSlots, renderTeamBuilder as drawTeamBuilder } from './builder.js';
import { bindTeamBuilderCloud } from './account-teams.js';
import { bindTeamCards, renderRecentTeams } from './cards.js';
import { watchExportFailures } from './export-failure.js';
import { cvtToast } from '../frame/toast.js';
import { uiLang } from '../i18n/lang.js';
import { refreshMyTeamsPage } from './myteams.js';
import {
  setTeamBuilderCurrentName, teamBuilderApplySnapshot, teamBuilderExportCurrent, teamBuilderImport, teamBuilderNew,
  teamBuilderSaveCurrent, teamBuilderSetStatus, teamBuilderState, teamViews, tr,
} from './model.js';
import { bindTeamLinkDialog, teamBuilderHandleSharedLink as handleSharedLink, teamBuilderOpenLinkDialog } from './share.js';
import { DEFAULT_TEAM_NAME } from './snapshot.js';
import { teamBuilderMarkRecent } from './storage.js';
import { bindTeamTextDialog } from './team-text.js';

export { setupRandomizer, randomizeTeam, getRandomizerMegaForms, randomizerBaseName, randomPick } from './randomizer.js';
export {
  teamBuilderState, teamBuilderCurrentId, teamBuilderCurrentName, teamBuilderCloudCurrentId, setTeamBuilderCurrentId,
  setTeamBuilderCurrentName, setTeamBuilderCloudCurrentId, teamBuilderSetStatus, teamBuilderApplySnapshot, teamViews,
  teamBuilderSnapshot, teamBuilderResetState, teamBuilderSaveCurrent, teamBuilderNew, teamBuilderRename,
  teamBuilderDelete, teamBuilderExport, teamBuilderImport, teamBuilderLoad, teamBuilderSelectPokemon,
  teamBuilderSelectForm, teamBuilderSetItem, teamBuilderSetEV, teamBuilderSetMove, teamBuilderEVTotal,
  teamBuilderPokemonItems, teamBuilderAbilityList, teamBuilderBlankSlot,
} from './model.js';
export {
  teamBuilderLoadSavedList, teamBuilderWriteSavedList, teamBuilderRecentLoad, teamBuilderRecentWrite, teamBuilderMarkRecent,
  TEAM_BUILDER_STORAGE_KEY, TEAM_RECENT_KEY,
} from './storage.js';
export { teamBuilderShare, teamBuilderShowSharePreview, teamBuilderLoadFromLink, teamBuilderCloseLinkDialog, teamBuilderOpenLinkDialog } from './share.js';
export { teamBuilderShareToken, teamBuilderDecodeShareToken, teamBuilderTokenFromInput } from './share-token.js';
export { teamCard, teamCardDate, renderRecentTeams, renderTeamBuilderSaved } from './cards.js';
export { refreshMyTeamsPage } from './myteams.js';
export {
  teamBuilderCloudSave, teamBuilderCloudRefresh, teamBuilderCloudLoad, teamBuilderCloudRename, teamBuilderCloudDelete,
  teamBuilderCloudGetShareData, teamBuilderCloudMessage, teamBuilderCloudClient, renderTeamBuilderCloudList, bindTeamBuilderCloud,
} from './account-teams.js';

const byId = (id) => document.getElementById(id);

/** Sends a slot to the calculator as its attacker. */
export function teamBuilderApplyToCalculator(slot) {
  return applySlotToCalculator(teamBuilderState[slot], () => activatePage('calc', true, true), teamBuilderSetStatus);
}

/** A recent entry that names no saved team (a team taken over from a link) loads from its own copy. */
async function applyRecentSnapshot(entry) {
  try {
    await teamBuilderApplySnapshot(entry.snapshot);
  } catch (err) {
    console.error('Team Builder load:', err);
    window.alert(tr('Das Team konnte nicht geladen werden.', 'The team could not be loaded.'));
    return;
  }
  const name = entry.name || entry.snapshot?.name || DEFAULT_TEAM_NAME;
  setTeamBuilderCurrentName(name);
  const field = /** @type {HTMLInputElement|null} */ (byId('teamBuilderName'));
  if (field) field.value = name;
  teamBuilderMarkRecent('local', entry.id, name, entry.snapshot);
  renderRecentTeams();
  teamBuilderSetStatus(tr(`„${name}“ wurde lokal geladen.`, `“${name}” loaded from local storage.`));
  activatePage('builder', true, true);
}

let setUp = false;

/** Team builder set-up, once the species list has arrived. */
export function setupTeamBuilder() {
  if (setUp) return;
  setUp = true;
  teamViews.showBuilderPage = () => activatePage('builder', true, true);
  teamViews.applyToCalculator = teamBuilderApplyToCalculator;
  teamViews.applyRecentSnapshot = applyRecentSnapshot;
  bindTeamBuilderSlots();
  bindTeamCards();
  bindTeamBuilderCloud();
  bindTeamLinkDialog();
  bindTeamTextDialog();
  watchExportFailures(window, uiLang, cvtToast);
  byId('teamBuilderNew')?.addEventListener('click', teamBuilderNew);
  byId('teamBuilderSave')?.addEventListener('click', () => { teamBuilderSaveCurrent(); });
  byId('teamBuilderImport')?.addEventListener('click', () => { teamBuilderImport(); });
  byId('teamBuilderLoadLink')?.addEventListener('click', teamBuilderOpenLinkDialog);
  byId('teamBuilderExport')?.addEventListener('click', teamBuilderExportCurrent);
  byId('teamBuilderName')?.addEventListener('input', (event) => {
    setTeamBuilderCurrentName(/** @type {HTMLInputElement} */ (event.target).value);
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
  drawTeamBuilder(undefined);
  renderRecentTeams();
}

/** Redraws the whole team builder from its model. */
export function renderTeamBuilder() {
  if (setUp) drawTeamBuilder(undefined);
}

/** Opens a shared team carried in the page address (#share-team=…). */
export function teamBuilderHandleSharedLink() {
  handleSharedLink();
}
