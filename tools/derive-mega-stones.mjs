#!/usr/bin/env node
// Prints the Mega Stone table of web/src/core/mega-stones.js, derived from the game's data
// set in the pokemon-showdown package (the champions mod): every Mega Stone the game lets a
// Pokémon hold (in CHAMPIONS_ITEM_SLUGS), with each roster Pokémon that holds it as its own
// and the Mega it becomes, all under PokéAPI's names (item slug, the holder's variety name,
// the Mega's variety name). Run once when the game adds Megas: node tools/derive-mega-stones.mjs
import { createRequire } from 'node:module';
import { nameSlug } from '../web/src/core/names.js';
import { CHAMPIONS_AVAILABLE_IDS } from '../web/src/core/roster.js';
import { CHAMPIONS_ITEM_SLUGS } from '../web/src/core/items.js';

const roster = new Set(CHAMPIONS_AVAILABLE_IDS);

/** PokéAPI's name of a simulator species: default forms by their PokéAPI default name, "-F" as "-female". */
function pokeapiName(species, defaults) {
  if (!species.forme) return defaults.get(species.num) ?? nameSlug(species.name);
  return nameSlug(species.name).replace(/-f$/, '-female');
}

/** @returns {Map<string, Array<[string, string]>>} item slug → [holder, Mega] pairs, in the mod's order */
export function deriveMegaStones() {
  const { Dex } = createRequire(import.meta.url)('pokemon-showdown');
  const dex = Dex.mod('champions');
  // Species whose default PokéAPI variety carries a form word ("meowstic-male").
  const defaults = new Map([[678, 'meowstic-male']]);
  const table = new Map();
  for (const item of dex.items.all()) {
    const stone = nameSlug(item.name);
    // The game's item list decides, also for stones the package's mod still marks as future or past.
    if (!item.megaStone || !CHAMPIONS_ITEM_SLUGS.has(stone)) continue;
    const pairs = [];
    for (const [holderName, megaName] of Object.entries(item.megaStone)) {
      const holder = dex.species.get(holderName);
      const mega = dex.species.get(megaName);
      if (!holder.exists || !mega.exists || !roster.has(holder.num)) continue;
      const holderSlug = pokeapiName(holder, defaults);
      pairs.push([holderSlug, nameSlug(mega.name)]);
    }
    if (pairs.length) table.set(stone, pairs);
  }
  return new Map([...table].sort((a, b) => (a[0] < b[0] ? -1 : 1)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  for (const [stone, pairs] of deriveMegaStones()) {
    console.log(`  '${stone}': [${pairs.map(([h, m]) => `['${h}', '${m}']`).join(', ')}],`);
  }
}
