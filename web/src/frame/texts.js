// The texts of the page frame, German and English side by side; code asks by key
// (`frameText('key')`, `frameText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  loadingPokemon: { de: 'Pokémon werden geladen …', en: 'Loading Pokémon …' },
  pokemonLoaded: { de: ' Pokémon geladen', en: ' Pokémon loaded' },
  offlineStoredDataFrom: { de: (when) => `Offline: gespeicherte Daten vom ${when}`, en: (when) => `Offline: stored data from ${when}` },
};

export const frameText = dictionary(TEXTS);
