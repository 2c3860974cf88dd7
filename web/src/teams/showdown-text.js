// The team text of battle simulators ("Species @ Item", "Ability: …", "EVs: 32 Atk / 32 Spe",
// "Jolly Nature", "- Move"), read and written. For this game the numbers on the EVs line
// are Stat Points; classic EVs are recognised and converted. Names stay English here;
// mapping them to the roster, forms, items and moves is done by the caller's resolver.
import { STAT_KEYS, STAT_POINTS_PER_STAT, STAT_POINTS_TOTAL, zeroStatPoints } from './snapshot.js';

/** Pasted team texts longer than this (100 000 characters) are refused unread. */
export const TEAM_TEXT_MAX_CHARS = 100_000;
const TEAM_TEXT_MAX_SETS = 6;

/** The stat names of the text format, in stat order. */
const TEXT_STAT_NAMES = { hp: 'HP', atk: 'Atk', def: 'Def', spa: 'SpA', spd: 'SpD', spe: 'Spe' };

const STAT_ALIASES = {
  hp: 'hp', atk: 'atk', attack: 'atk', def: 'def', defense: 'def', spa: 'spa', satk: 'spa', spatk: 'spa',
  spd: 'spd', sdef: 'spd', spdef: 'spd', spe: 'spe', spc: 'spe', speed: 'spe', init: 'spe',
};

/** Lower-case letters and digits only: how names of the text are compared. */
export function textKey(name) {
  return String(name ?? '').toLowerCase().normalize('NFKD').replace(/[^a-z0-9]/g, '');
}

/**
 * @typedef {{species: string, nickname: string, item: string, ability: string, nature: string,
 *   statPoints: import('./snapshot.js').StatPoints, converted: boolean, moves: string[], line: number,
 *   hasStats?: boolean}} TextSet
 */

/**
 * Reads "32 Atk / 4 SpD" into values per stat key; unknown stat names are reported.
 * @returns {{values: Record<string, number>, unknown: string[]}}
 */
function readStatLine(rest) {
  /** @type {Record<string, number>} */
  const values = {};
  const unknown = [];
  for (const part of rest.split('/')) {
    const m = /^\s*(\d+)\s+([A-Za-z. ]+?)\s*$/.exec(part);
    if (!m) {
      if (part.trim()) unknown.push(part.trim());
      continue;
    }
    const key = STAT_ALIASES[textKey(m[2])];
    if (!key) unknown.push(part.trim());
    else values[key] = (values[key] ?? 0) + Number(m[1]);
  }
  return { values, unknown };
}

/**
 * Stat points from an EVs line: values that fit the game's budget (each at most 32, sum at
 * most 66) are Stat Points already; otherwise they are classic EVs, floor((EV + 4) / 8)
 * each, at most 32.
 */
export function statPointsFromEvLine(values) {
  const list = STAT_KEYS.map((k) => values[k] ?? 0);
  const fits = list.every((v) => v <= STAT_POINTS_PER_STAT) && list.reduce((a, b) => a + b, 0) <= STAT_POINTS_TOTAL;
  const out = zeroStatPoints();
  for (const k of STAT_KEYS) {
    const v = values[k] ?? 0;
    out[k] = fits ? v : Math.min(STAT_POINTS_PER_STAT, Math.floor((v + 4) / 8));
  }
  return { statPoints: out, converted: !fits };
}

function firstLine(line, set) {
  let head = line;
  const at = head.indexOf(' @ ');
  if (at >= 0) {
    set.item = head.slice(at + 3).trim();
    head = head.slice(0, at);
  }
  head = head.trim().replace(/\s*\((?:M|F)\)$/, '');
  const paren = /^(.*)\(([^()]+)\)$/.exec(head);
  if (paren && paren[1].trim()) {
    set.nickname = paren[1].trim();
    set.species = paren[2].trim();
  } else {
    set.species = head.trim();
  }
}

/**
 * Reads a pasted team text: blocks separated by blank lines, at most six sets; a header
 * "=== … ===" may carry the team name. Lines the format has but the game does not use
 * (level, shiny, IVs, tera type, happiness, …) are passed over.
 * @param {string} text
 * @returns {{name: string, sets: TextSet[], problems: string[]}}
 */
