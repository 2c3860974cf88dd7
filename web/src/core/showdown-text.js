// The team text of battle simulators ("Species @ Item", "Ability: …", "EVs: 32 Atk / 32 Spe",
// "Jolly Nature", "- Move"), read and written. For this game the numbers on the EVs line
// are Stat Points; classic EVs are recognised and converted. Names stay English here;
// mapping them to the roster, forms, items and moves is done by the caller's resolver.
import { readStatPoints, zeroStatPoints } from './snapshot.js';
import { calcStatKeys, STAT_POINTS_MAX } from './stats.js';

/** Pasted team texts longer than this (100 000 characters) are refused unread. */
export const TEAM_TEXT_MAX_CHARS = 100_000;
const TEAM_TEXT_MAX_SETS = 6;

/** The stat names of the text format, in stat order. */
const TEXT_STAT_NAMES = { hp: 'HP', atk: 'Atk', def: 'Def', spa: 'SpA', spd: 'SpD', spe: 'Spe' };

const STAT_ALIASES = {
  hp: 'hp',
  atk: 'atk',
  attack: 'atk',
  def: 'def',
  defense: 'def',
  spa: 'spa',
  satk: 'spa',
  spatk: 'spa',
  spd: 'spd',
  sdef: 'spd',
  spdef: 'spd',
  spe: 'spe',
  spc: 'spe',
  speed: 'spe',
  init: 'spe',
};

/** Lower-case letters and digits only: how names of the text are compared. */
export function textKey(name) {
  return String(name ?? '')
    .toLowerCase()
    .normalize('NFKD')
    .replace(/[^a-z0-9]/g, '');
}

// Every reader here is plain code or a pattern anchored on a trimmed piece with no two
// quantifiers over the same characters, so the cost is linear in the text: a pasted text is
// outside data, and backtracking patterns froze the window on 10 000 blanks.

/**
 * A line (or part of one) that was read but is not kept. Kinds: nickname, gender, shiny,
 * level, tera, ivs, field (any other "Name: value" line), duplicateMove, fifthMove, stat (a
 * part of an EVs line that names no stat), text (a line of no known shape).
 * @typedef {{line: number, kind: string, value: string}} DroppedLine
 * @typedef {{species: string, nickname: string, gender: string, item: string, ability: string, nature: string,
 *   statPoints: import('./snapshot.js').StatPoints, converted: boolean, cut: boolean, moves: string[],
 *   line: number, lineOf: {ability: number, nature: number, moves: number[]}, dropped: DroppedLine[]}} TextSet
 *   `lineOf` gives the line numbers of the kept ability, nature and moves, so that a caller
 *   that cannot resolve one can name it in line order
 */

/** The game's fixed level: a "Level: 50" line says nothing the game does not. */
const GAME_LEVEL = 50;

const STAT_NAME = /^[A-Za-z. ]+$/;
const FIELD_NAME = /^[A-Za-z][A-Za-z ]*$/;
const isBlank = (ch) => ch !== undefined && ch.trim() === '';

/**
 * Reads "32 Atk / 4 SpD" into values per stat key; parts that are no "number stat" pair
 * come back as unknown.
 * @returns {{values: Record<string, number>, unknown: string[]}}
 */
function readStatLine(rest) {
  /** @type {Record<string, number>} */
  const values = {};
  const unknown = [];
  for (const raw of rest.split('/')) {
    const part = raw.trim();
    if (!part) continue;
    let end = 0;
    while (end < part.length && part[end] >= '0' && part[end] <= '9') end++;
    const name = part.slice(end).trim();
    const key = end > 0 && isBlank(part[end]) && STAT_NAME.test(name) ? STAT_ALIASES[textKey(name)] : undefined;
    if (key) values[key] = (values[key] ?? 0) + Number(part.slice(0, end));
    else unknown.push(part);
  }
  return { values, unknown };
}

