// The calculator's view beside the result box: the analysis panel (calcAnalysis), the
// rows of the four move slots (calcMoveRows) and the summary pinned to the bottom of the
// page while the box is out of view (calcResultSummary). A change of an input that does
// not recalculate marks the panel and the summary out of date until the next calculation.
import { uiLang } from '../i18n/lang.js';
import { copyOrPrompt } from '../ui/clipboard.js';
import { byId, scrollMotion } from '../ui/dom.js';
import { analysisPanelHtml, moveRowsHtml, summaryHtml } from './analysis-view.js';
import { calcPage } from './state.js';
import { calcText } from './texts.js';

/** The view's state lives in the page's store. */
const view = calcPage.analysis;

/** Draws one of the two views of the shown result, or empties it when there is none. */
function draw(id, html, hidden) {
  const el = byId(id);
  if (!el) return;
  if (!view.shown) el.replaceChildren();
  else el.innerHTML = html();
  el.hidden = !view.shown || hidden;
}

function drawSummary() {
  draw('calcResultSummary', () => summaryHtml({ ...view.shown.summary, stale: view.stale }, uiLang), view.boxInView);
}

function drawPanel() {
  draw('calcAnalysis', () => analysisPanelHtml({ ...view.shown.panel, stale: view.stale }, uiLang), false);
}

/**
 * Shows a calculated result's analysis and summary; the mark of an old result goes.
 * @param {Omit<import('./analysis-view.js').PanelContent, 'stale'>} panel
 * @param {{min: number, max: number, minPct: number, maxPct: number, knockOut: string}} summary
 */
export function showAnalysis(panel, summary) {
  view.shown = { panel: { ...panel, stale: false }, summary };
  view.stale = false;
  drawPanel();
  drawSummary();
  // The panel is redrawn whole; a screen reader hears only its knock-out line.
  const status = byId('calcKnockOutStatus');
  if (status) status.textContent = summary.knockOut;
}

/** The result area shows a message or an immunity: nothing to analyse. */
export function clearAnalysis() {
  view.shown = null;
  view.stale = false;
  drawPanel();
  drawSummary();
}

/** @param {import('./analysis-view.js').MoveRow[]} rows */
export function showMoveRows(rows) {
  const list = byId('calcMoveRows');
  if (!list) return;
  list.innerHTML = moveRowsHtml(rows, uiLang);
  list.hidden = rows.length === 0;
  // Counts the drawings, so that a reader can tell when the rows of a calculation are in.
  list.dataset.drawn = String(Number(list.dataset.drawn ?? 0) + 1);
}

/** An input changed that does not recalculate: the shown result no longer matches it. */
export function markAnalysisStale() {
  if (!view.shown || view.stale) return;
  view.stale = true;
  drawPanel();
  drawSummary();
}

async function copyDescription() {
  const line = byId('calcDescription')?.textContent ?? '';
  // Refused as the share link's copy can be: the line is offered to copy by hand.
  const copied = await copyOrPrompt(line, calcText('copyThisLine'));
  const status = byId('calcCopyStatus');
  if (status) {
    status.textContent = copied ? calcText('lineCopiedToClipboard') : calcText('theLineIsReady');
  }
}

/**
 * Wires the panel, the rows and the summary once.
 * @param {{onRowPicked: (slot: number, direction: 'attacker'|'defender') => void}} hooks
 */
export function setupAnalysis(hooks) {
  byId('calcAnalysis')?.addEventListener('click', (event) => {
    if (event.target?.closest?.('#calcCopyDescription')) copyDescription();
  });
  byId('calcMoveRows')?.addEventListener('click', (event) => {
    const row = event.target?.closest?.('.calc-move-row');
    if (row) hooks.onRowPicked(Number(row.dataset.slot), row.dataset.direction === 'defender' ? 'defender' : 'attacker');
  });
  const summary = byId('calcResultSummary');
  summary?.addEventListener('click', () => byId('damageResult')?.scrollIntoView({ behavior: scrollMotion(), block: 'center' }));
  const box = byId('damageResult');
  if (box && typeof IntersectionObserver === 'function') {
    new IntersectionObserver((entries) => {
      for (const entry of entries) view.boxInView = entry.isIntersecting;
      drawSummary();
    }).observe(box);
  }
}
