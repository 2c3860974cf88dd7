// PokéAPI REST v2 records in PokéAPI's own shapes. Every address in a record is
// absolute and ends in a slash; records are written against ORIGIN, which the
// server replaces by the origin the request came to.
import { getWorld, pokemonAbilities, learnsetOf, isVisible, generationOfSpecies, TYPE_IDS } from './world.js';
import { toId, slugify } from './slug.js';
import { englishFormNames } from './form-names.js';

export const ORIGIN = 'http://mirror.invalid';
export const API = `${ORIGIN}/pokeapi/api/v2`;
export const SPRITES = `${ORIGIN}/sprites/sprites`;

const ROMAN = ['', 'i', 'ii', 'iii', 'iv', 'v', 'vi', 'vii', 'viii', 'ix'];
const STAT_NAMES = [
  ['hp', 'hp'],
  ['attack', 'atk'],
  ['defense', 'def'],
  ['special-attack', 'spa'],
  ['special-defense', 'spd'],
  ['speed', 'spe'],
];
// Showdown learnset generations → the latest version group of that generation.
const VERSION_GROUPS = {
  1: ['yellow', 2],
  2: ['crystal', 4],
  3: ['emerald', 6],
  4: ['heartgold-soulsilver', 10],
  5: ['black-2-white-2', 14],
  6: ['omega-ruby-alpha-sapphire', 16],
  7: ['ultra-sun-ultra-moon', 18],
  8: ['sword-shield', 20],
  9: ['scarlet-violet', 25],
};
// R: a move a form learns by changing into it (Rotom-Wash's Hydro Pump).
const LEARN_METHODS = { L: ['level-up', 1], E: ['egg', 2], T: ['tutor', 3], M: ['machine', 4], R: ['form-change', 10] };
// Showdown's move targets → PokéAPI's move-target slugs and ids.
const TARGETS = {
  normal: ['selected-pokemon', 10],
  any: ['selected-pokemon', 10],
  adjacentFoe: ['selected-pokemon', 10],
  adjacentAlly: ['ally', 3],
  adjacentAllyOrSelf: ['user-or-ally', 5],
  self: ['user', 7],
  allAdjacentFoes: ['all-opponents', 11],
  allAdjacent: ['all-other-pokemon', 9],
  all: ['entire-field', 12],
  allySide: ['users-field', 4],
  foeSide: ['opponents-field', 6],
  allyTeam: ['user-and-allies', 13],
  randomNormal: ['random-opponent', 8],
  scripted: ['specific-move', 1],
  allies: ['all-allies', 14],
};
const DAMAGE_CLASSES = { Status: ['status', 1], Physical: ['physical', 2], Special: ['special', 3] };
const LANG_IDS = { 'ja-Hrkt': 1, ko: 3, 'zh-Hant': 4, fr: 5, de: 6, es: 7, en: 9, 'zh-Hans': 12 };
export const LANGUAGE_IDS_BY_CODE = LANG_IDS;
export const GERMAN_TYPE_NAMES = {
  normal: 'Normal',
  fire: 'Feuer',
  water: 'Wasser',
  electric: 'Elektro',
  grass: 'Pflanze',
  ice: 'Eis',
  fighting: 'Kampf',
  poison: 'Gift',
  ground: 'Boden',
  flying: 'Flug',
  psychic: 'Psycho',
  bug: 'Käfer',
  rock: 'Gestein',
  ghost: 'Geist',
  dragon: 'Drache',
  dark: 'Unlicht',
  steel: 'Stahl',
  fairy: 'Fee',
  stellar: 'Stellar',
};

const ref = (kind, slug, id) => ({ name: slug, url: `${API}/${kind}/${id}/` });
const lang = (code) => ref('language', code, LANG_IDS[code]);
const generation = (n) => ref('generation', `generation-${ROMAN[n]}`, n);
const versionGroup = (gen) => ref('version-group', VERSION_GROUPS[gen][0], VERSION_GROUPS[gen][1]);

