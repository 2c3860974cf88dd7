// The account panel's and the account dialogs' texts in the interface language; the
// language pass puts them in first.
import { onLanguage } from '../i18n/apply.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { deleteConfirmationWord } from './rules.js';
import { ACCOUNT_LANGUAGE_TEXTS, PLACEHOLDERS } from './texts.js';

/** Whether the last refresh saw a session; the header button's text follows it. */
let knownSignedIn = false;

function setText(id, text) {
  const node = byId(id);
  if (node) node.textContent = text;
}

/** The header button's text for a sign-in state. */
function accountEntryText(signedIn, lang = uiLang) {
  const L = inLang(ACCOUNT_LANGUAGE_TEXTS, lang);
  return signedIn ? L.signedIn : L.signedOut;
}

/** Records the sign-in state and writes the header button. */
export function setAccountEntryState(signedIn) {
  knownSignedIn = Boolean(signedIn);
  setText('accountEntry', accountEntryText(knownSignedIn));
}

function applyDeleteParagraph(lang) {
  const paragraph = byId('deleteAccountText');
  if (!paragraph) return;
  const word = document.createElement('strong');
  word.textContent = deleteConfirmationWord(lang);
  if (lang === 'en') paragraph.replaceChildren('This action cannot be undone. Type ', word, ' exactly to confirm.');
  else paragraph.replaceChildren('Diese Aktion kann nicht rückgängig gemacht werden. Gib zur Bestätigung exakt ', word, ' ein.');
  const field = /** @type {HTMLInputElement|null} */ (byId('deleteAccountConfirm'));
  if (field) field.placeholder = deleteConfirmationWord(lang);
}

/** Puts the interface language into the account panel, the account dialogs and accountEntry. */
function cvtApplyAccountLanguage(lang = uiLang) {
  const L = inLang(ACCOUNT_LANGUAGE_TEXTS, lang);
  for (const [id, text] of Object.entries(L)) {
    if (id === 'signedIn' || id === 'signedOut') continue;
    setText(id, text);
  }
  setText('accountEntry', accountEntryText(knownSignedIn, lang));
  for (const [id, text] of Object.entries(inLang(PLACEHOLDERS, lang))) {
    const field = /** @type {HTMLInputElement|null} */ (byId(id));
    if (field) field.placeholder = text;
  }
  applyDeleteParagraph(lang);
}

onLanguage('first', cvtApplyAccountLanguage);