/**
 * Stat points from an EVs line. Values all from 0 to 32 are Stat Points; any value over 32
 * makes the line classic EVs, each converted by floor((EV + 4) / 8). Either way the result
 * is cut as a team file is (each stat at most 32, then 66 in stat order); `cut` tells
 * whether that changed anything.
 * @param {Record<string, number>} values
 */
export function statPointsFromEvLine(values) {
  const list = calcStatKeys.map((k) => values[k] ?? 0);
  const converted = list.some((v) => v > STAT_POINTS_MAX);
  const read = {};
  for (const k of calcStatKeys) read[k] = converted ? Math.floor(((values[k] ?? 0) + 4) / 8) : (values[k] ?? 0);
  return { ...cutStatPoints(read), converted };
}

/** Stat points cut by the team file's read rule, and whether the cut changed a value. */
function cutStatPoints(values) {
  const statPoints = readStatPoints(values);
  return { statPoints, cut: calcStatKeys.some((k) => statPoints[k] !== (values[k] ?? 0)) };
}

/** The first line: "Nickname (Species) (F) @ Item". */
function firstLine(line, set) {
  let head = line;
  const at = head.indexOf(' @ ');
  if (at >= 0) {
    set.item = head.slice(at + 3).trim();
    head = head.slice(0, at);
  }
  head = head.trim();
  if (head.endsWith('(M)') || head.endsWith('(F)')) {
    set.gender = head[head.length - 2];
    head = head.slice(0, -3).trim();
  }
  const open = head.lastIndexOf('(');
  const inner = open >= 0 && head.endsWith(')') ? head.slice(open + 1, -1).trim() : '';
  if (inner && !inner.includes(')')) {
    set.nickname = head.slice(0, open).trim();
    set.species = inner;
    if (set.nickname) set.dropped.push({ line: set.line, kind: 'nickname', value: set.nickname });
  } else {
    set.species = head;
  }
  if (set.gender) set.dropped.push({ line: set.line, kind: 'gender', value: set.gender });
}

/** A "Name: value" line of a set. */
function fieldLine(name, value, set, lineNo) {
  const key = name.toLowerCase().replace(/ +/g, ' ');
  const drop = (kind, text) => set.dropped.push({ line: lineNo, kind, value: text });
  if (key === 'ability') {
    set.ability = value;
    set.lineOf.ability = lineNo;
  } else if (key === 'evs' || key === 'sps') {
    const { values, unknown } = readStatLine(value);
    for (const part of unknown) drop('stat', part);
    const read = key === 'sps' ? { ...cutStatPoints(values), converted: false } : statPointsFromEvLine(values);
    set.statPoints = read.statPoints;
    set.converted = read.converted;
    set.cut = read.cut;
  } else if (key === 'shiny') {
    if (value.toLowerCase() !== 'no') drop('shiny', value);
  } else if (key === 'level') {
    if (Number(value) !== GAME_LEVEL) drop('level', value);
  } else if (key === 'tera type') drop('tera', value);
  else if (key === 'ivs') drop('ivs', value);
  else drop('field', `${name}: ${value}`);
}

/** A "- Move" line: kept unless it repeats a kept move or would be the fifth. */
function moveLine(name, set, lineNo) {
  const move = name.replace(/^Hidden Power \[(.*)\]$/i, 'Hidden Power $1');
  const key = textKey(move);
  if (set.moves.some((m) => textKey(m) === key)) set.dropped.push({ line: lineNo, kind: 'duplicateMove', value: move });
  else if (set.moves.length >= 4) set.dropped.push({ line: lineNo, kind: 'fifthMove', value: move });
  else {
    set.moves.push(move);
    set.lineOf.moves.push(lineNo);
  }
}

/** "Jolly Nature": one word without blanks, blanks, then "Nature". */
function natureWord(line) {
  if (line.length < 8 || line.slice(-6).toLowerCase() !== 'nature' || !isBlank(line[line.length - 7])) return '';
  const word = line.slice(0, -6).trim();
  return word && !/\s/.test(word) ? word : '';
}