export const typeRef = (w, name) => {
  const t = w.typeBySlug.get(String(name).toLowerCase());
  return ref('type', t.slug, t.id);
};
export const pokemonRef = (mon) => ref('pokemon', mon.slug, mon.id);
export const speciesRef = (sp) => ref('pokemon-species', sp.slug, sp.id);
export const moveRef = (mv) => ref('move', mv.slug, mv.id);
export const abilityRef = (ab) => ref('ability', ab.slug, ab.id);
export const itemRef = (it) => ref('item', it.slug, it.id);

function lookup(byId, bySlug, key) {
  let text;
  try {
    text = decodeURIComponent(String(key));
  } catch {
    return null;
  }
  if (/^\d+$/.test(text)) return byId.get(Number(text)) ?? null;
  return bySlug.get(text) ?? null;
}

export function findPokemon(key, switches) {
  const w = getWorld();
  const mon = lookup(w.pokemon, w.pokemonBySlug, key);
  return mon && isVisible(mon, switches) ? mon : null;
}

// ---- Generated texts. The packages carry no Pokédex entries or categories, so
// these are plain sentences built from the data; the line feed and form feed
// in them are there because PokéAPI's texts carry them too.
function speciesTexts(w, sp) {
  const en = w.src.speciesNames.en[sp.id - 1] ?? sp.sd.name;
  const de = w.src.speciesNames.de[sp.id - 1] ?? en;
  const types = sp.sd.types;
  const deTypes = types.map((t) => GERMAN_TYPE_NAMES[t.toLowerCase()] ?? t).join('/');
  return {
    flavor: [
      {
        flavor_text: `${en} is ${/^[AEIOU]/.test(types[0]) ? 'an' : 'a'} ${types.join('/')}-type Pokémon.\fIt stands ${sp.sd.heightm} m tall\nand weighs ${sp.sd.weightkg} kg.`,
        language: lang('en'),
        version: ref('version', 'scarlet', 40),
      },
      {
        flavor_text: `${de} ist ein Pokémon vom Typ ${deTypes}.\fEs ist ${String(sp.sd.heightm).replace('.', ',')} m groß\nund wiegt ${String(sp.sd.weightkg).replace('.', ',')} kg.`,
        language: lang('de'),
        version: ref('version', 'scarlet', 40),
      },
    ],
    genera: [
      { genus: `${types[0]} Pokémon`, language: lang('en') },
      { genus: `${GERMAN_TYPE_NAMES[types[0].toLowerCase()]}-Pokémon`, language: lang('de') },
    ],
  };
}

export function pokemonRecord(mon) {
  const w = getWorld();
  const sd = mon.sd;
  const species = w.species.get(mon.speciesId);
  const stats = STAT_NAMES.map(([name, key], i) => ({ base_stat: sd.baseStats[key], effort: 0, stat: ref('stat', name, i + 1) }));
  const learnset = learnsetOf(w, mon);
  const moves = [];
  for (const [sdMoveId, codes] of Object.entries(learnset)) {
    const mv = w.moveBySdId.get(sdMoveId);
    if (!mv) continue;
    const details = [];
    const seen = new Set();
    for (const code of codes) {
      const m = /^(\d)([LEMTR])(\d*)$/.exec(code);
      if (!m) continue;
      const key = `${m[1]}${m[2]}`;
      if (seen.has(key)) continue;
      seen.add(key);
      const [method, methodId] = LEARN_METHODS[m[2]];
      details.push({
        level_learned_at: m[2] === 'L' ? Number(m[3]) : 0,
        move_learn_method: ref('move-learn-method', method, methodId),
        order: null,
        version_group: versionGroup(Number(m[1])),
        gen: Number(m[1]),
      });
    }
    if (!details.length) continue;
    details.sort((a, b) => a.gen - b.gen);
    for (const d of details) delete d.gen;
    moves.push({ move: moveRef(mv), version_group_details: details });
  }
  moves.sort((a, b) => Number(a.move.url.match(/(\d+)\/$/)[1]) - Number(b.move.url.match(/(\d+)\/$/)[1]));
  const total = STAT_NAMES.reduce((s, [, key]) => s + sd.baseStats[key], 0);
  const sprite = (p) => `${SPRITES}/pokemon/${p}${mon.id}.png`;
  return {
    abilities: pokemonAbilities(w, mon).map((a) => ({ ability: abilityRef(a.ability), is_hidden: a.hidden, slot: a.slot })),
    base_experience: Math.round(total * 0.35),
    cries: { latest: null, legacy: null },
    forms: [ref('pokemon-form', mon.slug, mon.id)],
    game_indices: [],
    height: Math.round(sd.heightm * 10),
    held_items: [],
    id: mon.id,
    is_default: mon.isDefault,
    location_area_encounters: `${API}/pokemon/${mon.id}/encounters`,
    moves,
    name: mon.slug,
    order: mon.id,
    past_abilities: [],
    past_types: [],
    species: speciesRef(species),
    sprites: {
      back_default: null,
      back_female: null,
      back_shiny: null,
      back_shiny_female: null,
      front_default: sprite(''),
      front_female: null,
      front_shiny: sprite('shiny/'),
      front_shiny_female: null,
      other: {
        'official-artwork': { front_default: sprite('other/official-artwork/'), front_shiny: sprite('other/official-artwork/shiny/') },
      },
    },
    stats,
    types: sd.types.map((t, i) => ({ slot: i + 1, type: typeRef(w, t) })),
    weight: Math.round(sd.weightkg * 10),
  };
}

