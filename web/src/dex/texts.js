// The texts of the Pokédex, German and English side by side; code asks by key
// (`dexText('key')`, `dexText.in(lang, 'key')`). A text that takes values is a function of them.
import { STATUS_LABELS, TERRAIN_LABELS, WEATHER_LABELS } from '../core/labels.js';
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

const TERRAIN_NOTE = {
  de: 'Ein Feldverstärker kann die Dauer auf 8 Runden erhöhen.',
  en: 'A terrain-extending item can increase the duration to 8 turns.',
};

const STANDARD = { de: '5 Runden (Standard)', en: '5 turns (standard)' };

const UNTIL_CURED = { de: 'Bis die Statusveränderung geheilt oder entfernt wird', en: 'Until the status is cured or removed' };

const UNTIL_ENDS = { de: 'Bis der Status endet oder entfernt wird', en: 'Until the status ends or is removed' };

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

/** The German and English label of the status at a position of the status choice. @param {number} position */
const statusLabels = (position) => ({ de: STATUS_LABELS.de[position], en: STATUS_LABELS.en[position] });

/** @typedef {{title: string, duration: string, effect: string, note: string}} EffectText */

/** Builds one explanation from per-language parts. */
function explain(title, duration, effect, note) {
  return Object.freeze({
    de: Object.freeze({ title: title.de, duration: duration.de, effect: effect.de, note: note.de }),
    en: Object.freeze({ title: title.en, duration: duration.en, effect: effect.en, note: note.en }),
  });
}

