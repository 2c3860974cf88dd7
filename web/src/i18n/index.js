// Interface language, dictionary and lookup, gathered for the pages.
export { uiLang } from './lang.js';
export { t } from './ui.js';