export function pokemonFormRecord(mon) {
  const w = getWorld();
  const formName = mon.isDefault ? '' : mon.slug.slice(w.species.get(mon.speciesId).slug.length + 1);
  const en = mon.isDefault ? null : englishFormNames(w, mon);
  return {
    form_name: formName,
    form_names: en ? [{ language: lang('en'), name: en.form }] : [],
    form_order: 1,
    id: mon.id,
    is_battle_only: Boolean(mon.sd.battleOnly || /mega|gmax/.test(formName)),
    is_default: true,
    is_mega: /^mega/.test(formName),
    name: mon.slug,
    names: en ? [{ language: lang('en'), name: en.pokemon }] : [],
    order: mon.id,
    pokemon: pokemonRef(mon),
    sprites: { front_default: `${SPRITES}/pokemon/${mon.id}.png`, front_shiny: `${SPRITES}/pokemon/shiny/${mon.id}.png` },
    types: mon.sd.types.map((t, i) => ({ slot: i + 1, type: typeRef(w, t) })),
    version_group: versionGroup(9),
  };
}

export function speciesRecord(sp, switches) {
  const w = getWorld();
  const sd = sp.sd;
  const texts = speciesTexts(w, sp);
  const tags = sd.tags ?? [];
  const names = Object.entries(w.src.speciesNames)
    .filter(([, list]) => list[sp.id - 1])
    .map(([code, list]) => ({ language: lang(code), name: list[sp.id - 1] }));
  const female = sd.gender === 'N' ? -1 : sd.gender === 'F' ? 8 : sd.gender === 'M' ? 0 : Math.round((sd.genderRatio?.F ?? 0.5) * 8);
  const parent = sp.parentId && w.species.get(sp.parentId);
  const gen = generationOfSpecies(sp.id);
  return {
    base_happiness: 50,
    capture_rate: tags.length ? 3 : 45,
    color: ref('pokemon-color', String(sd.color ?? 'gray').toLowerCase(), 1),
    egg_groups: (sd.eggGroups ?? []).map((g, i) => ref('egg-group', slugify(g), i + 1)),
    evolution_chain: { url: `${API}/evolution-chain/${w.chainOfSpecies.get(sp.id)}/` },
    evolves_from_species: parent ? speciesRef(parent) : null,
    flavor_text_entries: texts.flavor,
    form_descriptions: [],
    forms_switchable: false,
    gender_rate: female,
    genera: texts.genera,
    generation: generation(gen),
    growth_rate: ref('growth-rate', 'medium', 2),
    habitat: null,
    has_gender_differences: false,
    hatch_counter: 20,
    id: sp.id,
    is_baby: false,
    is_legendary: tags.includes('Restricted Legendary') || tags.includes('Sub-Legendary'),
    is_mythical: tags.includes('Mythical'),
    name: sp.slug,
    names,
    order: sp.id,
    pal_park_encounters: [],
    pokedex_numbers: [{ entry_number: sp.id, pokedex: ref('pokedex', 'national', 1) }],
    shape: null,
    varieties: sp.varietyIds
      .map((id) => w.pokemon.get(id))
      .filter((mon) => isVisible(mon, switches))
      .map((mon) => ({ is_default: mon.isDefault, pokemon: pokemonRef(mon) })),
  };
}

