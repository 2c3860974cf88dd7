// The Pokédex page's share of applying the interface language: the search label and the
// list buttons early in the pass, then the type filter.
import { TYPES } from '../core/type-table.js';
import { onLanguage } from '../i18n/apply.js';
import { inLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { byId } from '../ui/dom.js';
import { updateDexToggleCaptions } from './list.js';
import { SEARCH_LABEL } from './texts.js';

/** Rebuilds the Pokédex type filter in the interface language; the chosen type stays chosen. */
function updateDexTypeOptions(lang) {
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

function applySearchTexts(lang) {
  const searchLabel = document.querySelector('label[for="search"]');
  if (searchLabel) searchLabel.textContent = inLang(SEARCH_LABEL, lang);
  try {
    updateDexToggleCaptions();
  } catch (err) {
    console.error('Language:', err);
  }
}

onLanguage('first', applySearchTexts);
onLanguage('pokedex', updateDexTypeOptions);
