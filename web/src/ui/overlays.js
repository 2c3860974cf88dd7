// The detail dialog (`modal`) and the information overlay (`infoModal`). The overlay is a
// modal <dialog>, so it lives in the top layer above the sticky header and the detail dialog.
import { byId } from './dom.js';

/** What the overlay's back button does; the page that shows the button sets it. */
let infoBackAction = () => {};

/** Sets what the overlay's back button (`infoBack`) does. @param {() => unknown} action */
export function setInfoBackAction(action) {
  infoBackAction = action;
}

/** Shows the detail dialog and keeps the page behind it from scrolling. */
export function openDetailModal() {
  const modal = byId('modal');
  if (!modal) return;
  modal.hidden = false;
  document.body.classList.add('modal-open');
}

export function closeDetailModal() {
  const modal = byId('modal');
  if (modal) modal.hidden = true;
  document.body.classList.remove('modal-open');
}

function isDetailModalShown() {
  const modal = byId('modal');
  return Boolean(modal && !modal.hidden);
}

function isInfoModalShown() {
  const info = byId('infoModal');
  return Boolean(info && !info.hidden);
}

/** Shows the information overlay; callers fill infoTitle and infoBody first. */
export function cvtShowInfoModal() {
  const info = /** @type {HTMLDialogElement|null} */ (byId('infoModal'));
  if (!info) return;
  info.hidden = false;
  if (!info.open) {
    try {
      info.showModal();
    } catch (err) {
      console.error('Could not open information overlay:', err);
    }
  }
}

export function cvtHideInfoModal() {
  const info = /** @type {HTMLDialogElement|null} */ (byId('infoModal'));
  if (!info) return;
  if (info.open) {
    try {
      info.close();
    } catch (err) {
      console.error('Could not close information overlay:', err);
    }
  }
  info.hidden = true;
}

/** Closing by the user also hides the back button. */
function dismissInfoModal() {
  cvtHideInfoModal();
  const back = byId('infoBack');
  if (back) back.hidden = true;
}

/** Binds the closing of both overlays, the back button and Escape (overlay first, dialog second). */
export function bindOverlays() {
  byId('close')?.addEventListener('click', closeDetailModal);
  byId('backdrop')?.addEventListener('click', closeDetailModal);
  byId('infoClose')?.addEventListener('click', dismissInfoModal);
  byId('infoBackdrop')?.addEventListener('click', dismissInfoModal);
  byId('infoBack')?.addEventListener('click', () => infoBackAction());
  // The dialog's own Escape handling would close it without hiding the back button.
  byId('infoModal')?.addEventListener('cancel', (event) => {
    event.preventDefault();
    dismissInfoModal();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    if (isInfoModalShown()) {
      event.preventDefault();
      dismissInfoModal();
    } else if (isDetailModalShown()) {
      closeDetailModal();
    }
  });
}
