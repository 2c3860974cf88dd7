// The community data set of the game: "moves/moves.json" (every move with the
// game's values and whether the game has it) and "learnsets/learnsets.json"
// (learnsets keyed by display names such as "Alolan Ninetales" or
// "Mega Charizard X"), both derived from the Showdown package's mod for the game.
import { getWorld, MC_FORM_SLUGS } from './world.js';
import { toId } from './slug.js';

const REGIONAL = { Alola: 'Alolan', Galar: 'Galarian', Hisui: 'Hisuian', Paldea: 'Paldean' };

function mergedMove(w, mv) {
  const override = w.src.champions.moves[mv.sdId];
  if (!override) return mv.sd;
  const { inherit, ...rest } = override;
  return { ...mv.sd, ...rest };
}

export function championsMoves() {
  const w = getWorld();
  return [...w.moves.values()].map((mv) => {
    const m = mergedMove(w, mv);
    const text = w.src.movesText[mv.sdId] ?? {};
    return {
      name: m.name,
      id: mv.id,
      type: m.type,
      category: m.category,
      power: m.basePower ?? 0,
      accuracy: m.accuracy,
      pp: m.pp,
      priority: m.priority ?? 0,
      target: m.target,
      description: text.shortDesc ?? text.desc ?? '',
      inChampions: !m.isNonstandard,
    };
  });
}

function entryName(w, sd) {
  if (!sd.baseSpecies) return { name: sd.name, form: 'Base' };
  const [region, ...rest] = sd.forme.split('-');
  if (REGIONAL[region]) {
    return { name: [REGIONAL[region], sd.baseSpecies, ...rest].join(' '), form: 'Regional' };
  }
  const mega = /^Mega(?:-([XYZ]))?$/.exec(sd.forme);
  if (mega) return { name: `Mega ${sd.baseSpecies}${mega[1] ? ` ${mega[1]}` : ''}`, form: 'Mega' };
  return { name: sd.name, form: sd.forme };
}

export function championsLearnsets() {
  const w = getWorld();
  const { pokedex, moves } = w.src;
  const { learnsets, formatsData } = w.src.champions;
  const megasOf = new Map();
  for (const [id, sd] of Object.entries(pokedex)) {
    if (!sd.baseSpecies || !/^Mega/.test(sd.forme ?? '')) continue;
    const legal = formatsData[id] && !formatsData[id].isNonstandard;
    const mc = MC_FORM_SLUGS.some((slug) => toId(slug) === id);
    if (!legal && !mc) continue;
    const base = toId(sd.baseSpecies);
    if (!megasOf.has(base)) megasOf.set(base, []);
    megasOf.get(base).push(sd);
  }
  const out = {};
  for (const [id, entry] of Object.entries(learnsets)) {
    const sd = pokedex[id];
    if (!sd || !entry.learnset) continue;
    const moveNames = Object.keys(entry.learnset)
      .map((m) => moves[m]?.name)
      .filter(Boolean)
      .sort();
    const { name, form } = entryName(w, sd);
    out[name] = { dexNumber: sd.num, form, name, moves: moveNames };
    if (!sd.baseSpecies) {
      for (const mega of megasOf.get(id) ?? []) {
        const m = entryName(w, mega);
        out[m.name] = { dexNumber: mega.num, form: 'Mega', name: m.name, moves: [...moveNames] };
      }
    }
  }
  return out;
}
