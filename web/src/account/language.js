// The account panel's and the account dialogs' texts in the interface language; the
// language pass puts them in first.
import { onLanguage } from '../i18n/apply.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { deleteConfirmationWord } from './rules.js';

const TEXTS = {
  de: {
    signedIn: 'Mein Konto',
    signedOut: 'Anmelden/Registrieren',
    accountMenuLogout: 'Abmelden',
    accountMenuChangePassword: 'Passwort ändern',
    accountMenuChangeEmail: 'E-Mail-Adresse ändern',
    accountMenuDelete: 'Konto löschen',
    accountBack: '← Zur Startseite',
    accountPageTitle: 'Anmelden oder registrieren',
    authSignIn: 'Anmelden',
    authSignUp: 'Registrieren',
    authPasswordReset: 'Passwort zurücksetzen',
    authEmailLabel: 'E-Mail',
    authPasswordLabel: 'Passwort',
    rememberAuthEmailLabel: 'E-Mail speichern',
    passwordRequirements: 'Passwortkriterien: mindestens 8 Zeichen, Groß- und Kleinbuchstaben sowie Zahlen.',
    accountFootNote: 'Dein Passwort wird sicher von Supabase verwaltet. Mit deinem Konto kannst du Teams zwischen Geräten synchronisieren.',
    changePasswordTitle: 'Passwort ändern',
    changePasswordText:
      'Bestätige deine Identität mit deinem aktuellen Passwort und wähle anschließend ein neues Passwort mit mindestens 8 Zeichen.',
    currentAccountPasswordLabel: 'Aktuelles Passwort',
    newAccountPasswordLabel: 'Neues Passwort',
    confirmAccountPasswordLabel: 'Neues Passwort wiederholen',
    changePasswordCancel: 'Abbrechen',
    changePasswordSubmit: 'Passwort speichern',
    changeEmailTitle: 'E-Mail-Adresse ändern',
    changeEmailText:
      'Bestätige deine bisherige E-Mail-Adresse und gib anschließend die neue Adresse zweimal ein. Supabase sendet danach die erforderlichen Bestätigungs-E-Mails.',
    currentAccountEmailLabel: 'Aktuelle E-Mail-Adresse',
    newAccountEmailLabel: 'Neue E-Mail-Adresse',
    confirmAccountEmailLabel: 'Neue E-Mail-Adresse wiederholen',
    changeEmailCancel: 'Abbrechen',
    changeEmailSubmit: 'Änderung bestätigen',
    deleteAccountTitle: 'Konto wirklich löschen?',
    deleteAccountConfirmLabel: 'Bestätigung',
    deleteAccountCancel: 'Abbrechen',
    deleteAccountConfirmButton: 'Konto endgültig löschen',
  },
  en: {
    signedIn: 'My Account',
    signedOut: 'Sign in / Create account',
    accountMenuLogout: 'Sign out',
    accountMenuChangePassword: 'Change password',
    accountMenuChangeEmail: 'Change email address',
    accountMenuDelete: 'Delete account',
    accountBack: '← Back to home',
    accountPageTitle: 'Sign in or create an account',
    authSignIn: 'Sign in',
    authSignUp: 'Create account',
    authPasswordReset: 'Reset password',
    authEmailLabel: 'Email',
    authPasswordLabel: 'Password',
    rememberAuthEmailLabel: 'Remember email',
    passwordRequirements: 'Password requirements: at least 8 characters, uppercase and lowercase letters, and numbers.',
    accountFootNote: 'Your password is securely managed by Supabase. Your account lets you sync teams across devices.',
    changePasswordTitle: 'Change password',
    changePasswordText: 'Confirm your identity with your current password, then choose a new password of at least 8 characters.',
    currentAccountPasswordLabel: 'Current password',
    newAccountPasswordLabel: 'New password',
    confirmAccountPasswordLabel: 'Repeat new password',
    changePasswordCancel: 'Cancel',
    changePasswordSubmit: 'Save password',
    changeEmailTitle: 'Change email address',
    changeEmailText:
      'Confirm your current email address, then enter the new address twice. Supabase will send the required confirmation emails.',
    currentAccountEmailLabel: 'Current email address',
    newAccountEmailLabel: 'New email address',
    confirmAccountEmailLabel: 'Repeat new email address',
    changeEmailCancel: 'Cancel',
    changeEmailSubmit: 'Confirm change',
    deleteAccountTitle: 'Delete your account?',
    deleteAccountConfirmLabel: 'Confirmation',
    deleteAccountCancel: 'Cancel',
    deleteAccountConfirmButton: 'Delete account permanently',
  },
};

const PLACEHOLDERS = {
  de: {
    currentAccountPassword: 'Aktuelles Passwort',
    newAccountPassword: 'Mindestens 8 Zeichen',
    confirmAccountPassword: 'Passwort bestätigen',
    currentAccountEmail: 'Bisherige E-Mail-Adresse',
  },
  en: {
    currentAccountPassword: 'Current password',
    newAccountPassword: 'At least 8 characters',
    confirmAccountPassword: 'Confirm password',
    currentAccountEmail: 'Current email address',
  },
};

/** Whether the last refresh saw a session; the header button's text follows it. */
let knownSignedIn = false;

function setText(id, text) {
  const node = byId(id);
  if (node) node.textContent = text;
}

/** The header button's text for a sign-in state. */
function accountEntryText(signedIn, lang = uiLang) {
  const L = inLang(TEXTS, lang);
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
  const L = inLang(TEXTS, lang);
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
