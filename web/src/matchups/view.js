// Markup of the matchup page from plain values: the opponent cards with their set line, the
// grid's head and rows, the summary lines and the legend. Pure rendering to strings; every
// name goes in escaped.
import { percentRange } from '../core/description.js';
import { knockOutText } from '../core/knockout.js';
import { escapeHtml } from '../ui/escape.js';
import { MATCHUP_TEXTS } from './texts.js';

/**
 * @typedef {'de'|'en'} Lang
 * @typedef {import('./grid.js').MatchupCell} MatchupCell
 * @typedef {import('./grid.js').MatchupHalf} MatchupHalf
 * @typedef {import('./grid.js').FoeSummary} FoeSummary
 * @typedef {object} FoeView an opponent as the page shows it
 * @property {string} key its service id (data-foe)
 * @property {string} label its name in the interface language
 * @property {string} picture its sprite address, '' for none
 * @property {number} rank its live rank, 0 when the user added it
 * @property {'loading'|'ready'|'failed'} state whether its Pokémon data is there
 * @property {boolean} profileFailed its usage profile could not be loaded
 * @property {{part: string, text: string, fallback: boolean}[]} setParts the set line, part by part
 * @property {string} note a note on the spread reading, '' for none
 * @property {string[]} moveLabels its moves' names by set position
 * @typedef {{slot: number, label: string, picture: string, moveLabels: string[]}} OwnView
 */

const texts = (lang) => MATCHUP_TEXTS[lang];
const picture = (src, cls) => (src ? `<img class="${cls}" src="${escapeHtml(src)}" alt="" loading="lazy" decoding="async">` : '');

/** One opponent card: picture, rank, name, set line and its buttons. @param {FoeView} foe @param {Lang} lang */
export function opponentCardHtml(foe, lang) {
  const tx = texts(lang);
  const rank = foe.rank > 0 ? tx.rank(foe.rank) : tx.added;
  let line;
  if (foe.state === 'loading') line = `<p class="matchup-set muted">${escapeHtml(tx.profileLoading)}</p>`;
  else if (foe.state === 'failed') line = `<p class="matchup-set matchup-failure">${escapeHtml(tx.pokemonFailed)}</p>`;
  else {
    const parts = foe.setParts.map(
      (part) =>
        `<span class="matchup-set-part${part.fallback ? ' is-default' : ''}" data-part="${escapeHtml(part.part)}">${escapeHtml(part.text)}` +
        (part.fallback ? ` <small class="matchup-default-mark">(${escapeHtml(tx.defaultMark)})</small>` : '') +
        '</span>',
    );
    line =
      (foe.profileFailed ? `<p class="matchup-set matchup-failure" role="status">${escapeHtml(tx.profileFailed)}</p>` : '') +
      `<p class="matchup-set">${parts.join('<span class="matchup-sep"> · </span>')}</p>` +
      (foe.note ? `<p class="matchup-set-note muted">${escapeHtml(foe.note)}</p>` : '');
  }
  const edit =
    foe.state === 'ready'
      ? `<details class="matchup-edit" data-foe="${escapeHtml(foe.key)}"><summary>${escapeHtml(tx.edit)}</summary><div class="matchup-edit-body"></div></details>`
      : '';
  return (
    `<article class="matchup-opponent" data-foe="${escapeHtml(foe.key)}">` +
    '<div class="matchup-opponent-head">' +
    picture(foe.picture, 'matchup-pic') +
    `<span class="matchup-opponent-name"><strong>${escapeHtml(foe.label)}</strong><small class="muted">${escapeHtml(rank)}</small></span>` +
    `<button type="button" class="secondary matchup-drop" data-drop="${escapeHtml(foe.key)}" aria-label="${escapeHtml(tx.drop(foe.label))}" title="${escapeHtml(tx.drop(foe.label))}">×</button>` +
    '</div>' +
    line +
    edit +
    '</article>'
  );
}

/** The grid's head row: a corner, then one column per opponent. @param {FoeView[]} foes @param {Lang} lang */
export function gridHeadHtml(foes, lang) {
  const cells = foes.map(
    (foe) =>
      `<th scope="col" data-foe="${escapeHtml(foe.key)}">${picture(foe.picture, 'matchup-pic-small')}` +
      `<span class="matchup-head-name">${escapeHtml(foe.label)}</span>` +
      (foe.rank > 0 ? `<small class="muted">#${foe.rank}</small>` : '') +
      '</th>',
  );
  return `<tr><th scope="col" class="matchup-corner">${escapeHtml(texts(lang).yourPokemon)}</th>${cells.join('')}</tr>`;
}

/** The word of a verdict: OHKO, 2HKO, 3HKO+. @param {number} verdict @param {Lang} lang */
const verdictWord = (verdict, lang) => texts(lang).verdicts[Math.max(1, Math.min(3, verdict)) - 1];

