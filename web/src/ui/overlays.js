// The detail dialog (`modal`) and the information overlay (`infoModal`). Both are modal
// <dialog>s in the top layer above the sticky header; the overlay, opened later, lies above
// the detail dialog, and Escape closes the one on top.
import { byId } from './dom.js';
import { hideModalDialog, onModalDismiss, showModalDialog } from './modal.js';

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
  showModalDialog(modal, byId('close'));
  document.body.classList.add('modal-open');
}

export function closeDetailModal() {
  hideModalDialog(byId('modal'));
  document.body.classList.remove('modal-open');
}

/**
 * Shows the information overlay; callers fill infoTitle and infoBody first. Called again
 * with new content, it keeps the focus inside: a control that was replaced or hidden hands
 * it to the heading.
 */
export function cvtShowInfoModal() {
  showModalDialog(byId('infoModal'), byId('infoTitle'), 'Could not open information overlay:');
}

export function cvtHideInfoModal() {
  hideModalDialog(byId('infoModal'), null, 'Could not close information overlay:');
}

/** Closing by the user also hides the back button. */
function dismissInfoModal() {
  cvtHideInfoModal();
  const back = byId('infoBack');
  if (back) back.hidden = true;
}

/** Binds the closing of both overlays and the back button; Escape closes the one on top. */
export function bindOverlays() {
  byId('close')?.addEventListener('click', closeDetailModal);
  byId('backdrop')?.addEventListener('click', closeDetailModal);
  byId('infoClose')?.addEventListener('click', dismissInfoModal);
  byId('infoBackdrop')?.addEventListener('click', dismissInfoModal);
  byId('infoBack')?.addEventListener('click', () => infoBackAction());
  onModalDismiss(byId('infoModal'), dismissInfoModal);
  onModalDismiss(byId('modal'), closeDetailModal);
}
