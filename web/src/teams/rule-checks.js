// The rule checks of the builder's team: each slot described with the names the builder
// shows, checked by the core's rules, and drawn per slot and for the whole team.
import { championsMoveLabel, getChampionsMovesForPokemon, syntheticMCForm } from '../data/champions.js';
import { mcAbilityName, mcFormsForSpecies } from '../core/roster.js';
import { championsMegaStoneOf } from '../core/mega-stones.js';
import { CHAMPIONS_ITEM_SLUGS } from '../core/items.js';
import { normMoveName, normalizeItemName } from '../core/names.js';
import { slotSpeciesId, snapshotSlotSpecies, storedText } from '../core/snapshot.js';
import { records } from '../data/records.js';
import { itemSlug, slotFormName } from '../core/text-sets.js';
import { teamRuleWarnings, teamWarningText } from '../core/team-checks.js';
import { dataName, title } from '../data/names.js';
import { uiLang } from '../i18n/lang.js';
import { escapeHtml } from '../ui/escape.js';
import { byId } from '../ui/dom.js';
import { calcDisplayName, calcItemList, itemLabel } from './calc-bridge.js';
import { slotMoveKeys, teamBuilderAbilityList, teamBuilderState } from './model.js';
import { teamsText } from './texts.js';

/** @typedef {import('../core/team-checks.js').TeamWarning} TeamWarning */

/** An ability key's name: a PokéAPI ability by its number, an M-C ability by its English name. */
const abilityName = (key) =>
  /^\d+$/.test(key)
    ? dataName('ability', key, key)
    : mcAbilityName(
        key.replace(/\b[a-z]/g, (c) => c.toUpperCase()),
        uiLang,
      );
const moveName = (key) => championsMoveLabel({ name: key });

/** A builder slot as the checks read it (null for an empty one). */
function checkedSlot(s) {
  if (!s?.pokemon || s.loading) return null;
  const items = calcItemList();
  const item = s.item ? (items.find((i) => String(i.id) === String(s.item)) ?? null) : null;
  const abilities = teamBuilderAbilityList(s.pokemon);
  const learnable = slotMoveKeys(s);
  const moves = s.moves.length ? s.moveValues.filter(Boolean).map((key) => ({ label: moveName(key), learnable: learnable.has(key) })) : [];
  for (const key of s.notKept?.moves ?? []) moves.push({ label: moveName(key), learnable: false });
  const lost = s.notKept?.ability;
  const mega = championsMegaStoneOf(slotFormName(s));
  const stone = mega && itemSlug(item) !== mega.stone ? items.find((i) => itemSlug(i) === mega.stone) : undefined;
  return {
    speciesId: slotSpeciesId(s),
    name: calcDisplayName(s.pokemon),
    // Before the item list has arrived no item can be judged.
    item: s.item
      ? {
          key: item ? itemSlug(item) : String(s.item),
          label: item ? itemLabel(item) : teamsText('item', s.item),
          allowed: !items.length || Boolean(item),
        }
      : null,
    ability: lost
      ? { label: abilityName(lost), allowed: false }
      : s.ability && abilities.length
        ? { label: abilityName(s.ability), allowed: abilities.some((a) => a.key === s.ability) }
        : null,
    moves,
    megaStone: mega && (!item || itemSlug(item) !== mega.stone) ? (stone ? itemLabel(stone) : title(mega.stone)) : null,
  };
}

/** The warnings of the builder's team, in slot order. @returns {TeamWarning[]} */
export function teamBuilderWarnings() {
  return teamRuleWarnings(teamBuilderState.map(checkedSlot));
}

/** The warnings as the builder says them, in the interface language. @param {TeamWarning[]} warnings */
export function warningTexts(warnings) {
  return warnings.map((w) => teamWarningText(w, uiLang));
}

/** The list of a slot's warnings inside its panel (empty for none). @param {TeamWarning[]} warnings @param {number} slot */
export function slotWarningsHtml(warnings, slot) {
  const own = warningTexts(warnings.filter((w) => w.slot === slot));
  return `<ul class="team-builder-warnings" data-builder-warnings="${slot}"${own.length ? '' : ' hidden'}>${own
    .map((text) => `<li>${escapeHtml(text)}</li>`)
    .join('')}</ul>`;
}

/** The mark in a slot's summary row, seen also while the panel is folded. @param {TeamWarning[]} warnings @param {number} slot */
export function slotWarningMarkHtml(warnings, slot) {
  const count = warnings.filter((w) => w.slot === slot).length;
  const label = teamsText('ruleWarningS', count);
  return `<span class="team-builder-warning-mark" data-builder-warning-mark="${slot}" role="img" aria-label="${escapeHtml(label)}" title="${escapeHtml(label)}"${count ? '' : ' hidden'}>⚠ ${count}</span>`;
}

