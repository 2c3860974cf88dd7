// Accounts end to end: the real client library in Chromium against the local account
// service (real PostgreSQL), with e-mail links taken from the service's mailbox.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { DEVSTACK, useApp } from './harness.js';
import { accountPage, confirmedUser, mailbox, PASSWORD, uniqueEmail } from './pages/account.js';

// E-mail links lead to the devstack's redirect address on this port.
const app = useApp({ port: DEVSTACK.servePort });

async function openAccount(opts) {
  const handle = await app.open(opts);
  const account = accountPage(handle.page);
  // The client is set up and the first refresh has written the status.
  await account.waitForStatus(/\S/);
  return { ...handle, account };
}

/** Where an e-mail link leads: the address of the service's redirect. */
async function linkTarget(link) {
  const res = await fetch(link, { redirect: 'manual' });
  return res.headers.get('location');
}

describe('sign-up, sign-in and sign-out', () => {
  test('a sign-up is confirmed through the mailed link: fragment removed, notice shown, signed in', async () => {
    const { page, account, consoleMessages } = await openAccount();
    const email = uniqueEmail('signup');
    await account.openEntry();
    assert.equal(await account.panelShown(), true);
    await account.fill(email, PASSWORD);
    await account.signUp();
    await account.waitForStatus(/^Registrierung (gestartet|fehlgeschlagen)/);
    assert.match(await account.status(), /^Registrierung gestartet/);
    assert.equal(await account.entryText(), 'Anmelden/Registrieren');

    const [message] = (await mailbox(email)).filter((m) => m.type === 'signup');
    const target = await linkTarget(message.link);
    assert.ok(target.startsWith(`${DEVSTACK.serve}/index.html#access_token=`), target);
    await page.goto(target);
    await page.waitForFunction(() => document.getElementById('authToast')?.textContent === 'Bestätigung erfolgreich');
    assert.equal(await page.evaluate(() => location.hash), '');
    assert.equal(await page.evaluate(() => location.pathname), '/index.html');
    assert.equal(await account.panelShown(), false);
    assert.equal(await account.entryText(), 'Mein Konto');
    await account.waitForStatus(`^Angemeldet als ${email.replace(/\./g, '\\.')}\\.$`);
    await account.openMenu();
    assert.equal(await account.menuEmail(), email);
    // The session is the client's own entry in protected storage, never in the page's storage.
    const stored = JSON.stringify(await account.localStorageDump());
    assert.doesNotMatch(stored, /access_token|refresh_token|eyJ/);
    assert.equal(
      consoleMessages.some((m) => /eyJ|refresh_token/.test(m.text)),
      false,
    );
  });

  test('a seven-character password is refused for sign-up before any request, but sent for sign-in', async () => {
    const { page, account } = await openAccount();
    const requests = [];
    page.on('request', (r) => {
      if (r.url().includes('/auth/v1/')) requests.push(r.url());
    });
    await account.openEntry();
    await account.fill(uniqueEmail('short'), 'Abc1234');
    await account.signUp();
    assert.equal(await account.status(), 'Das Passwort muss mindestens 8 Zeichen lang sein.');
    assert.deepEqual(requests, []);
    await account.signIn();
    await account.waitForStatus(/^Anmeldung fehlgeschlagen: ./);
    assert.equal(requests.length, 1);
    assert.match(requests[0], /\/auth\/v1\/token\?grant_type=password/);
    // A failed sign-in leaves the form as it was.
    assert.equal(await account.passwordValue(), 'Abc1234');
  });

  test('"E-Mail speichern" keeps the address; signing in without it removes it; sign-out leaves the page', async () => {
    const { email } = await confirmedUser('remember');
    const { page, account } = await openAccount();
    await account.openEntry();
    await account.fill(email, PASSWORD);
    await account.setRemember(true);
    // Ticking stores nothing until a successful sign-in.
    assert.equal(await account.remembered(), null);
    await account.signIn();
    await page.waitForFunction(() => document.getElementById('accountEntry')?.textContent === 'Mein Konto');
    assert.equal(await account.panelShown(), false);
    assert.equal(await account.remembered(), email);
    assert.equal(await account.passwordValue(), '');
    assert.equal(await account.emailValue(), email);

    await account.signOut();
    assert.equal(await account.entryText(), 'Anmelden/Registrieren');
    await account.waitForStatus('^Melde dich an oder erstelle ein Konto\\.$');
    assert.equal(await account.remembered(), email);

    // A new start fills the remembered address and ticks the box.
    await page.reload();
    await account.waitForStatus(/\S/);
    assert.equal(await account.emailValue(), email);
    assert.equal(await account.rememberChecked(), true);
    await account.openEntry();
    await page.fill('#authPassword', PASSWORD);
    await account.setRemember(false);
    assert.equal(await account.remembered(), null);
    await account.signIn();
    await page.waitForFunction(() => document.getElementById('accountEntry')?.textContent === 'Mein Konto');
    assert.equal(await account.emailValue(), '');
    assert.equal(await account.remembered(), null);
  });

  test('in English the header and the status follow the language; the flow texts stay German', async () => {
    const { page, account } = await openAccount({ storage: { 'cvk-language': 'en' } });
    await account.waitForStatus('^Sign in or create an account\\.$');
    assert.equal(await account.entryText(), 'Sign in / Create account');
    await account.openEntry();
    assert.equal(await page.locator('#accountPageTitle').textContent(), 'Sign in or create an account');
    assert.equal(await page.locator('#authSignUp').textContent(), 'Create account');
    await account.signIn();
    assert.equal(await account.status(), 'Bitte E-Mail und Passwort eingeben.');
    await account.reset();
    assert.equal(await account.status(), 'Bitte gib zuerst deine E-Mail-Adresse ein.');
    assert.equal(await account.focusedId(), 'authEmail');
    await page.click('#accountBack');
    assert.equal(await account.panelShown(), false);
  });

  test('a sign-up answered with a session signs in and leaves the account page 700 ms later', async () => {
    const setConfirm = (confirmEmail) =>
      fetch(`${DEVSTACK.account}/__settings`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ confirmEmail }),
      });
    await setConfirm(false);
    try {
      const { page, account } = await openAccount();
      await account.openEntry();
      await account.fill(uniqueEmail('instant'), PASSWORD);
      await page.evaluate(() => {
        window.__statuses = [];
        const line = document.getElementById('accountStatus');
        new MutationObserver(() => window.__statuses.push(line.textContent)).observe(line, {
          childList: true,
          characterData: true,
          subtree: true,
        });
      });
      await account.signUp();
      await page.locator('#accountPanel').waitFor({ state: 'hidden' });
      assert.equal(await account.entryText(), 'Mein Konto');
      assert.ok((await page.evaluate(() => window.__statuses)).includes('Konto erstellt. Du wirst zur Startseite weitergeleitet.'));
      // The header button now opens the menu; a click elsewhere closes it.
      await account.openMenu();
      await page.click('main', { position: { x: 20, y: 20 } });
      assert.equal(await page.locator('#accountDropdown').isVisible(), false);
    } finally {
      await setConfirm(true);
    }
  });
});

