// PokéAPI's CSV data files (data/v2/csv/), in their column layout and with
// PokéAPI's language ids. Rows exist only where a package gives a real name:
// species names come in eight languages, types in German and English (the
// game's own type words), moves, abilities, items and forms in English only.
import { getWorld, pokemonAbilities, isVisible } from './world.js';
import { LANGUAGE_IDS_BY_CODE, GERMAN_TYPE_NAMES } from './pokeapi.js';
import { englishFormNames, germanFormNames } from './form-names.js';

/** One CSV field as PokéAPI's files write it: quoted when it holds a comma, quote or line break. */
export function csvField(value) {
  const text = value === null || value === undefined ? '' : String(value);
  return /[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

const toCsv = (header, rows) => [header, ...rows.map((r) => r.map(csvField).join(','))].join('\n') + '\n';

const TABLES = {
  'pokemon_species_names.csv': (w, h) =>
    toCsv(
      'pokemon_species_id,local_language_id,name,genus',
      (() => {
        const rows = [];
        for (const sp of w.species.values()) {
          for (const [code, list] of Object.entries(w.src.speciesNames)) {
            const name = list[sp.id - 1];
            if (!name) continue;
            const genus =
              code === 'en'
                ? `${sp.sd.types[0]} Pokémon`
                : code === 'de'
                  ? `${GERMAN_TYPE_NAMES[sp.sd.types[0].toLowerCase()]}-Pokémon`
                  : '';
            rows.push([sp.id, LANGUAGE_IDS_BY_CODE[code], h(name), genus]);
          }
        }
        return rows;
      })(),
    ),
  'move_names.csv': (w, h) =>
    toCsv(
      'move_id,local_language_id,name',
      [...w.moves.values()].map((mv) => [mv.id, 9, h(mv.sd.name)]),
    ),
  'ability_names.csv': (w, h) =>
    toCsv(
      'ability_id,local_language_id,name',
      [...w.abilities.values()].map((ab) => [ab.id, 9, h(ab.sd.name)]),
    ),
  'item_names.csv': (w, h) =>
    toCsv(
      'item_id,local_language_id,name',
      [...w.items.values()].map((it) => [it.id, 9, h(it.sd.name)]),
    ),
  'type_names.csv': (w, h) =>
    toCsv(
      'type_id,local_language_id,name',
      [...w.types.values()].flatMap((t) => {
        if (t.id > 19) return [];
        const rows = [[t.id, 9, h(t.sdName)]];
        if (GERMAN_TYPE_NAMES[t.slug]) rows.unshift([t.id, 6, h(GERMAN_TYPE_NAMES[t.slug])]);
        return rows;
      }),
    ),
  'pokemon_form_names.csv': (w, h, sw) =>
    toCsv(
      'pokemon_form_id,local_language_id,form_name,pokemon_name',
      [...w.pokemon.values()]
        .filter((mon) => !mon.isDefault && isVisible(mon, sw))
        .flatMap((mon) => {
          const names = englishFormNames(w, mon);
          const german = germanFormNames(w, mon);
          const rows = [[mon.id, 9, h(names.form), h(names.pokemon)]];
          if (german) rows.unshift([mon.id, 6, h(german.form), h(german.pokemon)]);
          return rows;
        }),
    ),
  'pokemon.csv': (w, h, sw) =>
    toCsv(
      'id,identifier,species_id,height,weight,base_experience,order,is_default',
      [...w.pokemon.values()]
        .filter((mon) => isVisible(mon, sw))
        .map((mon) => {
          const stats = Object.values(mon.sd.baseStats).reduce((a, b) => a + b, 0);
          return [
            mon.id,
            h(mon.slug),
            mon.speciesId,
            Math.round(mon.sd.heightm * 10),
            Math.round(mon.sd.weightkg * 10),
            Math.round(stats * 0.35),
            mon.id,
            mon.isDefault ? 1 : 0,
          ];
        }),
    ),
  'pokemon_abilities.csv': (w, h, sw) =>
    toCsv(
      'pokemon_id,ability_id,is_hidden,slot',
      [...w.pokemon.values()]
        .filter((mon) => isVisible(mon, sw))
        .flatMap((mon) => pokemonAbilities(w, mon).map((a) => [mon.id, a.ability.id, a.hidden ? 1 : 0, a.slot])),
    ),
};

export const CSV_FILES = Object.keys(TABLES);

const memo = new Map();

/** The text of one CSV file, or null when there is no such file. */
export function csvFile(name, { hostile = null, mcForm = null } = {}) {
  const make = TABLES[name];
  if (!make) return null;
  const key = `${name}:${hostile ? 'h' : ''}:${JSON.stringify(mcForm)}`;
  if (!memo.has(key)) memo.set(key, make(getWorld(), hostile ?? ((s) => s), { mcForm }));
  return memo.get(key);
}
