// The interface dictionary: one table per language, the same keys in both.
// German is the language of the start page's built-in texts.
import { inLang, uiLang } from './lang.js';

/** @type {{de: Record<string,string>, en: Record<string,string>}} */
export const UI = {
  de: {
    // Frame and menu
    menu: 'Menü',
    closeLabel: 'Schließen',
    switchCombatantsLabel: 'Angreifer und Verteidiger tauschen',
    clearSearchLabel: 'Suche leeren',
    backToEvolutionsLabel: 'Zurück zu den Entwicklungen',
    pokedex: 'Pokédex',
    calculator: 'Battle Calculator',
    randomizer: 'Randomizer',
    teamBuilder: 'Team-Builder',
    myTeamsTitle: 'Meine Teams',
    meta: 'Meta & Teams',
    matchups: 'Matchups',
    loadError: 'Pokémon konnten nicht geladen werden.',
    loadErrorCause: 'Die Pokémon-Liste kam nicht an: keine Verbindung, oder der Dienst antwortet nicht.',
    // Pokédex
    dexHero: 'Deutsche Pokémon-Daten und Kampfvorbereitung.',
    searchPlaceholder: 'Name oder Pokédex-Nummer',
    dexFilterLabel: 'Pokédex-Auswahl',
    dexTypeLabel: 'Pokémon-Typ',
    dexTypeAll: 'Alle',
    dexFilterAll: 'Alle Pokémon',
    dexFilterChampions: 'In Pokémon Champions verfügbar',
    showAll: 'Alle Pokémon anzeigen',
    showLess: 'Weniger anzeigen',
    offlineSave: 'Spieldaten für offline speichern',
    offlineResume: 'Fortsetzen',
    offlineCancel: 'Abbrechen',
    retry: 'Erneut versuchen',
    showMC: 'M-C-Neuzugänge anzeigen',
    showAllDex: 'Gesamten Pokédex anzeigen',
    // Calculator
    calcHero: 'Level 50 · Statuswertpunkte · Wesen · Status · Statuswertänderungen.',
    attacker: 'Angreifer',
    defender: 'Verteidiger',
    pokemonSearch: 'Pokémon suchen',
    moveSearch: 'Attacke suchen',
    itemSearch: 'Item suchen',
    spTitle: 'Statuswertpunkte-Verteilung',
    spHelp: 'Max. 32 pro Statuswert · 66 insgesamt',
    field: 'Feldstatus',
    weather: 'Wetter',
    fieldHelp: 'Feld, Wetter und kritische Treffer werden bei der Schadensberechnung berücksichtigt.',
    criticalHit: 'Kritischer Treffer',
    forceSTAB: 'STAB',
    attackButton: 'Attacke',
    hitCount: 'Trefferanzahl',
    hits: 'Treffer',
    hitRangeHelp: 'Wähle, wie viele Treffer landen.',
    // Randomizer
    randomizerHero: 'Erstelle ein zufälliges Team aus den in Pokémon Champions verfügbaren Pokémon.',
    randomizerMegaLabel: 'Enthält Mega-Entwicklungen',
    randomizerNoMega: 'Nein',
    randomizerOneMega: 'Eine Mega-Entwicklung',
    randomizerTwoMega: 'Zwei Mega-Entwicklungen',
    randomize: 'Randomize',
    randomizerHelp:
      'Jedes Team enthält sechs verschiedene Pokémon. Wenn Mega-Entwicklungen gewählt werden, wird die konkrete Mega-Form direkt angezeigt.',
    // Team builder
    teamBuilderHero: 'Stelle dein 6er-Team mit Champions-Pokémon, Champions-Attacken, Items und 66 Statuswertpunkten zusammen.',
    teamBuilderHintTitle: 'Kompakter Team-Builder',
    teamBuilderHint: 'Klappe nur das Pokémon auf, das du gerade bearbeiten möchtest. Die übrigen Slots bleiben kompakt.',
    teamBuilderNameLabel: 'Teamname',
    teamBuilderNew: 'Neues Team',
    teamBuilderSave: 'Lokal Speichern',
    teamBuilderImport: 'Importieren',
    teamBuilderExport: 'Exportieren',
    teamBuilderTextImport: 'Als Text importieren',
    teamBuilderTextExport: 'Als Text exportieren',
    recentTeamsTitle: 'Letzte Teams',
    recentTeamsHint: 'Die letzten drei verwendeten Teams.',
    teamSource: 'Quelle',
    teamBuilderEmpty: 'Pokémon auswählen',
    teamBuilderSearch: 'Champions-Pokémon suchen',
    teamBuilderForm: 'Form',
    teamBuilderNature: 'Wesen',
    teamBuilderItem: 'Item',
    teamBuilderAbility: 'Fähigkeit',
    teamBuilderStats: 'Lv. 50 Statuswerte',
    teamBuilderStatsHelp: '31 IV · 66 SP maximal · Wesen berücksichtigt',
    teamBuilderMoves: 'Attacken',
    teamBuilderEV: 'Statuswertpunkte',
    teamBuilderEVHelp: 'Max. 32 pro Statuswert · 66 insgesamt',
    teamBuilderNoItem: 'Kein Item',
    teamBuilderMovePlaceholder: 'Attacke auswählen',
    teamBuilderLoading: 'Set wird geladen …',
    teamBuilderNoMoves: 'Keine Champions-Attacken gefunden.',
    teamBuilderFormBase: 'Basisform',
    teamBuilderTotal: 'Pokémon',
    teamBuilderCalc: 'In Calculator übernehmen',
    teamBuilderCalcApplied: 'Pokémon wurde als Angreifer in den Calculator übernommen.',
    teamBuilderCalcNoMoves: 'Die Attacken konnten nicht vollständig übernommen werden.',
    // My Teams
    myTeamsHint: 'Verwalte deine lokalen und synchronisierten Teams an einem Ort.',
    accountTeamsTitle: 'Account-Teams',
    accountTeamsHint: 'Über dein Konto synchronisierte Teams.',
    localTeamsTitle: 'Lokale Teams',
    localTeamsHint: 'Diese Teams liegen nur in diesem Browser bzw. auf diesem Gerät.',
    refreshTeams: 'Aktualisieren',
    // Meta & Teams
    metaHero: 'Aktuelle Turnierdaten, Team-Rankings und Meta-Analysen für Pokémon Champions.',
    metaSourceLabel: 'Datenquelle',
    metaViewLabel: 'Ansicht',
    metaViewTeams: 'Teams',
    metaViewPokemon: 'Pokémon-Meta',
    metaOpenSource: 'Live-API öffnen',
    metaMostUsed: '🔥 Häufigste Team-Kombinationen',
    metaBest: '🏆 Stärkste veröffentlichte 6er-Teams',
    metaTeamsExplain:
      'Live aus den Champions-Battle-Daten: häufig gemeinsam verwendete Pokémon-Paare, abgeleitet aus den Teampartner-Daten.',
    metaBestExplain: 'Veröffentlichte vollständige 6er-Teams mit Turnier-Record.',
    metaShowMore: 'Mehr Datensätze anzeigen',
    metaShowLess: 'Weniger Datensätze anzeigen',
    metaConcrete: '🧩 Konkrete Top-Teams',
    metaConcreteExplain:
      'Weitere veröffentlichte vollständige Turnier-Teams. Diese bleiben getrennt von den live abgeleiteten Teampartner-Kombinationen.',
    metaShowAllTeams: 'Weitere Teams anzeigen',
    metaShowLessTeams: 'Weniger Teams anzeigen',
    metaTopPokemon: '📈 Aktuelle Pokémon-Meta',
    metaPokemonExplain: 'Live-Rangliste aus den aktuellen Champions-Battle-Daten.',
  },
  en: {
    // Frame and menu
    menu: 'Menu',
    closeLabel: 'Close',
    switchCombatantsLabel: 'Switch attacker and defender',
    clearSearchLabel: 'Clear search',
    backToEvolutionsLabel: 'Back to the evolution line',
    pokedex: 'Pokédex',
    calculator: 'Battle Calculator',
    randomizer: 'Randomizer',
    teamBuilder: 'Team Builder',
    myTeamsTitle: 'My Teams',
    meta: 'Meta & Teams',
    matchups: 'Matchups',
    loadError: 'Pokémon could not be loaded.',
    loadErrorCause: 'The Pokémon list did not arrive: no connection, or the service does not answer.',
    // Pokédex
    dexHero: 'Official Pokémon data and battle preparation.',
    searchPlaceholder: 'Name or Pokédex number',
    dexFilterLabel: 'Pokédex filter',
    dexTypeLabel: 'Pokémon type',
    dexTypeAll: 'All',
    dexFilterAll: 'All Pokémon',
    dexFilterChampions: 'Available in Pokémon Champions',
    showAll: 'Show all Pokémon',
    showLess: 'Show fewer Pokémon',
    offlineSave: 'Save game data for offline use',
    offlineResume: 'Resume',
    offlineCancel: 'Cancel',
    retry: 'Try again',
    showMC: 'Show M-C additions',
    showAllDex: 'Show full Pokédex',
    // Calculator
    calcHero: 'Level 50 · Stat Points · Nature · Status · Stat changes.',
    attacker: 'Attacker',
    defender: 'Defender',
    pokemonSearch: 'Search Pokémon',
    moveSearch: 'Search Move',
    itemSearch: 'Search Item',
    spTitle: 'Stat Point Distribution',
    spHelp: 'Max. 32 per stat · 66 total',
    field: 'Field',
    weather: 'Weather',
    fieldHelp: 'Field, weather and critical hits are included in the damage calculation.',
    criticalHit: 'Critical hit',
    forceSTAB: 'STAB',
    attackButton: 'Move',
    hitCount: 'Number of hits',
    hits: 'hits',
    hitRangeHelp: 'Choose how many hits connect.',
    // Randomizer
    randomizerHero: 'Create a random team from the Pokémon currently available in Pokémon Champions.',
    randomizerMegaLabel: 'Contains Mega Evolutions',
    randomizerNoMega: 'No',
    randomizerOneMega: 'One Mega Evolution',
    randomizerTwoMega: 'Two Mega Evolutions',
    randomize: 'Randomize',
    randomizerHelp:
      'Each team contains six different Pokémon. When Mega Evolutions are selected, the concrete Mega form is shown directly.',
    // Team builder
    teamBuilderHero:
      'Build a six-Pokémon team using only Pokémon Champions species, Champions moves, legal items and 66 total stat points.',
    teamBuilderHintTitle: 'Compact Team Builder',
    teamBuilderHint: 'Open only the Pokémon you are editing. The other slots stay compact.',
    teamBuilderNameLabel: 'Team name',
    teamBuilderNew: 'New team',
    teamBuilderSave: 'Save Locally',
    teamBuilderImport: 'Import',
    teamBuilderExport: 'Export',
    teamBuilderTextImport: 'Import as text',
    teamBuilderTextExport: 'Export as text',
    recentTeamsTitle: 'Recent Teams',
    recentTeamsHint: 'Your three most recently used teams.',
    teamSource: 'Source',
    teamBuilderEmpty: 'Select Pokémon',
    teamBuilderSearch: 'Search Champions Pokémon',
    teamBuilderForm: 'Form',
    teamBuilderNature: 'Nature',
    teamBuilderItem: 'Item',
    teamBuilderAbility: 'Ability',
    teamBuilderStats: 'Lv. 50 Stats',
    teamBuilderStatsHelp: '31 IV · 66 SP maximum · nature applied',
    teamBuilderMoves: 'Moves',
    teamBuilderEV: 'Stat points',
    teamBuilderEVHelp: 'Max. 32 per stat · 66 total',
    teamBuilderNoItem: 'No item',
    teamBuilderMovePlaceholder: 'Select move',
    teamBuilderLoading: 'Loading set …',
    teamBuilderNoMoves: 'No Champions moves found.',
    teamBuilderFormBase: 'Base form',
    teamBuilderTotal: 'Pokémon',
    teamBuilderCalc: 'Use in Calculator',
    teamBuilderCalcApplied: 'Pokémon loaded as attacker in the Calculator.',
    teamBuilderCalcNoMoves: 'The moves could not be transferred completely.',
    // My Teams
    myTeamsHint: 'Manage local and synchronized teams in one place.',
    accountTeamsTitle: 'Account Teams',
    accountTeamsHint: 'Teams synchronized through your account.',
    localTeamsTitle: 'Local Teams',
    localTeamsHint: 'These teams are stored only in this browser or on this device.',
    refreshTeams: 'Refresh',
    // Meta & Teams
    metaHero: 'Current tournament data, team rankings and Pokémon Champions meta analysis.',
    metaSourceLabel: 'Data source',
    metaViewLabel: 'View',
    metaViewTeams: 'Teams',
    metaViewPokemon: 'Pokémon meta',
    metaOpenSource: 'Open live source',
    metaMostUsed: '🔥 Most common team combinations',
    metaBest: '🏆 Strongest published six-Pokémon teams',
    metaTeamsExplain: 'Live from Champions battle data: commonly paired Pokémon derived from teammate usage.',
    metaBestExplain: 'Published complete six-Pokémon teams with tournament records.',
    metaShowMore: 'Show more datasets',
    metaShowLess: 'Show fewer datasets',
    metaConcrete: '🧩 Concrete top teams',
    metaConcreteExplain: 'Additional published complete tournament teams. These stay separate from live-derived teammate combinations.',
    metaShowAllTeams: 'Show more teams',
    metaShowLessTeams: 'Show fewer teams',
    metaTopPokemon: '📈 Current Pokémon meta',
    metaPokemonExplain: 'Live ranking from current Champions battle data.',
  },
};

/**
 * The text of a key in the interface language, else the English text, else the key.
 * A present text is used even when it is empty.
 * @param {string} key
 * @param {'de'|'en'} [lang]
 */
export function t(key, lang = uiLang) {
  const table = inLang(UI, lang);
  if (Object.hasOwn(table, key)) return table[key];
  if (Object.hasOwn(UI.en, key)) return UI.en[key];
  return key;
}

/**
 * A page's dictionary: its texts by key, German and English side by side; a text that takes
 * values is a function of them. The lookup answers in the interface language, `.in(lang, …)`
 * in the one given; an unknown key is its own text.
 * @param {Record<string, {de: any, en: any}>} entries
 * @returns {((key: string, ...values: any[]) => string) & {in: (lang: 'de'|'en', key: string, ...values: any[]) => string}}
 */
export function dictionary(entries) {
  const pick = (lang, key, values) => {
    if (!Object.hasOwn(entries, key)) return key;
    const text = inLang(entries[key], lang);
    return typeof text === 'function' ? text(...values) : text;
  };
  return Object.assign((key, ...values) => pick(uiLang, key, values), { in: (lang, key, ...values) => pick(lang, key, values) });
}
