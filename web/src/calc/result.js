// Markup of the result area from a calculation's numbers. Every name inside (move label,
// item and ability names in the notes) goes in as escaped text.
import { escapeHtml } from '../ui/escape.js';
import { notesLine } from './notes.js';
import { calcText } from './texts.js';

/** One decimal with a decimal comma (43,4). @param {number} value */
export const decimalComma = (value) => value.toFixed(1).replace('.', ',');

/** @param {string} text */
export function messageBoxHtml(text) {
  return `<div class="damage-box">${escapeHtml(text)}</div>`;
}

/**
 * @typedef {object} ResultContext
 * @property {string} moveLabel
 * @property {string} areaLabel the target area's label in the display language
 * @property {string[]} fieldLabels terrain and weather labels that are set (German), in that order
 * @property {string} hitsWord the interface text for hits
 * @property {number} hits
 * @property {'de'|'en'} lang
 */

/**
 * The result box of a calculated hit.
 * @param {import('../core/damage.js').DamageResult} r @param {ResultContext} ctx
 */
export function damageBoxHtml(r, ctx) {
  const p = r.remainingPct;
  const minPct = decimalComma(r.minPct);
  const maxPct = decimalComma(r.maxPct);
  const barName = `Verbleibende KP vor Angriff: ${p} Prozent; Schadensspanne: ${r.minPct.toFixed(1)} bis ${r.maxPct.toFixed(1)} Prozent der maximalen KP`;
  const rangeWidth = Math.max(0, r.afterMin - r.afterMax);
  const lostPart =
    r.lost > 0
      ? `<div class="hpbar-start-lost" style="left:${p}%;width:${r.lost}%" title="${escapeHtml(`${r.lost}% KP waren bereits verloren`)}"></div>`
      : '';
  const low = Math.max(0, Math.floor(r.current - r.max));
  const high = Math.max(0, Math.ceil(r.current - r.min));
  const knockOut = r.max >= r.current ? ' · K.o. möglich' : '';
  let line = escapeHtml(ctx.moveLabel);
  if (ctx.hits > 1) line += ` · ${ctx.hits} ${escapeHtml(ctx.hitsWord)}`;
  line += ` · ${escapeHtml(ctx.areaLabel)}`;
  line += ` · 16 ${calcText.in(ctx.lang, 'damageRollsPerHitInLine')} (85–100 %) · `;
  line += r.physical ? calcText.in(ctx.lang, 'physical') : calcText.in(ctx.lang, 'special');
  if (ctx.fieldLabels.length) line += ` · ${ctx.fieldLabels.map(escapeHtml).join(' · ')}`;
  const notes = notesLine(r.notes, ctx.lang);
  return (
    '<div class="damage-box">' +
    `<div class="damage-number">${r.min}–${r.max} KP</div>` +
    `<div class="damage-percent">${minPct}–${maxPct} % Schaden · Ø ${decimalComma(r.avg)} KP</div>` +
    '<div class="hpbar-wrap">' +
    `<div class="hpbar" role="img" aria-label="${escapeHtml(barName)}">` +
    `<div class="hpbar-fill hpbar-current-fill" style="width:${r.afterMax}%" title="KP nach maximalem Schaden"></div>` +
    `<div class="hpbar-range hpbar-current-range" style="left:${r.afterMax}%;width:${rangeWidth}%" title="Mögliche Schadensspanne"></div>` +
    lostPart +
    '</div>' +
    `<div class="hpbar-label">${low}–${high} KP verbleibend · Start: ${p}%${knockOut}</div>` +
    '</div>' +
    `<div class="damage-muted">${line}</div>` +
    (notes ? `<div class="damage-muted">${escapeHtml(notes)}</div>` : '') +
    '</div>'
  );
}

/**
 * The box of a hit the defender's types cancel, or (by the game's rules) its ability, its
 * item or the terrain: `reason` names that one in place of the type immunity.
 * @param {{moveLabel: string, physical: boolean, lang: 'de'|'en', reason?: string}} ctx
 */
export function immunityBoxHtml(ctx) {
  const cls = ctx.physical ? 'physisch' : 'speziell';
  const immunity = ctx.reason || calcText.in(ctx.lang, 'typeImmunity');
  return (
    '<div class="damage-box">' +
    '<div class="damage-number">0 KP</div>' +
    '<div class="damage-percent">Keine Wirkung</div>' +
    `<div class="damage-muted">${escapeHtml(ctx.moveLabel)} · ${cls} · ${immunity}</div>` +
    '</div>'
  );
}
