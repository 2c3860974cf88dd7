// Team hooks called by the page frame: team builder, shared links, My Teams, randomizer.
// The team pages fill these bodies.

/** Team builder set-up, once the species list has arrived. */
export function setupTeamBuilder() {}

/** Redraws the whole team builder from its model. */
export function renderTeamBuilder() {}

/** Opens a shared team carried in the page address (#share-team=…). */
export function teamBuilderHandleSharedLink() {}

/** Shows and fills the My Teams page for its chosen source. */
export function refreshMyTeamsPage() {}

/** Binds the randomizer button. */
export function setupRandomizer() {}
