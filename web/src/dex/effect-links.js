// Battle effects (weather, terrain, status conditions) named in ability and move texts:
// the words that stand for each effect, the short explanation of each, the linking that
// turns every mention into a button, and the overlay view of one explanation.
import { escapeHtml } from '../ui/escape.js';
import { cvtShowInfoModal } from '../ui/overlays.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { byId } from '../ui/dom.js';
import { ABILITY_EFFECTS, dexText } from './texts.js';

export { ABILITY_EFFECTS };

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
