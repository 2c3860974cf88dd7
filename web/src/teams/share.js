// Team share links: making a link from a snapshot, the preview of a received team, taking
// it over into the builder, the team-link dialog and a shared link at start-up. Every value
// of a token is another person's text: it reaches the page only as text.
import { championsMoveLabel } from '../data/champions.js';
import { MC_ABILITY_NAMES, mcAbilityName } from '../core/roster.js';
import { records } from '../data/records.js';
import { dataName, title } from '../data/names.js';
import { SPRITE_BASE, sprite } from '../data/sprites.js';
import { natureData, natureLabel } from '../core/stats.js';
import { normalizeItemName } from '../core/names.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { builderItem } from './builder.js';
import { refuse, teamBuilderSetStatus, teamBuilderShowLoaded } from './builder-toolbar.js';
import { TeamLeftError, setTeamBuilderUnsaved, teamBuilderAdoptLoaded, teamBuilderApplySnapshot, teamViews } from './model.js';
import { readableSlot } from '../core/readable-slot.js';
import { receivedTeamWarnings, warningTexts } from './rule-checks.js';
import { snapshotSlotSpecies } from '../core/snapshot.js';
import {
  SHARE_LINK_MAX,
  sharedTokenFromHash,
  teamBuilderDecodeShareToken,
  teamBuilderShareLink,
  teamBuilderSharedSnapshot,
  teamBuilderShareToken,
  teamBuilderTokenFromInput,
} from '../core/share-token.js';
import { copyOrPrompt } from '../ui/clipboard.js';
import { byId, setText } from '../ui/dom.js';
import { hideModalDialog, onModalDismiss, showModalDialog } from '../ui/modal.js';
import { teamsText, LINK_TEXTS } from './texts.js';

/** An element with a class and its text as plain text. */
export function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = String(text);
  return node;
}

function shareStatus(message) {
  teamBuilderSetStatus(message);
  const cloud = byId('teamBuilderCloudStatus');
  if (cloud) cloud.textContent = message;
}

/** Makes the link of a snapshot and puts it on the clipboard (a prompt when that is refused). */
export async function teamBuilderShare(snapshot) {
  let link;
  try {
    const shared = teamBuilderSharedSnapshot(snapshot, (id) => {
      const item = builderItem(id);
      return item ? { name: dataName('item', item.id, item.raw), raw: item.raw } : null;
    });
    link = teamBuilderShareLink(location.href, teamBuilderShareToken(shared));
  } catch (err) {
    console.error('Team share link:', err);
    shareStatus(teamsText('couldNotCreateA'));
    return;
  }
  if (link.length > SHARE_LINK_MAX) {
    shareStatus(teamsText('teamLinkTooLongUseExport'));
    return;
  }
  const copied = await copyOrPrompt(link, teamsText('copyThisTeamLink'));
  shareStatus(copied ? teamsText('linkCopiedToClipboard') : teamsText('shareLinkIsReady'));
}

/** Removes the fragment from the page address without a new history entry. */
function dropFragment() {
  try {
    history.replaceState(history.state, '', location.pathname + location.search);
  } catch {
    /* the address stays; the preview is closed all the same */
  }
}

/** Closes the preview; focus goes back to what opened it, or to `focusTarget`. @param {HTMLElement|null} [focusTarget] */
function teamBuilderCloseSharePreview(focusTarget) {
  const layer = byId('cvtSharePreview');
  if (layer) {
    hideModalDialog(layer, focusTarget);
    layer.remove();
  }
  dropFragment();
}

function natureText(value) {
  const index = typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= 24 ? value : 20;
  return natureLabel(natureData[index], uiLang);
}

function itemIcon(slug) {
  const icon = el('img', 'cvt-share-item-icon');
  icon.alt = '';
  icon.loading = 'lazy';
  icon.src = `${SPRITE_BASE}sprites/items/${encodeURIComponent(slug)}.png`;
  icon.addEventListener(
    'error',
    () => {
      icon.hidden = true;
    },
    { once: true },
  );
  return icon;
}

/**
 * The display names a stored slot is read by, in the interface language: the species from
 * the name tables, the ability by its number (an M-C ability by its name), the move by its
 * normalized key; '' where nothing resolves.
 * @returns {import('../core/readable-slot.js').SlotNameLookups}
 */