export function typeRecord(type, switches) {
  const w = getWorld();
  const chart = w.src.typeChart;
  const rel = {
    double_damage_from: [],
    double_damage_to: [],
    half_damage_from: [],
    half_damage_to: [],
    no_damage_from: [],
    no_damage_to: [],
  };
  const battleTypes = [...w.types.values()].filter((t) => t.id <= 18);
  if (type.id <= 18) {
    const own = chart[type.slug].damageTaken;
    for (const other of battleTypes) {
      const taken = own[other.sdName];
      if (taken === 1) rel.double_damage_from.push(ref('type', other.slug, other.id));
      if (taken === 2) rel.half_damage_from.push(ref('type', other.slug, other.id));
      if (taken === 3) rel.no_damage_from.push(ref('type', other.slug, other.id));
      const dealt = chart[other.slug].damageTaken[type.sdName];
      if (dealt === 1) rel.double_damage_to.push(ref('type', other.slug, other.id));
      if (dealt === 2) rel.half_damage_to.push(ref('type', other.slug, other.id));
      if (dealt === 3) rel.no_damage_to.push(ref('type', other.slug, other.id));
    }
  }
  const names = [{ language: lang('en'), name: type.sdName }];
  if (GERMAN_TYPE_NAMES[type.slug]) names.unshift({ language: lang('de'), name: GERMAN_TYPE_NAMES[type.slug] });
  const pokemon = (w.pokemonByType.get(type.id) ?? [])
    .filter(({ mon }) => isVisible(mon, switches))
    .map(({ mon, slot }) => ({ pokemon: pokemonRef(mon), slot }));
  const moves = [...w.moves.values()].filter((mv) => mv.sd.type.toLowerCase() === type.slug).map(moveRef);
  return {
    damage_relations: rel,
    game_indices: [],
    generation: generation(type.id === 18 ? 6 : type.id === 19 ? 9 : 1),
    id: type.id,
    move_damage_class: null,
    moves,
    name: type.slug,
    names,
    past_damage_relations: [],
    pokemon,
  };
}

function moveEffectText(w, mv) {
  const text = w.src.movesText[mv.sdId] ?? {};
  const short = text.shortDesc ?? text.desc ?? 'No additional effect.';
  return { effect: text.desc ?? short, short };
}

function moveMeta(mv) {
  const sd = mv.sd;
  const hits = Array.isArray(sd.multihit) ? sd.multihit : typeof sd.multihit === 'number' ? [sd.multihit, sd.multihit] : [null, null];
  const sec = sd.secondary ?? null;
  const ailments = {
    par: ['paralysis', 1],
    slp: ['sleep', 2],
    frz: ['freeze', 3],
    brn: ['burn', 4],
    psn: ['poison', 5],
    tox: ['poison', 5],
  };
  const status = sd.status ?? sec?.status;
  const ailment = status
    ? ailments[status]
    : sd.volatileStatus === 'confusion' || sec?.volatileStatus === 'confusion'
      ? ['confusion', 6]
      : ['none', 0];
  return {
    ailment: ref('move-ailment', ailment[0], ailment[1]),
    ailment_chance: sec?.status || sec?.volatileStatus ? (sec.chance ?? 0) : 0,
    category: ref('move-category', sd.category === 'Status' ? 'net-good-stats' : 'damage', sd.category === 'Status' ? 2 : 0),
    crit_rate: sd.critRatio ? sd.critRatio - 1 : 0,
    drain: sd.drain ? Math.round((sd.drain[0] / sd.drain[1]) * 100) : sd.recoil ? -Math.round((sd.recoil[0] / sd.recoil[1]) * 100) : 0,
    flinch_chance: sec?.volatileStatus === 'flinch' ? (sec.chance ?? 0) : 0,
    healing: sd.heal ? Math.round((sd.heal[0] / sd.heal[1]) * 100) : 0,
    max_hits: hits[1],
    max_turns: null,
    min_hits: hits[0],
    min_turns: null,
    stat_chance: sec?.boosts || sec?.self ? (sec.chance ?? 0) : 0,
  };
}

