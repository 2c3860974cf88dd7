// The texts of the Meta & Teams page, German and English side by side; code asks by key
// (`metaText('key')`, `metaText.in(lang, 'key')`). A text that takes values is a function of them.
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  noCurrentApiProfile: {
    de: 'Für dieses Pokémon sind aktuell keine Profil-Daten aus der Live-API verfügbar.',
    en: 'No current API profile data available for this Pokémon.',
  },
  loadingCurrentNatureAnd: { de: 'Aktuelle Wesen- und Split-Daten werden geladen …', en: 'Loading current nature and spread data …' },
  theProfileUsesThe: {
    de: 'Das Profil verwendet die aktuellen aggregierten Doubles-Battle-Daten. Teampartner-, Attacken-, Item-, Fähigkeiten- und Wesen-Prozente werden angezeigt, sofern die API sie liefert. Einen garantiert team-spezifischen EV-/Wesen-Split für ein veröffentlichtes 6er-Team stellt die API nicht bereit – deshalb werden hier keine Werte erfunden.',
    en: 'The profile uses the current aggregate Doubles battle rows. Teammate, move, item, ability and nature percentages are shown when the API provides them. The API does not expose a guaranteed team-specific EV/nature spread for a published six-Pokémon team, so no values are invented.',
  },
  theSetCouldNot: { de: 'Das Set konnte nicht übernommen werden.', en: 'The set could not be used.' },
  intoTheNextFree: { de: 'In den nächsten freien Team-Slot', en: 'Into the next free team slot' },
  useThisSet: { de: 'Set übernehmen', en: 'Use this set' },
  loadingLiveChampionsBattle: { de: 'Live-Champions-Battle-Daten werden geladen …', en: 'Loading live Champions Battle Data …' },
  noLiveMetaData: { de: 'Keine Live-Meta-Daten verfügbar.', en: 'No live meta data available.' },
  noLiveTeamData: { de: 'Keine Live-Teamdaten verfügbar.', en: 'No live team data available.' },
  liveApiCouldNot: {
    de: 'Live-API konnte nicht geladen werden. Bitte erneut versuchen.',
    en: 'Live API could not be loaded. Please try again.',
  },
  noCurrentRankedPokemon: { de: 'Keine aktuellen Pokémon-Rangdaten verfügbar.', en: 'No current ranked Pokémon data available.' },
  rank: { de: 'Rang #', en: 'Rank #' },
  livePokemonMetaRank: { de: 'Live-Pokémon-Meta · Rang #', en: 'Live Pokémon meta · Rank #' },
  noCurrentLiveRank: { de: 'Kein aktueller Live-Rang', en: 'No current live rank' },
  liveRank: { de: 'Live-Rang #', en: 'Live rank #' },
  noOverallUsagePercentage: {
    de: ' · kein Gesamt-Nutzungsprozentsatz im Live-Meta-Datensatz',
    en: ' · no overall usage percentage in the live meta data',
  },
  usage: { de: ' · Nutzung ', en: ' · usage ' },
  completeTeamProfile: { de: 'Komplettes Teamprofil', en: 'Complete team profile' },
  noCurrentTeamCombinations: { de: 'Keine aktuellen Team-Kombinationen verfügbar.', en: 'No current team combinations available.' },
  teammates: { de: 'Teampartner', en: 'Teammates' },
  teammateScore: { de: 'Partner-Score', en: 'Teammate score' },
  liveTeammateCombination: { de: 'Live-Team-Kombination #', en: 'Live teammate combination #' },
  theStatisticsServiceCould: {
    de: 'Der Statistikdienst war nicht erreichbar (keine Verbindung, oder er antwortet nicht).',
    en: 'The statistics service could not be reached (no connection, or it does not answer).',
  },
  natureEvs: { de: 'Wesen / EVs', en: 'Nature / EVs' },
  ability: { de: 'Fähigkeit', en: 'Ability' },
  liveApi: { de: 'Live-API', en: 'Live API' },
  noTeamCombinationsChecked: {
    de: ' · noch keine aktuellen Team-Kombinationen · geprüft ',
    en: ' · no current team combinations · checked ',
  },
  teamCombinationsUpdated: { de: ' Team-Kombinationen · aktualisiert ', en: ' team combinations · updated ' },
  rankingLoadedLoadingTeammate: {
    de: ' · Ranking geladen · Teampartner-Daten werden geladen …',
    en: ' · ranking loaded · loading teammate data …',
  },
  rankedPokemonUpdated: { de: ' gerankte Pokémon · aktualisiert ', en: ' ranked Pokémon · updated ' },
  // The sections of a usage profile, by list.
  'profile.moves': { de: 'Häufigste Attacken', en: 'Most used moves' },
  'profile.teammates': { de: 'Häufigste Teampartner', en: 'Most used teammates' },
  'profile.item': { de: 'Items', en: 'Items' },
  'profile.ability': { de: 'Fähigkeiten', en: 'Abilities' },
  'profile.nature': { de: 'Wesen', en: 'Natures' },
  'profile.spreads': { de: 'EV-/Statuswert-Splits', en: 'EV / stat spreads' },
};

// Times read in the interface language's own style, whatever the system's locale is.
export const TIME_LOCALES = { de: 'de-DE', en: 'en-GB' };

export const metaText = dictionary(TEXTS);
