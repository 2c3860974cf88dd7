// Wording of the calculation's notes. Most exist only in German and read the same in
// both languages; the few with an English form follow the display language.

const ATE_TEXTS = {
  aerilate: 'Aerilate: Normal → Flying, ×1,2',
  refrigerate: 'Refrigerate: Normal → Ice, ×1,2',
  pixilate: 'Pixilate: Normal → Fairy, ×1,2',
  galvanize: 'Galvanize: Normal → Electric, ×1,2',
  dragonize: 'Dragonize: Normal → Dragon, ×1,2',
};

const WEATHER_BALL_TEXTS = {
  sun: 'Sonnenschein: Feuer',
  rain: 'Regen: Wasser',
  sand: 'Sandsturm: Gestein',
  snow: 'Schnee: Eis',
};

const FIXED = {
  liquidVoice: 'Liquid Voice: Schall-Attacke → Wasser',
  ironFist: 'Iron Fist: ×1,2',
  megaLauncher: 'Mega Launcher: ×1,5',
  strongJaw: 'Strong Jaw: ×1,5',
  sharpness: 'Sharpness: ×1,5',
  technician: 'Technician: ×1,5',
  toughClaws: 'Tough Claws: Kontakt-Attacke ×1,3 (vorläufig)',
  reckless: 'Reckless: ×1,2',
  sandForce: 'Sand Force: ×1,3',
  solarPower: 'Solar Power: ×1,5',
  waterBubbleAttack: 'Water Bubble: Wasser ×2',
  transistor: 'Transistor: Elektro ×1,3',
  punkRockAttack: 'Punk Rock: Schall-Attacke ×1,3',
  thickFat: 'Speckschicht: ×0,5',
  waterBubbleDefense: 'Water Bubble: Feuer ×0,5',
  punkRockDefense: 'Punk Rock: erlittene Schall-Attacke ×0,5',
  auraGuard: 'Aura Guard: Kontaktschaden ×0,5',
  heatproof: 'Heatproof: Feuer ×0,5',
  mistyDragon: 'Nebelfeld: ×0,5 gegen Boden-Pokémon',
  expandingForce: 'Expanding Force im Feld: ×1,5',
  terrainPulse: 'Terrain-Puls im Feld: ×2',
  mistyExplosion: 'Misty Explosion im Nebelfeld: ×1,5',
  grassyQuake: 'Grasfeld gegen Boden-Attacke: ×0,5',
  charged: 'Aufgeladen: Elektroattacke ×2',
  burn: 'Verbrennung: Angriff ×0,5',
  lifeOrb: 'Leben-Orb: ×1,3',
  expertBelt: 'Expertengurt: ×1,2 (sehr effektiv)',
  muscleBand: 'Muskelband: physisch ×1,1',
  wiseGlasses: 'Zauberbrille: speziell ×1,1',
  normalGem: 'Normaljuwel: ×1,3',
  lightBall: 'Kugelblitz: Angriff/Sp. Angriff ×2',
  sandDefense: 'Sandsturm: +50% Sp. Verteidigung des Gestein-Pokémon',
  snowDefense: 'Schnee: +50% Verteidigung des Eis-Pokémon',
};

const BILINGUAL = {
  bodyPress: ['Body Press nutzt die Verteidigung des Anwenders', 'Body Press uses the user’s Defense'],
  foulPlay: ['Schmarotzer nutzt den Angriff des Ziels', 'Foul Play uses the target’s Attack'],
  specialVsDefense: ['Nutzt Spezial-Angriff gegen Verteidigung', 'Uses Special Attack vs. Defense'],
  forcedStab: ['STAB erzwungen (Wandlungskunst/Libero)', 'STAB enabled for Protean/Libero'],
  critical: ['Kritischer Treffer: ×1,5', 'Critical hit: ×1.5'],
  sniper: ['Superschütze: zusätzlicher kritischer Schaden ×1,5', 'Sniper: critical damage ×1.5 extra'],
  criticalIgnoresAttackDrop: ['Kritischer Treffer ignoriert negative Angriffs-Stufen', 'Critical hit ignores negative Attack stages'],
  criticalIgnoresDefenseBoost: ['Kritischer Treffer ignoriert positive Verteidigungs-Stufen', 'Critical hit ignores positive Defense stages'],
  spread: ['Mehrziel-Attacke: Schaden ×0,75', 'Spread move: damage ×0.75'],
  helpingHand: ['Rechte Hand: Stärke ×1,5', 'Helping Hand: power ×1.5'],
  intimidate: ['Bedroher: Angriffs-Stufe −1', 'Intimidate: Attack stage −1'],
  intimidateNoEffect: ['Bedroher: wirkt nur auf den Angriff des Angreifers', 'Intimidate: affects only the attacker’s Attack'],
  friendGuard: ['Freundeshut: ×0,75', 'Friend Guard: ×0.75'],
};