/** Effect key → per language the title, duration, effect and note. @type {Readonly<Record<string, {de: EffectText, en: EffectText}>>} */
export const ABILITY_EFFECTS = Object.freeze({
  sun: explain(
    WEATHER_LABELS.sun,
    STANDARD,
    {
      de: 'Feuer-Attacken werden um 50 % verstärkt und Wasser-Attacken um 50 % abgeschwächt. Solarstrahl und Solar-Klinge benötigen keine Aufladephase.',
      en: 'Fire-type moves are boosted by 50% and Water-type moves are reduced by 50%. Solar Beam and Solar Blade do not need a charging turn.',
    },
    {
      de: 'Sehr starke Sonne kann bestimmte Wasser-Attacken zusätzlich verhindern.',
      en: 'Extremely harsh sunlight can additionally prevent certain Water-type moves.',
    },
  ),
  rain: explain(
    WEATHER_LABELS.rain,
    STANDARD,
    {
      de: 'Wasser-Attacken werden um 50 % verstärkt und Feuer-Attacken um 50 % abgeschwächt. Donner und Orkan treffen unter Regen zuverlässiger.',
      en: 'Water-type moves are boosted by 50% and Fire-type moves are reduced by 50%. Thunder and Hurricane become more reliable in rain.',
    },
    {
      de: 'Sehr starker Regen kann bestimmte Feuer-Attacken zusätzlich verhindern.',
      en: 'Extremely heavy rain can additionally prevent certain Fire-type moves.',
    },
  ),
  sand: explain(
    WEATHER_LABELS.sand,
    STANDARD,
    {
      de: 'Nicht geschützte Pokémon erleiden am Ende jeder Runde 1/16 ihrer maximalen KP als Schaden. Gestein-, Boden- und Stahl-Pokémon sind gegen diesen passiven Schaden immun; Gestein-Pokémon erhalten zusätzlich einen Bonus auf ihre Spezial-Verteidigung.',
      en: 'Rock-, Ground- and Steel-type Pokémon do not take direct sandstorm damage. Rock-type Pokémon also gain a Special Defense bonus. Other Pokémon can take damage at the end of a turn.',
    },
    {
      de: 'Einige Fähigkeiten und Items verhindern oder verändern den passiven Schaden.',
      en: 'Some abilities and items modify sandstorm effects.',
    },
  ),
  snow: explain(
    { de: 'Schnee / früher Hagel', en: 'Snow / formerly Hail' },
    STANDARD,
    {
      de: 'Eis-Pokémon erhalten einen Bonus auf ihre Verteidigung. Der moderne Schnee verursacht keinen passiven End-of-Turn-Schaden. In älteren Spielen verursachte der entsprechende Hagel-Effekt 1/16 der maximalen KP pro Runde bei nicht geschützten Pokémon.',
      en: 'Ice-type Pokémon gain a Defense bonus. Other Pokémon can take end-of-turn damage depending on the ruleset.',
    },
    {
      de: 'In älteren Spielen wurde dieser Wettereffekt als Hagel bezeichnet; die moderne Bezeichnung ist Schnee.',
      en: 'Older games called this weather effect Hail; the modern name is Snow.',
    },
  ),
  psychic: explain(
    TERRAIN_LABELS.psychic,
    STANDARD,
    {
      de: 'Psycho-Attacken werden um 30 % verstärkt. Pokémon, die den Boden berühren, sind vor Attacken mit erhöhter Priorität geschützt.',
      en: 'Psychic-type moves are boosted by 30%. Grounded Pokémon are protected from moves with increased priority.',
    },
    TERRAIN_NOTE,
  ),
  electric: explain(
    TERRAIN_LABELS.electric,
    STANDARD,
    {
      de: 'Elektro-Attacken werden um 30 % verstärkt. Pokémon, die den Boden berühren, können nicht einschlafen.',
      en: 'Electric-type moves are boosted by 30%. Grounded Pokémon cannot fall asleep.',
    },
    TERRAIN_NOTE,
  ),
  grassy: explain(
    TERRAIN_LABELS.grassy,
    STANDARD,
    {
      de: 'Pflanze-Attacken werden um 30 % verstärkt. Bodenberührende Pokémon heilen am Ende jeder Runde 1/16 ihrer maximalen KP; bestimmte Boden-Attacken werden abgeschwächt.',
      en: 'Grass-type moves are boosted by 30%. Grounded Pokémon recover some HP at the end of each turn; certain Ground-type moves are weakened.',
    },
    TERRAIN_NOTE,
  ),
  misty: explain(
    TERRAIN_LABELS.misty,
    STANDARD,
    {
      de: 'Bodenberührende Pokémon werden vor bestimmten Statusproblemen geschützt und erleiden weniger Schaden durch Drachen-Attacken.',
      en: 'Grounded Pokémon are protected from certain status conditions and take reduced damage from Dragon-type moves.',
    },
    TERRAIN_NOTE,
  ),
  burn: explain(
    statusLabels(4),
    UNTIL_CURED,
    {
      de: 'Eine verbrannte Einheit verliert am Ende jeder Runde 1/16 ihrer maximalen KP. Zusätzlich wird ihr physischer Angriff normalerweise um 50 % gesenkt.',
      en: 'A burned Pokémon takes residual damage and its physical Attack is normally halved.',
    },
    {
      de: 'Bestimmte Fähigkeiten oder Effekte können Verbrennungen verhindern oder ihre Auswirkungen verändern.',
      en: 'Certain abilities or effects can prevent burns or modify their effects.',
    },
  ),
  poison: explain(
    { de: 'Vergiftung', en: 'Poison' },
    UNTIL_CURED,
    {
      de: 'Das Pokémon erleidet regelmäßig Schaden durch den Status. Bei normaler Vergiftung steigt der Schaden im Verlauf des Kampfes nicht automatisch wie bei schwerer Vergiftung.',
      en: 'The Pokémon takes recurring damage from the status. Regular poison does not automatically ramp up like badly poisoned status.',
    },
    {
      de: 'Bestimmte Fähigkeiten und Effekte können Vergiftung verhindern oder entfernen.',
      en: 'Certain abilities and effects can prevent or remove poison.',
    },
  ),
  paralysis: explain(
    statusLabels(5),
    UNTIL_CURED,
    {
      de: 'Das Pokémon kann in seinem Handlungsvermögen eingeschränkt sein und seine Initiative wird beeinflusst.',
      en: 'The Pokémon can be prevented from acting and its Speed is affected.',
    },
    {
      de: 'Bestimmte Fähigkeiten und Effekte können Paralyse verhindern oder entfernen.',
      en: 'Certain abilities and effects can prevent or remove paralysis.',
    },
  ),
  sleep: explain(
    statusLabels(1),
    UNTIL_ENDS,
    {
      de: 'Das Pokémon kann während des Schlafs normalerweise keine Attacke ausführen.',
      en: 'A sleeping Pokémon normally cannot use moves while asleep.',
    },
    { de: 'Einige Fähigkeiten und Attacken verändern die Schlafmechanik.', en: 'Some abilities and moves modify sleep mechanics.' },
  ),
  freeze: explain(
    { de: 'Einfrieren', en: 'Freeze' },
    UNTIL_ENDS,
    {
      de: 'Das Pokémon kann normalerweise keine Attacke ausführen, solange es eingefroren ist.',
      en: 'A frozen Pokémon normally cannot use moves while frozen.',
    },
    {
      de: 'Feuer-Effekte und bestimmte Mechaniken können den Status entfernen.',
      en: 'Fire effects and certain mechanics can remove the status.',
    },
  ),
  confusion: explain(
    { de: 'Verwirrung', en: 'Confusion' },
    { de: 'Vorübergehend', en: 'Temporary' },
    {
      de: 'Das Pokémon kann sich selbst statt des Ziels treffen und dadurch seine Aktion verlieren.',
      en: 'The Pokémon can hurt itself instead of successfully executing its selected move.',
    },
    {
      de: 'Der Effekt endet nach Ablauf seiner Dauer oder durch bestimmte Wechsel-/Heileffekte.',
      en: 'The effect ends after its duration or through certain switching or curing effects.',
    },
  ),
});