export function moveRecord(mv) {
  const w = getWorld();
  const sd = mv.sd;
  const { effect, short } = moveEffectText(w, mv);
  const [dc, dcId] = DAMAGE_CLASSES[sd.category] ?? DAMAGE_CLASSES.Status;
  const [target, targetId] = TARGETS[sd.target] ?? TARGETS.normal;
  return {
    accuracy: sd.accuracy === true ? null : sd.accuracy,
    contest_combos: null,
    contest_effect: null,
    contest_type: sd.contestType ? ref('contest-type', sd.contestType.toLowerCase(), 1) : null,
    damage_class: ref('move-damage-class', dc, dcId),
    effect_chance: sd.secondary?.chance ?? null,
    effect_changes: [],
    effect_entries: [{ effect, language: lang('en'), short_effect: short }],
    flavor_text_entries: [{ flavor_text: short, language: lang('en'), version_group: versionGroup(9) }],
    generation: generation(moveGeneration(mv.id)),
    id: mv.id,
    learned_by_pokemon: [],
    machines: [],
    meta: moveMeta(mv),
    name: mv.slug,
    names: [{ language: lang('en'), name: sd.name }],
    past_values: [],
    power: sd.category === 'Status' || !sd.basePower ? null : sd.basePower,
    pp: sd.pp,
    priority: sd.priority ?? 0,
    stat_changes: Object.entries(sd.boosts ?? {}).map(([stat, change]) => ({ change, stat: ref('stat', statSlug(stat), 1) })),
    super_contest_effect: null,
    target: ref('move-target', target, targetId),
    type: typeRef(w, sd.type),
  };
}

function statSlug(key) {
  return (
    {
      atk: 'attack',
      def: 'defense',
      spa: 'special-attack',
      spd: 'special-defense',
      spe: 'speed',
      accuracy: 'accuracy',
      evasion: 'evasion',
    }[key] ?? key
  );
}

function moveGeneration(id) {
  const ends = [165, 251, 354, 467, 559, 621, 742, 850, 1000];
  return ends.findIndex((end) => id <= end) + 1;
}

export function abilityRecord(ab, switches) {
  const w = getWorld();
  const text = w.src.abilitiesText[ab.sdId] ?? {};
  const short = text.shortDesc ?? text.desc ?? '';
  const learners = (w.pokemonByAbility.get(ab.id) ?? [])
    .filter(({ mon }) => isVisible(mon, switches))
    .map(({ mon, slot, hidden }) => ({ is_hidden: hidden, pokemon: pokemonRef(mon), slot }));
  return {
    effect_changes: [],
    effect_entries: [{ effect: text.desc ?? short, language: lang('en'), short_effect: short }],
    flavor_text_entries: [{ flavor_text: short, language: lang('en'), version_group: versionGroup(9) }],
    generation: generation(Math.max(3, ab.sd.gen ?? abilityGeneration(ab.id))),
    id: ab.id,
    is_main_series: true,
    name: ab.slug,
    names: [{ language: lang('en'), name: ab.sd.name }],
    pokemon: learners,
  };
}

function abilityGeneration(id) {
  const ends = [76, 123, 164, 191, 233, 267, 298, 1000];
  return ends.findIndex((end) => id <= end) + 3;
}

function itemCategory(sd) {
  if (sd.megaStone) return ['mega-stones', 44];
  if (sd.zMove) return ['z-crystals', 45];
  if (sd.isBerry) return ['medicine', 3];
  if (sd.onPlate) return ['plates', 17];
  return ['held-items', 12];
}

export function itemRecord(it) {
  const w = getWorld();
  const text = w.src.itemsText[it.sdId] ?? {};
  const short = text.shortDesc ?? text.desc ?? '';
  const [cat, catId] = itemCategory(it.sd);
  return {
    attributes: [ref('item-attribute', 'holdable', 5)],
    baby_trigger_for: null,
    category: ref('item-category', cat, catId),
    cost: 0,
    effect_entries: [{ effect: text.desc ?? short, language: lang('en'), short_effect: short }],
    flavor_text_entries: [{ language: lang('en'), text: short, version_group: versionGroup(9) }],
    fling_effect: null,
    fling_power: it.sd.fling?.basePower ?? null,
    game_indices: [],
    held_by_pokemon: [],
    id: it.id,
    machines: [],
    name: it.slug,
    names: [{ language: lang('en'), name: it.sd.name }],
    sprites: { default: `${SPRITES}/items/${it.slug}.png` },
  };
}

