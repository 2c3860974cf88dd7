import { byId } from './dom.js';
// The short notice at the bottom of the window: a new notice replaces the last one.

const TOAST_MS = 5000;
let toastTimer = 0;

/** @param {string} message */
export function cvtToast(message) {
  const toast = byId('authToast');
  if (!toast) return;
  toast.textContent = String(message ?? '');
  toast.hidden = false;
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => {
    toast.hidden = true;
  }, TOAST_MS);
}
