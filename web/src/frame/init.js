// Start-up sequence of the page frame. The interface language is already read (it is
// fixed when i18n/lang.js is evaluated, before this runs).
import { cvtInitSupabaseAuth } from '../account/index.js';
import { fillOptions, loadAllItems, setupCalculator, setupItemSearchV14 } from '../calc/index.js';
import { dexInitialList, render, setupOfflineSave, setupPokedex, updateDexToggleCaptions } from '../dex/index.js';
import { clearChampionsMoveLabelCache } from '../data/champions.js';
import { loadLanguages } from '../data/names.js';
import { loadSpeciesList, mons, retrySpeciesList, setSpeciesListRetry } from '../data/species.js';
import { applyLanguage, setLanguage } from '../i18n/apply.js';
import { t } from '../i18n/index.js';
import { uiLang } from '../i18n/lang.js';
import { matchupsItemsArrived, setupMatchups } from '../matchups/index.js';
import { setupMetaControls } from '../meta/index.js';
import { renderTeamBuilder, setupRandomizer, setupTeamBuilder, teamBuilderHandleSharedLink } from '../teams/index.js';
import { byId, setStatusText } from '../ui/dom.js';
import { retryNotice } from '../ui/retry.js';
import { bindOverlays, cvtHideInfoModal, cvtShowInfoModal } from '../ui/overlays.js';
import { cvtShowAccountPage } from '../ui/page-switch.js';
import { cvtToast } from '../ui/toast.js';
import { bindLanguageChoice } from './language-choice.js';
import { nav } from './nav.js';
import { bindOfflineSupport } from './offline.js';
import { frameText } from './texts.js';

/**
 * Runs one page's step so that a fault in it cannot stop the others.
 * @param {string} step @param {() => unknown} fn
 */
function runStep(step, fn) {
  try {
    const result = fn();
    if (result && typeof result.then === 'function') {
      result.catch((err) => console.error(`Start-up (${step}):`, err));
    }
  } catch (err) {
    console.error(`Start-up (${step}):`, err);
  }
}

function setDexStatus(text, error = false) {
  setStatusText(byId('status'), text, error);
}

let languageSelectBound = false;
function bindLanguageSelect() {
  if (languageSelectBound) return;
  languageSelectBound = true;
  const select = /** @type {HTMLSelectElement|null} */ (byId('languageSelect'));
  if (select) bindLanguageChoice(select, uiLang, setLanguage);
}

/** The Pokédex's button that tries the species list again, beside its status line. */
function showDexRetry(shown) {
  const box = byId('dexRetry');
  if (!box) return;
  box.replaceChildren(...(shown ? [retryNotice(t('loadErrorCause'), t('retry'), () => retrySpeciesList())] : []));
  box.hidden = !shown;
}

/** Frame services the pages (and their scripts) reach by name. */
function exposeFrameServices() {
  Object.assign(window, { cvtToast, cvtShowInfoModal, cvtHideInfoModal, cvtShowAccountPage });
}

/**
 * Resolves after the browser has had a chance to paint; a page that gets no frames (a
 * hidden window) goes on after `fallbackMs`.
 */
function nextFrame(fallbackMs = 50) {
  return new Promise((resolve) => {
    const fallback = setTimeout(resolve, fallbackMs);
    requestAnimationFrame(() => {
      clearTimeout(fallback);
      setTimeout(resolve, 0);
    });
  });
}

function whenDocumentReady(fn) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fn, { once: true });
  else setTimeout(fn, 0);
}

// The engine paints its first frame once the window is up and the load event has passed,
// often more than 50 ms after the scripts ran; start-up waits this long for it before it
// goes on without (a hidden window gets no frames).
const FIRST_FRAME_WAIT_MS = 300;

/** The page shown at start (restored by `nav`). */
function shownPage() {
  return document.querySelector('main .page.active')?.id ?? 'dex';
}

/**
 * @returns {Promise<void>} settles when the start-up chains (species list, names, items) have run
 *
 * The first view comes first: the restored page's own set-up runs before anything else,
 * the other pages' controls and the account client wait until the first Pokédex grid is
 * painted (or, when the species list fails, its status line is written), in the order
 * they have among themselves.
 */
