// Team cards: the teams saved on this device and the recently used teams. A card shows the
// name, the number of filled slots, the date, small pictures of the members and buttons.
// Account rows use the same card; their list is drawn by the account team pages. The
// cards' buttons ask what the model cannot (a new name, a confirmation) and report the
// outcome of each operation.
import { sprite } from '../data/sprites.js';
import { uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { drawInSlices, drawOnly } from '../ui/slices.js';
import {
  quotedTeamName,
  refuse,
  teamNameTooLongText,
  teamBuilderExport,
  teamBuilderSetStatus,
  teamBuilderShowLoaded,
  teamBuilderShowName,
} from './builder-toolbar.js';
import {
  TeamLeftError,
  teamBuilderAdoptLoaded,
  teamBuilderApplySnapshot,
  teamBuilderDeleteSaved,
  teamBuilderLoadSaved,
  teamBuilderRenameSaved,
  teamBuilderSavedEntry,
  teamViews,
  teamBuilderTeam,
} from './model.js';
import { DEFAULT_TEAM_NAME, filledSlotCount, snapshotSlotSpecies } from '../core/snapshot.js';
import { readableSlot } from '../core/readable-slot.js';
import { el, slotNameLookups, teamBuilderShare } from './share.js';
import { teamBuilderLoadSavedList, teamBuilderRecentLoad } from './storage.js';
import { teamsText } from './texts.js';

/** A calendar day in the interface language's style (31.1.2025 / 31/01/2025). */
export function teamCardDate(iso) {
  const date = new Date(String(iso ?? ''));
  if (Number.isNaN(date.getTime())) return '';
  return uiLang === 'en' ? date.toLocaleDateString('en-GB') : date.toLocaleDateString('de-DE');
}

/**
 * One team card.
 * @param {{name: string, count: string, date: string, snapshot: any, active?: boolean, tooltips?: boolean,
 *   buttons: {label: string, data: Record<string,string>, danger?: boolean}[]}} card
 */
export function teamCard(card) {
  const box = el('article', `team-builder-saved-card${card.active ? ' active' : ''}`);
  const head = el('div', 'team-card-head');
  const titles = el('div', 'team-card-titles');
  titles.append(el('strong', 'team-card-name', card.name), el('small', 'team-card-count muted', card.count));
  head.append(titles, el('small', 'team-card-date muted', card.date));
  const preview = el('div', 'team-card-preview');
  const slots = Array.isArray(card.snapshot?.slots) ? card.snapshot.slots.slice(0, 6) : [];
  const names = slotNameLookups();
  for (const slot of slots) {
    const id = snapshotSlotSpecies(slot);
    if (!id) continue;
    const readable = readableSlot(slot, id, names);
    const figure = el('figure', 'team-card-mon');
    figure.dataset.pokemonId = String(id);
    figure.dataset.formLabel = readable.formLabel;
    const img = el('img');
    img.src = sprite(encodeURIComponent(String(id)));
    img.alt = readable.name;
    img.loading = 'lazy';
    if (card.tooltips && typeof slot.formLabel === 'string') img.title = slot.formLabel;
    const caption = el('figcaption', '');
    caption.append(el('span', 'team-card-mon-name', readable.name));
    if (readable.formLine) caption.append(el('span', 'team-card-mon-form', readable.formLine));
    figure.append(img, caption);
    preview.append(figure);
  }
  const actions = el('div', 'team-card-actions');
  for (const button of card.buttons) {
    const b = el('button', button.danger ? 'danger-button' : 'secondary', button.label);
    b.type = 'button';
    for (const [key, value] of Object.entries(button.data)) b.setAttribute(key, value);
    actions.append(b);
  }
  box.append(head, preview, actions);
  return box;
}

/** The local team list (newest first), into `teamBuilderSavedTeams` when the page has it. */
export function renderTeamBuilderSaved() {
  const list = byId('teamBuilderSavedTeams');
  if (!list) return;
  const entries = teamBuilderLoadSavedList()
    .slice()
    .sort((a, b) => String(b.updatedAt || b.savedAt || '').localeCompare(String(a.updatedAt || a.savedAt || '')));
  if (!entries.length) {
    drawOnly(list, el('p', 'muted team-card-empty', teamsText('noSavedTeamsYet')));
    return;
  }
  const actions = [
    ['load', teamsText('load')],
    ['rename', teamsText('rename')],
    ['export', teamsText('export')],
    ['share', teamsText('shareLink')],
    ['delete', teamsText('delete')],
  ];
  drawInSlices(list, entries, (entry) =>
    teamCard({
      name: entry.name || DEFAULT_TEAM_NAME,
      count: `${Math.min(6, filledSlotCount(entry))} / 6 Pokémon`,
      date: teamCardDate(entry.updatedAt),
      snapshot: entry,
      active: teamBuilderTeam.teamBuilderCurrentId !== null && String(entry.id) === String(teamBuilderTeam.teamBuilderCurrentId),
      tooltips: true,
      buttons: actions.map(([action, label]) => ({
        label,
        danger: action === 'delete',
        data: { 'data-team-action': action, 'data-team-id': String(entry.id) },
      })),
    }),
  );
}

/** The three most recent uses of the chosen source (none chosen: local). */
export function renderRecentTeams() {
  const list = byId('recentTeamsList');
  if (!list) return;
  const source = /** @type {HTMLSelectElement|null} */ (byId('recentTeamsSource'))?.value || 'local';
  // Account entries carry their user: a later user of this device never sees them.
  const user = String(teamViews.accountUserId?.() ?? '');
  const entries = teamBuilderRecentLoad()
    .filter((e) => e.source === source && (source !== 'account' || (user !== '' && String(e.userId ?? '') === user)))
    .sort((a, b) => String(b.lastUsedAt ?? '').localeCompare(String(a.lastUsedAt ?? '')))
    .slice(0, 3);
  if (!entries.length) {
    list.replaceChildren(el('p', 'muted team-card-empty', teamsText('noRecentlyUsedTeams')));
    return;
  }
  list.replaceChildren(
    ...entries.map((entry) =>
      teamCard({
        name: entry.name || DEFAULT_TEAM_NAME,
        count: `${filledSlotCount(entry.snapshot)} / 6 Pokémon · ${entry.source === 'account' ? 'Account' : 'Lokal'}`,
        date: teamCardDate(entry.lastUsedAt),
        snapshot: entry.snapshot,
        buttons: [
          {
            label: teamsText('load'),
            data: { 'data-recent-source': String(entry.source), 'data-recent-id': String(entry.id) },
          },
        ],
      }),
    ),
  );
}

/** Loads a saved team into the builder and shows the builder. */
async function teamBuilderLoad(id) {
  const result = await teamBuilderLoadSaved(id);
  if (!result.ok) {
    if (result.reason === 'missing' || result.reason === 'left') return;
    console.error('Team Builder load:', result.error);
    refuse(teamsText('theTeamCouldNot'));
    return;
  }
  teamBuilderShowLoaded(result.name);
  teamBuilderSetStatus(`${quotedTeamName(result.name)} ${teamsText('loadedFromLocalStorage')}`);
  teamViews.showBuilderPage();
}

/** Renames a saved team; a blank answer keeps the old name. */
async function renameSaved(id) {
  const entry = teamBuilderSavedEntry(id);
  if (!entry) return;
  const answer = window.prompt(teamsText('newTeamName'), entry.name || DEFAULT_TEAM_NAME);
  if (answer === null) return;
  const result = await teamBuilderRenameSaved(id, answer);
  if (!result.ok) {
    if (result.reason === 'long') refuse(teamNameTooLongText());
    else if (result.reason === 'storage') refuse(teamsText('couldNotRenameThe'));
    return;
  }
  if (result.current) teamBuilderShowName(result.name);
  teamViews.renderSaved();
}

/** Deletes a saved team after a confirmation; the builder keeps showing it. */
async function deleteSaved(id) {
  const entry = teamBuilderSavedEntry(id);
  if (!entry) return;
  const name = quotedTeamName(entry.name || DEFAULT_TEAM_NAME);
  if (!window.confirm(teamsText('confirmDelete', name))) return;
  await teamBuilderDeleteSaved(id);
  teamViews.renderRecent();
  teamViews.renderSaved();
}

/** A recent entry that names no saved team (a team taken over from a link) loads from its own copy. */
async function loadRecentSnapshot(entry) {
  try {
    await teamBuilderApplySnapshot(entry.snapshot);
  } catch (err) {
    if (err instanceof TeamLeftError) return;
    console.error('Team Builder load:', err);
    refuse(teamsText('theTeamCouldNot'));
    return;
  }
  const name = entry.name || entry.snapshot?.name || DEFAULT_TEAM_NAME;
  await teamBuilderAdoptLoaded({ name }, { source: 'local', id: entry.id, snapshot: entry.snapshot });
  teamBuilderShowLoaded(name);
  teamBuilderSetStatus(`${quotedTeamName(name)} ${teamsText('loadedFromLocalStorage')}`);
  teamViews.showBuilderPage();
}

/** A recent entry taken over from a link names no saved team: it loads from its own snapshot. */
async function loadRecent(source, id) {
  if (source === 'account') {
    teamViews.loadAccountTeam?.(id);
    return;
  }
  if (teamBuilderLoadSavedList().some((e) => String(e.id) === id)) {
    await teamBuilderLoad(id);
    return;
  }
  const entry = teamBuilderRecentLoad().find((e) => e.source === 'local' && String(e.id) === id);
  if (entry?.snapshot) await loadRecentSnapshot(entry);
}

function onSavedClick(event) {
  const button = /** @type {Element} */ (event.target).closest('[data-team-action]');
  if (!button) return;
  const id = button.getAttribute('data-team-id') ?? '';
  const action = button.getAttribute('data-team-action');
  if (action === 'load') teamBuilderLoad(id);
  else if (action === 'rename') renameSaved(id);
  else if (action === 'export') teamBuilderExport(id);
  else if (action === 'delete') deleteSaved(id);
  else if (action === 'share') {
    const entry = teamBuilderLoadSavedList().find((e) => String(e.id) === id);
    if (entry) teamBuilderShare(entry);
  }
}

function onRecentClick(event) {
  const button = /** @type {Element} */ (event.target).closest('[data-recent-id]');
  if (button) loadRecent(button.getAttribute('data-recent-source') || 'local', button.getAttribute('data-recent-id') ?? '');
}

/** Binds the two lists once and registers their redraws with the model. */
export function bindTeamCards() {
  byId('teamBuilderSavedTeams')?.addEventListener('click', onSavedClick);
  byId('recentTeamsList')?.addEventListener('click', onRecentClick);
  byId('recentTeamsSource')?.addEventListener('change', renderRecentTeams);
  teamViews.renderSaved = renderTeamBuilderSaved;
  teamViews.renderRecent = renderRecentTeams;
}