export const EVOLUTION_TEXTS = {
  de: {
    base: 'Basisform',
    levelUp: 'Levelaufstieg',
    trade: 'Tausch',
    useItem: 'Item einsetzen',
    shed: 'Spezielle Abspaltung',
    happiness: 'Freundschaft',
    affection: 'Zuneigung',
    time: 'Tageszeit',
    day: 'Tag',
    night: 'Nacht',
    knownMove: 'Kennt Attacke',
    knownMoveType: 'Kennt Attackentyp',
    location: 'Ort',
    heldItem: 'Getragenes Item',
    partySpecies: 'Pokémon im Team',
    partyType: 'Typ im Team',
    tradeSpecies: 'Tausch gegen',
    female: 'Weiblich',
    male: 'Männlich',
    beauty: 'Schönheit',
    rain: 'Regen in der Oberwelt',
    upsideDown: 'Gerät auf den Kopf drehen',
    atkGtDef: 'Angriff > Verteidigung',
    atkLtDef: 'Angriff < Verteidigung',
    atkEqDef: 'Angriff = Verteidigung',
    minLevel: 'Mindestlevel',
    special: 'Spezielle Voraussetzung (siehe Details)',
    general: 'Allgemeine Voraussetzung; editionsspezifische Angaben sind für diese Bedingung in der Datenquelle nicht verfügbar.',
    games: 'Spiele',
    noGeneration: 'Generation nicht angegeben',
    evolutionTo: 'Entwicklung zu',
    trigger: 'Auslöser',
    item: 'Item',
    knownMoveLine: 'Bekannte Attacke',
    moveType: 'Attackentyp',
    minHappiness: 'Mindestfreundschaft',
    timeOfDay: 'Tageszeit',
  },
  en: {
    base: 'Base form',
    levelUp: 'Level up',
    trade: 'Trade',
    useItem: 'Use item',
    shed: 'Shedinja-style evolution',
    happiness: 'Friendship',
    affection: 'Affection',
    time: 'Time',
    day: 'Day',
    night: 'Night',
    knownMove: 'Knows move',
    knownMoveType: 'Knows move type',
    location: 'Location',
    heldItem: 'Held item',
    partySpecies: 'Party Pokémon',
    partyType: 'Party type',
    tradeSpecies: 'Trade for',
    female: 'Female',
    male: 'Male',
    beauty: 'Beauty',
    rain: 'Rain in the overworld',
    upsideDown: 'Turn device upside down',
    atkGtDef: 'Attack > Defense',
    atkLtDef: 'Attack < Defense',
    atkEqDef: 'Attack = Defense',
    minLevel: 'Minimum level',
    special: 'Special condition (see details)',
    general: 'General condition; game-specific data is not available from this source.',
    games: 'Games',
    noGeneration: 'Generation not specified',
    evolutionTo: 'Evolution to',
    trigger: 'Trigger',
    item: 'Item',
    knownMoveLine: 'Known move',
    moveType: 'Move type',
    minHappiness: 'Minimum friendship',
    timeOfDay: 'Time of day',
  },
};

export const dexText = dictionary(TEXTS);