export async function init() {
  exposeFrameServices();
  runStep('stored copies', bindOfflineSupport);
  runStep('navigation', nav);
  const first = shownPage();
  /** @type {[string, () => unknown, string][]} step, set-up, the page it belongs to */
  const controls = [
    ['meta controls', setupMetaControls, 'meta'],
    ['matchups', setupMatchups, 'matchups'],
    ['randomizer', setupRandomizer, 'randomizer'],
    ['pokedex', setupPokedex, 'dex'],
    ['offline save', setupOfflineSave, 'dex'],
    ['overlays', bindOverlays, 'dex'],
  ];
  // The Pokédex's own controls are always bound now: its grid is the first thing drawn.
  const now = controls.filter(([, , page]) => page === first || page === 'dex');
  const later = controls.filter((step) => !now.includes(step));
  for (const [step, fn] of now) runStep(step, fn);
  // My Teams shows the account's teams when it is the first view: the client starts at once.
  const accountFirst = first === 'myteams';
  if (accountFirst) whenDocumentReady(() => runStep('account', cvtInitSupabaseAuth));

  // The first frame shows the page as its markup and set-up leave it. The grid and the
  // reading of the name tables follow it, so that answers arriving meanwhile do not hold
  // the first paint back.
  const firstFrame = nextFrame(FIRST_FRAME_WAIT_MS);
  // Both requests leave together so the first grid needs only the species list.
  const species = loadSpeciesList();
  const names = loadLanguages(firstFrame);
  performance.mark('startup:requests-sent');

  let firstViewDone = false;
  const afterFirstView = () => {
    if (firstViewDone) return;
    firstViewDone = true;
    for (const [step, fn] of later) runStep(step, fn);
    if (!accountFirst) whenDocumentReady(() => runStep('account', cvtInitSupabaseAuth));
  };
  // A species list that is slow to come must not hold the rest back for long.
  const holdMs = 500;
  if (document.readyState === 'complete') setTimeout(afterFirstView, holdMs);
  else window.addEventListener('load', () => setTimeout(afterFirstView, holdMs), { once: true });

  let namesFollowUp = Promise.resolve();
  let sharedTeamHandled = false;
  /** What the species list's arrival sets up: the first grid, the pages that need the list, the names. */
  const speciesArrived = async (nameTables) => {
    performance.mark('startup:species');
    await firstFrame;
    performance.mark('startup:first-frame');
    showDexRetry(false);
    setDexStatus(`${mons.length}${frameText('pokemonLoaded')}`);
    runStep('pokedex list', () => render(dexInitialList()));
    performance.mark('startup:grid-rendered');
    // Let the first grid paint before the heavier set-up of the other pages runs.
    await nextFrame();
    performance.mark('startup:grid-frame');
    afterFirstView();
    runStep('calculator', setupCalculator);
    runStep('team builder', setupTeamBuilder);
    runStep('language', () => applyLanguage());
    if (!sharedTeamHandled) {
      sharedTeamHandled = true;
      runStep('shared team', teamBuilderHandleSharedLink);
    }
    runStep('pokedex captions', updateDexToggleCaptions);
    bindLanguageSelect();
    performance.mark('startup:pages-set-up');
    namesFollowUp = nameTables.then(() => {
      performance.mark('startup:names');
      runStep('move labels', clearChampionsMoveLabelCache);
      if (mons.length) runStep('pokedex list', () => render(dexInitialList()));
      runStep('language', () => applyLanguage());
      runStep('team builder', renderTeamBuilder);
      runStep('pokedex captions', updateDexToggleCaptions);
    });
  };
  const speciesFailed = () => {
    setDexStatus(t('loadError'), true);
    showDexRetry(true);
  };
  // Tried again from a retry button: the list, the names that failed with it, the items.
  let retrying = null;
  setSpeciesListRetry(() => {
    retrying ??= (async () => {
      showDexRetry(false);
      setDexStatus(frameText('loadingPokemon'));
      try {
        await loadSpeciesList();
      } catch (err) {
        speciesFailed();
        throw err;
      }
      await speciesArrived(loadLanguages());
      if (!itemsLoaded) void loadItems();
    })().finally(() => {
      retrying = null;
    });
    return retrying;
  });

  try {
    await species;
    await speciesArrived(names);
  } catch {
    speciesFailed();
    afterFirstView();
    runStep('calculator', setupCalculator);
    // The team builder works without the list as far as it can (slots, files, links) and
    // says in its search and text import what is missing.
    runStep('team builder', setupTeamBuilder);
    runStep('language', () => applyLanguage());
    bindLanguageSelect();
  }

  let itemsLoaded = false;
  const loadItems = () =>
    loadAllItems().then(
      () => {
        itemsLoaded = true;
        runStep('item choices', fillOptions);
        runStep('item search', () => setupItemSearchV14('atk'));
        runStep('item search', () => setupItemSearchV14('def'));
        runStep('team builder', renderTeamBuilder);
        runStep('matchups', matchupsItemsArrived);
      },
      (err) => console.warn('Items:', err),
    );
  const items = loadItems();
  await Promise.allSettled([namesFollowUp, items]);
}