export function parseTeamText(text) {
  const source = String(text ?? '');
  if (source.length > TEAM_TEXT_MAX_CHARS) throw new Error(`text over ${TEAM_TEXT_MAX_CHARS} characters`);
  const lines = source.replace(/\r\n?/g, '\n').split('\n');
  /** @type {TextSet[]} */
  const sets = [];
  const problems = [];
  let name = '';
  let current = null;
  let extraSets = 0;
  lines.forEach((raw, index) => {
    const line = raw.trim();
    if (!line) {
      current = null;
      return;
    }
    const header = /^===\s*(?:\[[^\]]*\]\s*)?(.*?)\s*===$/.exec(line);
    if (header) {
      current = null;
      if (!name && header[1]) name = header[1];
      return;
    }
    if (!current) {
      if (sets.length >= TEAM_TEXT_MAX_SETS) {
        extraSets += 1;
        current = { ignored: true };
        return;
      }
      current = { species: '', nickname: '', item: '', ability: '', nature: '', statPoints: zeroStatPoints(), converted: false, moves: [], line: index + 1, hasStats: false };
      sets.push(current);
      firstLine(line, current);
      return;
    }
    if (current.ignored) return;
    const move = /^[-~]\s*(.+)$/.exec(line);
    if (move) {
      if (current.moves.length < 4) current.moves.push(move[1].trim().replace(/^Hidden Power \[(.*)\]$/i, 'Hidden Power $1'));
      else problems.push(move[1].trim());
      return;
    }
    const nature = /^(\S+)\s+Nature$/i.exec(line);
    if (nature) {
      current.nature = nature[1];
      return;
    }
    const field = /^([A-Za-z][A-Za-z ]*?)\s*:\s*(.*)$/.exec(line);
    if (!field) return;
    const key = field[1].toLowerCase();
    if (key === 'ability') current.ability = field[2].trim();
    else if (key === 'evs' || key === 'sps') {
      const { values, unknown } = readStatLine(field[2]);
      problems.push(...unknown);
      if (key === 'sps') {
        for (const k of STAT_KEYS) current.statPoints[k] = values[k] ?? 0;
        current.converted = false;
      } else {
        const read = statPointsFromEvLine(values);
        current.statPoints = read.statPoints;
        current.converted = read.converted;
      }
    }
  });
  if (extraSets) problems.push(`+${extraSets}`);
  for (const set of sets) delete set.hasStats;
  return { name, sets, problems };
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
  const stats = STAT_KEYS.filter((k) => Number(set.statPoints?.[k]) > 0).map((k) => `${Number(set.statPoints[k])} ${TEXT_STAT_NAMES[k]}`);
  if (stats.length) out += `EVs: ${stats.join(' / ')}  \n`;
  if (set.nature) out += `${set.nature} Nature  \n`;
  for (const move of set.moves ?? []) if (move) out += `- ${move}  \n`;
  return out;
}

/** A team text: sets separated by one blank line. */
export function writeTeamText(sets) {
  return sets.map(writeTextSet).join('\n');
}

/**
 * The simulator's species name of a form: the species' English name, then the form's
 * suffix ("mega-y" → "-Mega-Y"; the female form of a gendered species → "-F"). The default
 * form of a species that is named by gender ("…-male") carries no suffix.
 * @param {string} englishName @param {string} speciesSlug the default form's PokéAPI name
 * @param {string} formName the form's PokéAPI name (or an M-C form's key prefixed by the species slug)
 */
export function textSpeciesName(englishName, speciesSlug, formName) {
  const slug = String(speciesSlug ?? '').toLowerCase();
  const form = String(formName ?? '').toLowerCase();
  if (!form || form === slug) return englishName;
  const root = slug.replace(/-(male|female)$/, '');
  let suffix = form.startsWith(`${root}-`) ? form.slice(root.length + 1) : form;
  if (suffix === 'male') return englishName;
  if (suffix === 'female') suffix = 'f';
  suffix = suffix.replace(/-female$/, '-f').replace(/-male$/, '-m');
  return `${englishName}-${suffix.split('-').map((p) => (p ? p[0].toUpperCase() + p.slice(1) : p)).join('-')}`;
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
  const candidates = [rest, FORM_REST_ALIASES[rest], rest.replace(/f$/, 'female'), rest.replace(/^f(?=mega)/, 'female')].filter(Boolean);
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
