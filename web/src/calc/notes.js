// Wording of the calculation's notes. Most exist only in German and read the same in
// both languages; the few with an English form follow the display language.
import { inLang } from '../i18n/lang.js';
import { calcText, NOTE_TEXTS, ABILITY_NOTES, SCREEN_NAMES } from './texts.js';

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

/** A screen's name in the display language. @param {string} screen @param {'de'|'en'} lang */
export function screenName(screen, lang) {
  return Object.hasOwn(SCREEN_NAMES, screen) ? inLang(SCREEN_NAMES[screen], lang) : '';
}

const signed = (stage) => (stage > 0 ? `+${stage}` : String(stage));
const comma = (value) => String(value).replace('.', ',');

/**
 * The text of one note.
 * @param {import('../core/modifiers.js').Note} note @param {'de'|'en'} lang
 */
export function noteText(note, lang) {
  const p = /** @type {any} */ (note);
  if (Object.hasOwn(FIXED, note.key)) return FIXED[note.key];
  if (Object.hasOwn(NOTE_TEXTS, note.key)) return inLang(NOTE_TEXTS[note.key], lang);
  if (Object.hasOwn(ABILITY_NOTES, note.key)) return inLang(ABILITY_NOTES[note.key], lang)(String(p.label ?? ''));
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
      return `${calcText.in(lang, 'weightBasedBasePower')}: ${p.power}`;
    case 'currentHp':
      return `${calcText.in(lang, 'currentHp')}: ${p.current}/${p.max} · ${calcText.in(lang, 'basePower')} ${p.power}`;
    case 'targetRemainingHp':
      return `${calcText.in(lang, 'targetRemainingHp')}: ${p.pct}% · ${calcText.in(lang, 'basePower')} ${p.power}`;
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
        ? `${screenName(p.screen, lang)}: ×2732/4096 (${calcText.in(lang, 'doubleBattleInLine')})`
        : `${screenName(p.screen, lang)}: ×${calcText.in(lang, 'halfFactor')}`;
    case 'screenCritical':
      return `${screenName(p.screen, lang)}: ${calcText.in(lang, 'ignoredByTheCritical')}`;
    case 'screenNoEffect':
      return `${screenName(p.screen, lang)}: ${calcText.in(lang, 'noEffectOnThis')}`;
    case 'gameAbility':
      return `${p.label}: ×${lang === 'de' ? comma(p.factor) : String(p.factor)}`;
    case 'typeFactor':
      return `Typenwirkung: ×${String(p.factor)}`;
    default:
      return '';
  }
}

/** All notes as one line, joined by " · ". @param {import('../core/modifiers.js').Note[]} notes @param {'de'|'en'} lang */
export function notesLine(notes, lang) {
  return notes
    .map((note) => noteText(note, lang))
    .filter(Boolean)
    .join(' · ');
}

const DOUBLES_NOTE_KEYS = new Set([
  'helpingHand',
  'intimidate',
  'intimidateNoEffect',
  'screen',
  'screenCritical',
  'screenNoEffect',
  'friendGuard',
]);

/** The texts of the doubles effects' notes only, in their order. @param {import('../core/modifiers.js').Note[]} notes @param {'de'|'en'} lang */
export function doublesNoteTexts(notes, lang) {
  return notes.filter((note) => DOUBLES_NOTE_KEYS.has(note.key)).map((note) => noteText(note, lang));
}
