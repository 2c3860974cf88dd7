// Markup of an opponent's set editor: item, ability, nature, the six Stat Points and the four
// moves (any of the record's learnset), the set's values chosen. Pure rendering to a string;
// every name goes in escaped. The page turns the controls' changes into set changes.
import { normMoveName } from '../core/names.js';
import { calcStatKeys, natureOptionsHtml, STAT_POINTS_TOTAL, statLabel } from '../core/stats.js';
import { dataName, rid, title } from '../data/names.js';
import { escapeHtml } from '../ui/escape.js';
import { moveLabel } from './load.js';
import { MATCHUP_TEXTS } from './texts.js';

const option = (value, label, chosen) => `<option value="${escapeHtml(value)}"${chosen ? ' selected' : ''}>${escapeHtml(label)}</option>`;

/**
 * @param {{record: any, set: import('./sets.js').MatchupSet, moves: Map<string, any>, items: Array<{slug: string, label: string}>}} foe
 *   the opponent's record, its set, its loaded move records by key, and the game's held items
 * @param {'de'|'en'} lang
 */
export function setEditorHtml({ record, set, moves, items }, lang) {
  const t = MATCHUP_TEXTS[lang];
  const itemChoices = [option('', t.noItem, !set.itemSlug), ...items.map((i) => option(i.slug, i.label, i.slug === set.itemSlug))];
  if (set.itemSlug && !items.some((i) => i.slug === set.itemSlug)) itemChoices.push(option(set.itemSlug, title(set.itemSlug), true));
  const abilities = (record.abilities ?? []).map((a) => {
    const name = String(a?.ability?.name ?? '');
    return option(name, dataName('ability', rid(a?.ability?.url), title(name), lang), name === set.ability);
  });
  const learnable = (record.moves ?? [])
    .map((m) => ({ key: normMoveName(m?.move?.name), label: dataName('move', rid(m?.move?.url), title(m?.move?.name), lang) }))
    .filter((m) => m.key)
    .sort((a, b) => a.label.localeCompare(b.label, lang));
  const moveKeys = set.moves.map(normMoveName);
  const moveChoice = (i) => {
    const chosen = moveKeys[i] ?? '';
    // A move of the profile that the learnset spells otherwise stays choosable.
    const extra = chosen && !learnable.some((m) => m.key === chosen) ? option(chosen, moveLabel(moves.get(chosen)) || chosen, true) : '';
    return (
      `<label><span>${escapeHtml(t.move(i + 1))}</span><select data-edit="move" data-index="${i}">` +
      option('', t.noMove, !chosen) +
      extra +
      learnable.map((m) => option(m.key, m.label, m.key === chosen)).join('') +
      '</select></label>'
    );
  };
  const points = calcStatKeys
    .map(
      (stat, i) =>
        `<label><span>${escapeHtml(statLabel(i, lang))}</span><input type="number" min="0" max="32" step="1" data-edit="sp" data-stat="${stat}" value="${set.statPoints[stat]}"></label>`,
    )
    .join('');
  return (
    `<label><span>${escapeHtml(t.item)}</span><select data-edit="item">${itemChoices.join('')}</select></label>` +
    `<label><span>${escapeHtml(t.ability)}</span><select data-edit="ability">${abilities.join('')}</select></label>` +
    `<label><span>${escapeHtml(t.nature)}</span><select data-edit="nature">${natureOptionsHtml(set.nature, lang)}</select></label>` +
    `<fieldset class="matchup-edit-sp"><legend>${escapeHtml(t.statPoints)} (≤ ${STAT_POINTS_TOTAL})</legend>${points}</fieldset>` +
    `<fieldset class="matchup-edit-moves"><legend>${escapeHtml(t.moves)}</legend>${[0, 1, 2, 3].map(moveChoice).join('')}</fieldset>` +
    `<button type="button" class="secondary" data-edit="reset">${escapeHtml(t.reset)}</button>`
  );
}
