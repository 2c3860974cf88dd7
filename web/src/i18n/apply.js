// Putting the interface language into the static page.
//
// How texts are found: every element with data-i18n="<key>" gets t(key) as its text
// (the key must exist in UI, web/src/i18n/ui.js). Put data-i18n only on elements whose
// whole text is the dictionary text (no child controls). Placeholders, option texts and
// captions beside controls are set by id (see calc-language.js for the calculator hooks).
// An element with data-i18n-aria="<key>" gets t(key) as its accessible name (aria-label).
// German built-in texts in the partials should equal the German dictionary texts.
import { cvtApplyAccountLanguage } from '../account/index.js';
import { TYPES } from '../data/type-table.js';
import { PAGE_LABEL_KEYS } from '../frame/pages.js';
import { LANGUAGE_KEY, inLang, uiLang } from './lang.js';
import { t } from './ui.js';
import { applyCalculatorDictionaryTexts, applyCalculatorLanguage } from './calc-language.js';
import { byId, setPlaceholder, setText } from './dom-text.js';

const TEAM_TEXTS = {
  de: {
    namePlaceholder: 'Mein Team',
    cloudSave: 'Im Konto speichern',
    formNote: '„Lokal speichern“ speichert das Team in dieser Anwendung auf diesem Gerät. „Im Konto speichern“ speichert das Team in deinem Account, wenn du eingeloggt bist.',
    account: 'Account-Teams',
    local: 'Lokale Teams',
  },
  en: {
    namePlaceholder: 'My Team',
    cloudSave: 'Save to Account',
    formNote: '“Save Locally” stores the team in this app on this device. “Save to Account” stores the team in your account when you are signed in.',
    account: 'Account Teams',
    local: 'Local Teams',
  },
};

/** Rebuilds the Pokédex type filter in the interface language; the chosen type stays chosen. */
export function updateDexTypeOptions(lang = uiLang) {
  const select = /** @type {HTMLSelectElement|null} */ (byId('dexTypeFilter'));
  if (!select) return;
  const chosen = select.value;
  const option = (value, text) => {
    const el = document.createElement('option');
    el.value = value;
    el.textContent = text;
    return el;
  };
  select.replaceChildren(option('all', t('dexTypeAll', lang)), ...TYPES.map((type) => option(type.slug, inLang(type, lang))));
  if (chosen && [...select.options].some((o) => o.value === chosen)) select.value = chosen;
}

function applyTeamTexts(lang) {
  const L = inLang(TEAM_TEXTS, lang);
  setPlaceholder('teamBuilderName', L.namePlaceholder);
  setText(byId('teamBuilderCloudSave'), L.cloudSave);
  setText(byId('teamBuilderFormNote'), L.formNote);
  for (const id of ['myTeamsSource', 'recentTeamsSource']) {
    const select = /** @type {HTMLSelectElement|null} */ (byId(id));
    if (!select) continue;
    for (const option of select.options) {
      if (option.value === 'account') option.textContent = L.account;
      if (option.value === 'local') option.textContent = L.local;
    }
  }
}

/** Puts the interface language into the whole static page. */
export function applyLanguage(lang = uiLang) {
  cvtApplyAccountLanguage(lang);
  document.documentElement.lang = lang;
  updateDexTypeOptions(lang);
  applyTeamTexts(lang);
  const select = /** @type {HTMLSelectElement|null} */ (byId('languageSelect'));
  if (select) select.value = lang;
  for (const el of document.querySelectorAll('[data-i18n]')) el.textContent = t(el.getAttribute('data-i18n') || '', lang);
  for (const el of document.querySelectorAll('[data-i18n-aria]')) el.setAttribute('aria-label', t(el.getAttribute('data-i18n-aria') || '', lang));
  setPlaceholder('search', t('searchPlaceholder', lang));
  document.querySelectorAll('#mainNav .nav').forEach((button, i) => {
    if (i < PAGE_LABEL_KEYS.length) button.textContent = t(PAGE_LABEL_KEYS[i], lang);
  });
  applyCalculatorDictionaryTexts(lang);
  applyCalculatorLanguage(lang);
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
