// The Pokédex's public face: the hooks the page frame's start-up calls.
import './language.js'; // the Pokédex texts join the language pass

export { setupPokedex, dexInitialList, render, updateDexToggleCaptions } from './list.js';
export { setupOfflineSave } from './offline-save.js';
