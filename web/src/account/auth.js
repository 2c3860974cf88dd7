// Sign-in state in the header and on the account page: setting up the client, the
// display refresh, and the sign-in, sign-up, password-reset and sign-out flows.
// No password, token or session is ever logged or shown; the remembered e-mail address
// is the only account datum kept in the page's storage.
import { uiLang } from '../i18n/lang.js';
import { byId, setStatusText } from '../ui/dom.js';
import { cvtShowAccountPage } from '../ui/page-switch.js';
import { cvtToast } from '../ui/toast.js';
import { bindAccountDialogs, openPasswordRecovery } from './dialogs.js';
import { setAccountEntryState } from './language.js';
import { accountFailureCause, errorText, PASSWORD_MIN_LENGTH } from './rules.js';
import * as service from './service.js';
import { accountText } from './texts.js';

const CVT_REMEMBER_EMAIL_KEY = 'cvt_remember_login_email_v1';
/** How long after a sign-up with a session the account page stays. */
const SIGNUP_HANDOVER_MS = 700;
/** When the client has taken up an e-mail link's session at the latest. */
const LINK_SECOND_LOOK_MS = 900;

const field = (id) => /** @type {HTMLInputElement|null} */ (byId(id));

/**
 * The sign-in state as each display refresh sees it: the signed-in user's id ('' when
 * nobody is signed in).
 * @typedef {{userId: string, signedIn: boolean}} SignInState
 */

/** @type {((state: SignInState) => unknown)[]} */
const signInListeners = [];

/**
 * Runs `listener` at the end of every display refresh, after the account's own elements
 * are written; the refresh waits for it. Pages that depend on the session (the team
 * pages) follow it this way.
 * @param {(state: SignInState) => unknown} listener
 */
export function onSignInState(listener) {
  signInListeners.push(listener);
}

/** Sets the account status line. */
function cvtAuthStatus(text, error = false) {
  setStatusText(byId('accountStatus'), String(text ?? ''), error);
}

function readRemembered() {
  try {
    return localStorage.getItem(CVT_REMEMBER_EMAIL_KEY);
  } catch (err) {
    console.warn('Remembered e-mail:', err);
    return null;
  }
}

function remember(email) {
  try {
    if (email) localStorage.setItem(CVT_REMEMBER_EMAIL_KEY, email);
    else localStorage.removeItem(CVT_REMEMBER_EMAIL_KEY);
  } catch (err) {
    console.warn('Remembered e-mail:', err);
  }
}

function setHidden(id, hidden) {
  const node = byId(id);
  if (node) node.hidden = hidden;
}

/** Brings every element that depends on the session up to date. */
async function cvtRefreshAuth() {
  if (!service.cvtSupabase) return;
  let session = null;
  let error;
  try {
    ({ session, error } = await service.getSession());
  } catch (err) {
    error = err;
  }
  const email = typeof session?.user?.email === 'string' ? session.user.email : '';

  const dropdownEmail = byId('accountDropdownEmail');
  if (dropdownEmail) {
    dropdownEmail.textContent = session ? email : '';
    dropdownEmail.hidden = !dropdownEmail.textContent;
  }
  setAccountEntryState(Boolean(session));
  for (const id of ['accountMenuLogout', 'accountMenuChangePassword', 'accountMenuChangeEmail', 'accountMenuDelete'])
    setHidden(id, !session);
  if (!session) setHidden('accountDropdown', true);

  if (error) {
    cvtAuthStatus(`${accountText('couldNotLoadSession')}${accountFailureCause(error, uiLang)}`);
  } else if (session) {
    cvtAuthStatus(`${accountText('signedInAs')}${email || accountText('user')}.`);
  } else {
    cvtAuthStatus(accountText('signInOrCreate'));
  }

  const userId = session?.user?.id ? String(session.user.id) : '';
  for (const listener of signInListeners) await listener({ userId, signedIn: Boolean(session) });
}

function refreshLogged() {
  return cvtRefreshAuth().catch((err) => console.error('Account display:', err));
}

/** The e-mail field trimmed and the password as typed. */
function credentials() {
  return { email: (field('authEmail')?.value ?? '').trim(), password: field('authPassword')?.value ?? '' };
}

async function signIn() {
  const { email, password } = credentials();
  if (!email || !password) {
    cvtAuthStatus('Bitte E-Mail und Passwort eingeben.');
    return;
  }
  cvtAuthStatus('Anmeldung läuft …');
  try {
    await service.signInWithPassword(email, password);
  } catch (err) {
    cvtAuthStatus(`${accountText('signInFailed')}: ${accountFailureCause(err, uiLang)}`, true);
    return;
  }
  const passwordField = field('authPassword');
  if (passwordField) passwordField.value = '';
  if (field('rememberAuthEmail')?.checked) {
    remember(email);
  } else {
    remember('');
    const emailField = field('authEmail');
    if (emailField) emailField.value = '';
  }
  await refreshLogged();
  cvtShowAccountPage(false);
}