describe('without a client', () => {
  test('the status says why, the header button does nothing and the rest of the page works', async () => {
    const { context, page } = await app.open({ waitUntil: 'domcontentloaded' });
    await context.route('**/vendor/supabase.js', (route) => route.abort());
    await page.reload();
    const account = accountPage(page);
    await account.waitForStatus('^Supabase konnte nicht initialisiert werden: .');
    await account.openEntry();
    assert.equal(await account.panelShown(), false);
    assert.equal(await account.entryText(), 'Anmelden/Registrieren');
    await page.waitForFunction(() => /Pokémon geladen/.test(document.getElementById('status')?.textContent ?? ''));
  });
});

describe('account texts in English', () => {
  test('the menu and the dialogs follow the language; the delete word is bold in the paragraph', async () => {
    const { email } = await confirmedUser('english');
    const { page, account } = await openAccount({ storage: { 'cvk-language': 'en' } });
    await account.signInAs(email);
    await account.openMenu();
    assert.deepEqual(await page.locator('#accountDropdown button').allTextContents(), [
      'Sign out',
      'Change password',
      'Change email address',
      'Delete account',
    ]);
    await page.click('#accountMenuChangePassword');
    assert.equal(await page.locator('#changePasswordTitle').textContent(), 'Change password');
    assert.equal(await page.getAttribute('#newAccountPassword', 'placeholder'), 'At least 8 characters');
    await page.click('#changePasswordCancel');
    await account.openDialog('accountMenuDelete');
    assert.equal(await page.locator('#deleteAccountText').textContent(), 'This action cannot be undone. Type Delete exactly to confirm.');
    assert.equal(await page.getAttribute('#deleteAccountConfirm', 'placeholder'), 'Delete');
    assert.equal(await page.locator('#deleteAccountConfirmButton').textContent(), 'Delete account permanently');
  });
});
