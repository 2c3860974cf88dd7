// The texts of the account dialogs and sign-in, German and English side by side; code asks by key
// (`accountText('key')`, `accountText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  signOutFailed: { de: 'Abmeldung fehlgeschlagen', en: 'Sign-out failed' },
  passwordResetFailed: { de: 'Passwort-Zurücksetzen fehlgeschlagen', en: 'Password reset failed' },
  signUpFailed: { de: 'Registrierung fehlgeschlagen', en: 'Sign-up failed' },
  signInFailed: { de: 'Anmeldung fehlgeschlagen', en: 'Sign-in failed' },
  signInOrCreate: { de: 'Melde dich an oder erstelle ein Konto.', en: 'Sign in or create an account.' },
  user: { de: 'Nutzer', en: 'user' },
  signedInAs: { de: 'Angemeldet als ', en: 'Signed in as ' },
  couldNotLoadSession: { de: 'Sitzungsstatus konnte nicht geladen werden: ', en: 'Could not load session status: ' },
};

export const accountText = dictionary(TEXTS);