async function signUp() {
  const { email, password } = credentials();
  if (!email || !password) {
    cvtAuthStatus('Bitte E-Mail und Passwort eingeben.');
    return;
  }
  if (password.length < PASSWORD_MIN_LENGTH) {
    cvtAuthStatus('Das Passwort muss mindestens 8 Zeichen lang sein.');
    return;
  }
  cvtAuthStatus('Konto wird erstellt …');
  let answer;
  try {
    answer = await service.signUp(email, password);
  } catch (err) {
    cvtAuthStatus(`${accountText('signUpFailed')}: ${accountFailureCause(err, uiLang)}`, true);
    return;
  }
  if (answer?.session) {
    cvtAuthStatus('Konto erstellt. Du wirst zur Startseite weitergeleitet.');
    await refreshLogged();
    setTimeout(() => cvtShowAccountPage(false), SIGNUP_HANDOVER_MS);
  } else {
    cvtAuthStatus('Registrierung gestartet. Prüfe dein E-Mail-Postfach. Der Bestätigungslink sollte zur Corvantis-Web-App zurückführen.');
  }
}

async function requestPasswordReset() {
  const { email } = credentials();
  if (!email) {
    cvtAuthStatus('Bitte gib zuerst deine E-Mail-Adresse ein.');
    field('authEmail')?.focus();
    return;
  }
  cvtAuthStatus('Anfrage zum Zurücksetzen wird gesendet …');
  try {
    await service.resetPasswordForEmail(email);
  } catch (err) {
    cvtAuthStatus(`${accountText('passwordResetFailed')}: ${accountFailureCause(err, uiLang)}`, true);
    return;
  }
  cvtAuthStatus(
    'Falls ein Konto zu dieser E-Mail-Adresse existiert, erhältst du eine E-Mail mit einem Link zum Zurücksetzen des Passworts. Bitte prüfe auch deinen Spam- bzw. Junk-Ordner, falls die E-Mail nicht im Posteingang erscheint.',
  );
}

async function signOut() {
  try {
    await service.signOut();
  } catch (err) {
    cvtAuthStatus(`${accountText('signOutFailed')}: ${accountFailureCause(err, uiLang)}`, true);
    cvtShowAccountPage(true);
    return;
  }
  cvtShowAccountPage(false);
  await refreshLogged();
}

/** Whether the page address carries a session from an e-mail link. */
function addressCarriesSession(hash, search) {
  if (String(hash ?? '').includes('access_token')) return true;
  try {
    return new URLSearchParams(String(search ?? '')).has('code');
  } catch {
    return false;
  }
}

/** After an e-mail link: the fragment goes (path and query stay), the pages return, a notice. */
function confirmLinkSession() {
  try {
    history.replaceState(history.state, '', location.pathname + location.search);
  } catch {
    /* the address keeps its fragment; the session is taken all the same */
  }
  cvtShowAccountPage(false);
  cvtToast('Bestätigung erfolgreich');
}

function bindHeader() {
  const entry = byId('accountEntry');
  const dropdown = byId('accountDropdown');
  entry?.addEventListener('click', async () => {
    let session = null;
    try {
      ({ session } = await service.getSession());
    } catch (err) {
      console.error('Account session:', err);
    }
    if (session && dropdown) dropdown.hidden = !dropdown.hidden;
    else cvtShowAccountPage(true);
  });
  document.addEventListener('click', (event) => {
    const target = /** @type {Node|null} */ (event.target);
    if (!dropdown || dropdown.hidden || !target) return;
    if (dropdown.contains(target) || entry?.contains(target)) return;
    dropdown.hidden = true;
  });
}

let initialized = false;

/** Sets up the client and every account handler, once the page document is ready. */
export function cvtInitSupabaseAuth() {
  if (initialized) return;
  initialized = true;
  // Read before the client takes the session out of the address.
  const carriedSession = addressCarriesSession(location.hash, location.search);
  try {
    service.cvtCreateSupabase(window);
  } catch (err) {
    cvtAuthStatus(`Supabase konnte nicht initialisiert werden: ${errorText(err)}`, true);
    return;
  }

  const stored = readRemembered();
  const emailField = field('authEmail');
  const rememberBox = field('rememberAuthEmail');
  if (stored) {
    if (emailField) emailField.value = stored;
    if (rememberBox) rememberBox.checked = true;
  }
  rememberBox?.addEventListener('change', () => {
    if (!rememberBox.checked) remember('');
  });

  bindHeader();
  byId('accountBack')?.addEventListener('click', () => cvtShowAccountPage(false));
  bindAccountDialogs({ refresh: refreshLogged, status: cvtAuthStatus });
  byId('accountMenuLogout')?.addEventListener('click', () => {
    const dropdown = byId('accountDropdown');
    if (dropdown) dropdown.hidden = true;
    signOut();
  });
  byId('authSignUp')?.addEventListener('click', () => {
    signUp();
  });
  byId('authPasswordReset')?.addEventListener('click', () => {
    requestPasswordReset();
  });
  byId('authSignIn')?.addEventListener('click', () => {
    signIn();
  });
  // The form is never sent as a page request.
  byId('authForm')?.addEventListener('submit', (event) => event.preventDefault());

  try {
    service.onAuthStateChange((event) => {
      // The client runs this inside its own lock: its calls must wait for the next turn.
      setTimeout(() => {
        refreshLogged();
        if (event === 'PASSWORD_RECOVERY') openPasswordRecovery();
        if (event === 'SIGNED_IN' && carriedSession) confirmLinkSession();
      }, 0);
    });
  } catch (err) {
    console.error('Account events:', err);
  }
  if (carriedSession) {
    setTimeout(async () => {
      try {
        const { session } = await service.getSession();
        if (session) confirmLinkSession();
      } catch (err) {
        console.error('Account session:', err);
      }
    }, LINK_SECOND_LOOK_MS);
  }
  refreshLogged();
}
