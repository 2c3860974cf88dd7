// Pokédex numbers and shown labels of the statistics service's spellings (Salamence-Mega,
// Arcanine-Hisui), and the number formats of the Meta page. Pure: the species list and
// the name lookup are passed in.
import { liveApiBaseName } from './live-extract.js';
import { META_DEX_ALIASES, META_GERMAN_NAMES } from './tables.js';
import { CHAMPIONS_MEGA_STONES } from '../core/mega-stones.js';
import { nameSlug } from '../core/names.js';
import { metaText } from './texts.js';

/**
 * @param {unknown} name
 * @param {Array<{name: string, id: number}>} species the species list
 * @returns {number} the Pokédex number, 0 when none is known
 */
export function metaDexIdIn(name, species) {
  const spelled = String(name ?? '');
  const lower = spelled.toLowerCase();
  const direct = species.find((entry) => entry.name.toLowerCase() === lower);
  if (direct) return direct.id;
  if (Object.hasOwn(META_DEX_ALIASES, spelled)) return META_DEX_ALIASES[spelled];
  const base = liveApiBaseName(spelled);
  const byBase = species.find((entry) => entry.name === base);
  return byBase ? byBase.id : 0;
}

const capitalize = (value) => (value ? value[0].toUpperCase() + value.slice(1) : value);
const blanks = (value) => capitalize(value.replace(/-/g, ' '));

/** The name without its Mega suffix (-Mega, -Mega-X/Y/Z), hyphens as blanks. @param {string} name */
export function metaShortForm(name) {
  return blanks(name.replace(/-mega(?:-[xyz])?$/i, ''));
}

const MEGA_SUFFIX = /-mega(?:-([xyz]))?$/i;

/**
 * The label shown for a name. The German interface prefers the built-in German labels.
 * A Mega keeps its Mega name, as the ranking gives it: "Mega-Brutalanda", "Mega Charizard Y"
 * (its species' label after "Mega-" in German and "Mega " in English, then its letter).
 * @param {unknown} name
 * @param {{lang: 'de'|'en', dexId: number, speciesName: (id: number, lang: 'de'|'en') => string, baseId?: number}} ctx
 *   `speciesName` answers '' when the name tables do not know the number; `baseId` is the
 *   base species' number where `dexId` is a form's own (Arcanine-Hisui)
 */
export function metaLabelFor(name, { lang, dexId, speciesName, baseId = 0 }) {
  const trimmed = String(name ?? '').trim();
  const mega = dexId ? MEGA_SUFFIX.exec(trimmed) : null;
  if (mega && mega.index > 0) {
    const base = metaLabelFor(trimmed.slice(0, mega.index), { lang, dexId, speciesName, baseId });
    const letter = mega[1] ? ` ${mega[1].toUpperCase()}` : '';
    return lang === 'de' ? `Mega-${base}${letter}` : `Mega ${base}${letter}`;
  }
  if (lang === 'de' && Object.hasOwn(META_GERMAN_NAMES, trimmed)) return META_GERMAN_NAMES[trimmed];
  if (!dexId) return blanks(trimmed);
  // Other forms than Megas keep their suffix behind the species name, so that Rotom-Wash
  // and Rotom-Heat stay apart in a ranking: "Rotom-Heat", "Silvarro-Hisui".
  const suffix = metaFormSuffix(trimmed);
  const base = suffix ? speciesName(baseId || dexId, lang) : '';
  if (base) return `${base}-${suffix}`;
  return speciesName(dexId, lang) || metaShortForm(trimmed);
}

/** The form part of a spelling other than a Mega suffix, each piece capitalised ("Heat", "Paldea-Combat"), or ''. @param {string} name */
function metaFormSuffix(name) {
  const plain = String(name ?? '')
    .trim()
    .replace(/-mega(?:-[xyz])?$/i, '');
  const hyphen = plain.indexOf('-');
  if (hyphen < 0) return '';
  return plain
    .slice(hyphen + 1)
    .split('-')
    .map((piece) => capitalize(piece))
    .join('-');
}

/**
 * The PokéAPI name of a service spelling, for the form's own picture: the spelling in lower
 * case with hyphens ("rotom-heat", "absol-mega"), except a Mega named after a form that
 * holds the stone, which PokéAPI names after its species ("Floette-Eternal-Mega" is
 * floette-mega). '' for a plain species.
 * @param {unknown} name
 */
export function metaFormSlug(name) {
  const slug = nameSlug(name);
  if (!slug.includes('-')) return '';
  const mega = /-mega(?:-([xyz]))?$/.exec(slug);
  if (!mega) return slug;
  const holder = slug.slice(0, mega.index);
  const ending = mega[1] ? `-mega-${mega[1]}` : '-mega';
  for (const pairs of Object.values(CHAMPIONS_MEGA_STONES)) {
    const pair = pairs.find(([h, m]) => h === holder && m.endsWith(ending));
    if (pair) return pair[1];
  }
  return slug;
}

/** A percentage with one decimal (halves upward) and a decimal point: 12.25 gives "12.3%". @param {number} value */
export function metaPercent(value) {
  return `${(Math.round(value * 10) / 10).toFixed(1)}%`;
}

/** Fill of a ranking bar in percent: rank 1 fills 100, each rank 3.2 less, never below 8; no rank, no fill. @param {number} rank */
export function metaRankBarWidth(rank) {
  if (!(rank > 0)) return 0;
  return Number(Math.max(8, Math.min(100, 100 - (rank - 1) * 3.2)).toFixed(2));
}

/**
 * The status line once the meta result is there.
 * @param {{season: string, ranked: unknown[], pairs: unknown[], pairLoading: boolean}} meta
 * @param {'teams'|'pokemon'} view @param {'de'|'en'} lang
 * @param {string} time the clock time of the last load step, already formatted
 */
export function metaStatusLine(meta, view, lang, time) {
  const season = meta.season && meta.season !== 'Current' ? ` · ${meta.season}` : '';
  let tail;
  if (view === 'pokemon') {
    tail = ` · ${meta.ranked.length}${metaText.in(lang, 'rankedPokemonUpdated')}${time}`;
  } else if (meta.pairLoading) {
    tail = metaText.in(lang, 'rankingLoadedLoadingTeammate');
  } else if (meta.pairs.length) {
    tail = ` · ${meta.pairs.length}${metaText.in(lang, 'teamCombinationsUpdated')}${time}`;
  } else {
    tail = `${metaText.in(lang, 'noTeamCombinationsChecked')}${time}`;
  }
  return `${metaText.in(lang, 'liveApi')}${season}${tail}`;
}
