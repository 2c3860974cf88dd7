// The texts of the calculator page, German and English side by side; code asks by key
// (`calcText('key')`, `calcText.in(lang, 'key')`). A text that takes values is a function of them.
import { STAT_LABELS, STATUS_LABELS, TARGET_AREA_LABELS, TERRAIN_LABELS, WEATHER_LABELS } from '../core/labels.js';
import { inLang } from '../i18n/lang.js';
import { dictionary } from '../i18n/ui.js';

const TEXTS = {
  selectMoveForCalculation: {
    de: (value) => `Attacke ${value} für die Kalkulation auswählen`,
    en: (value) => `Select move ${value} for calculation`,
  },
  calculateDefenderMove: {
    de: (value) => `Attacke ${value} des Verteidigers gegen den Angreifer berechnen`,
    en: (value) => `Calculate the defender’s move ${value} against the attacker`,
  },
  couldNotBeCalculated: { de: 'Berechnung nicht möglich', en: 'Could not be calculated' },
  noFixedBasePower: { de: 'Kein fester Basiswert', en: 'No fixed base power' },
  noEffect: { de: 'Keine Wirkung', en: 'No effect' },
  copy: { de: 'Kopieren', en: 'Copy' },
  analysis: { de: 'Analyse', en: 'Analysis' },
  damageRollsPerHit: { de: 'Schadenswürfe pro Treffer', en: 'Damage rolls per hit' },
  power: { de: 'Stärke', en: 'Power' },
  damageRolls: { de: 'Schadenswürfe', en: 'Damage rolls' },
  outOfDateInputs: {
    de: 'Nicht aktuell: Eingaben geändert – „Attacke“ berechnet neu.',
    en: 'Out of date: inputs changed – “Move” updates it.',
  },
  hp: { de: 'KP', en: 'HP' },
  theLineIsReady: { de: 'Die Zeile ist zum Kopieren bereit.', en: 'The line is ready to copy.' },
  lineCopiedToClipboard: { de: 'Zeile in der Zwischenablage gespeichert.', en: 'Line copied to clipboard.' },
  copyThisLine: { de: 'Diese Zeile kopieren:', en: 'Copy this line:' },
  otherDirectionDefenderAttacks: {
    de: (attacker, defender) => `Gegenrichtung: ${attacker} (Verteidiger) greift ${defender} (Angreifer) an.`,
    en: (attacker, defender) => `Other direction: ${attacker} (defender) attacks ${defender} (attacker).`,
  },
  remainingHp: { de: 'Verbleibende KP (%)', en: 'Remaining HP (%)' },
  noPokemonListForChoice: {
    de: 'Keine Pokémon zur Auswahl: die Pokémon-Liste kam nicht an (keine Verbindung zum Datendienst).',
    en: 'No Pokémon to choose from: the Pokémon list did not arrive (no connection to the data service).',
  },
  ability: { de: 'Fähigkeit', en: 'Ability' },
  noPokemonSelectedYet: { de: 'Noch kein Pokémon ausgewählt.', en: 'No Pokémon selected yet.' },
  noAbilityData: { de: 'Keine Fähigkeitendaten', en: 'No ability data' },
  noItem: { de: 'Kein Item', en: 'No item' },
  doubleBattle: { de: 'Doppelkampf', en: 'Double battle' },
  singleBattle: { de: 'Einzelkampf', en: 'Single battle' },
  battleFormat: { de: 'Kampfformat', en: 'Battle format' },
  doublesEffects: { de: 'Doppelkampf-Effekte', en: 'Doubles effects' },
  gameMechanics: { de: 'Spielmechanik', en: 'Game mechanics' },
  rageFistStacksHelp: { de: '+50 Basisstärke pro Stack, maximal 350.', en: '+50 base power per stack, up to 350.' },
  lastRespectsStacksHelp: {
    de: '+50 Basisstärke pro besiegtem Teammitglied, maximal 300.',
    en: '+50 base power per fainted party member, up to 300.',
  },
  rageFistStacks: { de: 'Zornesfaust Stacks', en: 'Rage Fist Stacks' },
  lastRespectsStacks: { de: 'Letzte Ehre Stacks', en: 'Last Respects Stacks' },
  leaveBlankToAssume: { de: 'Leer lassen, um volle KP anzunehmen.', en: 'Leave blank to assume full HP.' },
  attackerCurrentHp: { de: 'Aktuelle KP des Angreifers', en: 'Attacker current HP' },
  moveDataCouldNot: { de: 'Attackendaten konnten nicht geladen werden.', en: 'Move data could not be loaded.' },
  accuracy: { de: 'Genauigkeit', en: 'Accuracy' },
  movesCouldNotBe: { de: 'Attacken konnten nicht geladen werden', en: 'Moves could not be loaded' },
  chooseAnAttackerThen: { de: 'Wähle einen Angreifer und danach eine Attacke.', en: 'Choose an attacker, then a move.' },
  chooseAMoveIn: { de: 'Wähle in diesem Slot eine Attacke für die Kalkulation.', en: 'Choose a move in this slot to calculate damage.' },
  noEffectOnThis: { de: 'wirkt nicht auf diese Attacke', en: 'no effect on this move' },
  ignoredByTheCritical: { de: 'vom kritischen Treffer ignoriert', en: 'ignored by the critical hit' },
  halfFactor: { de: '0,5', en: '0.5' },
  doubleBattleInLine: { de: 'Doppelkampf', en: 'double battle' },
  basePower: { de: 'Basisstärke', en: 'Base power' },
  targetRemainingHp: { de: 'Verbleibende KP des Ziels', en: 'Target remaining HP' },
  currentHp: { de: 'Aktuelle KP', en: 'Current HP' },
  weightBasedBasePower: { de: 'Gewichtsabhängige Basisstärke', en: 'Weight-based base power' },
  typeImmunity: { de: 'Typimmunität', en: 'Type immunity' },
  special: { de: 'speziell', en: 'special' },
  physical: { de: 'physisch', en: 'physical' },
  damageRollsPerHitInLine: { de: 'Schadenswürfe pro Treffer', en: 'damage rolls per hit' },
  selectPokemonFirst: { de: 'Erst Pokémon auswählen …', en: 'Select Pokémon first …' },
  currentType: { de: 'Aktueller Typ', en: 'Current type' },
  remainingType: { de: 'Verbleibender Typ', en: 'Remaining type' },
  // The doubles effects' tick boxes and the game-mechanics choice, by their values.
  'doubles.helpingHand': { de: 'Rechte Hand (Stärke ×1,5)', en: 'Helping Hand (power ×1.5)' },
  'doubles.reflect': { de: 'Reflektor beim Verteidiger', en: 'Reflect on the defender’s side' },
  'doubles.lightScreen': { de: 'Lichtschild beim Verteidiger', en: 'Light Screen on the defender’s side' },
  'doubles.auroraVeil': { de: 'Auroraschleier beim Verteidiger', en: 'Aurora Veil on the defender’s side' },
  'doubles.friendGuard': { de: 'Freundeshut beim Partner des Verteidigers', en: 'Friend Guard on the defender’s ally' },
  'doubles.intimidate': { de: 'Bedroher gegen den Angreifer (Angriff −1)', en: 'Intimidate on the attacker (Attack −1)' },
  'mechanics.formula': { de: 'Formel dieses Rechners', en: 'This calculator’s formula' },
  'mechanics.game': { de: 'Wie im Spiel', en: 'As in the game' },
};

