// Built-in content of the Meta & Teams page: the published tournament teams, the German
// labels of the service's spellings and the Pokédex numbers of its form spellings.

/**
 * @typedef {{name: string, ability: string, item: string, moves: string[], nature?: string, evs?: string}} MetaSet
 * @typedef {{player: string, record: string, event: string, pokemon: MetaSet[]}} MetaTeam
 */

/** @param {string} name @param {string} ability @param {string} item @param {string[]} moves @returns {MetaSet} */
const set = (name, ability, item, moves) => ({ name, ability, item, moves });

/**
 * Published six-Pokémon tournament teams, all first places, in display order. The players
 * and events are shown under neutral labels; records and sets are the published ones.
 * @type {ReadonlyArray<MetaTeam>}
 */
export const META_CONCRETE_TEAMS = [
  {
    player: 'Turnierteam 1',
    record: '13-1',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Sneasler', 'Unburden', 'Psychic Seed', ['Close Combat', 'Dire Claw', 'Protect', 'Acrobatics']),
      set('Salamence-Mega', 'Intimidate', 'Salamencite', ['Hyper Voice', 'Protect', 'Tailwind', 'Draco Meteor']),
      set('Tyranitar-Mega', 'Sand Stream', 'Tyranitarite', ['Protect', 'Rock Slide', 'Knock Off', 'Dragon Dance']),
      set('Excadrill', 'Sand Rush', 'Focus Sash', ['High Horsepower', 'Protect', 'Rock Slide', 'Iron Head']),
      set('Indeedee', 'Psychic Surge', 'Choice Scarf', ['Expanding Force', 'Trick', 'Trick Room', 'Dazzling Gleam']),
      set('Milotic', 'Competitive', 'Leftovers', ['Protect', 'Muddy Water', 'Hypnosis', 'Coil']),
    ],
  },
  {
    player: 'Turnierteam 2',
    record: '13-2',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Salamence-Mega', 'Intimidate', 'Salamencite', ['Hyper Voice', 'Draco Meteor', 'Tailwind', 'Protect']),
      set('Raichu-Mega-Y', 'Lightning Rod', 'Raichunite Y', ['Zap Cannon', 'Focus Blast', 'Fake Out', 'Protect']),
      set('Arcanine-Hisui', 'Rock Head', 'Focus Sash', ['Flare Blitz', 'Head Smash', 'Extreme Speed', 'Protect']),
      set('Sylveon', 'Pixilate', 'Fairy Feather', ['Hyper Voice', 'Hyper Beam', 'Quick Attack', 'Detect']),
      set('Gholdengo', 'Good as Gold', 'Life Orb', ['Make It Rain', 'Shadow Ball', 'Nasty Plot', 'Protect']),
      set('Rillaboom', 'Grassy Surge', 'Miracle Seed', ['Fake Out', 'Grassy Glide', 'Wood Hammer', 'High Horsepower']),
    ],
  },
  {
    player: 'Turnierteam 3',
    record: '12-0',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Floette-Eternal-Mega', 'Flower Veil', 'Floettite', ['Moonblast', 'Dazzling Gleam', 'Calm Mind', 'Protect']),
      set('Sneasler', 'Unburden', 'Grassy Seed', ['Close Combat', 'Dire Claw', 'Rock Slide', 'Protect']),
      set('Incineroar', 'Intimidate', 'Sitrus Berry', ['Flare Blitz', 'Throat Chop', 'Fake Out', 'Parting Shot']),
      set('Rillaboom', 'Grassy Surge', 'Miracle Seed', ['Wood Hammer', 'Grassy Glide', 'High Horsepower', 'Fake Out']),
      set('Gholdengo', 'Good as Gold', 'Life Orb', ['Make It Rain', 'Shadow Ball', 'Nasty Plot', 'Protect']),
      set('Raichu-Mega-Y', 'Lightning Rod', 'Raichunite Y', ['Zap Cannon', 'Focus Blast', 'Encore', 'Protect']),
    ],
  },
  {
    player: 'Turnierteam 4',
    record: '10-1',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Swampert-Mega', 'Torrent', 'Swampertite', ['Wave Crash', 'Earthquake', 'Ice Punch', 'Protect']),
      set('Pelipper', 'Drizzle', 'Sitrus Berry', ['Weather Ball', 'Hurricane', 'Tailwind', 'Wide Guard']),
      set('Archaludon', 'Stamina', 'Leftovers', ['Electro Shot', 'Dragon Pulse', 'Flash Cannon', 'Protect']),
      set('Grimmsnarl', 'Prankster', 'Light Clay', ['Light Screen', 'Reflect', 'Parting Shot', 'Spirit Break']),
      set('Charizard-Mega-Y', 'Blaze', 'Charizardite Y', ['Weather Ball', 'Heat Wave', 'Hurricane', 'Protect']),
      set('Venusaur', 'Chlorophyll', 'Focus Sash', ['Leaf Storm', 'Sleep Powder', 'Sludge Bomb', 'Protect']),
    ],
  },
  {
    player: 'Turnierteam 5',
    record: '10-0',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Salamence-Mega', 'Intimidate', 'Salamencite', ['Draco Meteor', 'Hyper Voice', 'Tailwind', 'Protect']),
      set('Sneasler', 'Unburden', 'White Herb', ['Fake Out', 'Dire Claw', 'Close Combat', 'Protect']),
      set('Rillaboom', 'Grassy Surge', 'Miracle Seed', ['Fake Out', 'Grassy Glide', 'Wood Hammer', 'High Horsepower']),
      set('Tyranitar-Mega', 'Sand Stream', 'Tyranitarite', ['Rock Slide', 'Knock Off', 'Fire Punch', 'Protect']),
      set('Gholdengo', 'Good as Gold', 'Life Orb', ['Make It Rain', 'Shadow Ball', 'Protect', 'Nasty Plot']),
      set('Excadrill', 'Sand Rush', 'Focus Sash', ['High Horsepower', 'Rock Slide', 'Iron Head', 'Protect']),
    ],
  },
  {
    player: 'Turnierteam 6',
    record: '12-0',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Sneasler', 'Unburden', 'Psychic Seed', ['Close Combat', 'Dire Claw', 'Throat Chop', 'Protect']),
      set('Indeedee', 'Psychic Surge', 'Focus Sash', ['Expanding Force', 'Helping Hand', 'Trick Room', 'Protect']),
      set('Sylveon', 'Pixilate', 'Fairy Feather', ['Hyper Voice', 'Hyper Beam', 'Quick Attack', 'Detect']),
      set('Basculegion', 'Adaptability', 'Life Orb', ['Wave Crash', 'Last Respects', 'Aqua Jet', 'Protect']),
      set('Dragonite-Mega', 'Multiscale', 'Dragoninite', ['Dragon Pulse', 'Heat Wave', 'Tailwind', 'Protect']),
      set('Incineroar', 'Intimidate', 'Sitrus Berry', ['Flare Blitz', 'Throat Chop', 'Fake Out', 'Parting Shot']),
    ],
  },
  {
    player: 'Turnierteam 7',
    record: '9-0',
    event: 'Regional · 1. Platz',
    pokemon: [
      set('Froslass-Mega', 'Cursed Body', 'Froslassite', ['Blizzard', 'Shadow Ball', 'Aurora Veil', 'Protect']),
      set('Raichu-Mega-Y', 'Lightning Rod', 'Raichunite Y', ['Zap Cannon', 'Focus Blast', 'Encore', 'Protect']),
      set('Rillaboom', 'Grassy Surge', 'Miracle Seed', ['Fake Out', 'Grassy Glide', 'Wood Hammer', 'High Horsepower']),
      set('Kingambit', 'Defiant', 'Life Orb', ['Kowtow Cleave', 'Sucker Punch', 'Swords Dance', 'Protect']),
      set('Sneasler', 'Unburden', 'Grassy Seed', ['Close Combat', 'Dire Claw', 'Fake Out', 'Protect']),
      set('Arcanine-Hisui', 'Rock Head', 'Focus Sash', ['Flare Blitz', 'Head Smash', 'Extreme Speed', 'Protect']),
    ],
  },
];