/**
 * One half of a cell.
 * @param {MatchupHalf} half @param {'out'|'in'} dir @param {string} moveLabel @param {string} caption who attacks whom @param {Lang} lang
 */
function halfHtml(half, dir, moveLabel, caption, lang) {
  const tx = texts(lang);
  const head = `<span class="matchup-dir">${escapeHtml(dir === 'out' ? tx.out : tx.in)}</span>`;
  if (half.kind !== 'damage') {
    const text = half.kind === 'immune' ? tx.noDamage : tx.noMoves;
    return `<div class="matchup-half matchup-ko-none" data-direction="${dir}">${head}<span class="matchup-ko">${escapeHtml(text)}</span></div>`;
  }
  const label = tx.openCalc(moveLabel, ...caption.split('\u0000'));
  return (
    // Named by what it shows (direction, verdict, move, range); the title says where it leads.
    `<button type="button" class="matchup-half matchup-ko-${half.verdict}" data-direction="${dir}" title="${escapeHtml(label)}">` +
    `${head}<span class="matchup-verdict">${escapeHtml(verdictWord(half.verdict, lang))}</span>` +
    `<span class="matchup-move">${escapeHtml(moveLabel)}</span>` +
    `<span class="matchup-range">${escapeHtml(percentRange(half.minPct, half.maxPct, lang))}</span>` +
    `<span class="matchup-ko">${escapeHtml(knockOutText(half.knockOut, lang))}</span>` +
    '</button>'
  );
}

/** The speed line of a cell. @param {MatchupCell['speed']} speed @param {Lang} lang */
function speedHtml(speed, lang) {
  const tx = texts(lang);
  return `<span class="matchup-speed matchup-speed-${speed.order}">${escapeHtml(`${tx.speed[speed.order]} · ${speed.own} : ${speed.foe}`)}</span>`;
}

/**
 * One row of the grid: the own Pokémon, then its cell against each opponent.
 * @param {OwnView} own @param {MatchupCell[]} cells @param {FoeView[]} foes @param {Lang} lang
 */
export function gridRowHtml(own, cells, foes, lang) {
  const tds = cells.map((cell, j) => {
    const foe = foes[j];
    const out = halfHtml(cell.out, 'out', own.moveLabels[cell.out.move] ?? '', `${own.label}\u0000${foe.label}`, lang);
    const back = halfHtml(cell.in, 'in', foe.moveLabels[cell.in.move] ?? '', `${foe.label}\u0000${own.label}`, lang);
    return `<td class="matchup-cell" data-own="${own.slot}" data-foe="${escapeHtml(foe.key)}">${out}${back}${speedHtml(cell.speed, lang)}</td>`;
  });
  return (
    `<th scope="row" class="matchup-own" data-own="${own.slot}">${picture(own.picture, 'matchup-pic-small')}` +
    `<span class="matchup-head-name">${escapeHtml(own.label)}</span></th>${tds.join('')}`
  );
}

/**
 * The summary lines, one per opponent.
 * @param {FoeView[]} foes @param {FoeSummary[]} summary @param {number} ownCount @param {Lang} lang
 */
export function summaryHtml(foes, summary, ownCount, lang) {
  const tx = texts(lang);
  const rows = foes.map((foe, j) => {
    const s = summary[j];
    const threat = s.inOhko + s.in2hko;
    const answered = s.outOhko + s.out2hko;
    const problem = threat > answered ? ' is-problem' : '';
    return (
      `<li class="matchup-summary-row${problem}" data-foe="${escapeHtml(foe.key)}">` +
      `<strong>${escapeHtml(foe.label)}</strong>` +
      `<span class="matchup-summary-out">${escapeHtml(tx.summaryOut(s.outOhko, s.out2hko))}</span>` +
      `<span class="matchup-summary-in">${escapeHtml(tx.summaryIn(s.inOhko, s.in2hko))}</span>` +
      `<small class="muted">/ ${ownCount}</small></li>`
    );
  });
  return `<h2>${escapeHtml(tx.summaryTitle)}</h2><p class="muted matchup-summary-explain">${escapeHtml(tx.summaryExplain)}</p><ul class="matchup-summary-list">${rows.join('')}</ul>`;
}

/** The legend of the verdict colours, with the marks that say the same without colour. @param {Lang} lang */
export function legendHtml(lang) {
  const tx = texts(lang);
  const keys = [1, 2, 3]
    .map(
      (v) =>
        `<span class="matchup-legend-key matchup-ko-${v}"><span class="matchup-verdict">${escapeHtml(verdictWord(v, lang))}</span></span>`,
    )
    .join('');
  return `<span>${escapeHtml(tx.legend)}</span>${keys}`;
}
