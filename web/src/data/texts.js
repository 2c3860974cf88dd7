// The texts of the data services, German and English side by side; code asks by key
// (`dataText('key')`, `dataText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  none: { de: 'Keine', en: 'None' },
};

export const dataText = dictionary(TEXTS);
