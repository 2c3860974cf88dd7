// Account hooks called by the page frame: the client and sign-in set-up, once the
// document has loaded, and the account part of the language pass.
export { cvtInitSupabaseAuth, cvtRefreshAuth, cvtAuthStatus, CVT_REMEMBER_EMAIL_KEY } from './auth.js';

/**
 * Puts the interface language into the account panel, the account and team-link dialogs and
 * accountEntry; applyLanguage calls it first. It also sets, in other pages: #myTeamsEyebrow
 * ("TEAMVERWALTUNG" / "TEAM MANAGEMENT"), the label of #search, the caption of #showMCPokemon,
 * and the label, options and help of #chargedState.
 */
export { cvtApplyAccountLanguage } from './language.js';
