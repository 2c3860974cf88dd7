// The battle vocabulary the Pokédex, the calculator and the team builder share: stat keys
// and labels, the 25 natures, statuses, stages, the Stat Points budget and the one
// level-50 formula. Pure; the calculator's own readings of its inputs live in calc/stats.js.
import { byLang } from './lang.js';
import { STAT_LABELS, STATUS_LABELS } from './labels.js';

/** Stat keys by position; position 0 to 5 addresses a stat everywhere. */
export const calcStatKeys = /** @type {const} */ (['hp', 'atk', 'def', 'spa', 'spd', 'spe']);

/** One stat label by position. @param {number} index @param {'de'|'en'} lang */
export function statLabel(index, lang) {
  return byLang(STAT_LABELS, lang)[index] ?? '';
}

/** Stat names inside nature labels, plus "neutral". */
export const natureStatLabels = {
  de: natureWords(STAT_LABELS.de),
  en: natureWords(STAT_LABELS.en),
};

function natureWords(labels) {
  return { atk: labels[1], def: labels[2], spa: labels[3], spd: labels[4], spe: labels[5], neutral: 'neutral' };
}

/**
 * The natures; a nature's identity is its position (team snapshots store it).
 * @typedef {{de: string, up: string, down: string}} NatureRow
 * @type {ReadonlyArray<NatureRow>}
 */
export const natureData = Object.freeze(
  [
    ['Hart', 'atk', 'spa'],
    ['Solo', 'atk', 'def'],
    ['Mutig', 'atk', 'spe'],
    ['Frech', 'atk', 'spd'],
    ['Kühn', 'def', 'atk'],
    ['Pfiffig', 'def', 'spa'],
    ['Locker', 'def', 'spe'],
    ['Lasch', 'def', 'spd'],
    ['Mäßig', 'spa', 'atk'],
    ['Mild', 'spa', 'def'],
    ['Ruhig', 'spa', 'spe'],
    ['Hitzig', 'spa', 'spd'],
    ['Scheu', 'spe', 'atk'],
    ['Hastig', 'spe', 'def'],
    ['Froh', 'spe', 'spa'],
    ['Naiv', 'spe', 'spd'],
    ['Still', 'spd', 'atk'],
    ['Zart', 'spd', 'def'],
    ['Sacht', 'spd', 'spa'],
    ['Forsch', 'spd', 'spe'],
    ['Robust', 'neutral', 'neutral'],
    ['Ernst', 'neutral', 'neutral'],
    ['Kauzig', 'neutral', 'neutral'],
    ['Zaghaft', 'neutral', 'neutral'],
    ['Doche', 'neutral', 'neutral'],
  ].map(([de, up, down]) => Object.freeze({ de, up, down })),
);

/** English nature names by German name. */
export const natureEnglish = Object.freeze({
  Hart: 'Adamant',
  Solo: 'Lonely',
  Mutig: 'Brave',
  Frech: 'Naughty',
  Kühn: 'Bold',
  Pfiffig: 'Impish',
  Locker: 'Lax',
  Lasch: 'Relaxed',
  Mäßig: 'Modest',
  Mild: 'Mild',
  Ruhig: 'Quiet',
  Hitzig: 'Rash',
  Scheu: 'Timid',
  Hastig: 'Hasty',
  Froh: 'Jolly',
  Naiv: 'Naive',
  Still: 'Calm',
  Zart: 'Gentle',
  Sacht: 'Careful',
  Forsch: 'Sassy',
  Robust: 'Hardy',
  Ernst: 'Serious',
  Kauzig: 'Bashful',
  Zaghaft: 'Quirky',
  Doche: 'Docile',
});

/** Status labels by position (4 is burn, the only one with an effect). @param {'de'|'en'} lang */
export function statusOptions(lang) {
  return [...byLang(STATUS_LABELS, lang)];
}

/** Stat stage choices; the text is the value. No negative stage is offered. */
export const stages = Object.freeze(['0', '+1', '+2', '+3', '+4', '+5', '+6']);

