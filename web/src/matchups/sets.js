// The set an opponent of the matchup grid plays, formed from its usage profile: the most
// used item, ability and nature, the most used spread that reads, and the four most used
// damaging moves. A part the profile says nothing usable about takes the calculator's
// default (no item, the first ability, the first nature, no Stat Points, an empty move
// slot) and is marked, so the page can say which parts are guesses. Pure.
import { CHAMPIONS_ITEM_SLUGS } from '../core/items.js';
import { normalizeAbilityName, normalizeItemName, normMoveName } from '../core/names.js';
import { statPointsFromEvLine } from '../core/showdown-text.js';
import { zeroStatPoints } from '../core/snapshot.js';
import { calcStatKeys as STAT_KEYS, natureData, natureEnglish } from '../core/stats.js';

/** Damaging moves a set keeps. */
const MATCHUP_MOVE_COUNT = 4;
/** Classic EVs stop at 252 a stat: a spread value above it is not a spread. */
const EV_MAX = 252;

/**
 * @typedef {import('../meta/live-extract.js').LiveProfile} LiveProfile
 * @typedef {import('../meta/live-extract.js').ProfileItem} ProfileItem
 * @typedef {import('../core/snapshot.js').StatPoints} StatPoints
 * @typedef {'item'|'ability'|'nature'|'spread'|'moves'} SetPart
 * @typedef {object} MatchupSet
 * @property {string} itemSlug the held item's slug, '' for none
 * @property {string} ability the ability's name as the record lists it ('' when the record has none)
 * @property {number} nature 0..24
 * @property {StatPoints} statPoints
 * @property {string[]} moves up to four move names as the profile spells them, most used first
 * @property {SetPart[]} defaults the parts that took the calculator's default
 * @property {''|'converted'|'cut'} spreadNote how the spread became Stat Points beyond a plain reading
 * @property {string} spreadText the spread as the profile wrote it, '' when none read
 */

/** English nature name (lower case) → position. */
const NATURE_BY_ENGLISH = new Map(natureData.map((row, i) => [String(natureEnglish[row.de] ?? '').toLowerCase(), i]));

/** Profile entries by their usage, highest first; entries without a figure keep their place after those with one. */
function byUsage(list) {
  return (Array.isArray(list) ? list : [])
    .map((entry, index) => ({ entry, index }))
    .sort((a, b) => (Number(b.entry?.pct) || 0) - (Number(a.entry?.pct) || 0) || a.index - b.index)
    .map(({ entry }) => String(entry?.name ?? '').trim())
    .filter(Boolean);
}

/**
 * A spread text as Stat Points. It reads six whole numbers in stat order (HP, Attack,
 * Defense, Sp. Atk, Sp. Def, Speed) separated by "/", with an optional "Nature:" in front
 * that is left aside (the nature comes from its own list). Values all 0–32 are Stat
 * Points; any value above 32 makes the line classic EVs, each floor((EV + 4) / 8), as a
 * pasted team text is read. Either way the result is cut to 32 a stat and 66 in stat
 * order. Anything else (fewer or more numbers, a value above 252, other characters) does
 * not read: null.
 * @param {unknown} text
 * @returns {{statPoints: StatPoints, note: ''|'converted'|'cut'}|null}
 */
export function readSpread(text) {
  const body = String(text ?? '')
    .trim()
    .replace(/^[a-z]+\s*:\s*/i, '');
  const parts = body.split('/').map((part) => part.trim());
  if (parts.length !== STAT_KEYS.length || !parts.every((part) => /^\d{1,3}$/.test(part))) return null;
  const values = parts.map(Number);
  if (values.some((value) => value > EV_MAX)) return null;
  const read = statPointsFromEvLine(Object.fromEntries(STAT_KEYS.map((key, i) => [key, values[i]])));
  return { statPoints: read.statPoints, note: read.converted ? 'converted' : read.cut ? 'cut' : '' };
}

/**
 * The calculator's defaults for a Pokémon whose profile gave nothing.
 * @param {string[]} abilities the record's ability names in order
 * @returns {MatchupSet}
 */
function defaultMatchupSet(abilities) {
  return {
    itemSlug: '',
    ability: abilities[0] ?? '',
    nature: 0,
    statPoints: zeroStatPoints(),
    moves: [],
    defaults: ['item', 'ability', 'nature', 'spread', 'moves'],
    spreadNote: '',
    spreadText: '',
  };
}

/**
 * The set of a profile.
 * @param {LiveProfile|null|undefined} profile
 * @param {{abilities: string[], isDamaging: (moveName: string) => boolean}} pokemon the record's
 *   ability names in order, and whether a move (by the profile's name) deals direct damage
 * @returns {MatchupSet}
 */
export function formMatchupSet(profile, pokemon) {
  const set = defaultMatchupSet(pokemon.abilities);
  if (!profile) return set;
  /** @type {SetPart[]} */
  const defaults = [];

  const item = byUsage(profile.item)
    .map(normalizeItemName)
    .find((slug) => CHAMPIONS_ITEM_SLUGS.has(slug));
  if (item) set.itemSlug = item;
  else defaults.push('item');

  const own = new Map(pokemon.abilities.map((name) => [normalizeAbilityName(name), name]));
  const ability = byUsage(profile.ability)
    .map((name) => own.get(normalizeAbilityName(name)))
    .find(Boolean);
  if (ability) set.ability = ability;
  else defaults.push('ability');

  const nature = byUsage(profile.nature)
    .map((name) => NATURE_BY_ENGLISH.get(name.toLowerCase()))
    .find((index) => index !== undefined);
  if (nature !== undefined) set.nature = nature;
  else defaults.push('nature');

  const spread = byUsage(profile.spreads)
    .map((text) => ({ text, read: readSpread(text) }))
    .find((entry) => entry.read);
  if (spread) {
    set.statPoints = spread.read.statPoints;
    set.spreadNote = spread.read.note;
    set.spreadText = spread.text;
  } else defaults.push('spread');

  const seen = new Set();
  for (const name of byUsage(profile.moves)) {
    const key = normMoveName(name);
    if (set.moves.length >= MATCHUP_MOVE_COUNT || !key || seen.has(key) || !pokemon.isDamaging(name)) continue;
    seen.add(key);
    set.moves.push(name);
  }
  if (!set.moves.length) defaults.push('moves');

  set.defaults = defaults;
  return set;
}

/**
 * A set with the user's changes laid over it; a changed part no longer counts as a default.
 * @param {MatchupSet} set @param {Partial<Pick<MatchupSet, 'itemSlug'|'ability'|'nature'|'statPoints'|'moves'>>|undefined} changes
 * @returns {MatchupSet}
 */
export function changedMatchupSet(set, changes) {
  if (!changes) return set;
  /** @type {Record<string, SetPart>} */
  const parts = { itemSlug: 'item', ability: 'ability', nature: 'nature', statPoints: 'spread', moves: 'moves' };
  const changed = Object.keys(parts).filter((key) => changes[key] !== undefined);
  return {
    ...set,
    ...Object.fromEntries(changed.map((key) => [key, changes[key]])),
    defaults: set.defaults.filter((part) => !changed.some((key) => parts[key] === part)),
    ...(changes.statPoints !== undefined ? { spreadNote: /** @type {''} */ (''), spreadText: '' } : {}),
  };
}
