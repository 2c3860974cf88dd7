// Account hooks called by the page frame. The account pages fill these bodies.

/** Sets up the account-service client and every sign-in handler, once the document has loaded. */
export function cvtInitSupabaseAuth() {}

/**
 * Puts the interface language into the account panel, the account and team-link dialogs and
 * accountEntry; applyLanguage calls it first. It also sets, in other pages: #myTeamsEyebrow
 * ("TEAMVERWALTUNG" / "TEAM MANAGEMENT"), the label of #search, the caption of #showMCPokemon,
 * and the label, options and help of #chargedState.
 */
export function cvtApplyAccountLanguage() {}
