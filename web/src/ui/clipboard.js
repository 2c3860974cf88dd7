// Copying a text for the user: the clipboard when the web view allows it, else a prompt
// that holds the text ready to copy by hand (the web view may refuse the clipboard).

/**
 * @param {string} text @param {string} promptCaption the prompt's caption when the clipboard refuses
 * @returns {Promise<boolean>} true when the text is on the clipboard, false when it was offered in the prompt
 */
export async function copyOrPrompt(text, promptCaption) {
  try {
    if (!navigator.clipboard?.writeText) throw new Error('no clipboard');
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    window.prompt(promptCaption, text);
    return false;
  }
}