export const NOTE_TEXTS = {
  bodyPress: { de: 'Body Press nutzt die Verteidigung des Anwenders', en: 'Body Press uses the user’s Defense' },
  foulPlay: { de: 'Schmarotzer nutzt den Angriff des Ziels', en: 'Foul Play uses the target’s Attack' },
  specialVsDefense: { de: 'Nutzt Spezial-Angriff gegen Verteidigung', en: 'Uses Special Attack vs. Defense' },
  forcedStab: { de: 'STAB erzwungen (Wandlungskunst/Libero)', en: 'STAB enabled for Protean/Libero' },
  critical: { de: 'Kritischer Treffer: ×1,5', en: 'Critical hit: ×1.5' },
  sniper: { de: 'Superschütze: zusätzlicher kritischer Schaden ×1,5', en: 'Sniper: critical damage ×1.5 extra' },
  criticalIgnoresAttackDrop: {
    de: 'Kritischer Treffer ignoriert negative Angriffs-Stufen',
    en: 'Critical hit ignores negative Attack stages',
  },
  criticalIgnoresDefenseBoost: {
    de: 'Kritischer Treffer ignoriert positive Verteidigungs-Stufen',
    en: 'Critical hit ignores positive Defense stages',
  },
  spread: { de: 'Mehrziel-Attacke: Schaden ×0,75', en: 'Spread move: damage ×0.75' },
  helpingHand: { de: 'Rechte Hand: Stärke ×1,5', en: 'Helping Hand: power ×1.5' },
  intimidate: { de: 'Bedroher: Angriffs-Stufe −1', en: 'Intimidate: Attack stage −1' },
  intimidateNoEffect: { de: 'Bedroher: wirkt nur auf den Angriff des Angreifers', en: 'Intimidate: affects only the attacker’s Attack' },
  friendGuard: { de: 'Freundeshut: ×0,75', en: 'Friend Guard: ×0.75' },
  // The game's own rules ("Wie im Spiel").
  gameMechanics: { de: 'Wie im Spiel: Reihenfolge und Rundung des Spiels', en: 'As in the game: the game’s order and rounding' },
  gameBurn: { de: 'Verbrennung: Schaden ×0,5', en: 'Burn: damage ×0.5' },
  knockOff: { de: 'Abschlag gegen ein getragenes Item: ×1,5', en: 'Knock Off against a held item: ×1.5' },
  facade: { de: 'Fassade mit Statusproblem: Stärke ×2', en: 'Facade with a status condition: power ×2' },
  cloudNine: { de: 'Wolke Sieben: kein Wetter', en: 'Cloud Nine: no weather' },
  screenBroken: { de: 'Die Attacke zerschlägt den Schild vor dem Treffer', en: 'The move breaks the screen before it hits' },
};

