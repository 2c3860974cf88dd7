// Team cards: the teams saved on this device and the recently used teams. A card shows the
// name, the number of filled slots, the date, small pictures of the members and buttons.
// Account rows use the same card; their list is drawn by the account team pages.
import { sprite } from '../data/sprites.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { teamBuilderCurrentId, teamBuilderDelete, teamBuilderExport, teamBuilderLoad, teamBuilderRename, teamViews } from './model.js';
import { DEFAULT_TEAM_NAME, filledSlotCount, snapshotSlotSpecies } from './snapshot.js';
import { el, teamBuilderShare } from './share.js';
import { teamBuilderLoadSavedList, teamBuilderRecentLoad } from './storage.js';
import { byId } from '../ui/dom.js';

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
  for (const slot of slots) {
    const id = snapshotSlotSpecies(slot);
    if (!id) continue;
    const label = typeof slot.formLabel === 'string' && slot.formLabel ? slot.formLabel : String(id);
    const figure = el('figure', 'team-card-mon');
    const img = el('img');
    img.src = sprite(encodeURIComponent(String(id)));
    img.alt = label;
    img.loading = 'lazy';
    if (card.tooltips && typeof slot.formLabel === 'string') img.title = slot.formLabel;
    figure.append(img, el('figcaption', '', label));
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
  const entries = teamBuilderLoadSavedList().slice().sort((a, b) => String(b.updatedAt || b.savedAt || '').localeCompare(String(a.updatedAt || a.savedAt || '')));
  if (!entries.length) {
    list.replaceChildren(el('p', 'muted team-card-empty', inLang({ de: 'Noch keine gespeicherten Teams.', en: 'No saved teams yet.' })));
    return;
  }
  const actions = [
    ['load', inLang({ de: 'Laden', en: 'Load' })], ['rename', inLang({ de: 'Umbenennen', en: 'Rename' })], ['export', inLang({ de: 'Exportieren', en: 'Export' })],
    ['share', inLang({ de: 'Link teilen', en: 'Share link' })], ['delete', inLang({ de: 'Löschen', en: 'Delete' })],
  ];
  list.replaceChildren(...entries.map((entry) => teamCard({
    name: entry.name || DEFAULT_TEAM_NAME,
    count: `${Math.min(6, filledSlotCount(entry))} / 6 Pokémon`,
    date: teamCardDate(entry.updatedAt),
    snapshot: entry,
    active: teamBuilderCurrentId !== null && String(entry.id) === String(teamBuilderCurrentId),
    tooltips: true,
    buttons: actions.map(([action, label]) => ({ label, danger: action === 'delete', data: { 'data-team-action': action, 'data-team-id': String(entry.id) } })),
  })));
}

/** The three most recent uses of the chosen source (none chosen: local). */
export function renderRecentTeams() {
  const list = byId('recentTeamsList');
  if (!list) return;
  const source = /** @type {HTMLSelectElement|null} */ (byId('recentTeamsSource'))?.value || 'local';
  // Account entries carry their user: a later user of this device never sees them.
  const user = String(teamViews.accountUserId?.() ?? '');
  const entries = teamBuilderRecentLoad().filter((e) => e.source === source && (source !== 'account' || (user !== '' && String(e.userId ?? '') === user)))
    .sort((a, b) => String(b.lastUsedAt ?? '').localeCompare(String(a.lastUsedAt ?? ''))).slice(0, 3);
  if (!entries.length) {
    list.replaceChildren(el('p', 'muted team-card-empty', inLang({ de: 'Noch keine zuletzt verwendeten Teams.', en: 'No recently used teams.' })));
    return;
  }
  list.replaceChildren(...entries.map((entry) => teamCard({
    name: entry.name || DEFAULT_TEAM_NAME,
    count: `${filledSlotCount(entry.snapshot)} / 6 Pokémon · ${entry.source === 'account' ? 'Account' : 'Lokal'}`,
    date: teamCardDate(entry.lastUsedAt),
    snapshot: entry.snapshot,
    buttons: [{ label: inLang({ de: 'Laden', en: 'Load' }), data: { 'data-recent-source': String(entry.source), 'data-recent-id': String(entry.id) } }],
  })));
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
  if (entry?.snapshot) teamViews.applyRecentSnapshot?.(entry);
}

function onSavedClick(event) {
  const button = /** @type {Element} */ (event.target).closest('[data-team-action]');
  if (!button) return;
  const id = button.getAttribute('data-team-id') ?? '';
  const action = button.getAttribute('data-team-action');
  if (action === 'load') teamBuilderLoad(id);
  else if (action === 'rename') teamBuilderRename(id);
  else if (action === 'export') teamBuilderExport(id);
  else if (action === 'delete') teamBuilderDelete(id);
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
