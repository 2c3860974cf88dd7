// A load that failed, as every view shows it: the failure in words and a button that tries
// again from where it failed. The button is disabled while the new attempt runs, so one
// click makes one attempt.

/**
 * @param {string} message the failure, as text
 * @param {string} label the button's caption ("Erneut versuchen")
 * @param {() => unknown} retry the attempt; the notice leaves it to the caller to redraw
 * @param {{ tag?: string, className?: string }} [options]
 * @returns {HTMLElement}
 */
export function retryNotice(message, label, retry, { tag = 'p', className = 'load-failure' } = {}) {
  const notice = document.createElement(tag);
  notice.className = className;
  const text = document.createElement('span');
  text.textContent = message;
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'secondary retry-button';
  button.textContent = label;
  button.addEventListener('click', async (event) => {
    // The notice may sit in a list that closes on any click outside its entries.
    event.stopPropagation();
    button.disabled = true;
    try {
      await retry();
    } catch {
      /* the caller shows the new failure */
    } finally {
      button.disabled = false;
    }
  });
  notice.append(text, ' ', button);
  return notice;
}
