// The three account dialogs of the account menu: change the password, change the e-mail
// address, delete the account. Each checks its input here, asks the service, and reports
// in its own status line; nothing changes on the device until the service says yes.
import { cvtToast } from '../ui/toast.js';
import { cvtShowAccountPage } from '../ui/page-switch.js';
import { uiLang } from '../i18n/lang.js';
import { deleteAccountFailureText, errorText, isDeleteConfirmed, passwordChangeFailureText, PASSWORD_MIN_LENGTH } from './rules.js';
import * as service from './service.js';
import { byId } from '../ui/dom.js';
import { hideModalDialog, onModalDismiss, showModalDialog } from '../ui/modal.js';

const input = (id) => /** @type {HTMLInputElement|null} */ (byId(id));
const button = (id) => /** @type {HTMLButtonElement|null} */ (byId(id));

/** @typedef {{ layer: string, backdrop: string, fields: string[], status: string, cancel: string, submit: string, submitAtRest: boolean }} DialogParts */

/** @type {Record<'password'|'email'|'delete', DialogParts>} */
const DIALOGS = {
  password: {
    layer: 'changePasswordDialog',
    backdrop: 'data-password-cancel',
    status: 'changePasswordStatus',
    fields: ['currentAccountPassword', 'newAccountPassword', 'confirmAccountPassword'],
    cancel: 'changePasswordCancel',
    submit: 'changePasswordSubmit',
    submitAtRest: true,
  },
  email: {
    layer: 'changeEmailDialog',
    backdrop: 'data-email-cancel',
    status: 'changeEmailStatus',
    fields: ['currentAccountEmail', 'newAccountEmail', 'confirmAccountEmail'],
    cancel: 'changeEmailCancel',
    submit: 'changeEmailSubmit',
    submitAtRest: true,
  },
  delete: {
    layer: 'deleteAccountDialog',
    backdrop: 'data-delete-cancel',
    status: 'deleteAccountStatus',
    fields: ['deleteAccountConfirm'],
    cancel: 'deleteAccountCancel',
    submit: 'deleteAccountConfirmButton',
    submitAtRest: false,
  },
};

function setStatus(parts, text) {
  const line = byId(parts.status);
  if (line) line.textContent = text;
}

function empty(parts) {
  for (const id of parts.fields) {
    const f = input(id);
    if (f) f.value = '';
  }
  setStatus(parts, '');
}

/** The account drop-down closes as a dialog opens from it; focus comes back to its account entry. */
function closeDropdown() {
  const dropdown = byId('accountDropdown');
  if (!dropdown) return;
  if (dropdown.contains(document.activeElement)) byId('accountEntry')?.focus();
  dropdown.hidden = true;
}

function openDialog(parts) {
  closeDropdown();
  const layer = byId(parts.layer);
  if (!layer) return;
  empty(parts);
  const submit = button(parts.submit);
  if (submit) submit.disabled = !parts.submitAtRest;
  showModalDialog(layer, input(parts.fields[0]));
}

function closeDialog(parts) {
  hideModalDialog(byId(parts.layer));
  empty(parts);
  const submit = button(parts.submit);
  if (submit) submit.disabled = !parts.submitAtRest;
}

/** A password-recovery sign-in: the dialog opens with its fields as they are. */
export function openPasswordRecovery() {
  const layer = byId(DIALOGS.password.layer);
  if (!layer) return;
  closeDropdown();
  const submit = button(DIALOGS.password.submit);
  if (submit) submit.disabled = false;
  setStatus(DIALOGS.password, 'Lege jetzt dein neues Passwort fest.');
  showModalDialog(layer, input('newAccountPassword'));
}

/** Stops with a status and the focus on the field at fault. */
function refuse(parts, text, fieldId) {
  setStatus(parts, text);
  input(fieldId)?.focus();
}

async function changePassword(hooks) {
  const parts = DIALOGS.password;
  const current = input('currentAccountPassword')?.value ?? '';
  const next = input('newAccountPassword')?.value ?? '';
  const repeat = input('confirmAccountPassword')?.value ?? '';
  if (!current) return refuse(parts, 'Bitte gib dein aktuelles Passwort ein.', 'currentAccountPassword');
  if (next.length < PASSWORD_MIN_LENGTH)
    return refuse(parts, 'Das neue Passwort muss mindestens 8 Zeichen lang sein.', 'newAccountPassword');
  if (next !== repeat) return refuse(parts, 'Die neuen Passwörter stimmen nicht überein.', 'confirmAccountPassword');
  const submit = button(parts.submit);
  if (submit) submit.disabled = true;
  setStatus(parts, 'Passwort wird geändert …');
  let user;
  try {
    user = await service.updatePassword(next, current);
  } catch (err) {
    setStatus(parts, `Passwort konnte nicht geändert werden: ${passwordChangeFailureText(err) || 'Unbekannter Fehler'}`);
    if (submit) submit.disabled = false;
    return;
  }
  closeDialog(parts);
  cvtToast('Passwort erfolgreich aktualisiert.');
  if (user?.email) hooks.status(`Angemeldet als ${user.email}.`);
  await hooks.refresh();
}

