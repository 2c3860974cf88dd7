// Pokédex hooks called by the page frame's start-up (web/src/frame/init.js).
// The Pokédex page fills these bodies; the exported names are what the frame calls.

/** Binds the search field, clear button, both filters and the two list buttons. */
export function setupPokedex() {}

/** The list shown when no search is active. @returns {Array<{name:string,id:number}>} */
export function dexInitialList() {
  return [];
}

/** Fills the card grid with one card per entry. @param {Array<{name:string,id:number}>} _list */
export function render(_list) {}

/**
 * Writes the captions of the two list buttons for their current state and language. Start-up
 * calls it after each language pass, so the toggles carry no data-i18n (that would reset an
 * "on" caption to the "off" text).
 */
export function updateDexToggleCaptions() {}

/** The information overlay's back button: reopens the evolution view last shown, if any. */
export function reopenEvolutionView() {}
