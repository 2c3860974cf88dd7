// The interface language, read once when the application logic starts and fixed for
// the life of the page; a switch stores the choice and reloads.

import { byLang } from '../core/lang.js';

export const LANGUAGE_KEY = 'cvk-language';

/**
 * "en" only when the stored value is exactly "en"; anything else, or unreadable storage, is German.
 * @param {{getItem(key:string): string|null} | undefined} storage
 * @returns {'de'|'en'}
 */
export function readUiLang(storage) {
  try {
    return storage && storage.getItem(LANGUAGE_KEY) === 'en' ? 'en' : 'de';
  } catch {
    return 'de';
  }
}

function pageStorage() {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

/** @type {'de'|'en'} */
export const uiLang = readUiLang(pageStorage());

/**
 * The one way to choose a text by language: the English text in English, else the German one.
 * @template T @param {{de: T, en: T}} texts @param {'de'|'en'} [lang] @returns {T}
 */
export function inLang(texts, lang = uiLang) {
  return byLang(texts, lang);
}