/** Brings the warnings on the page up to date without redrawing the panels (after an ability choice). */
export function refreshWarnings() {
  const warnings = teamBuilderWarnings();
  const box = byId('teamBuilderSlots');
  for (let slot = 0; slot < teamBuilderState.length; slot += 1) {
    const list = box?.querySelector(`[data-builder-warnings="${slot}"]`);
    if (list) list.outerHTML = slotWarningsHtml(warnings, slot);
    const mark = box?.querySelector(`[data-builder-warning-mark="${slot}"]`);
    if (mark) mark.outerHTML = slotWarningMarkHtml(warnings, slot);
  }
  showTeamWarnings(warnings);
}

/** The team's warnings under the toolbar, hidden when there are none. @param {TeamWarning[]} warnings */
export function showTeamWarnings(warnings) {
  const box = byId('teamBuilderChecks');
  if (!box) return;
  box.replaceChildren(
    ...warningTexts(warnings).map((text) => {
      const li = document.createElement('li');
      li.textContent = text;
      return li;
    }),
  );
  box.hidden = !warnings.length;
}

/**
 * The record a received slot stands for, as the builder would take it: the variety of its
 * form id, an M-C form by its label, else the default form; with the record whose moves it
 * learns (a Mega learns its species' moves). Null when the records cannot be had.
 */
async function receivedRecords(entry, speciesId) {
  const [base, species] = await Promise.all([records.pokemon(speciesId), records.species(speciesId)]);
  const label = storedText(entry.formLabel).toLowerCase();
  const mc = mcFormsForSpecies(speciesId).find((f) => f.label.toLowerCase() === label);
  let record = base;
  if (mc) {
    record = syntheticMCForm(base, mc);
    record.speciesId = speciesId;
    record._calcFormId = `mc-${speciesId}-${mc.key}`;
  } else if (/^\d+$/.test(storedText(entry.formId)) && Number(entry.formId) !== speciesId) {
    record = await records.pokemon(Number(entry.formId));
  }
  const mega = [label, record?._mcLabel, record?.name].some((text) =>
    String(text ?? '')
      .toLowerCase()
      .includes('mega'),
  );
  const moves = await getChampionsMovesForPokemon(mega ? base : record, species);
  return { base, record, moves };
}

/**
 * The warnings of a received team (a share link's preview): what the snapshot itself shows
 * at once, then, through `update`, also its moves, abilities and Megas once each slot's
 * records have answered. A slot whose records fail is judged by the snapshot alone.
 * @param {any} snapshot @param {(slot: any) => {name: string, item: string, itemSlug: string}} shown what the card shows
 * @param {(warnings: TeamWarning[]) => void} update
 */
export async function receivedTeamWarnings(snapshot, shown, update) {
  const slots = snapshot.slots.slice(0, 6).map((entry) => {
    const speciesId = snapshotSlotSpecies(entry);
    if (!speciesId) return null;
    const card = shown(entry);
    const id = storedText(entry.item);
    const known = calcItemList().find((i) => String(i.id) === id);
    const slug = known ? itemSlug(known) : normalizeItemName(card.itemSlug);
    return {
      speciesId,
      name: card.name,
      item: id ? { key: slug || id, label: card.item, allowed: slug ? CHAMPIONS_ITEM_SLUGS.has(slug) : !calcItemList().length } : null,
    };
  });
  update(teamRuleWarnings(slots));
  await Promise.all(
    snapshot.slots.slice(0, 6).map(async (entry, i) => {
      if (!slots[i]) return;
      try {
        const { base, record, moves } = await receivedRecords(entry, slots[i].speciesId);
        const learnable = new Set(moves.map((m) => normMoveName(m?.name)));
        const ability = storedText(entry.ability);
        const abilities = teamBuilderAbilityList(record);
        const stored = (Array.isArray(entry.moves) ? entry.moves.slice(0, 4) : []).map(storedText).filter(Boolean);
        slots[i].moves = moves.length ? stored.map((key) => ({ label: moveName(key), learnable: learnable.has(key) })) : [];
        slots[i].ability =
          ability && abilities.length ? { label: abilityName(ability), allowed: abilities.some((a) => a.key === ability) } : null;
        const mega = championsMegaStoneOf(slotFormName({ pokemon: record, base }));
        const slug = slots[i].item?.key;
        slots[i].megaStone =
          mega && slug !== mega.stone
            ? (calcItemList()
                .map((it) => (itemSlug(it) === mega.stone ? itemLabel(it) : ''))
                .find(Boolean) ?? title(mega.stone))
            : null;
      } catch (err) {
        console.warn('Shared team checks:', err);
      }
    }),
  );
  update(teamRuleWarnings(slots));
}
