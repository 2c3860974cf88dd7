// Start-up sequence of the page frame.
export function init() {}
