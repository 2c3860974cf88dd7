// Account hooks called by the page frame. The account pages fill these bodies.

/** Sets up the account-service client and every sign-in handler, once the document has loaded. */
export function cvtInitSupabaseAuth() {}

/** Puts the interface language into the account panel, dialogs and the few elements they share. */
export function cvtApplyAccountLanguage() {}
