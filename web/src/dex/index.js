// Pokédex hooks called by the page frame's start-up (web/src/frame/init.js) and its overlays.
export { setupPokedex, dexInitialList, render, updateDexToggleCaptions, search, changeDexType, dexPool, loadDexTypeIds } from './list.js';
export { open, detail, openMCForm, maxStatsHtml } from './detail.js';
export { reopenEvolutionView, openEvolutionModal, openEvolutionRequirements } from './evolution.js';
