// The Pokédex's "Save game data for offline use": the button, its progress bar, the cancel
// button and the summary. The work itself is data/offline-save.js.
import { CONFIG } from '../config.js';
import { CHAMPIONS_AVAILABLE_IDS } from '../core/roster.js';
import { CHAMPIONS_ITEM_SLUGS } from '../core/items.js';
import { NAME_FILES } from '../data/names.js';
import { createOfflineSave } from '../data/offline-save.js';
import { storedCopies } from '../data/stored-copies.js';
import { t } from '../i18n/index.js';
import { uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { dexText } from './texts.js';

/** The name files, and the two the ability view reads. */
const CSV_FILES = [...NAME_FILES.map(([, file]) => file), 'pokemon_abilities.csv', 'pokemon.csv'];

/** The missing addresses named in the summary, at most. */
const MISSING_NAMED = 5;

const offlineSave = createOfflineSave({
  copies: storedCopies,
  roster: CHAMPIONS_AVAILABLE_IDS,
  itemSlugs: CHAMPIONS_ITEM_SLUGS,
  sources: CONFIG,
  csvFiles: CSV_FILES,
});

const count = (n) => new Intl.NumberFormat(uiLang === 'en' ? 'en-GB' : 'de-DE').format(n);
const megabytes = (bytes) =>
  new Intl.NumberFormat(uiLang === 'en' ? 'en-GB' : 'de-DE', { minimumFractionDigits: 1, maximumFractionDigits: 1 }).format(
    bytes / (1024 * 1024),
  );

/** An address without its source's base, as a person reads it: "pokemon/25", "moves/moves.json". */
function shortAddress(url) {
  const bases = [CONFIG.pokeapiBase + '/', CONFIG.pokeapiCsvBase, CONFIG.spriteBase, CONFIG.championsDataBase, CONFIG.showdownBase];
  const base = bases.find((b) => url.startsWith(b));
  return base ? url.slice(base.length) : url;
}

/** @param {import('../data/offline-save.js').OfflineSaveSummary} summary */
function offlineSummaryText(summary) {
  const saved = dexText('entriesMbStoredFetched', count(summary.entries), megabytes(summary.bytes), count(summary.fetched));
  if (summary.cancelled) {
    return dexText('cancelledResumeFetchesOnly', saved);
  }
  if (summary.missing.length) {
    const named = summary.missing.slice(0, MISSING_NAMED).map(shortAddress).join(', ');
    const more = summary.missing.length > MISSING_NAMED ? ', …' : '';
    return dexText('stillMissingCouldNot', saved, count(summary.missing.length), named, more);
  }
  return dexText('readyForOfflineUse', saved);
}

let running = /** @type {AbortController|null} */ (null);

export function setupOfflineSave() {
  const start = byId('offlineSave');
  const cancel = byId('offlineCancel');
  const progress = /** @type {HTMLProgressElement|null} */ (byId('offlineProgress'));
  const status = byId('offlineStatus');
  if (!start || !cancel || !progress || !status) return;

  cancel.addEventListener('click', () => running?.abort());
  start.addEventListener('click', async () => {
    if (running) return;
    running = new AbortController();
    start.setAttribute('disabled', '');
    cancel.hidden = false;
    progress.hidden = false;
    progress.value = 0;
    progress.max = 1;
    status.textContent = dexText('savingGameData');
    try {
      const summary = await offlineSave.run({
        signal: running.signal,
        onProgress: ({ done, total }) => {
          progress.max = total;
          progress.value = done;
          status.textContent = dexText('savingGameDataOf', count(done), count(total));
        },
      });
      status.textContent = offlineSummaryText(summary);
      const unfinished = summary.cancelled || summary.missing.length > 0;
      start.textContent = unfinished ? t('offlineResume') : t('offlineSave');
      start.dataset.i18n = unfinished ? 'offlineResume' : 'offlineSave';
      if (!unfinished) progress.hidden = true;
    } catch (err) {
      console.error('Offline save:', err);
      status.textContent = dexText('gameDataCouldNot');
    } finally {
      running = null;
      start.removeAttribute('disabled');
      cancel.hidden = true;
    }
  });
}
