// The team builder page: six collapsible slot panels drawn from the model, a toolbar,
// and the suggestion lists. Panels are rebuilt on every redraw; the container's events
// are handled once, by delegation, and turned into model calls with plain values.
import { championsMoveLabel, championsTypeLabel } from '../data/champions.js';
import { mcAbilityName } from '../core/roster.js';
import { normMoveName } from '../core/names.js';
import { moveCategoryLabel } from '../core/labels.js';
import { dataName } from '../data/names.js';
import { entryMatches, retrySpeciesList, speciesListState } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { calcStatKeys, natureData, natureLabel, STAT_POINTS_TOTAL, statLabel, teamBuilderStats } from '../core/stats.js';
import { escapeHtml } from '../ui/escape.js';
import { uiLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { calcDisplayName, calcItemList, itemLabel } from './calc-bridge.js';
import {
  setTeamBuilderUnsaved,
  teamBuilderAbilityList,
  teamBuilderEVTotal,
  teamBuilderPokemonItems,
  teamBuilderSelectForm,
  teamBuilderSelectPokemon,
  teamBuilderSetAbility,
  teamBuilderSetEV,
  teamBuilderSetItem,
  teamBuilderSetMove,
  teamBuilderState,
  teamViews,
} from './model.js';
import { refreshWarnings, showTeamWarnings, slotWarningMarkHtml, slotWarningsHtml, teamBuilderWarnings } from './rule-checks.js';
import { byId } from '../ui/dom.js';
import { retryNotice } from '../ui/retry.js';
import { chosenSuggestion, wireSuggestionLists } from '../ui/suggestions.js';
import { teamsText } from './texts.js';

const POKEMON_SUGGESTIONS = 12;
const LIST_SUGGESTIONS = 18;
const BLUR_DELAY_MS = 180;

const slotsBox = () => byId('teamBuilderSlots');

/** The item list entry of an identifier (compared as text), or none. */
export function builderItem(value) {
  const key = String(value ?? '');
  return key ? (calcItemList().find((item) => String(item.id) === key) ?? null) : null;
}

function slotItemLabel(s) {
  const item = builderItem(s.item);
  return item ? itemLabel(item) : t('teamBuilderNoItem');
}

function abilityLabel(ability) {
  if (!ability.id) return mcAbilityName(ability.name, uiLang);
  return dataName('ability', ability.id, ability.name);
}

function moveByKey(s, key) {
  return key ? ((s.moves ?? []).find((m) => normMoveName(m?.name) === key) ?? null) : null;
}

function moveMeta(move) {
  const parts = [];
  if (move?.type) parts.push(championsTypeLabel(move.type));
  if (move?.category) parts.push(moveCategoryLabel(move.category, uiLang));
  return parts.join(' · ');
}

function option(value, label, selected) {
  return `<option value="${escapeHtml(value)}"${selected ? ' selected' : ''}>${escapeHtml(label)}</option>`;
}

function fieldsHtml(s, i) {
  const forms = s.formOptions.length
    ? s.formOptions.map((o, index) => option(index, o.label, o.pokemon === s.pokemon)).join('')
    : option('', t('teamBuilderFormBase'), true);
  const natures = natureData.map((row, index) => option(index, natureLabel(row, uiLang), index === s.nature)).join('');
  const abilities = teamBuilderAbilityList(s.pokemon);
  const abilityOptions = abilities.length
    ? abilities.map((a) => option(a.key, abilityLabel(a), a.key === s.ability)).join('')
    : option('', teamsText('noAbilityData'), true);
  const total = teamBuilderEVTotal(i);
  return `<div class="team-builder-fields">
    <label class="team-builder-field"><span>${escapeHtml(t('teamBuilderForm'))}</span>
      <select data-builder-form="${i}"${s.formOptions.length ? '' : ' disabled'}>${forms}</select></label>
    <label class="team-builder-field"><span>${escapeHtml(t('teamBuilderNature'))}</span>
      <select data-builder-nature="${i}">${natures}</select></label>
    <div class="team-builder-field team-builder-item-field"><label><span>${escapeHtml(t('teamBuilderItem'))}</span>
      <input type="text" data-builder-item-search="${i}" value="${escapeHtml(slotItemLabel(s))}" placeholder="${escapeHtml(`${t('itemSearch')} …`)}" autocomplete="off"></label>
      <div class="team-builder-suggestions" data-builder-item-suggestions="${i}" hidden></div></div>
    <label class="team-builder-field"><span>${escapeHtml(t('teamBuilderAbility'))}</span>
      <select data-builder-ability="${i}"${abilities.length ? '' : ' disabled'}>${abilityOptions}</select></label>
    <p class="team-builder-ev-total${total > STAT_POINTS_TOTAL ? ' over' : ''}">${escapeHtml(`${t('teamBuilderEV')}: ${total} / ${STAT_POINTS_TOTAL}`)}
      <small class="muted">${escapeHtml(t('teamBuilderEVHelp'))}</small></p>
  </div>`;
}

function movesHtml(s, i) {
  const disabled = s.moves.length ? '' : ' disabled';
  const boxes = [0, 1, 2, 3]
    .map((p) => {
      const move = moveByKey(s, s.moveValues[p]);
      return `<div class="team-builder-move"><label><span>${escapeHtml(`${t('teamBuilderMoves')} ${p + 1}`)}</span>
      <input type="text" data-builder-move-search="${p}" data-slot="${i}" value="${escapeHtml(move ? championsMoveLabel(move) : '')}" placeholder="${escapeHtml(t('teamBuilderMovePlaceholder'))}" autocomplete="off"${disabled}></label>
      <div class="team-builder-suggestions" data-builder-move-suggestions="${i}-${p}" hidden></div></div>`;
    })
    .join('');
  return `<div class="team-builder-moves"><h3>${escapeHtml(t('teamBuilderMoves'))}</h3>${boxes}</div>`;
}

function statPointsHtml(s, i) {
  const boxes = calcStatKeys
    .map(
      (key, index) => `<label class="team-builder-ev"><span>${escapeHtml(statLabel(index, uiLang))}</span>
    <input type="number" min="0" max="32" step="1" data-builder-ev="${key}" data-slot="${i}" value="${Number(s.ev[key]) || 0}"></label>`,
    )
    .join('');
  return `<div class="team-builder-evs"><h3>${escapeHtml(t('teamBuilderEV'))}</h3><div class="team-builder-ev-grid">${boxes}</div></div>`;
}

function statsHtml(s) {
  const values = teamBuilderStats(s.pokemon, s.nature, s.ev);
  if (!values.length) return '';
  const cells = values
    .map(
      (value, index) =>
        `<div class="team-builder-stat"><span>${escapeHtml(statLabel(index, uiLang))}</span><strong>${escapeHtml(value)}</strong></div>`,
    )
    .join('');
  return `<div class="team-builder-stats"><h3>${escapeHtml(t('teamBuilderStats'))}</h3><p class="muted">${escapeHtml(t('teamBuilderStatsHelp'))}</p><div class="team-builder-stat-grid">${cells}</div></div>`;
}

/** A filled slot's set in one short line for its summary row: item, ability and the four moves. */
function slotLine(s) {
  const item = builderItem(s.item);
  const ability = teamBuilderAbilityList(s.pokemon).find((a) => a.key === s.ability);
  const moves = s.moveValues
    .map((key) => moveByKey(s, key))
    .filter(Boolean)
    .map((move) => championsMoveLabel(move));
  return [item ? itemLabel(item) : '', ability ? abilityLabel(ability) : '', moves.join(' / ')].filter(Boolean).join(' · ');
}

function slotHtml(s, i, open, warnings) {
  const filled = Boolean(s.pokemon);
  const name = filled ? calcDisplayName(s.pokemon) : t('teamBuilderEmpty');
  const picture = filled
    ? `<img class="team-builder-sprite" src="${escapeHtml(sprite(encodeURIComponent(String(s.pokemon.id))))}" alt="" loading="lazy">`
    : '<span class="team-builder-ball" aria-hidden="true"></span>';
  const loading = s.loading ? ` · ${t('teamBuilderLoading')}` : '';
  const line = filled && !s.loading ? slotLine(s) : '';
  // The calculator button shows in the summary row but is no part of the panel: a button
  // inside the summary would be a control inside a control, and the rest of a folded panel
  // is not drawn. The row keeps its room (an unseen copy of the caption) and the button,
  // beside the panel, lies over it.
  const calcLabel = escapeHtml(t('teamBuilderCalc'));
  const calcRoom = filled ? `<span class="secondary team-builder-calc team-builder-calc-room" aria-hidden="true">${calcLabel}</span>` : '';
  const calc = filled ? `<button type="button" class="secondary team-builder-calc" data-team-to-calc="${i}">${calcLabel}</button>` : '';
  const body = filled
    ? `${slotWarningsHtml(warnings, i)}<div class="team-builder-columns">${fieldsHtml(s, i)}${movesHtml(s, i)}</div><div class="team-builder-columns three">${statPointsHtml(s, i)}${statsHtml(s)}</div>`
    : '';
  return `<div class="team-builder-slot-wrap"><details class="card team-builder-slot${filled ? '' : ' team-builder-empty'}" data-slot="${i}"${open ? ' open' : ''}>
    <summary class="team-builder-summary"><span class="team-builder-number">${i + 1}</span>${picture}
      <span class="team-builder-slot-title"><span class="team-builder-slot-name">${escapeHtml(name + loading)}</span>${line ? `<span class="team-builder-slot-line">${escapeHtml(line)}</span>` : ''}</span>${filled ? slotWarningMarkHtml(warnings, i) : ''}${calcRoom}<span class="team-builder-chevron" aria-hidden="true">⌄</span></summary>
    <div class="team-builder-body">
      <label class="team-builder-field team-builder-search"><span>${escapeHtml(t('teamBuilderSearch'))}</span>
        <input type="text" data-builder-search="${i}" value="${escapeHtml(filled ? name : '')}" placeholder="${escapeHtml(`${t('teamBuilderSearch')} …`)}" autocomplete="off"></label>
      <div class="team-builder-suggestions" data-builder-suggestions="${i}" hidden></div>
      ${body}
    </div>
  </details>${calc}</div>`;
}

// The input the user is typing in survives a redraw (a slot elsewhere may finish loading
// meanwhile): it is found again by its markers and gets its text, caret and focus back.
const KEEP_MARKERS = ['data-builder-search', 'data-builder-item-search', 'data-builder-move-search', 'data-builder-ev'];

function rememberFocus() {
  const el = /** @type {HTMLInputElement|null} */ (document.activeElement);
  const box = slotsBox();
  if (!el || !box?.contains(el) || el.tagName !== 'INPUT') return null;
  const marker = KEEP_MARKERS.find((m) => el.hasAttribute(m));
  if (!marker) return null;
  let start;
  try {
    start = el.selectionStart;
  } catch {
    start = null;
  }
  return {
    marker,
    value: el.getAttribute(marker),
    slot: el.closest('.team-builder-slot')?.getAttribute('data-slot'),
    text: el.value,
    start,
  };
}

function restoreFocus(kept, openSlot) {
  if (!kept || String(openSlot) === kept.slot) return;
  const panel = slotsBox()?.querySelector(`.team-builder-slot[data-slot="${kept.slot}"]`);
  const el = /** @type {HTMLInputElement|null} */ (panel?.querySelector(`[${kept.marker}="${CSS.escape(String(kept.value))}"]`));
  if (!el || el.disabled) return;
  if (kept.marker !== 'data-builder-ev') el.value = kept.text;
  panel.setAttribute('open', '');
  el.focus({ preventScroll: true });
  try {
    if (kept.start !== null) el.setSelectionRange(kept.start, kept.start);
  } catch {
    /* number boxes have no caret */
  }
}

// After a pick the focus goes on to the box a user fills next in that slot: the item after
// the Pokémon, the first move after the item, the next move after a move. The box may come
// only with a later redraw (a Pokémon's moves load first); a focus the user moves elsewhere
// meanwhile cancels it.
/** @type {{ slot: number, selector: string }|null} */
let focusAfterPick = null;

/** @param {number} slot @param {'pokemon'|'item'|'move'} picked @param {number} [position] the move's box */
function focusNextAfterPick(slot, picked, position = 0) {
  const selector =
    picked === 'pokemon'
      ? `[data-builder-item-search="${slot}"]`
      : `[data-builder-move-search="${picked === 'item' ? 0 : Math.min(3, position + 1)}"][data-slot="${slot}"]`;
  focusAfterPick = { slot, selector };
}

// While the slot loads, each redraw replaces the box again: the focus is put back on it
// until the slot is done.
function landFocusAfterPick() {
  if (!focusAfterPick) return;
  const { slot, selector } = focusAfterPick;
  const panel = slotsBox()?.querySelector(`.team-builder-slot[data-slot="${slot}"]`);
  const el = /** @type {HTMLInputElement|null} */ (panel?.querySelector(selector));
  const active = document.activeElement;
  if (active && active !== document.body && active.isConnected && active !== el) {
    focusAfterPick = null;
    return;
  }
  if (!teamBuilderState[slot]?.loading) focusAfterPick = null;
  if (!el || el.disabled || active === el) return;
  panel.setAttribute('open', '');
  el.focus();
  // The box shows what the slot holds ("Kein Item"): typing replaces it.
  el.select();
}

/** Redraws the whole builder; the slot given stays open, as do the empty ones. */
export function renderTeamBuilder(openSlot) {
  const box = slotsBox();
  if (!box) return;
  const kept = rememberFocus();
  const filled = teamBuilderState.filter((s) => s.pokemon).length;
  const total = byId('teamBuilderTotal');
  if (total) total.textContent = `${filled} / 6 ${t('teamBuilderTotal')}`;
  const warnings = teamBuilderWarnings();
  box.innerHTML = teamBuilderState.map((s, i) => slotHtml(s, i, !s.pokemon || i === openSlot, warnings)).join('');
  showTeamWarnings(warnings);
  restoreFocus(kept, openSlot);
  landFocusAfterPick();
  teamViews.renderSaved();
}

function panelOf(el) {
  return el?.closest?.('.team-builder-slot') ?? null;
}

function markActiveSearch(panel) {
  for (const p of slotsBox()?.querySelectorAll('.team-builder-slot') ?? []) p.classList.toggle('team-builder-active-search', p === panel);
}

function showList(list, html) {
  if (!list) return;
  list.innerHTML = html;
  list.hidden = !html;
  const panel = panelOf(list);
  if (html) markActiveSearch(panel);
  else if (!panel?.querySelector('.team-builder-suggestions:not([hidden])')) panel?.classList.remove('team-builder-active-search');
}

function hideLists(selector) {
  for (const list of slotsBox()?.querySelectorAll(selector) ?? []) {
    list.hidden = true;
    list.innerHTML = '';
  }
  if (!slotsBox()?.querySelector('.team-builder-suggestions:not([hidden])')) markActiveSearch(null);
}

/** Species suggestions for a slot's search box (12 at most; 25 and 0025 both find #25). */
function teamBuilderDrawSuggestions(slot, text) {
  const list = slotsBox()?.querySelector(`[data-builder-suggestions="${slot}"]`);
  const query = String(text ?? '')
    .trim()
    .toLowerCase();
  const choices = teamBuilderPokemonItems();
  if (!choices.length && speciesListState.state === 'failed' && list) {
    const notice = retryNotice(teamsText('thePokemonListIs'), t('retry'), async () => {
      await retrySpeciesList();
      teamBuilderDrawSuggestions(slot, text);
    });
    list.replaceChildren(notice);
    list.hidden = false;
    markActiveSearch(panelOf(list));
    return;
  }
  const found = (query ? choices.filter((c) => entryMatches(c, query)) : choices).slice(0, POKEMON_SUGGESTIONS);
  showList(
    list,
    found
      .map(
        (c) => `<button type="button" class="team-builder-suggestion" data-builder-pick="${slot}" data-builder-id="${c.id}">
    <img src="${escapeHtml(sprite(c.id))}" alt="" loading="lazy"><span>${escapeHtml(c.label)}</span><small>${escapeHtml(c.meta)}</small></button>`,
      )
      .join(''),
  );
}

/** Item suggestions: the no-item button, then up to 18 items whose label or name holds the query. */
function teamBuilderDrawItemSuggestions(slot, text) {
  const list = slotsBox()?.querySelector(`[data-builder-item-suggestions="${slot}"]`);
  const query = String(text ?? '')
    .trim()
    .toLocaleLowerCase('de');
  const noItem = t('teamBuilderNoItem');
  const matches = calcItemList()
    .filter((item) => {
      const label = itemLabel(item).toLocaleLowerCase('de');
      return (
        label.includes(query) ||
        String(item.raw ?? '')
          .toLocaleLowerCase('de')
          .includes(query)
      );
    })
    .slice(0, LIST_SUGGESTIONS);
  let html = '';
  if (!query || noItem.toLocaleLowerCase('de').includes(query)) {
    html += `<button type="button" class="team-builder-suggestion team-builder-item-none" data-builder-item-pick="">${escapeHtml(noItem)}</button>`;
  }
  html += matches
    .map(
      (item) =>
        `<button type="button" class="team-builder-suggestion" data-builder-item-pick="${escapeHtml(item.id)}">${escapeHtml(itemLabel(item))}</button>`,
    )
    .join('');
  if (!html) {
    showList(list, '');
    return;
  }
  if (!matches.length) html += `<p class="muted team-builder-no-match">${escapeHtml(teamsText('noLegalChampionsItems'))}</p>`;
  showList(list, html);
}

/** Move suggestions of one position: up to 18 of the slot's moves whose label or name holds the query. */
function teamBuilderDrawMoveSuggestions(slot, position, text) {
  const list = slotsBox()?.querySelector(`[data-builder-move-suggestions="${slot}-${position}"]`);
  const s = teamBuilderState[slot];
  const query = String(text ?? '')
    .trim()
    .toLowerCase();
  const found = (s?.moves ?? [])
    .filter(
      (m) =>
        championsMoveLabel(m).toLowerCase().includes(query) ||
        String(m?.name ?? '')
          .toLowerCase()
          .includes(query),
    )
    .slice(0, LIST_SUGGESTIONS);
  showList(
    list,
    found
      .map((m) => {
        const meta = moveMeta(m);
        return `<button type="button" class="team-builder-suggestion" data-builder-move-pick="${position}" data-slot="${slot}" data-move-value="${escapeHtml(normMoveName(m.name))}">
      <span>${escapeHtml(championsMoveLabel(m))}</span>${meta ? `<small>${escapeHtml(meta)}</small>` : ''}</button>`;
      })
      .join(''),
  );
}

const slotOf = (el, marker) => Number(el.getAttribute(marker));

function onInput(event) {
  const el = /** @type {HTMLInputElement} */ (event.target);
  if (el.hasAttribute('data-builder-search')) teamBuilderDrawSuggestions(slotOf(el, 'data-builder-search'), el.value);
  else if (el.hasAttribute('data-builder-item-search')) teamBuilderDrawItemSuggestions(slotOf(el, 'data-builder-item-search'), el.value);
  else if (el.hasAttribute('data-builder-move-search'))
    teamBuilderDrawMoveSuggestions(slotOf(el, 'data-slot'), slotOf(el, 'data-builder-move-search'), el.value);
}

function onChange(event) {
  const el = /** @type {HTMLInputElement|HTMLSelectElement} */ (event.target);
  if (el.hasAttribute('data-builder-form')) teamBuilderSelectForm(slotOf(el, 'data-builder-form'), Number(el.value));
  else if (el.hasAttribute('data-builder-nature')) {
    const slot = slotOf(el, 'data-builder-nature');
    teamBuilderState[slot].nature = Number(el.value) || 0;
    setTeamBuilderUnsaved(true);
    renderTeamBuilder(slot);
  } else if (el.hasAttribute('data-builder-ability')) {
    teamBuilderSetAbility(slotOf(el, 'data-builder-ability'), /** @type {HTMLSelectElement} */ (el).value);
    refreshWarnings();
  } else if (el.hasAttribute('data-builder-ev')) teamBuilderSetEV(slotOf(el, 'data-slot'), el.getAttribute('data-builder-ev'), el.value);
}

function onKeydown(event) {
  if (event.key !== 'Enter') return;
  const el = /** @type {HTMLElement} */ (event.target);
  let list;
  if (el.hasAttribute('data-builder-item-search')) {
    const slot = slotOf(el, 'data-builder-item-search');
    if (!slotsBox()?.querySelector(`[data-builder-item-suggestions="${slot}"] button`))
      teamBuilderDrawItemSuggestions(slot, /** @type {HTMLInputElement} */ (el).value);
    list = slotsBox()?.querySelector(`[data-builder-item-suggestions="${slot}"]`);
  } else if (el.hasAttribute('data-builder-move-search')) {
    list = slotsBox()?.querySelector(
      `[data-builder-move-suggestions="${el.getAttribute('data-slot')}-${el.getAttribute('data-builder-move-search')}"]`,
    );
  } else return;
  if (!list) return;
  event.preventDefault();
  /** @type {HTMLButtonElement|null} */ (chosenSuggestion(list))?.click();
}

/** The suggestion list of a slot's search field, or none for any other element. */
function listOfField(el) {
  const box = slotsBox();
  if (!box) return null;
  if (el.hasAttribute('data-builder-search'))
    return box.querySelector(`[data-builder-suggestions="${el.getAttribute('data-builder-search')}"]`);
  if (el.hasAttribute('data-builder-item-search'))
    return box.querySelector(`[data-builder-item-suggestions="${el.getAttribute('data-builder-item-search')}"]`);
  if (el.hasAttribute('data-builder-move-search'))
    return box.querySelector(
      `[data-builder-move-suggestions="${el.getAttribute('data-slot')}-${el.getAttribute('data-builder-move-search')}"]`,
    );
  return null;
}

/** The search field a suggestion list belongs to. */
function fieldOfList(list) {
  const box = slotsBox();
  if (!box) return null;
  const species = list.getAttribute('data-builder-suggestions');
  if (species !== null) return box.querySelector(`[data-builder-search="${species}"]`);
  const item = list.getAttribute('data-builder-item-suggestions');
  if (item !== null) return box.querySelector(`[data-builder-item-search="${item}"]`);
  const [slot, position] = String(list.getAttribute('data-builder-move-suggestions') ?? '').split('-');
  return box.querySelector(`[data-builder-move-search="${position}"][data-slot="${slot}"]`);
}

function onFocusIn(event) {
  onInput(event);
}

function onFocusOut(event) {
  const el = /** @type {HTMLElement} */ (event.target);
  let list = null;
  if (el.hasAttribute('data-builder-item-search'))
    list = slotsBox()?.querySelector(`[data-builder-item-suggestions="${el.getAttribute('data-builder-item-search')}"]`);
  else if (el.hasAttribute('data-builder-move-search'))
    list = slotsBox()?.querySelector(
      `[data-builder-move-suggestions="${el.getAttribute('data-slot')}-${el.getAttribute('data-builder-move-search')}"]`,
    );
  if (!list) return;
  setTimeout(() => {
    if (list.isConnected) showList(list, '');
    // A box left without a pick shows the slot's move or item again: what the box shows is
    // what is saved (a pick redraws the builder, so its box is gone by now).
    if (el.isConnected && el !== document.activeElement) /** @type {HTMLInputElement} */ (el).value = storedText(el);
  }, BLUR_DELAY_MS);
}

/** The text a move or item box shows for the slot's stored value. */
function storedText(el) {
  if (el.hasAttribute('data-builder-item-search')) {
    const s = teamBuilderState[slotOf(el, 'data-builder-item-search')];
    return s ? slotItemLabel(s) : '';
  }
  const s = teamBuilderState[slotOf(el, 'data-slot')];
  const key = s?.moveValues[slotOf(el, 'data-builder-move-search')] ?? '';
  const move = key ? s.moves.find((m) => normMoveName(m?.name) === key) : null;
  return move ? championsMoveLabel(move) : '';
}

function onClick(event) {
  const target = /** @type {Element} */ (event.target);
  const toCalc = target.closest('[data-team-to-calc]');
  if (toCalc) {
    event.preventDefault();
    teamViews.applyToCalculator?.(Number(toCalc.getAttribute('data-team-to-calc')));
    return;
  }
  const pick = target.closest('[data-builder-pick]');
  if (pick) {
    const slot = Number(pick.getAttribute('data-builder-pick'));
    const id = Number(pick.getAttribute('data-builder-id'));
    hideLists('[data-builder-suggestions]');
    const choice = teamBuilderPokemonItems().find((c) => c.id === id);
    if (choice) {
      focusNextAfterPick(slot, 'pokemon');
      teamBuilderSelectPokemon(slot, choice);
    }
    return;
  }
  const itemPick = target.closest('[data-builder-item-pick]');
  if (itemPick) {
    const slot = Number(panelOf(itemPick)?.getAttribute('data-slot'));
    hideLists('[data-builder-item-suggestions]');
    focusNextAfterPick(slot, 'item');
    teamBuilderSetItem(slot, itemPick.getAttribute('data-builder-item-pick'));
    return;
  }
  const movePick = target.closest('[data-builder-move-pick]');
  if (movePick) {
    const slot = Number(movePick.getAttribute('data-slot'));
    const position = Number(movePick.getAttribute('data-builder-move-pick'));
    const value = movePick.getAttribute('data-move-value') ?? '';
    hideLists('[data-builder-move-suggestions]');
    const s = teamBuilderState[slot];
    const before = s?.moveValues[position];
    focusNextAfterPick(slot, 'move', position);
    teamBuilderSetMove(slot, position, value);
    // A refused pick (already chosen elsewhere) still redraws, so the box shows the move again.
    if (s && s.moveValues[position] === before) renderTeamBuilder(slot);
    return;
  }
  if (target.closest('.team-builder-suggestions, [data-builder-search], [data-builder-move-search]')) return;
  hideLists('[data-builder-suggestions], [data-builder-move-suggestions]');
}

let bound = false;

/** Binds the slot container once; redraws only replace what is inside it. */
export function bindTeamBuilderSlots() {
  const box = slotsBox();
  if (!box || bound) return;
  bound = true;
  box.addEventListener('click', onClick);
  box.addEventListener('input', onInput);
  box.addEventListener('input', () => {
    focusAfterPick = null;
  });
  box.addEventListener('change', onChange);
  box.addEventListener('keydown', onKeydown);
  box.addEventListener('focusin', onFocusIn);
  box.addEventListener('focusout', onFocusOut);
  wireSuggestionLists(box, { listFor: listOfField, fieldFor: fieldOfList, close: (list) => showList(list, '') });
  teamViews.render = renderTeamBuilder;
}
