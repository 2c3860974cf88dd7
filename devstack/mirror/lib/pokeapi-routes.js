// Routes under /pokeapi/api/v2/: lists, records by id or slug, 404s as PokéAPI
// answers them. Records are serialised once per switch set and kept.
import { getWorld, isVisible } from './world.js';
import {
  pokemonRecord,
  pokemonFormRecord,
  speciesRecord,
  typeRecord,
  moveRecord,
  abilityRecord,
  itemRecord,
  evolutionChainRecord,
  listPage,
  findPokemon,
  pokemonRef,
  speciesRef,
  moveRef,
  abilityRef,
  itemRef,
  API,
} from './pokeapi.js';

// Serialised records, oldest dropped first once many are held (a full
// Pokémon record with its moves is up to a few hundred kB).
const MEMO_LIMIT = 1500;
const memo = new Map();
function remember(key, make) {
  if (!memo.has(key)) {
    const value = make();
    memo.set(key, value === null ? null : JSON.stringify(value));
    if (memo.size > MEMO_LIMIT) memo.delete(memo.keys().next().value);
  }
  return memo.get(key);
}

function byKey(byId, bySlug, key) {
  let text;
  try {
    text = decodeURIComponent(key);
  } catch {
    return null;
  }
  if (/^\d+$/.test(text)) return byId.get(Number(text)) ?? null;
  return bySlug.get(text) ?? null;
}

const notFound = () => ({ status: 404, kind: 'text', body: 'Not Found' });
const json = (text) => (text === null ? notFound() : { status: 200, kind: 'json', body: text });

/**
 * Answers one PokéAPI path (after "/pokeapi/api/v2"), e.g. "/pokemon/25/".
 * @returns {{status:number, kind:string, body:string}}
 */
export function pokeapiRoute(rest, query, switches) {
  const w = getWorld();
  const parts = rest.split('/').filter(Boolean);
  const [kind, key, extra] = parts;
  const mcKey = JSON.stringify(switches.mcForm ?? null);
  if (!kind) {
    const kinds = ['pokemon', 'pokemon-species', 'pokemon-form', 'type', 'move', 'ability', 'item', 'evolution-chain'];
    return json(JSON.stringify(Object.fromEntries(kinds.map((k) => [k, `${API}/${k}/`]))));
  }
  if (extra !== undefined) {
    if (kind === 'pokemon' && extra === 'encounters' && findPokemon(key, switches)) return json('[]');
    return notFound();
  }
  const visibleMons = () => [...w.pokemon.values()].filter((m) => isVisible(m, switches));
  if (key === undefined) {
    const lists = {
      pokemon: () => visibleMons().map(pokemonRef),
      'pokemon-form': () => visibleMons().map((m) => ({ name: m.slug, url: `${API}/pokemon-form/${m.id}/` })),
      'pokemon-species': () => [...w.species.values()].map(speciesRef),
      type: () => [...w.types.values()].map((t) => ({ name: t.slug, url: `${API}/type/${t.id}/` })),
      move: () => [...w.moves.values()].map(moveRef),
      ability: () => [...w.abilities.values()].map(abilityRef),
      item: () => [...w.items.values()].map(itemRef),
      'evolution-chain': () => [...w.chains.keys()].map((id) => ({ url: `${API}/evolution-chain/${id}/` })),
    };
    if (!lists[kind]) return notFound();
    const entries = remember(`list:${kind}:${mcKey}`, lists[kind]);
    return json(JSON.stringify(listPage(kind, JSON.parse(entries), query)));
  }
  switch (kind) {
    case 'pokemon': {
      const mon = findPokemon(key, switches);
      return json(mon && remember(`pokemon:${mon.id}`, () => pokemonRecord(mon)));
    }
    case 'pokemon-form': {
      const mon = findPokemon(key, switches);
      return json(mon && remember(`form:${mon.id}`, () => pokemonFormRecord(mon)));
    }
    case 'pokemon-species': {
      const sp = byKey(w.species, w.speciesBySlug, key);
      return json(sp && remember(`species:${sp.id}:${mcKey}`, () => speciesRecord(sp, switches)));
    }
    case 'type': {
      const t = byKey(w.types, w.typeBySlug, key);
      return json(t && remember(`type:${t.id}:${mcKey}`, () => typeRecord(t, switches)));
    }
    case 'move': {
      const mv = byKey(w.moves, w.moveBySlug, key);
      return json(mv && remember(`move:${mv.id}`, () => moveRecord(mv)));
    }
    case 'ability': {
      const ab = byKey(w.abilities, w.abilityBySlug, key);
      return json(ab && remember(`ability:${ab.id}:${mcKey}`, () => abilityRecord(ab, switches)));
    }
    case 'item': {
      const it = byKey(w.items, w.itemBySlug, key);
      return json(it && remember(`item:${it.id}`, () => itemRecord(it)));
    }
    case 'evolution-chain': {
      const id = /^\d+$/.test(key) ? Number(key) : NaN;
      return json(w.chains.has(id) ? remember(`chain:${id}`, () => evolutionChainRecord(id)) : null);
    }
    default:
      return notFound();
  }
}
