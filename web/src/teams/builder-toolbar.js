// The team builder's toolbar and status line: the name field, and save, new, import and
// export of the edited team. The model does the work and answers with the outcome; this
// module turns it into the status line, the file dialogs and the refusals.
import { byId, scrollMotion, setStatusText } from '../ui/dom.js';
import {
  TEAM_FILE_MAX_BYTES,
  TEAM_NAME_MAX_LENGTH,
  teamBuilderExportValue,
  teamBuilderImportText,
  teamBuilderResetState,
  setTeamBuilderUnsaved,
  teamBuilderSaveLocal,
  teamViews,
  teamBuilderTeam,
} from './model.js';
import { DEFAULT_TEAM_NAME, filledSlotCount, teamExportFileName, teamName } from '../core/snapshot.js';
import { cvtToast } from '../ui/toast.js';
import { teamsText } from './texts.js';

/** The refusal of a team name longer than the name field takes. */
export function teamNameTooLongText() {
  return teamsText('theTeamNameIs', TEAM_NAME_MAX_LENGTH);
}

/** Writes the builder's status line; no message clears it. */
export function teamBuilderSetStatus(message, error = false) {
  setStatusText(byId('teamBuilderSaveStatus'), message ? String(message) : '', error);
}

/** A refusal: its alert, and the status line says it too, so the line never shows an older outcome. */
export function refuse(message) {
  teamBuilderSetStatus(message, true);
  window.alert(message);
}

function nameField() {
  return /** @type {HTMLInputElement|null} */ (byId('teamBuilderName'));
}

/** Shows a team name in the name field. @param {string} name */
export function teamBuilderShowName(name) {
  const field = nameField();
  if (field) field.value = name;
}

/** The name the toolbar stands for: the field's text, else the current name, else "Mein Team". */
function toolbarName() {
  return teamName(nameField()?.value || teamBuilderTeam.teamBuilderCurrentName);
}

/** A team name in the interface language's quotation marks. @param {string} name */
export function quotedTeamName(name) {
  return teamsText('quotedName', name);
}

/** After a team is loaded: its name in the field, and both team lists redrawn. @param {string} name */
export function teamBuilderShowLoaded(name) {
  teamBuilderShowName(name);
  teamViews.renderRecent();
  teamViews.renderSaved();
}

/** Save locally (the toolbar's button). @returns {Promise<boolean>} success */
export async function teamBuilderSaveCurrent() {
  const name = toolbarName();
  if (!(await teamBuilderSaveLocal(name)).ok) {
    teamBuilderSetStatus(teamsText('couldNotSaveLocally'));
    return false;
  }
  teamViews.renderRecent();
  teamViews.renderSaved();
  teamBuilderSetStatus(`${quotedTeamName(name)} ${teamsText('savedLocally')}`);
  return true;
}

/** A new, empty team; nothing stored is touched. */
export function teamBuilderNew() {
  teamBuilderResetState();
  setTeamBuilderUnsaved(false);
  teamBuilderShowName('');
  teamBuilderSetStatus('');
  teamViews.render(undefined);
  teamViews.renderSaved();
  document.querySelector('#teamBuilderSlots .team-builder-slot')?.scrollIntoView({ behavior: scrollMotion(), block: 'center' });
}

/** Offers a text as a file download; the temporary address is released a second later. */
function offerDownload(fileName, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** What an export of a team without a Pokémon says instead of offering a file or a text. */
export function nothingToExportText() {
  return teamsText('theTeamIsEmpty');
}

/**
 * Exports a saved entry as stored, or without an id the current team. A team without a
 * Pokémon gives no file: the status line says so (and, from a team card, the notice).
 */
export function teamBuilderExport(id) {
  const value = teamBuilderExportValue(id, toolbarName());
  if (!value) return;
  if (!filledSlotCount(value)) {
    teamBuilderSetStatus(nothingToExportText());
    if (id !== undefined) cvtToast(nothingToExportText());
    return;
  }
  offerDownload(teamExportFileName(value.name || DEFAULT_TEAM_NAME), JSON.stringify(value, null, 2), 'application/json');
}

/** Export of the current team (the toolbar's button). */
export function teamBuilderExportCurrent() {
  teamBuilderExport(undefined);
}

function pickFile(accept) {
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.addEventListener('change', () => resolve(input.files?.[0] ?? null), { once: true });
    input.addEventListener('cancel', () => resolve(null), { once: true });
    input.click();
  });
}

/**
 * Imports a team file and saves it as a new entry. The file is another person's: its size
 * is bounded and each refusal says why.
 * @param {File|null} [given] a file already chosen (the file picker otherwise)
 */
export async function teamBuilderImport(given) {
  const file = given ?? (await pickFile('application/json,.json'));
  if (!file) return;
  if (file.size > TEAM_FILE_MAX_BYTES) {
    refuse(teamsText('theTeamFileIs'));
    return;
  }
  let text;
  try {
    text = await file.text();
  } catch {
    refuse(teamsText('invalidJsonTeamFile'));
    return;
  }
  const result = await teamBuilderImportText(text);
  if (result.ok) {
    teamViews.renderRecent();
    teamViews.renderSaved();
    teamBuilderSetStatus(teamsText('importedAndSavedLocally'));
  } else if (result.reason === 'json') {
    refuse(teamsText('invalidJsonTeamFile'));
  } else if (result.reason === 'incompatible') {
    console.error('Team Builder import:', result.error);
    refuse(teamsText('thisTeamFileIs'));
  } else {
    teamBuilderSetStatus(teamsText('couldNotSaveLocally'));
  }
}
