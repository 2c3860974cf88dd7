// Calculator hooks called by the page frame's start-up. The calculator page fills these bodies.

/** One-time set-up of the calculator page (after the species list, or after its failure). */
export function setupCalculator() {}

/** Loads the held-item list into the calculator's item table; fails when it cannot be loaded (start-up logs "Items:"). @returns {Promise<void>} */
export async function loadAllItems() {}

/** Fills the nature, item, status and stage choices of both cards. */
export function fillOptions() {}

/** Wires one side's item search to its item choice. @param {'atk'|'def'} _side */
export function setupItemSearchV14(_side) {}