/** Notes of the game's rules that name an ability, German / English around the ability's name. */
export const ABILITY_NOTES = {
  moldBreaker: { de: (l) => `${l}: ignoriert die Fähigkeit des Ziels`, en: (l) => `${l}: ignores the target’s ability` },
  megaSol: { de: (l) => `${l}: Attacken wie bei Sonnenschein`, en: (l) => `${l}: moves as in harsh sunlight` },
  unaware: { de: (l) => `${l}: ignoriert die Stufen`, en: (l) => `${l}: ignores the stat stages` },
  critBlocked: { de: (l) => `${l}: kein kritischer Treffer`, en: (l) => `${l}: no critical hit` },
  infiltrator: { de: (l) => `${l}: durchdringt den Schild`, en: (l) => `${l}: passes through the screen` },
};

/** The defender's screens, German / English. */
export const SCREEN_NAMES = {
  reflect: { de: 'Reflektor', en: 'Reflect' },
  lightScreen: { de: 'Lichtschild', en: 'Light Screen' },
  auroraVeil: { de: 'Auroraschleier', en: 'Aurora Veil' },
};

export const CHARGED = {
  de: { label: 'Aufgeladen?', no: 'Nein', yes: 'Ja', help: 'Verdoppelt den Schaden der nächsten Elektroattacke.' },
  en: { label: 'Charged?', no: 'No', yes: 'Yes', help: 'Doubles the damage of the next Electric-type move.' },
};

