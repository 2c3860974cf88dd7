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

export const dexText = dictionary(TEXTS);
