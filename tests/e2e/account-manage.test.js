// The account menu's dialogs end to end against the local account service: password,
// e-mail address and account deletion, with the service's own answers.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { accountPage, confirmedUser, mailbox, nodeClient, PASSWORD } from './pages/account.js';

const app = useApp({ port: DEVSTACK.servePort });

async function signedIn(label, opts) {
  const user = await confirmedUser(label);
  const handle = await app.open(opts);
  const account = accountPage(handle.page);
  await account.waitForStatus(/\S/);
  await account.signInAs(user.email);
  return { ...handle, account, user };
}

async function canSignIn(email, password) {
  const { error } = await nodeClient().auth.signInWithPassword({ email, password });
  return !error;
}

describe('change password', () => {
  test('the checks stop on the field at fault; a wrong current password reads as such; the right one changes it', async () => {
    const { page, account, user } = await signedIn('password');
    await account.openDialog('accountMenuChangePassword');
    assert.equal(await account.dialogShown('changePasswordDialog'), true);
    assert.equal(await account.focusedId(), 'currentAccountPassword');
    const checks = [
      [['', 'NewSecret123', 'NewSecret123'], 'Bitte gib dein aktuelles Passwort ein.', 'currentAccountPassword'],
      [[PASSWORD, 'Short1a', 'Short1a'], 'Das neue Passwort muss mindestens 8 Zeichen lang sein.', 'newAccountPassword'],
      [[PASSWORD, 'NewSecret123', 'NewSecret124'], 'Die neuen Passwörter stimmen nicht überein.', 'confirmAccountPassword'],
    ];
    for (const [[current, next, repeat], status, focus] of checks) {
      await page.fill('#currentAccountPassword', current);
      await page.fill('#newAccountPassword', next);
      await page.fill('#confirmAccountPassword', repeat);
      await page.click('#changePasswordSubmit');
      assert.equal(await account.dialogStatus('changePasswordStatus'), status);
      assert.equal(await account.focusedId(), focus);
    }
    await page.fill('#currentAccountPassword', 'WrongSecret1');
    await page.fill('#confirmAccountPassword', 'NewSecret123');
    await page.click('#changePasswordSubmit');
    await account.waitForText('changePasswordStatus', '^Passwort konnte nicht geändert werden');
    assert.equal(
      await account.dialogStatus('changePasswordStatus'),
      'Passwort konnte nicht geändert werden: Das aktuelle Passwort ist nicht korrekt. Bitte überprüfe deine Eingabe.',
    );
    assert.equal(await account.disabled('changePasswordSubmit'), false);
    assert.equal(await page.inputValue('#newAccountPassword'), 'NewSecret123');

    await page.fill('#currentAccountPassword', PASSWORD);
    await page.click('#changePasswordSubmit');
    await page.locator('#changePasswordDialog').waitFor({ state: 'hidden' });
    assert.equal(await account.toast(), 'Passwort erfolgreich aktualisiert.');
    assert.equal(await canSignIn(user.email, 'NewSecret123'), true);
    assert.equal(await canSignIn(user.email, PASSWORD), false);
    // Opening again shows empty fields; the backdrop closes it.
    await account.openDialog('accountMenuChangePassword');
    assert.deepEqual(await page.locator('#changePasswordDialog input').evaluateAll((els) => els.map((e) => e.value)), ['', '', '']);
    await page.mouse.click(10, 880);
    assert.equal(await account.dialogShown('changePasswordDialog'), false);
  });

  test('a password-recovery link opens the dialog with its own status and the focus on the new password', async () => {
    const user = await confirmedUser('recovery');
    const { page } = await app.open();
    const account = accountPage(page);
    await account.waitForStatus(/\S/);
    await account.openEntry();
    await page.fill('#authEmail', user.email);
    await account.reset();
    await account.waitForStatus(/^Falls ein Konto/);
    const [message] = (await mailbox(user.email)).filter((m) => m.type === 'recovery');
    const target = (await fetch(message.link, { redirect: 'manual' })).headers.get('location');
    await page.goto(target);
    await page.locator('#changePasswordDialog').waitFor({ state: 'visible' });
    await account.waitForText('changePasswordStatus', '^Lege jetzt dein neues Passwort fest\\.$');
    assert.equal(await account.focusedId(), 'newAccountPassword');
  });
});

