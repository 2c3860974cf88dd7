// Meta & Teams hooks called by the page frame. The Meta page fills these bodies.

/** Renders the Meta page for the chosen view (every time the page is shown). */
export function renderMeta() {}

/** Binds the source and view choices and the three show-more buttons. */
export function setupMetaControls() {}
