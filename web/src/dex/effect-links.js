// Battle effects (weather, terrain, status conditions) named in ability and move texts:
// the words that stand for each effect, the short explanation of each, the linking that
// turns every mention into a button, and the overlay view of one explanation.
import { escapeHtml } from '../ui/escape.js';
import { cvtShowInfoModal } from '../ui/overlays.js';
import { STATUS_LABELS, TERRAIN_LABELS, WEATHER_LABELS } from '../core/labels.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { dexText, TERRAIN_NOTE, STANDARD, UNTIL_CURED, UNTIL_ENDS } from './texts.js';

/** The German and English label of the status at a position of the status choice. @param {number} position */
const statusLabels = (position) => ({ de: STATUS_LABELS.de[position], en: STATUS_LABELS.en[position] });

/** Effect key → the words for it in German and English texts (weather, terrain and burn). */
const BASE_EFFECT_TERMS = {
  sun: [
    'Sonnenschein',
    'Sonnenlicht',
    'starkes Sonnenlicht',
    'gleißendes Sonnenlicht',
    'starke Sonne',
    'Sun',
    'Sunlight',
    'Sunshine',
    'harsh sunlight',
  ],
  rain: ['Regen', 'Nieselregen', 'Niesel', 'Rain', 'Drizzle'],
  sand: ['Sandsturm', 'Sandstorm'],
  snow: ['Schnee', 'Hagelsturm', 'Schneesturm', 'Hagel', 'Snow', 'Snowstorm', 'Hail', 'Hailstorm'],
  psychic: ['Psychofeld', 'Psychic Terrain'],
  electric: ['Elektrofeld', 'Electric Terrain'],
  grassy: ['Grasfeld', 'Grassy Terrain'],
  misty: ['Nebelfeld', 'Misty Terrain'],
  burn: ['Verbrennung', 'Verbrennungen', 'verbrannt', 'verbrennt', 'Burn', 'burns', 'burned', 'Burned'],
};

/** Status words that move texts use; burn is listed too but keeps the words above. */
const MOVE_EFFECT_TERMS = Object.freeze({
  burn: Object.freeze(['Verbrennung', 'verbrannt', 'burn', 'burned']),
  poison: Object.freeze(['Vergiftung', 'Vergiftungen', 'vergiftet', 'poison', 'poisoned']),
  paralysis: Object.freeze(['Paralyse', 'paralysiert', 'paralyzed', 'paralyze', 'paralysis']),
  sleep: Object.freeze(['Schlaf', 'einschläft', 'eingeschläfert', 'sleep', 'asleep']),
  freeze: Object.freeze(['Einfrieren', 'eingefroren', 'friert', 'freeze', 'frozen']),
  confusion: Object.freeze(['Verwirrung', 'verwirrt', 'confusion', 'confused']),
});

/** Adds the move status keys that are not there yet (an existing key keeps its words). */
function withMoveTerms(base) {
  const table = { ...base };
  for (const [key, words] of Object.entries(MOVE_EFFECT_TERMS)) {
    if (!Object.hasOwn(table, key)) table[key] = [...words];
  }
  return table;
}

/** Effect key → words, in table order (weather, terrain, burn, then the move status keys). */
export const EFFECT_TERM_LINKS = Object.freeze(withMoveTerms(BASE_EFFECT_TERMS));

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

// ---------------------------------------------------------------------------
// Linking

/** All (key, term) pairs, longest term first; equal lengths keep the table order (stable sort). */
const TERM_PAIRS = Object.entries(EFFECT_TERM_LINKS)
  .flatMap(([key, terms]) => terms.map((term) => ({ key, term })))
  .sort((a, b) => b.term.length - a.term.length);

const regexSource = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * Matchers run on escaped text, so a term is escaped the same way before it is searched.
 * A term counts only where no letter A-Z/a-z, digit, underscore or hyphen touches it.
 */
const TERM_MATCHERS = TERM_PAIRS.map(({ key, term }) => ({
  key,
  pattern: new RegExp(`(?<![A-Za-z0-9_-])${regexSource(escapeHtml(term))}(?![A-Za-z0-9_-])`, 'gi'),
}));

// Place holders use characters that neither escaped text nor a term can hold, so no
// shorter term ever matches inside one, and no text can forge one.
const HOLD_OPEN = '\u0000';
const HOLD_CLOSE = '\u0001';

/**
 * Escaped text with each effect mention turned into a button (class effect-link) that
 * carries only the effect key; the caption is the mention as written.
 * @param {unknown} text plain text
 * @returns {string} markup
 */
export function abilityEffectLinks(text) {
  // eslint-disable-next-line no-control-regex -- the place holders are control characters on purpose
  let out = escapeHtml(text).replace(/[\u0000\u0001]/g, '');
  /** @type {string[]} */
  const buttons = [];
  for (const { key, pattern } of TERM_MATCHERS) {
    out = out.replace(pattern, (found) => {
      buttons.push(`<button type="button" class="effect-link" data-effect="${key}">${found}</button>`);
      return `${HOLD_OPEN}${buttons.length - 1}${HOLD_CLOSE}`;
    });
  }
  // eslint-disable-next-line no-control-regex -- as above
  return out.replace(/\u0000(\d+)\u0001/g, (_, i) => buttons[Number(i)]);
}

/** Move effect texts follow the same linking rule. */
export const moveEffectLinks = abilityEffectLinks;

// ---------------------------------------------------------------------------
// Explanation view

/**
 * Title and body markup of an effect explanation, or null for an unknown key.
 * @param {string} key @param {'de'|'en'} [lang]
 */
export function effectInfoContent(key, lang = uiLang) {
  if (!Object.hasOwn(ABILITY_EFFECTS, key)) return null;
  const texts = inLang(ABILITY_EFFECTS[key], lang);
  const durationLabel = dexText.in(lang, 'duration');
  return {
    title: texts.title,
    html:
      `<p class="effect-duration"><strong>${escapeHtml(durationLabel)}</strong>: ${escapeHtml(texts.duration)}</p>` +
      `<p class="effect-text">${escapeHtml(texts.effect)}</p>` +
      `<p class="effect-note muted">${escapeHtml(texts.note)}</p>`,
  };
}

/** Shows an effect's explanation in the information overlay; an unknown key does nothing. @param {string} key */
export function showEffectInfo(key) {
  const content = effectInfoContent(String(key ?? ''));
  if (!content) return;
  const titleEl = byId('infoTitle');
  const body = byId('infoBody');
  if (titleEl) titleEl.textContent = content.title;
  if (body) body.innerHTML = content.html;
  cvtShowInfoModal();
}
