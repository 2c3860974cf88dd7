// The texts of the Pokédex, German and English side by side; code asks by key
// (`dexText('key')`, `dexText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  loadingPokemon: { de: 'Pokémon werden geladen …', en: 'Loading Pokémon …' },
  abilityInformation: { de: 'Fähigkeits-Information', en: 'Ability information' },
  pokemonThatCanHave: { de: 'Pokémon erlernbar', en: 'Pokémon that can have this ability' },
  noDescriptionAvailable: { de: 'Keine Beschreibung verfügbar.', en: 'No description available.' },
  hiddenAbility: { de: 'Versteckte Fähigkeit', en: 'Hidden Ability' },
  noPokemonFoundFor: { de: 'Keine Pokémon für diese Fähigkeit gefunden.', en: 'No Pokémon found for this ability.' },
  tryAgain: { de: 'Erneut versuchen', en: 'Try again' },
  theChampionsMovesCould: { de: 'Die Champions-Attacken konnten nicht geladen werden.', en: 'The Champions moves could not be loaded.' },
  noChampionsMovesFound: {
    de: 'Für dieses Pokémon/diese Form wurden keine Champions-Attacken gefunden.',
    en: 'No Champions moves found for this Pokémon/form.',
  },
  moves: { de: 'Attacken', en: 'Moves' },
  nature: { de: 'Wesen', en: 'Nature' },
  maxStatsAssumption: {
    de: 'IV 31 · 252 EVs im jeweiligen Statuswert · ohne Item- oder Kampfboni',
    en: 'IV 31 · 252 EVs in the selected stat · no item or battle bonuses',
  },
  maxStatsAtLevel: { de: 'Maximalwerte auf Level 50', en: 'Max Stats at Level 50' },
  baseStats: { de: 'Basiswerte', en: 'Base Stats' },
  abilities: { de: 'Fähigkeiten', en: 'Abilities' },
  pokedexDescription: { de: 'Pokédex-Beschreibung', en: 'Pokédex Description' },
  immunities: { de: 'Immunitäten', en: 'Immunities' },
  weaknesses: { de: 'Schwächen', en: 'Weaknesses' },
  resistances: { de: 'Stärken / Resistenzen', en: 'Resistances' },
  strengthsAmpWeaknesses: { de: 'Stärken &amp; Schwächen', en: 'Strengths &amp; Weaknesses' },
  selectForm: { de: 'Form auswählen', en: 'Select Form' },
  evolutions: { de: 'Entwicklungen', en: 'Evolutions' },
  availableMovesInChampions: { de: 'Verfügbare Attacken in Champions', en: 'Available moves in Champions' },
  normallyLearnableMoves: { de: 'Normal erlernbare Attacken', en: 'Normally learnable moves' },
  moveList: { de: 'Attackenliste', en: 'Move list' },
  noGermanDescription: { de: 'Keine deutsche Beschreibung vorhanden.', en: 'No description available.' },
  duration: { de: 'Dauer', en: 'Duration' },
  evolutionDetails: { de: 'Entwicklungsbedingungen: ', en: 'Evolution details: ' },
  evolutionDataCouldNot: { de: 'Entwicklungsdaten konnten nicht geladen werden.', en: 'Evolution data could not be loaded.' },
  moreInfo: { de: 'Mehr Infos', en: 'More info' },
  baseForm: { de: 'Basisform', en: 'Base form' },
  loadingEvolutionData: { de: 'Entwicklungsdaten werden geladen …', en: 'Loading evolution data …' },
  evolutionLine: { de: 'Entwicklungen', en: 'Evolution line' },
  evolutionOptionsAreNot: {
    de: 'Die Entwicklungsmöglichkeiten sind nicht nach Spiel/Generation sortiert.',
    en: 'Evolution options are not sorted by game or generation.',
  },
  pokemonMatchTheFilter: { de: ' Pokémon passen zum Filter', en: ' Pokémon match the filter' },
  couldNotLoadThis: {
    de: 'Der Typ konnte nicht geladen werden. Bitte erneut versuchen.',
    en: 'Could not load this type. Please try again.',
  },
  loadingPokemonType: { de: 'Pokémon-Typ wird geladen …', en: 'Loading Pokémon type …' },
  loadingChampionsLearnsets: { de: 'Champions-Lernlisten werden geladen …', en: 'Loading Champions learnsets …' },
  moveDataAreLoading: { de: 'Attackendaten werden geladen …', en: 'Move data are loading …' },
  noLearnersOfChampionsMove: { de: 'Keine Pokémon für diese Champions-Attacke gefunden.', en: 'No Pokémon found for this Champions move.' },
  pokemonThatCanLearn: { de: 'Pokémon erlernbar', en: 'Pokémon that can learn this move' },
  recoversOfTheDamage: {
    de: (drain) => `Heilt ${drain} des verursachten Schadens.`,
    en: (drain) => `Recovers ${drain} of the damage dealt.`,
  },
  restoresOfMaximumHp: { de: (heal) => `Heilt ${heal} der maximalen KP.`, en: (heal) => `Restores ${heal} of maximum HP.` },
  doesNotCheckAccuracy: { de: 'prüft Genauigkeit nicht', en: 'does not check accuracy' },
  noAdditionalEffect: { de: 'Effect data unavailable.', en: 'No additional effect.' },
  gameDataCouldNot: { de: 'Spieldaten konnten nicht gespeichert werden.', en: 'Game data could not be saved.' },
  savingGameDataOf: {
    de: (value, value2) => `Spieldaten werden gespeichert … ${value} von ${value2}`,
    en: (value, value2) => `Saving game data … ${value} of ${value2}`,
  },
  savingGameData: { de: 'Spieldaten werden gespeichert …', en: 'Saving game data …' },
  readyForOfflineUse: { de: (saved) => `Offline bereit: ${saved}`, en: (saved) => `Ready for offline use: ${saved}` },
  stillMissingCouldNot: {
    de: (saved, value, named, more) => `${saved} Es fehlen noch ${value} (nicht erreichbar): ${named}${more}. „Fortsetzen“ lädt nur diese.`,
    en: (saved, value, named, more) =>
      `${saved} ${value} still missing (could not be reached): ${named}${more}. “Resume” fetches only those.`,
  },
  cancelledResumeFetchesOnly: {
    de: (saved) => `Abgebrochen. ${saved} „Fortsetzen“ lädt nur, was noch fehlt.`,
    en: (saved) => `Cancelled. ${saved} “Resume” fetches only what is still missing.`,
  },
  entriesMbStoredFetched: {
    de: (value, value2, value3) => `${value} Einträge, ${value2} MB gespeichert (${value3} jetzt geladen).`,
    en: (value, value2, value3) => `${value} entries, ${value2} MB stored (${value3} fetched now).`,
  },
};