/** The team name of a header line "=== [format] Name ===", or null for any other line. */
function headerName(line) {
  if (line.length < 6 || !line.startsWith('===') || !line.endsWith('===')) return null;
  let inner = line.slice(3, -3).trim();
  if (inner.startsWith('[')) {
    const close = inner.indexOf(']');
    if (close >= 0) inner = inner.slice(close + 1).trim();
  }
  return inner;
}

/**
 * Reads a pasted team text: blocks separated by blank lines, at most six sets; a header
 * "=== … ===" may carry the team name. What is read but not kept is listed per set
 * (`dropped`); sets past the sixth are named in `extraSets`.
 * @param {string} text
 * @returns {{name: string, sets: TextSet[], extraSets: string[]}}
 */
export function parseTeamText(text) {
  const source = String(text ?? '');
  if (source.length > TEAM_TEXT_MAX_CHARS) throw new Error(`text over ${TEAM_TEXT_MAX_CHARS} characters`);
  const lines = source.replace(/\r\n?/g, '\n').split('\n');
  /** @type {TextSet[]} */
  const sets = [];
  const extraSets = [];
  let name = '';
  let current = null;
  lines.forEach((raw, index) => {
    const line = raw.trim();
    const lineNo = index + 1;
    if (!line) {
      current = null;
      return;
    }
    const header = headerName(line);
    if (header !== null) {
      current = null;
      if (!name && header) name = header;
      return;
    }
    if (!current) {
      current = {
        species: '',
        nickname: '',
        gender: '',
        item: '',
        ability: '',
        nature: '',
        statPoints: zeroStatPoints(),
        converted: false,
        cut: false,
        moves: [],
        line: lineNo,
        lineOf: { ability: lineNo, nature: lineNo, moves: [] },
        dropped: [],
      };
      firstLine(line, current);
      if (sets.length >= TEAM_TEXT_MAX_SETS) {
        extraSets.push(current.species);
        current = { ignored: true };
      } else sets.push(current);
      return;
    }
    if (current.ignored) return;
    if (line[0] === '-' || line[0] === '~') {
      const move = line.slice(1).trim();
      if (move) moveLine(move, current, lineNo);
      return;
    }
    const nature = natureWord(line);
    if (nature) {
      current.nature = nature;
      current.lineOf.nature = lineNo;
      return;
    }
    const colon = line.indexOf(':');
    const field = colon > 0 ? line.slice(0, colon).trim() : '';
    if (FIELD_NAME.test(field)) fieldLine(field, line.slice(colon + 1).trim(), current, lineNo);
    else current.dropped.push({ line: lineNo, kind: 'text', value: line });
  });
  return { name, sets, extraSets };
}

/** A set names at most this many lines not kept; the rest are counted, so a pasted wall of text gives a readable status. */
const STATUS_LINES_PER_SET = 12;

const DROPPED_TEXTS = {
  de: {
    nickname: (v) => `Spitzname „${v}“`,
    gender: (v) => `Geschlecht ${v}`,
    shiny: () => 'Shiny',
    level: (v) => `Level ${v}`,
    tera: (v) => `Tera-Typ ${v}`,
    ivs: (v) => `IVs ${v}`,
    duplicateMove: (v) => `${v} (doppelt)`,
    fifthMove: (v) => `${v} (5. Attacke)`,
    form: () => 'Form',
    nature: (v) => `${v} Nature`,
    extra: (v) => `${v} (mehr als 6 Pokémon)`,
    more: (n) => `${n} weitere Zeilen`,
    done: 'Team aus Text geladen.',
    megas: (names) => `Als ${names} übernommen.`,
    converted: 'EVs umgerechnet:',
    cut: 'Statuswertpunkte auf 66 gekürzt:',
    missing: 'Nicht übernommen:',
  },
  en: {
    nickname: (v) => `nickname “${v}”`,
    gender: (v) => `gender ${v}`,
    shiny: () => 'shiny',
    level: (v) => `level ${v}`,
    tera: (v) => `Tera Type ${v}`,
    ivs: (v) => `IVs ${v}`,
    duplicateMove: (v) => `${v} (duplicate)`,
    fifthMove: (v) => `${v} (fifth move)`,
    form: () => 'form',
    nature: (v) => `${v} Nature`,
    extra: (v) => `${v} (more than 6 Pokémon)`,
    more: (n) => `${n} more lines`,
    done: 'Team loaded from text.',
    megas: (names) => `Imported as ${names}.`,
    converted: 'EVs converted:',
    cut: 'Stat Points cut to 66:',
    missing: 'Not imported:',
  },
};

