// Markup of what the calculator shows beside the result box: the analysis panel (knock-out
// lines, the rolls, the doubles notes, the copyable description), one row per move slot,
// and the pinned summary. Pure rendering to strings; every name goes in escaped.
import { escapeHtml } from '../ui/escape.js';
import { percentRange } from '../core/description.js';
import { calcText } from './texts.js';

/** @typedef {'de'|'en'} Lang */

/** "76–90 KP" / "76–90 HP". @param {number} min @param {number} max @param {Lang} lang */
function damageRange(min, max, lang) {
  return `${min}–${max} ${calcText.in(lang, 'hp')}`;
}

/** The note that a result no longer matches its inputs. @param {Lang} lang */
function staleText(lang) {
  return calcText.in(lang, 'outOfDateInputs');
}

const staleMark = (lang) => `<span class="calc-stale" role="status">${escapeHtml(staleText(lang))}</span>`;

/**
 * The sixteen rolls, grouped by distinct hit power (one group for a single power).
 * @param {number[]} hitPowers @param {number[][]} rolls
 * @returns {Array<{power: number, rolls: number[]}>}
 */
export function rollGroups(hitPowers, rolls) {
  /** @type {Array<{power: number, rolls: number[]}>} */
  const groups = [];
  hitPowers.forEach((power, i) => {
    if (!groups.some((group) => group.power === power)) groups.push({ power, rolls: rolls[i] });
  });
  return groups;
}

/**
 * @typedef {object} PanelContent
 * @property {string} knockOut the knock-out line
 * @property {string} [leftovers] the line with the defender's Leftovers, '' for none
 * @property {Array<{power: number, rolls: number[]}>} groups
 * @property {number} hits
 * @property {string[]} doublesNotes
 * @property {string} description
 * @property {boolean} stale
 */

/** The analysis panel's content. @param {PanelContent} p @param {Lang} lang */
export function analysisPanelHtml(p, lang) {
  const rollLines = p.groups.map((group) => {
    let caption = calcText.in(lang, 'damageRolls');
    if (p.groups.length > 1) caption = `${calcText.in(lang, 'power')} ${group.power}`;
    else if (p.hits > 1) caption = calcText.in(lang, 'damageRollsPerHit');
    return `<div class="calc-rolls"><span class="calc-rolls-caption">${escapeHtml(caption)}:</span> ${group.rolls.join(', ')}</div>`;
  });
  return (
    `<div class="calc-analysis-head"><h3>${calcText.in(lang, 'analysis')}</h3>${p.stale ? staleMark(lang) : ''}</div>` +
    `<div class="calc-ko-line">${escapeHtml(p.knockOut)}</div>` +
    (p.leftovers ? `<div class="calc-ko-line calc-ko-leftovers">${escapeHtml(p.leftovers)}</div>` : '') +
    rollLines.join('') +
    (p.doublesNotes.length ? `<div class="calc-doubles-notes muted">${escapeHtml(p.doublesNotes.join(' · '))}</div>` : '') +
    '<div class="calc-description">' +
    `<span id="calcDescription" class="calc-description-text">${escapeHtml(p.description)}</span>` +
    `<button id="calcCopyDescription" type="button" class="secondary">${calcText.in(lang, 'copy')}</button>` +
    '</div>' +
    '<div id="calcCopyStatus" class="calc-copy-status muted" role="status"></div>'
  );
}

/**
 * @typedef {object} MoveRow
 * @property {'attacker'|'defender'} direction whose move: the attacker's into the defender, or back
 * @property {number} slot 0..3 of that side's slots
 * @property {string} label the move's name
 * @property {string} typeBadge the type badge markup (built from escaped text)
 * @property {'damage'|'immune'|'noPower'|'failed'} kind
 * @property {number} [min] @property {number} [max] @property {number} [minPct] @property {number} [maxPct]
 * @property {string} [knockOut]
 * @property {boolean} active
 */

/** One row per move slot that holds a move. @param {MoveRow[]} rows @param {Lang} lang */
export function moveRowsHtml(rows, lang) {
  return rows
    .map((row) => {
      let figures;
      if (row.kind === 'damage') {
        figures =
          `<span class="calc-row-range">${damageRange(row.min ?? 0, row.max ?? 0, lang)}</span>` +
          `<span class="calc-row-percent">${percentRange(row.minPct ?? 0, row.maxPct ?? 0, lang)}</span>` +
          `<span class="calc-row-ko">${escapeHtml(row.knockOut ?? '')}</span>`;
      } else {
        const text = {
          immune: calcText.in(lang, 'noEffect'),
          noPower: calcText.in(lang, 'noFixedBasePower'),
          failed: calcText.in(lang, 'couldNotBeCalculated'),
        }[row.kind];
        figures = `<span class="calc-row-range muted">${escapeHtml(text)}</span>`;
      }
      const label =
        row.direction === 'defender'
          ? calcText.in(lang, 'calculateDefenderMove', row.slot + 1)
          : calcText.in(lang, 'selectMoveForCalculation', row.slot + 1);
      return (
        `<li><button type="button" class="calc-move-row${row.active ? ' is-active' : ''}" data-direction="${row.direction}" data-slot="${row.slot}"` +
        ` aria-pressed="${row.active}" title="${escapeHtml(label)}">` +
        `<span class="calc-row-name">${escapeHtml(row.label)}</span>${row.typeBadge}${figures}</button></li>`
      );
    })
    .join('');
}

/**
 * The pinned summary of the last result.
 * @param {{min: number, max: number, minPct: number, maxPct: number, knockOut: string, stale: boolean}} s @param {Lang} lang
 */
export function summaryHtml(s, lang) {
  return (
    `<span class="calc-summary-range">${damageRange(s.min, s.max, lang)}</span>` +
    `<span>${percentRange(s.minPct, s.maxPct, lang)}</span>` +
    `<span>${escapeHtml(s.knockOut)}</span>` +
    (s.stale ? staleMark(lang) : '')
  );
}