/** Shown under every team profile, in German in both languages. */
export const META_TEAM_PROFILE_NOTE =
  'Die veröffentlichte 6er-Teamliste enthält keine garantierten team-spezifischen EV-Splits oder Wesen. Ein Klick auf ein Pokémon öffnet die aktuellen aggregierten Doubles-Daten der Live-API mit Wesen-, Split-, Item- und Fähigkeits-Nutzung.';

/** German labels of the service's spellings (exact spelling → label). */
export const META_GERMAN_NAMES = {
  Rillaboom: 'Gortrom',
  Sneasler: 'Snieboss',
  Incineroar: 'Fuegro',
  Salamence: 'Brutalanda',
  'Salamence-Mega': 'Brutalanda',
  Garchomp: 'Knakrack',
  'Garchomp-Mega-Z': 'Knakrack',
  Kingambit: 'Gladimperio',
  Gholdengo: 'Monetigo',
  Golisopod: 'Tectass',
  Basculegion: 'Salmagnis',
  'Basculegion-F': 'Salmagnis',
  Pelipper: 'Pelipper',
  Farigiraf: 'Farigiraf',
  Milotic: 'Milotic',
  Indeedee: 'Servol',
  'Indeedee-F': 'Servol',
  Raichu: 'Raichu',
  'Raichu-Mega-Y': 'Raichu',
  Arcanine: 'Arkani',
  'Arcanine-Hisui': 'Arkani-Hisui',
  Sylveon: 'Feelinara',
  Tyranitar: 'Despotar',
  'Tyranitar-Mega': 'Despotar',
  Excadrill: 'Stalobor',
  Floette: 'Floette',
  'Floette-Eternal': 'Floette-Eternal',
  'Floette-Eternal-Mega': 'Floette-Eternal',
  Charizard: 'Glurak',
  'Charizard-Mega-Y': 'Glurak',
  Swampert: 'Sumpex',
  'Swampert-Mega': 'Sumpex',
  Archaludon: 'Briduradon',
  Grimmsnarl: 'Olangaar',
  Venusaur: 'Bisaflor',
  Froslass: 'Frosdedje',
  'Froslass-Mega': 'Frosdedje',
  Dragonite: 'Dragoran',
  'Dragonite-Mega': 'Dragoran',
  Shiftry: 'Tengulist',
  Abomasnow: 'Rexblisar',
  Absol: 'Absol',
  Aegislash: 'Durengard',
  Aerodactyl: 'Aerodactyl',
  Aggron: 'Stolloss',
  Alakazam: 'Simsala',
  Alcremie: 'Pokusan',
  Altaria: 'Altaria',
  Ampharos: 'Ampharos',
  Annihilape: 'Epitaff',
  Appletun: 'Schlapfel',
  Araquanid: 'Araquanid',
  Arbok: 'Arbok',
  Arboliva: 'Olinienda',
};

/** Pokédex numbers of service spellings that match no species slug (exact spelling). */
export const META_DEX_ALIASES = {
  'Arcanine-Hisui': 10230,
  'Raichu-Mega-Y': 26,
  'Floette-Eternal': 670,
  'Floette-Eternal-Mega': 670,
  'Garchomp-Mega-Z': 445,
  'Salamence-Mega': 373,
  'Tyranitar-Mega': 248,
  'Swampert-Mega': 260,
  'Charizard-Mega-Y': 6,
  'Dragonite-Mega': 149,
  'Ninetales-Alola': 103,
};