/**
 * The status line of a text import: loaded, the sets whose EVs were converted or whose
 * Stat Points were cut, and everything read but not kept, by set in text order. Besides
 * the parser's `dropped` lines, the caller adds per set what the roster did not resolve
 * (kinds species, form, item, ability, move, nature).
 * @param {{sets: TextSet[], extraSets: string[]}} parsed
 * @param {DroppedLine[][]} unresolved by set index
 * @param {'de'|'en'} lang
 * @param {string[]} [megas] the Megas that sets written as their holder with its Mega Stone
 *   ("Garchomp @ Garchompite") became, by display name
 */
export function teamTextImportMessage(parsed, unresolved, lang, megas = []) {
  const texts = DROPPED_TEXTS[lang] || DROPPED_TEXTS.de;
  const entries = [];
  const converted = [];
  const cut = [];
  parsed.sets.forEach((set, i) => {
    const extra = unresolved[i] ?? [];
    if (extra.some((d) => d.kind === 'species')) {
      entries.push(set.species || '?');
      return;
    }
    if (set.converted) converted.push(set.species);
    if (set.cut) cut.push(set.species);
    const lines = [...set.dropped, ...extra].sort((a, b) => a.line - b.line);
    const named = lines.slice(0, STATUS_LINES_PER_SET).map((d) => (texts[d.kind] ? texts[d.kind](d.value) : d.value));
    if (lines.length > STATUS_LINES_PER_SET) named.push(texts.more(lines.length - STATUS_LINES_PER_SET));
    if (named.length) entries.push(`${set.species}: ${named.join(', ')}`);
  });
  for (const species of parsed.extraSets.slice(0, STATUS_LINES_PER_SET)) entries.push(texts.extra(species));
  if (parsed.extraSets.length > STATUS_LINES_PER_SET) entries.push(texts.more(parsed.extraSets.length - STATUS_LINES_PER_SET));
  let message = texts.done;
  if (megas.length) message += ` ${texts.megas(megas.join(', '))}`;
  if (converted.length) message += ` ${texts.converted} ${converted.join(', ')}.`;
  if (cut.length) message += ` ${texts.cut} ${cut.join(', ')}.`;
  if (entries.length) message += ` ${texts.missing} ${entries.join('; ')}`;
  return message;
}

/**
 * One set in the simulator's own layout, two blanks ending every line; Stat Points go on the
 * EVs line, stats without points are left out.
 * @param {{species: string, item?: string, ability?: string, nature?: string,
 *   statPoints?: Partial<import('./snapshot.js').StatPoints>, moves?: string[]}} set
 */
function writeTextSet(set) {
  let out = `${set.species}${set.item ? ` @ ${set.item}` : ''}  \n`;
  if (set.ability) out += `Ability: ${set.ability}  \n`;
  const stats = calcStatKeys
    .filter((k) => Number(set.statPoints?.[k]) > 0)
    .map((k) => `${Number(set.statPoints[k])} ${TEXT_STAT_NAMES[k]}`);
  if (stats.length) out += `EVs: ${stats.join(' / ')}  \n`;
  if (set.nature) out += `${set.nature} Nature  \n`;
  for (const move of set.moves ?? []) if (move) out += `- ${move}  \n`;
  return out;
}