export function slotNameLookups() {
  return {
    species: (id) => dataName('pokemon', id),
    ability: (key) => {
      if (/^\d+$/.test(key)) return dataName('ability', key);
      const english = Object.keys(MC_ABILITY_NAMES).find((name) => name.toLowerCase() === key.toLowerCase());
      return english ? mcAbilityName(english, uiLang) : '';
    },
    move: (key) => {
      const label = championsMoveLabel({ name: key });
      return label && label !== key ? label : '';
    },
  };
}

/** The item a received slot's card shows: its text and icon name. */
function shownItem(slot) {
  const itemId = slot.item == null ? '' : String(slot.item);
  const known = builderItem(itemId);
  const text = known
    ? dataName('item', known.id, known.raw)
    : (typeof slot.itemName === 'string' && slot.itemName) || (itemId ? itemId : teamsText('noItem'));
  const slug = known ? normalizeItemName(known.raw) : typeof slot.itemSlug === 'string' && slot.itemSlug ? slot.itemSlug : '';
  return { itemId, known, text, slug };
}

/** What a received slot's card shows, for the rule checks: its name (the form's, when it has one) and item. */
function shownSlot(slot) {
  const readable = readableSlot(slot, snapshotSlotSpecies(slot), slotNameLookups());
  const item = shownItem(slot);
  return { name: readable.formLine || readable.name || 'Pokémon', item: item.text, itemSlug: item.slug };
}

function slotCard(slot, index) {
  const speciesId = snapshotSlotSpecies(slot);
  if (!speciesId) {
    const card = el('div', 'cvt-share-mon cvt-share-empty');
    card.append(
      el('span', 'cvt-share-number', index + 1),
      el('span', 'cvt-share-empty-ball', '◉'),
      el('span', 'cvt-share-mon-name', teamsText('emptySlot')),
    );
    return card;
  }
  const card = el('div', 'cvt-share-mon');
  const readable = readableSlot(slot, speciesId, slotNameLookups());
  const idText = String(slot.pokemonId);
  const name = readable.name || 'Pokémon';
  const formLine = readable.formLine;
  // The stored values, as the snapshot holds them.
  card.dataset.pokemonId = idText;
  card.dataset.formLabel = readable.formLabel;
  const picture = el('img', 'cvt-share-sprite');
  picture.loading = 'lazy';
  picture.alt = name;
  const fallback = sprite(encodeURIComponent(idText));
  const formId = slot.formId;
  if (formLine && formId !== null && formId !== undefined && formId !== '' && String(formId) !== idText) {
    picture.src = `${SPRITE_BASE}sprites/pokemon/other/official-artwork/${encodeURIComponent(String(formId))}.png`;
    picture.addEventListener(
      'error',
      () => {
        picture.src = fallback;
      },
      { once: true },
    );
  } else {
    picture.src = fallback;
  }
  const nameLine = el('strong', 'cvt-share-mon-name', name);
  nameLine.title = name;
  card.append(el('span', 'cvt-share-number', index + 1), picture, nameLine);
  if (formLine) card.append(el('span', 'cvt-share-form', `✨ ${formLine}`));

  const { itemId, text: itemText, slug } = shownItem(slot);
  const itemRow = el('div', 'cvt-share-item');
  itemRow.dataset.item = itemId;
  if (slug) itemRow.dataset.slug = slug;
  itemRow.title = itemText;
  if (slug) itemRow.append(itemIcon(slug));
  else {
    const bag = el('span', 'cvt-share-item-bag', '🎒');
    bag.setAttribute('aria-hidden', 'true');
    itemRow.append(bag);
  }
  itemRow.append(el('span', 'cvt-share-item-name', itemText));
  card.append(itemRow);

  const ability = readable.ability.text;
  const nature = natureText(slot.nature);
  const meta = el('div', 'cvt-share-meta', ability ? `${ability}${nature ? ` · ${nature}` : ''}` : nature);
  meta.dataset.ability = readable.ability.stored;
  card.append(meta);

  if (readable.moves.length) {
    const list = el('div', 'cvt-share-moves');
    for (const move of readable.moves) {
      const chip = el('span', 'cvt-share-move', move.text);
      chip.dataset.move = move.stored;
      list.append(chip);
    }
    card.append(list);
  }
  return card;
}

