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

export const ACCOUNT_LANGUAGE_TEXTS = {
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

export const PLACEHOLDERS = {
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

export const accountText = dictionary(TEXTS);
