import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DOWNLOAD_FAILED_EVENT, watchExportFailures } from '../../../web/src/teams/export-failure.js';

test('a download the shell could not write is shown with its reason, in the interface language', () => {
  const cases = [
    ['de', { reason: 'Datei existiert nicht' }, 'Export fehlgeschlagen: Datei existiert nicht'],
    ['en', { reason: 'No space left on device' }, 'Export failed: No space left on device'],
    ['de', { reason: '   ' }, 'Export fehlgeschlagen'],
    ['en', null, 'Export failed'],
    ['en', { reason: { toString: () => 'x' } }, 'Export failed'],
  ];
  for (const [lang, detail, expected] of cases) {
    const target = new EventTarget();
    const shown = [];
    watchExportFailures(target, lang, (text) => shown.push(text));
    target.dispatchEvent(new CustomEvent(DOWNLOAD_FAILED_EVENT, { detail }));
    target.dispatchEvent(new CustomEvent('another-event', { detail }));
    assert.deepEqual(shown, [expected], JSON.stringify(detail));
  }
});