/** Older links carry only a numeric item id: each such row is looked up on its own. */
function resolveOldItems(layer) {
  for (const row of layer.querySelectorAll('.cvt-share-item')) {
    const id = row.getAttribute('data-item') || '';
    const text = row.querySelector('.cvt-share-item-name');
    if (!/^\d+$/.test(id) || text?.textContent !== id) continue;
    records
      .item(id)
      .then((item) => {
        const label = dataName('item', id, title(item?.name));
        if (text) text.textContent = label;
        row.setAttribute('title', label);
        if (!item?.name) return;
        const slug = normalizeItemName(item.name);
        // A fresh icon, so a failed load hides it again (the old icon's handler may be spent).
        const existing = row.querySelector('.cvt-share-item-icon');
        if (existing) existing.replaceWith(itemIcon(slug));
        else {
          row.querySelector('.cvt-share-item-bag')?.remove();
          row.prepend(itemIcon(slug));
        }
      })
      .catch((err) => console.warn('Could not resolve shared item:', err));
  }
}

/** Takes the previewed team over into the builder; nothing is saved by it. */
async function takeOver(snapshot, button) {
  button.disabled = true;
  try {
    await teamBuilderApplySnapshot(snapshot);
  } catch (err) {
    button.disabled = false;
    if (err instanceof TeamLeftError) return;
    console.error('Shared team:', err);
    refuse(teamsText('couldNotLoadThis'));
    return;
  }
  const name = typeof snapshot.name === 'string' && snapshot.name ? snapshot.name : 'Geteiltes Team';
  await teamBuilderAdoptLoaded({ name }, { source: 'local', id: `shared-${Date.now()}`, snapshot });
  // Taken over, not saved anywhere: replacing it asks first.
  setTeamBuilderUnsaved(true);
  teamBuilderShowLoaded(name);
  teamBuilderSetStatus(teamsText('sharedTeamLoadedSave'));
  teamBuilderCloseSharePreview();
  teamViews.showBuilderPage();
}

/** The snapshot of the open preview, so its cards can be read again once the name tables are in. */
let previewSnapshot = null;

function fillShareGrid(grid, snapshot) {
  grid.replaceChildren(...snapshot.slots.slice(0, 6).map((slot, i) => slotCard(slot && typeof slot === 'object' ? slot : {}, i)));
}

let checksRun = 0;

/** The builder's rule checks of the received team, shown before it is taken over; a later run replaces an earlier one. */
function fillShareChecks(list, snapshot) {
  const run = ++checksRun;
  receivedTeamWarnings(snapshot, shownSlot, (warnings) => {
    if (run !== checksRun) return;
    list.replaceChildren(...warningTexts(warnings).map((text) => el('li', '', text)));
    list.hidden = !warnings.length;
  }).catch((err) => console.warn('Shared team checks:', err));
}

/** Redraws the open preview's cards (a link opened at start-up is shown before the name tables arrive). */
export function teamBuilderRefreshSharePreview() {
  const layer = byId('cvtSharePreview');
  const grid = layer?.querySelector('.cvt-share-grid');
  if (!grid || !previewSnapshot) return;
  fillShareGrid(grid, previewSnapshot);
  resolveOldItems(layer);
  const checks = layer.querySelector('.cvt-share-checks');
  if (checks) fillShareChecks(checks, previewSnapshot);
}

/** Opens the preview of a decoded snapshot; an open one is replaced. */
function teamBuilderShowSharePreview(snapshot) {
  // An open preview is replaced; closing it first hands the focus back to what opened it,
  // which is then what the new one returns to.
  const open = byId('cvtSharePreview');
  if (open) {
    hideModalDialog(open);
    open.remove();
  }
  const layer = /** @type {HTMLDialogElement} */ (el('dialog', 'cvt-share-overlay'));
  layer.id = 'cvtSharePreview';
  layer.setAttribute('aria-labelledby', 'cvtShareTitle');
  const dialog = el('div', 'cvt-share-dialog');
  dialog.setAttribute('role', 'document');
  const close = el('button', 'cvt-share-close', '×');
  close.type = 'button';
  close.setAttribute('aria-label', teamsText('close'));
  const heading = el(
    'h2',
    'cvt-share-title',
    typeof snapshot.name === 'string' && snapshot.name ? snapshot.name : teamsText('sharedTeamTitle'),
  );
  heading.id = 'cvtShareTitle';
  const grid = el('div', 'cvt-share-grid');
  fillShareGrid(grid, snapshot);
  previewSnapshot = snapshot;
  const checks = el('ul', 'cvt-share-checks team-builder-warnings');
  checks.hidden = true;
  fillShareChecks(checks, snapshot);
  const footer = el('div', 'cvt-share-footer');
  const cancel = el('button', 'secondary cvt-share-cancel', teamsText('close'));
  cancel.type = 'button';
  const use = el('button', 'primary cvt-share-import', teamsText('useThisTeam'));
  use.type = 'button';
  footer.append(el('p', 'cvt-share-note', teamsText('anyoneWithThisLink')), cancel, use);
  dialog.append(
    close,
    el('p', 'cvt-share-eyebrow', teamsText('sharedTeam')),
    heading,
    el('p', 'cvt-share-subtitle', teamsText('aCompactPreviewOf')),
    grid,
    checks,
    footer,
  );
  layer.append(dialog);
  const dismiss = () => teamBuilderCloseSharePreview();
  close.addEventListener('click', dismiss);
  cancel.addEventListener('click', dismiss);
  layer.addEventListener('click', (event) => {
    if (event.target === layer) dismiss();
  });
  use.addEventListener('click', () => {
    takeOver(snapshot, use);
  });
  onModalDismiss(layer, dismiss);
  document.body.append(layer);
  // The shared team's name is what a reader meets first; Tab goes on to its buttons.
  heading.tabIndex = -1;
  showModalDialog(layer, heading);
  resolveOldItems(layer);
}

