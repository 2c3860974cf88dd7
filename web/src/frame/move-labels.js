// Emptying the per-language move label caches once the name tables have settled, so that
// labels looked up before the German names arrived are looked up again.
export { clearChampionsMoveLabelCache as clearMoveLabelCaches } from '../data/champions.js';
