// Emptying the per-language move label caches once the name tables have settled, so that
// labels looked up before the German names arrived are looked up again.
// (Wired to the game-data move label cache once that module exists.)
export function clearMoveLabelCaches() {}