/** The defender's screens, German / English. */
const SCREEN_NAMES = {
  reflect: ['Reflektor', 'Reflect'],
  lightScreen: ['Lichtschild', 'Light Screen'],
  auroraVeil: ['Auroraschleier', 'Aurora Veil'],
};

/** A screen's name in the display language. @param {string} screen @param {'de'|'en'} lang */
export function screenName(screen, lang) {
  return SCREEN_NAMES[screen]?.[lang === 'en' ? 1 : 0] ?? '';
}

const signed = (stage) => (stage > 0 ? `+${stage}` : String(stage));
const comma = (value) => String(value).replace('.', ',');

/**
 * The text of one note.
 * @param {import('./modifiers.js').Note} note @param {'de'|'en'} lang
 */
export function noteText(note, lang) {
  const en = lang === 'en';
  const p = /** @type {any} */ (note);
  if (Object.hasOwn(FIXED, note.key)) return FIXED[note.key];
  if (Object.hasOwn(BILINGUAL, note.key)) return BILINGUAL[note.key][en ? 1 : 0];
  switch (note.key) {
    case 'ate':
      return ATE_TEXTS[p.ability] ?? '';
    case 'weatherBall':
      return `Meteorologe: ${WEATHER_BALL_TEXTS[p.weather] ?? ''} · ×2`;
    case 'filterLike':
      return `${p.label}: Effekt bei Effektiv-Treffern wird in der vorläufigen Formel erst angewendet, wenn Typenwirkung vollständig modelliert ist`;
    case 'terrainBoost':
    case 'weatherBoost':
    case 'weatherWeaken':
      return `${p.label}: ×${p.factor}`;
    case 'weightPower':
      return `${en ? 'Weight-based base power' : 'Gewichtsabhängige Basisstärke'}: ${p.power}`;
    case 'currentHp':
      return `${en ? 'Current HP' : 'Aktuelle KP'}: ${p.current}/${p.max} · ${en ? 'Base power' : 'Basisstärke'} ${p.power}`;
    case 'targetRemainingHp':
      return `${en ? 'Target remaining HP' : 'Verbleibende KP des Ziels'}: ${p.pct}% · ${en ? 'Base power' : 'Basisstärke'} ${p.power}`;
    case 'stacks':
      return `${p.move === 'lastRespects' ? 'Letzte Ehre' : 'Zornesfaust'}: ${p.count} Stacks · Basisstärke ${p.power}`;
    case 'attackStage':
      return `Angriffs-Stufe: ${signed(p.stage)}`;
    case 'defenseStage':
      return `Verteidigungs-Stufe: ${signed(p.stage)}`;
    case 'typeItem':
      return `${p.label}: ×1,2`;
    case 'resistBerry':
      return `${p.label}: ×0,5 (sehr effektiv)`;
    case 'stab':
      return `STAB: ×${comma(p.factor)}${p.factor === 2 ? ' (Anpassung)' : ''}`;
    case 'screen':
      return p.double
        ? `${screenName(p.screen, lang)}: ×2732/4096 (${en ? 'double battle' : 'Doppelkampf'})`
        : `${screenName(p.screen, lang)}: ×${en ? '0.5' : '0,5'}`;
    case 'screenCritical':
      return `${screenName(p.screen, lang)}: ${en ? 'ignored by the critical hit' : 'vom kritischen Treffer ignoriert'}`;
    case 'screenNoEffect':
      return `${screenName(p.screen, lang)}: ${en ? 'no effect on this move' : 'wirkt nicht auf diese Attacke'}`;
    case 'typeFactor':
      return `Typenwirkung: ×${String(p.factor)}`;
    default:
      return '';
  }
}

/** All notes as one line, joined by " · ". @param {import('./modifiers.js').Note[]} notes @param {'de'|'en'} lang */
export function notesLine(notes, lang) {
  return notes.map((note) => noteText(note, lang)).filter(Boolean).join(' · ');
}

const DOUBLES_NOTE_KEYS = new Set(['helpingHand', 'intimidate', 'intimidateNoEffect', 'screen', 'screenCritical', 'screenNoEffect', 'friendGuard']);

/** The texts of the doubles effects' notes only, in their order. @param {import('./modifiers.js').Note[]} notes @param {'de'|'en'} lang */
export function doublesNoteTexts(notes, lang) {
  return notes.filter((note) => DOUBLES_NOTE_KEYS.has(note.key)).map((note) => noteText(note, lang));
}