/** The calculator's share of the battle vocabulary in one language. @param {'de'|'en'} lang */
function battleTexts(lang) {
  const stat = STAT_LABELS[lang];
  const texts = (table) => Object.values(table).map((labels) => inLang(labels, lang));
  return {
    stats: { hp: stat[0], atk: stat[1], def: stat[2], spa: stat[3], spd: stat[4], spe: stat[5] },
    atkChanges: ['Status', stat[1], stat[3], stat[5]],
    defChanges: ['Status', stat[2], stat[4], stat[5]],
    statuses: [...STATUS_LABELS[lang]],
    targets: Object.fromEntries(Object.entries(TARGET_AREA_LABELS).map(([key, labels]) => [key, inLang(labels, lang)])),
    fields: texts(TERRAIN_LABELS),
    weathers: texts(WEATHER_LABELS),
  };
}

/** The captions the language pass writes, per language. */
export const CALC_TEXTS = {
  de: {
    attacker: 'Angreifer',
    defender: 'Verteidiger',
    total: 'Statuswertpunkte: ',
    search: 'Pokémon suchen',
    form: 'Form',
    nature: 'Wesen',
    ability: 'Fähigkeit',
    itemSearch: 'Item suchen',
    moves: 'Attacken',
    movesNote: 'Wähle eine der Attacken für die Kalkulation.',
    slot: (n) => `Attacke ${n}`,
    slotChoice: (n) => `Attacke ${n} für die Kalkulation auswählen`,
    defenderMoves: 'Attacken des Verteidigers',
    defenderMovesNote: 'Für die Gegenrichtung: was der Verteidiger dem Angreifer antut.',
    live: 'Sofort neu berechnen',
    movePrompt: 'Wähle eine Attacke für die Kalkulation.',
    rageLabel: 'Zornesfaust Stacks',
    rageHelp: '+50 Basisstärke pro Stack, maximal 350.',
    spTitle: 'Statuswertpunkte-Verteilung',
    spHelp: 'Max. 32 pro Statuswert · 66 insgesamt',
    ...battleTexts('de'),
    target: 'Zielbereich',
    field: 'Feldstatus',
    weather: 'Wetter',
    critical: 'Kritischer Treffer',
    calcButton: 'Attacke',
    typeLoss: 'Verbleibender Typ',
    typeOverride: 'Aktueller Typ',
    switch: 'Tauschen',
    emptyPreview: 'Noch kein Pokémon ausgewählt.',
    firstMove: 'Zuerst einen Angreifer wählen …',
    selectFirst: 'Erst Pokémon auswählen …',
  },
  en: {
    attacker: 'Attacker',
    defender: 'Defender',
    total: 'Stat Points: ',
    search: 'Search Pokémon',
    form: 'Form',
    nature: 'Nature',
    ability: 'Ability',
    itemSearch: 'Search item',
    moves: 'Moves',
    movesNote: 'Select one move for the calculation.',
    slot: (n) => `Move ${n}`,
    slotChoice: (n) => `Select move ${n} for calculation`,
    defenderMoves: 'Defender’s moves',
    defenderMovesNote: 'For the other direction: what the defender does to the attacker.',
    live: 'Recalculate on every change',
    movePrompt: 'Select a move for the calculation.',
    rageLabel: 'Rage Fist Stacks',
    rageHelp: '+50 base power per stack, up to 350.',
    spTitle: 'Stat Point Distribution',
    spHelp: 'Max. 32 per stat · 66 total',
    ...battleTexts('en'),
    target: 'Target',
    field: 'Field',
    weather: 'Weather',
    critical: 'Critical hit',
    calcButton: 'Move',
    typeLoss: 'Remaining type',
    typeOverride: 'Current type',
    switch: 'Switch',
    emptyPreview: 'No Pokémon selected yet.',
    firstMove: 'Select an attacker first …',
    selectFirst: 'Select Pokémon first …',
  },
};

export const calcText = dictionary(TEXTS);
