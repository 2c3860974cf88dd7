// The account dialogs' rules that need no page: the confirmation word of the delete
// dialog, the reading of a failed password change and of a failed account deletion.

/** The word that confirms an account deletion, by interface language. */
export function deleteConfirmationWord(lang) {
  return lang === 'en' ? 'Delete' : 'Löschen';
}

/** Letter for letter: no trimming, case counts. */
export function isDeleteConfirmed(text, lang) {
  return text === deleteConfirmationWord(lang);
}

/** The shortest password the app accepts for a sign-up or a new password. */
export const PASSWORD_MIN_LENGTH = 8;

/**
 * The text shown for a failed password change: a refused current password and a
 * missing one read as fixed texts, any other error keeps its own text.
 * @param {unknown} error
 */
export function passwordChangeFailureText(error) {
  const text = errorText(error);
  const lower = text.toLowerCase();
  const wrong = ['mismatch', 'incorrect password', 'invalid credentials'];
  if (wrong.some((w) => lower.includes(w))) return 'Das aktuelle Passwort ist nicht korrekt. Bitte überprüfe deine Eingabe.';
  if (['current password', 'required'].some((w) => lower.includes(w))) {
    return 'Supabase hat das aktuelle Passwort nicht erhalten. Bitte lade die Seite neu und versuche es erneut.';
  }
  return text;
}

/** An error's own text (its message, or the text itself); '' when it carries none. */
export function errorText(error) {
  if (error == null) return '';
  if (typeof error === 'string') return error;
  const message = /** @type {any} */ (error).message;
  if (typeof message === 'string') return message;
  return typeof error === 'object' ? '' : String(error);
}

/** What the browser engines say when a request got no answer at all. */
const NO_ANSWER =
  /^(failed to fetch|load failed|networkerror when attempting to fetch resource\.?|network request failed|the network connection was lost\.?)$/i;

/**
 * The cause of a failed call on the account service, in words of the interface language:
 * no answer at all (no network, the service unreachable) or the service being down read
 * as such; any other error keeps the service's own text.
 * @param {unknown} error
 * @param {'de'|'en'} lang
 */
export function accountFailureCause(error, lang) {
  const text = errorText(error);
  const name = /** @type {any} */ (error)?.name;
  const status = Number(/** @type {any} */ (error)?.status) || 0;
  const unanswered =
    name === 'AbortError' || name === 'TimeoutError' || NO_ANSWER.test(text.trim()) || (name === 'AuthRetryableFetchError' && !status);
  if (unanswered) return lang === 'en' ? 'No connection to the account service' : 'Keine Verbindung zum Kontodienst';
  if (name === 'AuthRetryableFetchError' || status >= 500) {
    return lang === 'en'
      ? `The account service does not answer (error ${status || '?'})`
      : `Der Kontodienst antwortet nicht (Fehler ${status || '?'})`;
  }
  return text || (lang === 'en' ? 'Unknown error' : 'Unbekannter Fehler');
}

export const DELETE_UNREACHABLE =
  'Die Löschfunktion ist nicht erreichbar. Prüfe, ob „delete-account“ in Supabase bereitgestellt wurde und die Internetverbindung funktioniert.';

/**
 * The failure text of a delete-account call, or '' when it succeeded. A transport failure
 * names the function; an HTTP failure reads the JSON answer's `error`, else `message`
 * (an unreadable answer is ignored); a successful answer with `error` is a failure too.
 * @param {{ data?: any, error?: any }} answer
 */
export async function deleteAccountFailureText({ data, error }) {
  if (error) {
    if (error.name === 'FunctionsFetchError') return DELETE_UNREACHABLE;
    let fromAnswer = '';
    const context = error.context;
    if (context && typeof context.json === 'function') {
      try {
        const body = await context.json();
        const value = body && typeof body === 'object' ? (body.error ?? body.message) : undefined;
        if (typeof value === 'string') fromAnswer = value;
      } catch {
        /* an answer that is not JSON says nothing more */
      }
    }
    return fromAnswer || errorText(error) || 'Supabase hat die Anfrage abgelehnt.';
  }
  if (data && typeof data === 'object' && data.error) return String(data.error);
  return '';
}
