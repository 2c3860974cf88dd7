// A team file the page offers for saving can still fail to land (a full disk, a
// download folder that cannot be made). The desktop shell then fires this event on
// the page's window with the reason; the page says so instead of staying silent.
// A plain browser never fires it: there the browser's own download list reports.

export const DOWNLOAD_FAILED_EVENT = 'corvantis-download-failed';

/**
 * @param {'de'|'en'} lang
 * @param {unknown} reason
 */
function exportFailedText(lang, reason) {
  const why = typeof reason === 'string' && reason.trim() ? reason.trim() : '';
  const head = lang === 'en' ? 'Export failed' : 'Export fehlgeschlagen';
  return why ? `${head}: ${why}` : head;
}

/**
 * Shows every failed download of this page through `notify`.
 * @param {EventTarget} target the page's window
 * @param {'de'|'en'} lang
 * @param {(text: string) => void} notify
 */
export function watchExportFailures(target, lang, notify) {
  target.addEventListener(DOWNLOAD_FAILED_EVENT, (event) => {
    const detail = /** @type {CustomEvent} */ (event).detail;
    notify(exportFailedText(lang, detail?.reason));
  });
}