describe('change e-mail address', () => {
  test('the current address must match in any letter case, the new one must differ; the change is requested', async () => {
    const { page, account, user } = await signedIn('email');
    await account.openDialog('accountMenuChangeEmail');
    const attempt = async (current, next, repeat) => {
      await page.fill('#currentAccountEmail', current);
      await page.fill('#newAccountEmail', next);
      await page.fill('#confirmAccountEmail', repeat);
      await page.click('#changeEmailSubmit');
      await page.waitForFunction(
        () => !document.getElementById('changeEmailSubmit')?.disabled || document.getElementById('changeEmailDialog')?.hidden,
      );
    };
    const newAddress = user.email.replace('email.', 'moved.');
    await attempt(user.email, newAddress, 'other@example.test');
    assert.equal(await account.dialogStatus('changeEmailStatus'), 'Die neuen E-Mail-Adressen stimmen nicht überein.');
    assert.equal(await account.focusedId(), 'confirmAccountEmail');
    await attempt('someone@example.test', newAddress, newAddress);
    assert.equal(
      await account.dialogStatus('changeEmailStatus'),
      'E-Mail-Adresse konnte nicht geändert werden: Die aktuelle E-Mail-Adresse stimmt nicht mit deinem Konto überein.',
    );
    await attempt(user.email, user.email.toUpperCase(), user.email.toUpperCase());
    assert.equal(
      await account.dialogStatus('changeEmailStatus'),
      'E-Mail-Adresse konnte nicht geändert werden: Diese E-Mail-Adresse ist bereits mit deinem Konto verknüpft.',
    );

    await attempt(`  ${user.email.toUpperCase()} `, newAddress, newAddress.toUpperCase());
    assert.equal(await account.dialogShown('changeEmailDialog'), false);
    assert.equal(await account.toast(), 'Änderung angefordert. Bitte bestätige die E-Mail-Adresse über die zugesandten Bestätigungslinks.');
    const sent = (await mailbox(newAddress)).map((m) => m.type);
    assert.deepEqual(sent, ['email_change_new']);
  });
});

describe('delete account', () => {
  test('only the exact word of the language enables deletion; an unreachable function keeps account and session', async () => {
    const { page, account, user } = await signedIn('delete', { storage: { 'cvk-language': 'en' } });
    await account.openDialog('accountMenuDelete');
    assert.equal(await account.disabled('deleteAccountConfirmButton'), true);
    assert.equal(await page.locator('#deleteAccountText strong').textContent(), 'Delete');
    for (const [text, enabled] of [
      ['Löschen', false],
      ['delete', false],
      ['Delete ', false],
      ['Delete', true],
    ]) {
      await page.fill('#deleteAccountConfirm', text);
      assert.equal(await account.disabled('deleteAccountConfirmButton'), !enabled, text);
    }

    await page.route('**/functions/v1/delete-account', (route) => route.abort('connectionrefused'));
    await page.click('#deleteAccountConfirmButton');
    await account.waitForText('deleteAccountStatus', '^Konto konnte nicht gelöscht werden');
    assert.equal(
      await account.dialogStatus('deleteAccountStatus'),
      'Konto konnte nicht gelöscht werden: Die Löschfunktion ist nicht erreichbar. Prüfe, ob „delete-account“ in Supabase bereitgestellt wurde und die Internetverbindung funktioniert.',
    );
    assert.equal(await account.disabled('deleteAccountConfirmButton'), false);
    assert.equal(await canSignIn(user.email, PASSWORD), true);
    assert.equal(await account.entryText(), 'My Account');

    await page.unroute('**/functions/v1/delete-account');
    await page.click('#deleteAccountConfirmButton');
    await page.waitForFunction(() => document.getElementById('authToast')?.textContent === 'Dein Konto wurde gelöscht.');
    assert.equal(await account.dialogShown('deleteAccountDialog'), false);
    assert.equal(await account.entryText(), 'Sign in / Create account');
    assert.equal(await account.panelShown(), false);
    assert.equal(await canSignIn(user.email, PASSWORD), false);
  });

  test('in German the word is "Löschen" and the English word does not count', async () => {
    const { page, account } = await signedIn('loeschen');
    await account.openDialog('accountMenuDelete');
    for (const [text, enabled] of [
      ['Delete', false],
      ['löschen', false],
      ['Löschen', true],
    ]) {
      await page.fill('#deleteAccountConfirm', text);
      assert.equal(await account.disabled('deleteAccountConfirmButton'), !enabled, text);
    }
    await page.click('#deleteAccountCancel');
    await account.openDialog('accountMenuDelete');
    assert.equal(await page.inputValue('#deleteAccountConfirm'), '');
    assert.equal(await account.disabled('deleteAccountConfirmButton'), true);
  });
});
