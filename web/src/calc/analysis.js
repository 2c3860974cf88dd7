// The calculator's view beside the result box: the analysis panel (calcAnalysis), the
// rows of the four move slots (calcMoveRows) and the summary pinned to the bottom of the
// page while the box is out of view (calcResultSummary). A change of an input that does
// not recalculate marks the panel and the summary out of date until the next calculation.
import { inLang, uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { analysisPanelHtml, moveRowsHtml, summaryHtml } from './analysis-view.js';


/** @type {{panel: import('./analysis-view.js').PanelContent, summary: any}|null} */
let shown = null;
let stale = false;
let boxInView = true;

function drawSummary() {
  const summary = byId('calcResultSummary');
  if (!summary) return;
  if (!shown) {
    summary.hidden = true;
    summary.replaceChildren();
    return;
  }
  summary.innerHTML = summaryHtml({ ...shown.summary, stale }, uiLang);
  summary.hidden = boxInView;
}

function drawPanel() {
  const panel = byId('calcAnalysis');
  if (!panel) return;
  if (!shown) {
    panel.hidden = true;
    panel.replaceChildren();
    return;
  }
  panel.innerHTML = analysisPanelHtml({ ...shown.panel, stale }, uiLang);
  panel.hidden = false;
}

/**
 * Shows a calculated result's analysis and summary; the mark of an old result goes.
 * @param {Omit<import('./analysis-view.js').PanelContent, 'stale'>} panel
 * @param {{min: number, max: number, minPct: number, maxPct: number, knockOut: string}} summary
 */
export function showAnalysis(panel, summary) {
  shown = { panel: { ...panel, stale: false }, summary };
  stale = false;
  drawPanel();
  drawSummary();
}

/** The result area shows a message or an immunity: nothing to analyse. */
export function clearAnalysis() {
  shown = null;
  stale = false;
  drawPanel();
  drawSummary();
}

/** @param {import('./analysis-view.js').MoveRow[]} rows */
export function showMoveRows(rows) {
  const list = byId('calcMoveRows');
  if (!list) return;
  list.innerHTML = moveRowsHtml(rows, uiLang);
  list.hidden = rows.length === 0;
}

/** An input changed that does not recalculate: the shown result no longer matches it. */
export function markAnalysisStale() {
  if (!shown || stale) return;
  stale = true;
  drawPanel();
  drawSummary();
}

async function copyDescription() {
  const line = byId('calcDescription')?.textContent ?? '';
  const status = (text) => {
    const box = byId('calcCopyStatus');
    if (box) box.textContent = text;
  };
  try {
    if (!navigator.clipboard?.writeText) throw new Error('no clipboard');
    await navigator.clipboard.writeText(line);
    status(inLang({ de: 'Zeile in der Zwischenablage gespeichert.', en: 'Line copied to clipboard.' }));
  } catch {
    // Refused as the share link's copy can be: the line is offered to copy by hand.
    window.prompt(inLang({ de: 'Diese Zeile kopieren:', en: 'Copy this line:' }), line);
    status(inLang({ de: 'Die Zeile ist zum Kopieren bereit.', en: 'The line is ready to copy.' }));
  }
}

/**
 * Wires the panel, the rows and the summary once.
 * @param {{onRowPicked: (slot: number) => void}} hooks
 */
export function setupAnalysis(hooks) {
  byId('calcAnalysis')?.addEventListener('click', (event) => {
    if (event.target?.closest?.('#calcCopyDescription')) copyDescription();
  });
  byId('calcMoveRows')?.addEventListener('click', (event) => {
    const row = event.target?.closest?.('.calc-move-row');
    if (row) hooks.onRowPicked(Number(row.dataset.slot));
  });
  const summary = byId('calcResultSummary');
  summary?.addEventListener('click', () => byId('damageResult')?.scrollIntoView({ behavior: 'smooth', block: 'center' }));
  const box = byId('damageResult');
  if (box && typeof IntersectionObserver === 'function') {
    new IntersectionObserver((entries) => {
      for (const entry of entries) boxInView = entry.isIntersecting;
      drawSummary();
    }).observe(box);
  }
}
