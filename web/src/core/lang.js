// Choosing a text by language below the page: the core holds no language state, so every
// text that depends on the language takes it as a parameter and picks with this.

/** @typedef {'de'|'en'} Lang */

/**
 * The English text in English, else the German one.
 * @template T @param {{de: T, en: T}} texts @param {Lang} lang @returns {T}
 */
export function byLang(texts, lang) {
  return lang === 'en' ? texts.en : texts.de;
}