function evolutionDetail(w, sp) {
  const sd = sp.sd;
  const itemOf = (name) => {
    const it = name && w.itemBySdId.get(toId(name));
    return it ? itemRef(it) : null;
  };
  const d = {
    base_form_id: null,
    gender: null,
    held_item: null,
    item: null,
    known_move: null,
    known_move_type: null,
    location: null,
    min_affection: null,
    min_beauty: null,
    min_damage_taken: null,
    min_happiness: null,
    min_level: null,
    min_move_count: null,
    min_steps: null,
    needs_multiplayer: false,
    needs_overworld_rain: false,
    party_species: null,
    party_type: null,
    region_id: null,
    relative_physical_stats: null,
    time_of_day: '',
    trade_species: null,
    trigger: ref('evolution-trigger', 'level-up', 1),
    turn_upside_down: false,
    used_move: null,
  };
  const cond = sd.evoCondition ?? '';
  if (/at night/.test(cond)) d.time_of_day = 'night';
  if (/during the day/.test(cond)) d.time_of_day = 'day';
  switch (sd.evoType) {
    case 'useItem':
      d.trigger = ref('evolution-trigger', 'use-item', 3);
      d.item = itemOf(sd.evoItem);
      break;
    case 'trade':
      d.trigger = ref('evolution-trigger', 'trade', 2);
      d.held_item = itemOf(sd.evoItem);
      break;
    case 'levelFriendship':
      d.min_happiness = 160;
      break;
    case 'levelHold':
      d.held_item = itemOf(sd.evoItem);
      break;
    case 'levelMove': {
      const mv = w.moveBySdId.get(toId(sd.evoMove));
      d.known_move = mv ? moveRef(mv) : null;
      break;
    }
    case 'other':
      d.trigger = ref('evolution-trigger', 'other', 10);
      break;
    default:
      d.min_level = sd.evoLevel ?? null;
  }
  if (sd.evoType === 'levelExtra' && /Fairy-type move/.test(cond)) {
    d.known_move_type = typeRef(w, 'fairy');
    d.min_affection = 2;
  }
  if (/with a Remoraid in party/.test(cond)) d.party_species = speciesRef(w.species.get(223));
  if (/with a Shelmet/.test(cond)) d.trade_species = speciesRef(w.species.get(616));
  if (/with a Karrablast/.test(cond)) d.trade_species = speciesRef(w.species.get(588));
  d.version_group_details = [{ version_group: { ...versionGroup(9), generation: generation(9) } }];
  return d;
}

export function evolutionChainRecord(id) {
  const w = getWorld();
  const rootId = w.chains.get(id);
  const node = (spId, isRoot) => {
    const sp = w.species.get(spId);
    return {
      evolution_details: isRoot ? [] : [evolutionDetail(w, sp)],
      evolves_to: (w.childrenOf.get(spId) ?? []).map((child) => node(child, false)),
      is_baby: false,
      species: speciesRef(sp),
    };
  };
  return { baby_trigger_item: null, chain: node(rootId, true), id };
}

/** A named-resource list page (`count`, `next`, `previous`, `results`). */
export function listPage(kind, entries, query) {
  const limit = Math.max(0, Number.parseInt(query.get('limit') ?? '20', 10) || 0);
  const offset = Math.max(0, Number.parseInt(query.get('offset') ?? '0', 10) || 0);
  const page = entries.slice(offset, offset + limit);
  const at = (o) => `${API}/${kind}?offset=${o}&limit=${limit}`;
  return {
    count: entries.length,
    next: offset + limit < entries.length ? at(offset + limit) : null,
    previous: offset > 0 ? at(Math.max(0, offset - limit)) : null,
    results: page,
  };
}

export { TYPE_IDS };
