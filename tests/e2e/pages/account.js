// Page object of the account page, the account menu and the three account dialogs, and
// helpers that reach the local account service directly (mailbox, ready-made users).
import { createClient } from '@supabase/supabase-js';
import { DEVSTACK_PROFILE } from '../../../devstack/ports.js';
import { DEVSTACK } from '../harness.js';

export const PASSWORD = 'Secret123';
const PUBLISHABLE_KEY = DEVSTACK_PROFILE.supabasePublishableKey;
export const REDIRECT = `${DEVSTACK.serve}/index.html`;

let counter = 0;
export const uniqueEmail = (label) => `${label}.${process.pid}.${Date.now()}.${(counter += 1)}@example.test`;

/** The messages the service has "sent" to an address, oldest first. */
export async function mailbox(email) {
  const res = await fetch(`${DEVSTACK.account}/__mailbox?email=${encodeURIComponent(email)}`);
  return (await res.json()).messages;
}

/** The service's own client in Node, for set-up and for checks from a second device. */
export function nodeClient() {
  return createClient(DEVSTACK.account, PUBLISHABLE_KEY, {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: class {} },
  });
}

/** A confirmed account, signed in on a Node client (a second device). */
export async function confirmedUser(label, password = PASSWORD) {
  const email = uniqueEmail(label);
  const sb = nodeClient();
  const { error } = await sb.auth.signUp({ email, password, options: { emailRedirectTo: REDIRECT } });
  if (error) throw error;
  const [message] = (await mailbox(email)).filter((m) => m.type === 'signup');
  await fetch(message.link, { redirect: 'manual' });
  const signIn = await sb.auth.signInWithPassword({ email, password });
  if (signIn.error) throw signIn.error;
  return { sb, email, password, user: signIn.data.user };
}

/** @param {import('playwright-core').Page} page */
export function accountPage(page) {
  const api = {
    page,
    entryText: () => page.locator('#accountEntry').textContent(),
    openEntry: () => page.click('#accountEntry'),
    panelShown: () => page.locator('#accountPanel').isVisible(),
    status: () => page.locator('#accountStatus').textContent(),
    waitForStatus: (pattern) =>
      page.waitForFunction(
        (source) => new RegExp(source).test(document.getElementById('accountStatus')?.textContent ?? ''),
        pattern instanceof RegExp ? pattern.source : pattern,
      ),
    async fill(email, password) {
      await page.fill('#authEmail', email);
      await page.fill('#authPassword', password);
    },
    emailValue: () => page.inputValue('#authEmail'),
    passwordValue: () => page.inputValue('#authPassword'),
    setRemember: (on) => page.setChecked('#rememberAuthEmail', on),
    rememberChecked: () => page.isChecked('#rememberAuthEmail'),
    signIn: () => page.click('#authSignIn'),
    signUp: () => page.click('#authSignUp'),
    reset: () => page.click('#authPasswordReset'),
    /** Signs in from the header and waits until the header reads signed in. */
    async signInAs(email, password = PASSWORD) {
      await api.openEntry();
      await api.fill(email, password);
      await api.signIn();
      await page.waitForFunction(() => !document.getElementById('accountMenuLogout')?.hidden);
    },
    async openMenu() {
      if (await page.locator('#accountDropdown').isHidden()) await page.click('#accountEntry');
      await page.locator('#accountDropdown').waitFor({ state: 'visible' });
    },
    menuEmail: () => page.locator('#accountDropdownEmail').textContent(),
    async signOut() {
      await api.openMenu();
      await page.click('#accountMenuLogout');
      await page.waitForFunction(() => document.getElementById('accountMenuLogout')?.hidden);
    },
    toast: () => page.locator('#authToast').textContent(),
    toastShown: () => page.locator('#authToast').isVisible(),
    remembered: () => page.evaluate(() => localStorage.getItem('cvt_remember_login_email_v1')),
    /** Every key and value of the page's persistent storage. */
    localStorageDump: () => page.evaluate(() => Object.entries(localStorage)),
    // Dialogs
    async openDialog(menuId) {
      await api.openMenu();
      await page.click(`#${menuId}`);
    },
    dialogShown: (id) => page.locator(`#${id}`).isVisible(),
    dialogStatus: (id) => page.locator(`#${id}`).textContent(),
    waitForText: (id, pattern) =>
      page.waitForFunction(
        ([elId, source]) => new RegExp(source).test(document.getElementById(elId)?.textContent ?? ''),
        [id, pattern instanceof RegExp ? pattern.source : pattern],
      ),
    focusedId: () => page.evaluate(() => document.activeElement?.id ?? ''),
    disabled: (id) => page.locator(`#${id}`).isDisabled(),
  };
  return api;
}
