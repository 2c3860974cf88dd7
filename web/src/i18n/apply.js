// Putting the interface language into the static page.
//
// How texts are found: every element with data-i18n="<key>" gets t(key) as its text
// (the key must exist in UI, web/src/i18n/ui.js). Put data-i18n only on elements whose
// whole text is the dictionary text (no child controls). Placeholders, option texts and
// captions beside controls are set by id, by the page that owns them (onLanguage below;
// calc/language.js has the calculator's).
// An element with data-i18n-aria="<key>" gets t(key) as its accessible name (aria-label),
// one with data-i18n-title="<key>" as its tooltip.
// German built-in texts in the partials should equal the German dictionary texts.
import { PAGE_LABEL_KEYS } from '../ui/pages.js';
import { byId, setPlaceholder } from '../ui/dom.js';
import { LANGUAGE_KEY, uiLang } from './lang.js';
import { t } from './ui.js';

/**
 * The places in the pass where the pages put in their own texts, in the pass's order:
 *   'first'      before anything else: the account panel and dialogs, with the few elements
 *                of the Pokédex, the calculator and the team pages that are set along with them
 *   'pokedex'    after the document's language: the Pokédex type filter
 *   'teams'      the team pages' texts, before the language choice is set
 *   'calculator' last, after the dictionary texts and the menu
 */
const LANGUAGE_STEPS = /** @type {const} */ (['first', 'pokedex', 'teams', 'calculator']);

/** @typedef {typeof LANGUAGE_STEPS[number]} LanguageStep */

/** @type {Map<string, ((lang: 'de'|'en') => void)[]>} */
const pageTexts = new Map(LANGUAGE_STEPS.map((step) => [step, []]));

/**
 * A page's texts for one place in the pass; several at one place run in the order given.
 * @param {LanguageStep} step @param {(lang: 'de'|'en') => void} apply
 */
export function onLanguage(step, apply) {
  const list = pageTexts.get(step);
  if (!list) throw new Error(`unknown language step: ${step}`);
  list.push(apply);
}

function applyPageTexts(step, lang) {
  for (const apply of pageTexts.get(step) || []) apply(lang);
}

/** Puts the interface language into the whole static page. */
export function applyLanguage(lang = uiLang) {
  applyPageTexts('first', lang);
  document.documentElement.lang = lang;
  applyPageTexts('pokedex', lang);
  applyPageTexts('teams', lang);
  const select = /** @type {HTMLSelectElement|null} */ (byId('languageSelect'));
  if (select) select.value = lang;
  for (const el of document.querySelectorAll('[data-i18n]')) el.textContent = t(el.getAttribute('data-i18n') || '', lang);
  for (const el of document.querySelectorAll('[data-i18n-aria]'))
    el.setAttribute('aria-label', t(el.getAttribute('data-i18n-aria') || '', lang));
  for (const el of document.querySelectorAll('[data-i18n-title]'))
    el.setAttribute('title', t(el.getAttribute('data-i18n-title') || '', lang));
  setPlaceholder('search', t('searchPlaceholder', lang));
  document.querySelectorAll('#mainNav .nav').forEach((button, i) => {
    if (i < PAGE_LABEL_KEYS.length) button.textContent = t(PAGE_LABEL_KEYS[i], lang);
  });
  applyPageTexts('calculator', lang);
}

/**
 * The language switch: store the choice and reload; the address keeps the current page.
 * Choosing the active language does nothing.
 * @param {string} code
 */
export function setLanguage(code) {
  const lang = code === 'en' ? 'en' : 'de';
  if (lang === uiLang) return;
  try {
    localStorage.setItem(LANGUAGE_KEY, lang);
  } catch {
    /* without storage the choice cannot outlive the reload */
  }
  location.reload();
}
