#!/usr/bin/env node
// Prints the battle-form table of web/src/core/battle-forms.js, derived from the game's
// data set in the pokemon-showdown package (the champions mod): every form of a roster
// species that the mod lists as usable (not Illegal, not nonstandard), that is chosen
// before battle (not battle-only, no Mega: Megas are chosen by their own rule), that differs
// from its species in types, base stats or abilities (cosmetic patterns are left out), and
// that the team builder's existing rule does not already offer (Alola, Galar, Hisui, Paldea,
// the gender forms of 876 and 902). Names are PokéAPI variety names.
// Run once when the game adds forms: node tools/derive-battle-forms.mjs
import { createRequire } from 'node:module';
import { nameSlug } from '../web/src/core/names.js';
import { CHAMPIONS_AVAILABLE_IDS } from '../web/src/core/roster.js';

const roster = new Set(CHAMPIONS_AVAILABLE_IDS);
const existingRule = (num, name) =>
  /mega|alola|galar|hisui|paldea/.test(name) || ((num === 876 || num === 902) && /-(fe)?male$/.test(name));
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

/** @returns {Map<number, string[]>} species number → variety names, in the mod's order */
export function deriveBattleForms() {
  const { Dex } = createRequire(import.meta.url)('pokemon-showdown');
  const dex = Dex.mod('champions');
  const table = new Map();
  for (const species of dex.species.all()) {
    if (!species.forme || !roster.has(species.num) || species.battleOnly || species.isNonstandard) continue;
    if (species.tier === 'Illegal' || species.forme.startsWith('Mega')) continue;
    const base = dex.species.get(species.baseSpecies);
    if (same(species.types, base.types) && same(species.baseStats, base.baseStats) && same(species.abilities, base.abilities)) continue;
    const forme = species.forme === 'F' ? 'female' : nameSlug(species.forme);
    const name = `${nameSlug(species.baseSpecies)}-${forme}`;
    if (existingRule(species.num, name)) continue;
    if (!table.has(species.num)) table.set(species.num, []);
    table.get(species.num).push(name);
  }
  return new Map([...table].sort((a, b) => a[0] - b[0]));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  for (const [num, names] of deriveBattleForms()) console.log(`  ${num}: [${names.map((n) => `'${n}'`).join(', ')}],`);
}
