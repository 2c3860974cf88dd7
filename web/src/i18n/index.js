// Interface language, dictionary and lookup, gathered for the pages.
export { uiLang, readUiLang, LANGUAGE_KEY } from './lang.js';
export { UI, t } from './ui.js';
