// Loads the registry packages the mirror's content comes from: Pokémon Showdown's
// data (species, moves, abilities, items, type chart, learnsets, texts and the mod
// for this game) and the species names of the `pokemon` package. Nothing here
// reaches the network.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);

export const SHOWDOWN_ROOT = path.dirname(require.resolve('pokemon-showdown/package.json'));
const POKEMON_NAMES_ROOT = path.dirname(require.resolve('pokemon/package.json'));

const dist = (rel) => require(path.join(SHOWDOWN_ROOT, 'dist', 'data', rel));

/** Languages of the `pokemon` package mapped to PokéAPI language ids and codes. */
export const NAME_LANGUAGES = [
  { file: 'ja', id: 1, code: 'ja-Hrkt' },
  { file: 'ko', id: 3, code: 'ko' },
  { file: 'zh-hant', id: 4, code: 'zh-Hant' },
  { file: 'fr', id: 5, code: 'fr' },
  { file: 'de', id: 6, code: 'de' },
  { file: 'es', id: 7, code: 'es' },
  { file: 'en', id: 9, code: 'en' },
  { file: 'zh-hans', id: 12, code: 'zh-Hans' },
];

let cached = null;

export function loadSources() {
  if (cached) return cached;
  const speciesNames = {};
  for (const lang of NAME_LANGUAGES) {
    speciesNames[lang.code] = JSON.parse(readFileSync(path.join(POKEMON_NAMES_ROOT, 'data', `${lang.file}.json`), 'utf8'));
  }
  cached = {
    pokedex: dist('pokedex.js').Pokedex,
    moves: dist('moves.js').Moves,
    abilities: dist('abilities.js').Abilities,
    items: dist('items.js').Items,
    typeChart: dist('typechart.js').TypeChart,
    learnsets: dist('learnsets.js').Learnsets,
    formatsData: dist('formats-data.js').FormatsData,
    movesText: dist('text/moves.js').MovesText,
    abilitiesText: dist('text/abilities.js').AbilitiesText,
    itemsText: dist('text/items.js').ItemsText,
    champions: {
      moves: dist('mods/champions/moves.js').Moves,
      learnsets: dist('mods/champions/learnsets.js').Learnsets,
      formatsData: dist('mods/champions/formats-data.js').FormatsData,
      items: dist('mods/champions/items.js').Items,
      abilities: dist('mods/champions/abilities.js').Abilities,
    },
    speciesNames,
  };
  return cached;
}

/** The raw TypeScript files the app reads, exactly as the package ships them. */
export function showdownFile(rel) {
  return readFileSync(path.join(SHOWDOWN_ROOT, rel));
}