/** Built-in descriptions by ability slug; they come before PokéAPI's texts. */
export const ABILITY_LOCAL_DESCRIPTIONS = Object.freeze({
  drought: Object.freeze({
    de: 'Erzeugt beim Betreten des Kampfes 5 Runden lang starkes Sonnenlicht.',
    en: 'Creates harsh sunlight for 5 turns when the Pokémon enters battle.',
  }),
  'spicy-spray': Object.freeze({
    de: 'Wenn das Pokémon durch eine Attacke Schaden erleidet, verbrennt es den Angreifer.',
    en: 'When the Pokémon takes damage from a move, it burns the attacker.',
  }),
  'psychic-surge': Object.freeze({
    de: 'Erzeugt bei Kampfantritt auf dem gesamten Kampffeld ein Psychofeld, das 5 Runden lang anhält.',
    en: 'Creates Psychic Terrain across the battlefield for 5 turns when the Pokémon enters battle.',
  }),
});

export const CHAMPIONS_LOADING = { de: 'Champions-Attacken werden geladen …', en: 'Loading Champions move pool …' };

export const TERRAIN_NOTE = {
  de: 'Ein Feldverstärker kann die Dauer auf 8 Runden erhöhen.',
  en: 'A terrain-extending item can increase the duration to 8 turns.',
};

export const STANDARD = { de: '5 Runden (Standard)', en: '5 turns (standard)' };

export const UNTIL_CURED = { de: 'Bis die Statusveränderung geheilt oder entfernt wird', en: 'Until the status is cured or removed' };

export const UNTIL_ENDS = { de: 'Bis der Status endet oder entfernt wird', en: 'Until the status ends or is removed' };

export const SEARCH_LABEL = { de: 'Pokémon suchen', en: 'Search Pokémon' };

/** Trait key → label, in display order. */
export const MOVE_FLAG_LABELS = Object.freeze({
  contact: { de: 'Kontakt', en: 'Contact' },
  slicing: { de: 'Schnitt', en: 'Slicing' },
  punch: { de: 'Hieb', en: 'Punch' },
  bite: { de: 'Biss', en: 'Biting' },
  sound: { de: 'Schall', en: 'Sound' },
  powder: { de: 'Pulver', en: 'Powder' },
  pulse: { de: 'Puls', en: 'Pulse' },
  bullet: { de: 'Projektil/Ball', en: 'Bullet/Ball' },
  dance: { de: 'Tanz', en: 'Dance' },
  wind: { de: 'Wind', en: 'Wind' },
});

const ONE_TARGET = { de: 'ein einzelnes Ziel', en: 'one target' };

export const SCRIPTED = { de: 'spezielles Ziel', en: 'special target' };

export const FIELD_LABELS = {
  type: { de: 'Typ', en: 'Type' },
  power: { de: 'Stärke', en: 'Power' },
  accuracy: { de: 'Genauigkeit', en: 'Accuracy' },
  category: { de: 'Kategorie', en: 'Category' },
  target: { de: 'Ziel', en: 'Target' },
  pp: { de: 'AP', en: 'PP' },
  priority: { de: 'Priorität', en: 'Priority' },
  traits: { de: 'Eigenschaften', en: 'Move traits' },
  effect: { de: 'Effekt', en: 'Effect' },
  heal: { de: 'Heilung', en: 'Healing' },
  drain: { de: 'Lebensentzug', en: 'Life steal' },
};

/** Target key → label. */
export const MOVE_TARGET_LABELS = Object.freeze({
  normal: ONE_TARGET,
  any: ONE_TARGET,
  self: { de: 'Anwender selbst', en: 'the user' },
  ally: { de: 'ein Verbündeter', en: 'one ally' },
  adjacentAlly: { de: 'ein angrenzender Verbündeter', en: 'one adjacent ally' },
  adjacentAllyOrSelf: { de: 'Anwender oder angrenzender Verbündeter', en: 'the user or an adjacent ally' },
  allAdjacentFoes: { de: 'alle Gegner', en: 'all opposing Pokémon' },
  allAdjacent: { de: 'alle angrenzenden Pokémon', en: 'all adjacent Pokémon' },
  all: { de: 'alle Pokémon auf dem Feld', en: 'all Pokémon on the field' },
  allyTeam: { de: 'eigenes Team', en: 'the user’s party' },
  foeSide: { de: 'gegnerische Seite', en: 'the opposing side' },
  allySide: { de: 'eigene Seite', en: 'the user’s side' },
  randomNormal: { de: 'zufälliger Gegner', en: 'a random opposing Pokémon' },
  scripted: SCRIPTED,
});

export const dexText = dictionary(TEXTS);