/** The game's Stat Points budget: at most 32 a stat, 66 a Pokémon. */
export const STAT_POINTS_MAX = 32;
export const STAT_POINTS_TOTAL = 66;

/**
 * Stat Points of one stat: whole numbers 0..32, fractions cut; anything that is not a number
 * or a numeric text gives 0. The one clamp of the budget, for the cards' inputs and for
 * stored teams alike: it never calls a stored object's own toString.
 * @param {unknown} value
 */
export function clampStatPoints(value) {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  return Number.isFinite(n) ? Math.min(STAT_POINTS_MAX, Math.max(0, Math.trunc(n))) : 0;
}

/** @param {unknown} index */
function natureIndex(index) {
  const n = Number(index);
  return Number.isFinite(n) && natureData[Math.trunc(n)] ? Math.trunc(n) : 0;
}

/**
 * 1.1 when the nature raises the stat, 0.9 when it lowers it, else 1.
 * @param {unknown} index nature position; not a number counts as 0
 * @param {string} key stat key
 */
export function natureMultiplier(index, key) {
  const row = natureData[natureIndex(index)];
  if (row.up === key && row.down !== key) return 1.1;
  if (row.down === key && row.up !== key) return 0.9;
  return 1;
}

/** floor(value × multiplier) in whole-number arithmetic (×11/10, ×9/10), never through a binary 1.1. */
function applyNature(value, multiplier) {
  if (multiplier === 1.1) return Math.floor((value * 11) / 10);
  if (multiplier === 0.9) return Math.floor((value * 9) / 10);
  return value;
}

/** Base stats by position from a record's `stats` (missing entries 0). */
export function baseStats(record) {
  const stats = Array.isArray(record?.stats) ? record.stats : [];
  return calcStatKeys.map((_, i) => {
    const n = Number(stats[i]?.base_stat);
    return Number.isFinite(n) ? n : 0;
  });
}

/**
 * The six level-50 stats from base stats, Stat Points and a nature.
 * @param {number[]} bases six base stats
 * @param {unknown} nature nature position
 * @param {(key: string, index: number) => unknown} pointsOf raw Stat Points of a stat
 */
export function level50Stats(bases, nature, pointsOf) {
  return calcStatKeys.map((key, i) => {
    const b = Number(bases[i]) || 0;
    const sp = clampStatPoints(pointsOf(key, i));
    if (i === 0) return b + sp + 75;
    return applyNature(b + sp + 20, natureMultiplier(nature, key));
  });
}

/**
 * Level-50 stats of a team slot; an empty list when the record has no base stats.
 * @param {any} record @param {unknown} nature @param {Record<string, unknown>} [statPoints]
 */
export function teamBuilderStats(record, nature, statPoints) {
  if (!Array.isArray(record?.stats) || !record.stats.length) return [];
  return level50Stats(baseStats(record), nature, (key) => statPoints?.[key]);
}

/**
 * "Hart (+Angriff, −Sp. Angriff)", "Robust (neutral)"; the minus is U+2212.
 * @param {NatureRow} row @param {'de'|'en'} lang
 */
export function natureLabel(row, lang) {
  if (!row) return '';
  const name = lang === 'en' ? natureEnglish[row.de] || row.de : row.de;
  if (row.up === 'neutral' || row.down === 'neutral') return `${name} (neutral)`;
  const words = byLang(natureStatLabels, lang);
  return `${name} (+${words[row.up]}, \u2212${words[row.down]})`;
}

/**
 * The 25 nature options, values 0 to 24, the given one selected. Labels are fixed texts.
 * @param {number} chosen @param {'de'|'en'} lang
 */
export function natureOptionsHtml(chosen, lang) {
  const pick = natureIndex(chosen);
  return natureData.map((row, i) => `<option value="${i}"${i === pick ? ' selected' : ''}>${natureLabel(row, lang)}</option>`).join('');
}

/** The total text of a side's Stat Points. @param {number} total @param {'de'|'en'} lang */
export function statPointsTotalText(total, lang) {
  return `${byLang({ de: 'Statuswertpunkte: ', en: 'Stat Points: ' }, lang)}${total} / ${STAT_POINTS_TOTAL}`;
}