/** Puts the dialog's texts into the interface language. */
export function applyTeamLinkDialogLanguage() {
  const L = inLang(LINK_TEXTS);
  const set = (id, text) => setText(byId(id), text);
  set('teamLinkTitle', L.title);
  set('teamLinkText', L.text);
  set('teamLinkLabel', L.label);
  set('teamLinkCancel', L.cancel);
  set('teamLinkLoad', L.load);
}

export function teamBuilderOpenLinkDialog() {
  const dialog = byId('teamLinkDialog');
  const input = /** @type {HTMLTextAreaElement|null} */ (byId('teamLinkInput'));
  if (!dialog) return;
  if (input) input.value = '';
  const status = byId('teamLinkStatus');
  if (status) status.textContent = '';
  showModalDialog(dialog, input);
}

/** @param {HTMLElement|null} [focusTarget] where the focus goes instead of back to the opener */
function teamBuilderCloseLinkDialog(focusTarget) {
  hideModalDialog(byId('teamLinkDialog'), focusTarget);
  const status = byId('teamLinkStatus');
  if (status) status.textContent = '';
}

/** The dialog's Load button: nothing is applied until the team is taken over in the preview. */
function teamBuilderLoadFromLink() {
  const input = /** @type {HTMLTextAreaElement|null} */ (byId('teamLinkInput'));
  const button = /** @type {HTMLButtonElement|null} */ (byId('teamLinkLoad'));
  const status = byId('teamLinkStatus');
  try {
    const snapshot = teamBuilderDecodeShareToken(teamBuilderTokenFromInput(input?.value ?? ''));
    if (button) button.disabled = true;
    if (status) status.textContent = teamsText('openingTeamPreview');
    teamBuilderCloseLinkDialog();
    teamBuilderShowSharePreview(snapshot);
  } catch (err) {
    if (status)
      status.textContent = `${teamsText('couldNotLoadTeam')}${err instanceof Error && err.message ? err.message : 'Ungültiger Link'}`;
  } finally {
    if (button) button.disabled = false;
  }
}

/** Binds the dialog's buttons once. */
export function bindTeamLinkDialog() {
  byId('teamLinkLoad')?.addEventListener('click', teamBuilderLoadFromLink);
  const dismiss = () => teamBuilderCloseLinkDialog();
  byId('teamLinkCancel')?.addEventListener('click', dismiss);
  byId('teamLinkDialog')?.querySelector('[data-team-link-cancel]')?.addEventListener('click', dismiss);
  onModalDismiss(byId('teamLinkDialog'), dismiss);
  applyTeamLinkDialogLanguage();
}

/** A shared team in the start-up address: the whole rest of "#share-team=" is the token. */
export function teamBuilderHandleSharedLink() {
  const token = sharedTokenFromHash(location.hash);
  if (token === null) return;
  let snapshot;
  try {
    snapshot = teamBuilderDecodeShareToken(token);
  } catch (err) {
    console.error('Shared team link:', err);
    dropFragment();
    window.alert(teamsText('thisTeamLinkIs'));
    return;
  }
  teamBuilderShowSharePreview(snapshot);
}
