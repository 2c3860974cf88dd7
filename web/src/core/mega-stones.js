// The game's Mega Stones: which roster Pokémon holds each stone as its own and which Mega
// it becomes, under PokéAPI's names (item slug → [holder variety, Mega variety] pairs). A
// team text writes a Mega as its holder with the stone ("Garchomp @ Garchompite"), so the
// text import and export read and write Megas through this table.
//
// Where the list comes from: the game's data set in the pokemon-showdown npm package, its
// champions mod (the items' Mega Stone data), limited to the held items of
// CHAMPIONS_ITEM_SLUGS and the roster, derived once by tools/derive-mega-stones.mjs. Run the
// tool again when the game adds Megas.

/** @type {Readonly<Record<string, ReadonlyArray<readonly [string, string]>>>} */
export const CHAMPIONS_MEGA_STONES = Object.freeze({
  abomasite: [['abomasnow', 'abomasnow-mega']],
  absolite: [['absol', 'absol-mega']],
  'absolite-z': [['absol', 'absol-mega-z']],
  aerodactylite: [['aerodactyl', 'aerodactyl-mega']],
  aggronite: [['aggron', 'aggron-mega']],
  alakazite: [['alakazam', 'alakazam-mega']],
  altarianite: [['altaria', 'altaria-mega']],
  ampharosite: [['ampharos', 'ampharos-mega']],
  audinite: [['audino', 'audino-mega']],
  banettite: [['banette', 'banette-mega']],
  barbaracite: [['barbaracle', 'barbaracle-mega']],
  baxcalibrite: [['baxcalibur', 'baxcalibur-mega']],
  beedrillite: [['beedrill', 'beedrill-mega']],
  blastoisinite: [['blastoise', 'blastoise-mega']],
  blazikenite: [['blaziken', 'blaziken-mega']],
  cameruptite: [['camerupt', 'camerupt-mega']],
  chandelurite: [['chandelure', 'chandelure-mega']],
  'charizardite-x': [['charizard', 'charizard-mega-x']],
  'charizardite-y': [['charizard', 'charizard-mega-y']],
  chesnaughtite: [['chesnaught', 'chesnaught-mega']],
  chimechite: [['chimecho', 'chimecho-mega']],
  clefablite: [['clefable', 'clefable-mega']],
  crabominite: [['crabominable', 'crabominable-mega']],
  delphoxite: [['delphox', 'delphox-mega']],
  dragalgite: [['dragalge', 'dragalge-mega']],
  dragoninite: [['dragonite', 'dragonite-mega']],
  drampanite: [['drampa', 'drampa-mega']],
  eelektrossite: [['eelektross', 'eelektross-mega']],
  emboarite: [['emboar', 'emboar-mega']],
  excadrite: [['excadrill', 'excadrill-mega']],
  falinksite: [['falinks', 'falinks-mega']],
  feraligite: [['feraligatr', 'feraligatr-mega']],
  floettite: [['floette-eternal', 'floette-mega']],
  froslassite: [['froslass', 'froslass-mega']],
  galladite: [['gallade', 'gallade-mega']],
  garchompite: [['garchomp', 'garchomp-mega']],
  'garchompite-z': [['garchomp', 'garchomp-mega-z']],
  gardevoirite: [['gardevoir', 'gardevoir-mega']],
  gengarite: [['gengar', 'gengar-mega']],
  glalitite: [['glalie', 'glalie-mega']],
  glimmoranite: [['glimmora', 'glimmora-mega']],
  golisopite: [['golisopod', 'golisopod-mega']],
  golurkite: [['golurk', 'golurk-mega']],
  greninjite: [['greninja', 'greninja-mega']],
  gyaradosite: [['gyarados', 'gyarados-mega']],
  hawluchanite: [['hawlucha', 'hawlucha-mega']],
  heracronite: [['heracross', 'heracross-mega']],
  houndoominite: [['houndoom', 'houndoom-mega']],
  kangaskhanite: [['kangaskhan', 'kangaskhan-mega']],
  lopunnite: [['lopunny', 'lopunny-mega']],
  lucarionite: [['lucario', 'lucario-mega']],
  'lucarionite-z': [['lucario', 'lucario-mega-z']],
  malamarite: [['malamar', 'malamar-mega']],
  manectite: [['manectric', 'manectric-mega']],
  mawilite: [['mawile', 'mawile-mega']],
  medichamite: [['medicham', 'medicham-mega']],
  meganiumite: [['meganium', 'meganium-mega']],
  meowsticite: [
    ['meowstic-male', 'meowstic-m-mega'],
    ['meowstic-female', 'meowstic-f-mega'],
  ],
  metagrossite: [['metagross', 'metagross-mega']],
  pidgeotite: [['pidgeot', 'pidgeot-mega']],
  pinsirite: [['pinsir', 'pinsir-mega']],
  pyroarite: [['pyroar', 'pyroar-mega']],
  'raichunite-x': [['raichu', 'raichu-mega-x']],
  'raichunite-y': [['raichu', 'raichu-mega-y']],
  sablenite: [['sableye', 'sableye-mega']],
  salamencite: [['salamence', 'salamence-mega']],
  sceptilite: [['sceptile', 'sceptile-mega']],
  scizorite: [['scizor', 'scizor-mega']],
  scolipite: [['scolipede', 'scolipede-mega']],
  scovillainite: [['scovillain', 'scovillain-mega']],
  scraftinite: [['scrafty', 'scrafty-mega']],
  sharpedonite: [['sharpedo', 'sharpedo-mega']],
  skarmorite: [['skarmory', 'skarmory-mega']],
  slowbronite: [['slowbro', 'slowbro-mega']],
  staraptite: [['staraptor', 'staraptor-mega']],
  starminite: [['starmie', 'starmie-mega']],
  steelixite: [['steelix', 'steelix-mega']],
  swampertite: [['swampert', 'swampert-mega']],
  tyranitarite: [['tyranitar', 'tyranitar-mega']],
  venusaurite: [['venusaur', 'venusaur-mega']],
  victreebelite: [['victreebel', 'victreebel-mega']],
});

/**
 * The Mega a Pokémon becomes with a held item, as PokéAPI's variety name; '' when the item
 * is not that Pokémon's own Mega Stone.
 * @param {unknown} holderName the holder's PokéAPI variety name ("garchomp", "floette-eternal")
 * @param {unknown} itemSlug the item's PokéAPI name ("garchompite")
 */
export function championsMegaFor(holderName, itemSlug) {
  const pairs = Object.hasOwn(CHAMPIONS_MEGA_STONES, String(itemSlug)) ? CHAMPIONS_MEGA_STONES[String(itemSlug)] : [];
  return pairs.find(([holder]) => holder === String(holderName ?? '').toLowerCase())?.[1] ?? '';
}

/**
 * The holder of a Mega and the stone it needs, or null when the name is no Mega of the table.
 * @param {unknown} megaName the Mega's PokéAPI variety name ("charizard-mega-y")
 * @returns {{holder: string, stone: string}|null}
 */
export function championsMegaStoneOf(megaName) {
  const wanted = String(megaName ?? '').toLowerCase();
  for (const [stone, pairs] of Object.entries(CHAMPIONS_MEGA_STONES)) {
    const pair = pairs.find(([, mega]) => mega === wanted);
    if (pair) return { holder: pair[0], stone };
  }
  return null;
}
