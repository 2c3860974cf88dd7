// The game's held items and the item list built from PokéAPI's full item list.
import { normalizeItemName } from './names.js';

/** Items that can be held in the current regulation (81 Mega Stones, 28 berries, 57 others). */
export const CHAMPIONS_ITEM_SLUGS = new Set([
  'abomasite', 'absolite', 'absolite-z', 'aerodactylite', 'aggronite', 'air-balloon', 'alakazite',
  'altarianite', 'ampharosite', 'aspear-berry', 'audinite', 'babiri-berry', 'banettite', 'barbaracite',
  'baxcalibrite', 'beedrillite', 'big-root', 'binding-band', 'black-belt', 'black-glasses', 'blastoisinite',
  'blazikenite', 'bright-powder', 'cameruptite', 'chandelurite', 'charcoal', 'charizardite-x',
  'charizardite-y', 'charti-berry', 'cheri-berry', 'chesnaughtite', 'chesto-berry', 'chilan-berry',
  'chimechite', 'choice-scarf', 'chople-berry', 'clefablite', 'coba-berry', 'colbur-berry', 'crabominite',
  'damp-rock', 'delphoxite', 'dragalgite', 'dragon-fang', 'dragoninite', 'drampanite', 'eelektrossite',
  'eject-button', 'electric-seed', 'emboarite', 'excadrite', 'expert-belt', 'fairy-feather', 'falinksite',
  'feraligite', 'floettite', 'focus-band', 'focus-sash', 'froslassite', 'galladite', 'garchompite',
  'garchompite-z', 'gardevoirite', 'gengarite', 'glalitite', 'glimmoranite', 'golisopite', 'golurkite',
  'grassy-seed', 'greninjite', 'gyaradosite', 'haban-berry', 'hard-stone', 'hawluchanite', 'heat-rock',
  'heracronite', 'houndoominite', 'icy-rock', 'iron-ball', 'kangaskhanite', 'kasib-berry', 'kebia-berry',
  'kings-rock', 'leek', 'leftovers', 'leppa-berry', 'life-orb', 'light-ball', 'light-clay', 'lopunnite',
  'lucarionite', 'lucarionite-z', 'lum-berry', 'magnet', 'malamarite', 'manectite', 'mawilite',
  'medichamite', 'meganiumite', 'mental-herb', 'meowsticite', 'metagrossite', 'metal-coat', 'metronome',
  'miracle-seed', 'misty-seed', 'muscle-band', 'mystic-water', 'never-melt-ice', 'normal-gem', 'occa-berry',
  'oran-berry', 'passho-berry', 'payapa-berry', 'pecha-berry', 'persim-berry', 'pidgeotite', 'pinsirite',
  'poison-barb', 'psychic-seed', 'pyroarite', 'quick-claw', 'raichunite-x', 'raichunite-y', 'rawst-berry',
  'red-card', 'rindo-berry', 'rocky-helmet', 'roseli-berry', 'sablenite', 'salamencite', 'sceptilite',
  'scizorite', 'scolipite', 'scope-lens', 'scovillainite', 'scraftinite', 'sharp-beak', 'sharpedonite',
  'shed-shell', 'shell-bell', 'shuca-berry', 'silk-scarf', 'silver-powder', 'sitrus-berry', 'skarmorite',
  'slowbronite', 'smooth-rock', 'soft-sand', 'spell-tag', 'staraptite', 'starminite', 'steelixite',
  'swampertite', 'tanga-berry', 'terrain-extender', 'twisted-spoon', 'tyranitarite', 'venusaurite',
  'victreebelite', 'wacan-berry', 'white-herb', 'wide-lens', 'wise-glasses', 'yache-berry', 'zoom-lens',]);

/**
 * @typedef {{id: number, name: string, raw: string}} CalcItem
 */

/**
 * Item entries from PokéAPI's item list: the 1-based position is the id; only the game's
 * held items stay; sorted by name with German collation.
 * @param {{results?: Array<{name?: string}>}} list
 * @param {(id: number, slug: string) => string} nameOf localized name by id, else a readable slug
 * @returns {CalcItem[]}
 */
export function buildCalcItems(list, nameOf) {
  const results = Array.isArray(list?.results) ? list.results : [];
  const items = [];
  results.forEach((entry, index) => {
    const raw = String(entry?.name ?? '');
    if (!CHAMPIONS_ITEM_SLUGS.has(normalizeItemName(raw))) return;
    items.push({ id: index + 1, name: nameOf(index + 1, raw), raw });
  });
  const collator = new Intl.Collator('de');
  return items.sort((a, b) => collator.compare(a.name, b.name));
}