/** A team text as the simulator's own export writes it: every set followed by one empty line. */
export function writeTeamText(sets) {
  return sets.map((set) => `${writeTextSet(set)}\n`).join('');
}

/**
 * The form part of a form's PokéAPI name: what follows the hyphen-separated words it shares
 * with the species' default form ("lycanroc-midday", "lycanroc-dusk" → "dusk";
 * "charizard", "charizard-mega-y" → "mega-y"; "meowstic-male", "meowstic-f-mega" → "f-mega").
 * Empty for the default form itself.
 * @param {string} defaultSlug @param {string} formSlug
 */
export function formSuffix(defaultSlug, formSlug) {
  const base = String(defaultSlug ?? '')
    .toLowerCase()
    .split('-');
  const form = String(formSlug ?? '')
    .toLowerCase()
    .split('-');
  if (base.join('-') === form.join('-')) return '';
  let shared = 0;
  while (shared < base.length && shared < form.length - 1 && base[shared] === form[shared]) shared++;
  return form.slice(shared || 0).join('-');
}

/**
 * The simulator's species name of a form: the species' English name, then the form's
 * suffix ("mega-y" → "-Mega-Y"; the female form of a gendered species → "-F"). The default
 * form of a species that is named by gender ("…-male") carries no suffix.
 * @param {string} englishName @param {string} speciesSlug the default form's PokéAPI name
 * @param {string} formName the form's PokéAPI name (or an M-C form's key prefixed by the species slug)
 */
export function textSpeciesName(englishName, speciesSlug, formName) {
  let suffix = formSuffix(speciesSlug, formName || speciesSlug);
  if (!suffix || suffix === 'male') return englishName;
  if (suffix === 'female') suffix = 'f';
  // PokéAPI names Paldean Tauros by breed ("tauros-paldea-combat-breed"), the simulator does not.
  suffix = suffix
    .replace(/-female$/, '-f')
    .replace(/-male$/, '-m')
    .replace(/-breed$/, '');
  return `${englishName}-${suffix
    .split('-')
    .map((p) => (p ? p[0].toUpperCase() + p.slice(1) : p))
    .join('-')}`;
}

/**
 * Splits a species name of the text into a roster species and the rest (the form), by the
 * longest species key it starts with.
 * @param {string} name @param {{id: number, keys: string[]}[]} species
 * @returns {{id: number, rest: string} | null}
 */
export function matchTextSpecies(name, species) {
  const wanted = textKey(name);
  if (!wanted) return null;
  let best = null;
  for (const entry of species) {
    for (const key of entry.keys) {
      if (key && wanted.startsWith(key) && (!best || key.length > best.length)) best = { id: entry.id, length: key.length };
    }
  }
  return best ? { id: best.id, rest: wanted.slice(best.length) } : null;
}

/** Short suffixes of the text format and the PokéAPI words they stand for. */
const FORM_REST_ALIASES = { f: 'female', m: 'male' };

/**
 * The form a suffix names among a species' forms, each given by its key without the
 * species part ("megay", "female", "megaz"); -1 when none does.
 * @param {string} rest @param {string[]} formKeys
 */
export function matchTextForm(rest, formKeys) {
  if (!rest) return -1;
  const candidates = [
    rest,
    FORM_REST_ALIASES[rest],
    rest.replace(/f$/, 'female'),
    rest.replace(/^f(?=mega)/, 'female'),
    `${rest}breed`,
  ].filter(Boolean);
  for (const candidate of candidates) {
    const index = formKeys.indexOf(candidate);
    if (index >= 0) return index;
  }
  return -1;
}

/** The nature index of an English nature name, or -1. @param {string} name @param {string[]} englishNames */
export function matchTextNature(name, englishNames) {
  const key = textKey(name);
  return key ? englishNames.findIndex((n) => textKey(n) === key) : -1;
}