async function changeEmail(hooks) {
  const parts = DIALOGS.email;
  const current = (input('currentAccountEmail')?.value ?? '').trim();
  const next = (input('newAccountEmail')?.value ?? '').trim();
  const repeat = (input('confirmAccountEmail')?.value ?? '').trim();
  if (!current) return refuse(parts, 'Bitte gib deine aktuelle E-Mail-Adresse ein.', 'currentAccountEmail');
  if (!next) return refuse(parts, 'Bitte gib deine neue E-Mail-Adresse ein.', 'newAccountEmail');
  if (next.toLowerCase() !== repeat.toLowerCase())
    return refuse(parts, 'Die neuen E-Mail-Adressen stimmen nicht überein.', 'confirmAccountEmail');
  const submit = button(parts.submit);
  if (submit) submit.disabled = true;
  setStatus(parts, 'Aktuelle E-Mail-Adresse wird geprüft …');
  let user;
  try {
    const known = await service.getUser();
    const address = typeof known?.email === 'string' ? known.email : '';
    if (!address) throw new Error('Zu deinem Konto wurde keine E-Mail-Adresse gefunden. Bitte melde dich erneut an.');
    if (current.toLowerCase() !== address.toLowerCase())
      throw new Error('Die aktuelle E-Mail-Adresse stimmt nicht mit deinem Konto überein.');
    if (next.toLowerCase() === address.toLowerCase()) throw new Error('Diese E-Mail-Adresse ist bereits mit deinem Konto verknüpft.');
    setStatus(parts, 'E-Mail-Adresse wird geändert …');
    user = await service.updateEmail(next);
  } catch (err) {
    setStatus(parts, `E-Mail-Adresse konnte nicht geändert werden: ${errorText(err) || 'Unbekannter Fehler'}`);
    if (submit) submit.disabled = false;
    return;
  }
  closeDialog(parts);
  cvtToast('Änderung angefordert. Bitte bestätige die E-Mail-Adresse über die zugesandten Bestätigungslinks.');
  hooks.status(
    user?.email
      ? 'Bestätigungs-E-Mails wurden angefordert. Deine bisherige Adresse bleibt aktiv, bis die Änderung bestätigt wurde.'
      : 'Die Änderung deiner E-Mail-Adresse wurde angefordert. Prüfe dein bisheriges und dein neues Postfach auf Bestätigungs-E-Mails.',
  );
}

function deleteWordEntered() {
  return isDeleteConfirmed(input('deleteAccountConfirm')?.value ?? '', uiLang);
}

async function deleteAccount(hooks) {
  const parts = DIALOGS.delete;
  if (!deleteWordEntered()) return;
  const submit = button(parts.submit);
  if (submit) submit.disabled = true;
  setStatus(parts, 'Konto wird gelöscht …');
  let failure;
  try {
    let session = null;
    try {
      const answer = await service.getSession();
      if (answer.error) throw answer.error;
      session = answer.session;
    } catch {
      throw new Error('Anmeldestatus konnte nicht geprüft werden. Bitte melde dich erneut an.');
    }
    if (!session?.access_token) throw new Error('Du bist nicht mehr angemeldet. Bitte melde dich erneut an.');
    failure = await deleteAccountFailureText(await service.invokeDeleteAccount(session.access_token));
  } catch (err) {
    failure = errorText(err) || 'Unbekannter Fehler';
  }
  if (failure) {
    setStatus(parts, `Konto konnte nicht gelöscht werden: ${failure}`);
    if (submit) submit.disabled = !deleteWordEntered();
    return;
  }
  try {
    await service.signOut('local');
  } catch (err) {
    // The account is gone on the service; the client has cleared its session all the same.
    console.error('Account sign-out:', err);
  }
  closeDialog(parts);
  await hooks.refresh();
  cvtShowAccountPage(false);
  cvtToast('Dein Konto wurde gelöscht.');
}

/**
 * Binds the menu entries, the dialogs' buttons and backdrops.
 * @param {{ refresh: () => Promise<void>, status: (text: string) => void }} hooks
 */
export function bindAccountDialogs(hooks) {
  const menu = { accountMenuChangePassword: 'password', accountMenuChangeEmail: 'email', accountMenuDelete: 'delete' };
  for (const [id, key] of Object.entries(menu)) byId(id)?.addEventListener('click', () => openDialog(DIALOGS[key]));
  for (const parts of Object.values(DIALOGS)) {
    byId(parts.cancel)?.addEventListener('click', () => closeDialog(parts));
    byId(parts.layer)
      ?.querySelector(`[${parts.backdrop}]`)
      ?.addEventListener('click', () => closeDialog(parts));
    onModalDismiss(byId(parts.layer), () => closeDialog(parts));
  }
  const run = (fn) => () => {
    fn(hooks).catch((err) => console.error('Account dialog:', err));
  };
  byId('changePasswordSubmit')?.addEventListener('click', run(changePassword));
  byId('changeEmailSubmit')?.addEventListener('click', run(changeEmail));
  byId('deleteAccountConfirmButton')?.addEventListener('click', run(deleteAccount));
  input('deleteAccountConfirm')?.addEventListener('input', () => {
    const submit = button('deleteAccountConfirmButton');
    if (submit) submit.disabled = !deleteWordEntered();
  });
}
