// Tolerant readings of the tournament-statistics service's answers. The service has
// shipped several shapes (lists under different fields, numbers as texts with a decimal
// comma, ranks inside format containers or missing), so every field is read through
// these rules. Pure: no DOM, no network; the species list and the roster are passed in.

/**
 * @typedef {{raw: any, id: string, name: string, rank: number, usage: number}} RankedEntry
 * @typedef {{names: [string, string], ids: [string, string], pcts: number[]}} PairDraft
 * @typedef {{names: [string, string], ids: [string, string], score: number, hasPercentage: boolean,
 *   rankA: number, rankB: number}} TeammatePair
 * @typedef {{name: string, pct: number}} ProfileItem
 * @typedef {{name: string, season: string, nature: ProfileItem[], spreads: ProfileItem[],
 *   item: ProfileItem[], ability: ProfileItem[], moves: ProfileItem[], teammates: ProfileItem[]}} LiveProfile
 * @typedef {{name: string, id: number}} SpeciesEntry
 * @typedef {{has(id: any): boolean} | Array<string|number>} Roster
 */

/** At most this many ranked Pokémon are kept. */
const LIVE_RANKED_LIMIT = 30;
/** Teammate pairs kept after ordering. */
const LIVE_PAIR_LIMIT = 22;
/** Ranked Pokémon whose battle rows feed the pairs. */
export const LIVE_PAIR_SOURCES = 12;
/** Teammate rows read per answer. */
const LIVE_TEAMMATE_ROWS = 30;
/** Names read from a meta entry's `teammates` list when no battle row had a percentage. */
const LIVE_FALLBACK_TEAMMATES = 10;
/** Entries for which ranking records are requested when the meta file carries no ranks. */
export const LIVE_RECORD_FALLBACK_LIMIT = 60;
/** Items per usage-profile list. */
const LIVE_PROFILE_LIST_LIMIT = 10;

/** Fields that may hold the entry list of a meta file, in the order they are tried. */
const LIVE_META_LIST_FIELDS = ['pokemon', 'rankedPokemon', 'rankings', 'rows', 'results', 'data'];

const ID_FIELDS = ['showdownId', 'id', 'name', 'title', 'saved_name'];
const NAME_FIELDS = ['showdownName', 'name', 'saved_name', 'title', 'base_name', 'showdownId', 'id'];

const SUMMARY_RANK_KEYS = ['doublesRank', 'rank', 'usageRank'];
const SUMMARY_USAGE_KEYS = ['doublesUsage', 'usagePercentage', 'usage', 'usage_percent', 'usagePercent'];
const LOOSE_RANK_KEYS = ['doublesRank', 'doubles_rank', 'rank', 'usageRank', 'usage_rank'];
const LOOSE_USAGE_KEYS = ['doublesUsage', 'doubles_usage', 'usagePercentage', 'usage_percent', 'usagePercent', 'usage'];
/** Further fields a meta entry may carry its rank and usage in. */
const ENTRY_RANK_KEYS = [...LOOSE_RANK_KEYS, 'position'];
const ENTRY_USAGE_KEYS = [...LOOSE_USAGE_KEYS, 'percentage_value', 'percentage'];

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

/** A field value as trimmed text; objects and missing values give ''. */
function text(value) {
  if (typeof value === 'string') return value.trim();
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return '';
}

/** The first field of `fields` that is non-empty text after trimming, or ''. */
function firstText(record, fields) {
  if (!isObject(record)) return '';
  for (const field of fields) {
    const value = text(record[field]);
    if (value) return value;
  }
  return '';
}

/** Normalized id: lower-case letters, digits and hyphens of the first identity field. @param {any} record */
export function liveApiPokemonId(record) {
  return firstText(record, ID_FIELDS)
    .toLowerCase()
    .replace(/[^a-z0-9-]/g, '');
}

/** @param {any} record */
export function liveApiDisplayName(record) {
  return firstText(record, NAME_FIELDS);
}

/** Arcanine-Hisui gives arcanine; both apostrophe forms read the same. @param {unknown} name */
export function liveApiBaseName(name) {
  const base = String(name ?? '')
    .toLowerCase()
    .trim()
    .replace(/[\u2018\u2019]/g, "'");
  const hyphen = base.indexOf('-');
  return hyphen >= 0 ? base.slice(0, hyphen) : base;
}

/** The key a usage profile is requested and cached under (Raichu-Mega-Y gives raichumegay). @param {unknown} name */
export function liveApiShowdownId(name) {
  const key = String(name ?? '')
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');
  // The Mega's battle rows are filed under the base form.
  return key === 'floetteeternalmega' ? 'floetteeternal' : key;
}

/** Larger numbers than this (ranks, counts, percentages) are no figure of a ranking. */
const LIVE_NUMBER_LIMIT = 1e9;

/**
 * 12.5, "12,5 %" and "12.5" read 12.5; anything without digits, and a number beyond
 * ±1,000,000,000 (a 400-digit one would read as Infinity), reads 0. @param {unknown} value
 */
export function liveApiNumber(value) {
  let n = 0;
  if (typeof value === 'number') n = value;
  else if (typeof value === 'string') {
    const m = /-?\d+(?:\.\d+)?/.exec(value.replace(',', '.'));
    n = m ? Number(m[0]) : 0;
  }
  return Number.isFinite(n) && Math.abs(n) <= LIVE_NUMBER_LIMIT ? n : 0;
}

/**
 * The first key (in order) whose field reads above 0: the field of exactly that name,
 * else one whose name matches ignoring case. 0 when none does.
 * @param {any} record @param {string[]} keys
 */
function liveApiKeyedNumber(record, keys) {
  if (!isObject(record)) return 0;
  const fields = Object.keys(record);
  for (const key of keys) {
    const exact = liveApiNumber(record[key]);
    if (exact > 0) return exact;
    const lower = key.toLowerCase();
    const other = fields.find((field) => field !== key && field.toLowerCase() === lower);
    if (other !== undefined) {
      const loose = liveApiNumber(record[other]);
      if (loose > 0) return loose;
    }
  }
  return 0;
}

/** Rank and usage that one container states under its summary keys. @param {any} container */
function liveApiSummary(container) {
  return {
    rank: liveApiKeyedNumber(container, SUMMARY_RANK_KEYS),
    usage: liveApiKeyedNumber(container, SUMMARY_USAGE_KEYS),
  };
}

/** The first present field of `keys` in a container, read as a number (0 when none is present). */
function firstPresentNumber(container, keys) {
  if (!isObject(container)) return 0;
  for (const key of keys) {
    const value = container[key];
    if (value !== undefined && value !== null && value !== '') return liveApiNumber(value);
  }
  return 0;
}

/**
 * Rank and usage of a meta entry or ranking record. Only the ranking fields are read, so
 * percentages of moves or items elsewhere in the entry never count as usage.
 * @param {any} entry
 */
export function liveApiExtractStats(entry) {
  if (!isObject(entry)) return { rank: 0, usage: 0 };
  const summary = isObject(entry.summary) ? entry.summary : undefined;
  const summaryFormats = isObject(summary?.formats) ? summary.formats : undefined;
  const formats = isObject(entry.formats) ? entry.formats : undefined;
  const containers = [
    summary?.Doubles,
    summary?.doubles,
    summaryFormats?.Doubles,
    summaryFormats?.doubles,
    entry.Doubles,
    entry.doubles,
    formats?.Doubles,
    formats?.doubles,
    summary,
    entry,
  ].filter(isObject);
  for (const container of containers) {
    const stats = liveApiSummary(container);
    if (stats.rank > 0 || stats.usage > 0) return stats;
  }

  const loose = [summary, summary?.Doubles, summary?.doubles, entry.Doubles, entry.doubles, entry].filter(isObject);
  const pick = (keys) => {
    for (const container of loose) {
      const value = firstPresentNumber(container, keys);
      if (value !== 0) return value;
    }
    return 0;
  };
  return { rank: pick(LOOSE_RANK_KEYS), usage: pick(LOOSE_USAGE_KEYS) };
}

/** @param {Roster} roster @param {number} id */
function rosterHas(roster, id) {
  if (!roster) return false;
  if (Array.isArray(roster)) return roster.includes(id) || roster.includes(String(id));
  return roster.has(id) || roster.has(String(id));
}

/**
 * Whether a name belongs to the game's roster. While the species list is still empty every
 * name passes, so the page is not emptied by a slow start-up.
 * @param {unknown} name @param {SpeciesEntry[]} species @param {Roster} roster
 */
export function liveApiChampionsAvailable(name, species, roster) {
  if (!species || species.length === 0) return true;
  return rosterNames(species, roster).has(liveApiBaseName(name));
}

/** @type {WeakMap<SpeciesEntry[], {length: number, roster: Roster, names: Set<string>}>} */
const rosterNameIndex = new WeakMap();

/**
 * The names of the species that have a roster place, made once per species list and
 * roster (again when the list has grown), so a meta file of n entries costs n look-ups,
 * not n passes over the species list.
 * @param {SpeciesEntry[]} species @param {Roster} roster
 */
function rosterNames(species, roster) {
  const held = rosterNameIndex.get(species);
  if (held && held.length === species.length && held.roster === roster) return held.names;
  const names = new Set();
  for (const entry of species) if (entry && rosterHas(roster, entry.id)) names.add(entry.name);
  rosterNameIndex.set(species, { length: species.length, roster, names });
  return names;
}

/** The entry list of a meta file: the file itself, or its first list-valued field. @param {any} file */
function liveApiMetaList(file) {
  if (Array.isArray(file)) return file;
  if (!isObject(file)) return [];
  for (const field of LIVE_META_LIST_FIELDS) {
    if (Array.isArray(file[field])) return file[field];
  }
  return [];
}

/** The season a meta file names, "Current" when it names none. @param {any} file */
export function liveApiMetaSeason(file) {
  return firstText(file, ['season', 'defaultSeason', 'currentSeason']) || 'Current';
}

/**
 * The meta file's entries that can be shown: with id, name and a roster place, each with
 * its rank and usage read as far as the entry carries them.
 * @param {any} file @param {SpeciesEntry[]} species @param {Roster} roster
 * @returns {RankedEntry[]}
 */
export function liveApiMetaEntries(file, species, roster) {
  /** @type {RankedEntry[]} */
  const kept = [];
  for (const raw of liveApiMetaList(file)) {
    const id = liveApiPokemonId(raw);
    const name = liveApiDisplayName(raw);
    if (!id || !name || !liveApiChampionsAvailable(name, species, roster)) continue;
    const stats = liveApiExtractStats(raw);
    kept.push({
      raw,
      id,
      name,
      rank: stats.rank || liveApiKeyedNumber(raw, ENTRY_RANK_KEYS),
      usage: stats.usage || liveApiKeyedNumber(raw, ENTRY_USAGE_KEYS),
    });
  }
  return kept;
}

/** @param {RankedEntry} entry */
export const liveApiIsRanked = (entry) => entry.rank > 0 || entry.usage > 0;

/**
 * Ranked entries in ranking order: entries with a rank first, by rank (equal ranks keep
 * their order); then those with only a usage, by usage descending, then by name. At most 30.
 * @param {RankedEntry[]} entries
 */
export function liveApiOrderRanked(entries) {
  const ranked = entries.filter(liveApiIsRanked);
  const order = ranked.map((entry, index) => ({ entry, index }));
  order.sort((a, b) => {
    const ra = a.entry.rank > 0;
    const rb = b.entry.rank > 0;
    if (ra !== rb) return ra ? -1 : 1;
    if (ra) return a.entry.rank - b.entry.rank || a.index - b.index;
    if (a.entry.usage !== b.entry.usage) return b.entry.usage - a.entry.usage;
    if (a.entry.name !== b.entry.name) return a.entry.name < b.entry.name ? -1 : 1;
    return a.index - b.index;
  });
  return order.slice(0, LIVE_RANKED_LIMIT).map(({ entry }) => entry);
}

/** A row's percentage: `percentage_value`, else `percentage`, read as a number. */
function rowPercentage(row) {
  const value = row.percentage_value;
  return liveApiNumber(value !== undefined && value !== null && value !== '' ? value : row.percentage);
}

/**
 * Teammate pairs from the battle rows of ranked Pokémon. Each answer belongs to the ranked
 * entry at the same position; a missing answer (failed request) has no rows.
 * @param {RankedEntry[]} ranked @param {any[]} answers
 * @param {SpeciesEntry[]} species @param {Roster} roster
 * @returns {Map<string, PairDraft>}
 */
export function liveApiCollectPairs(ranked, answers, species, roster) {
  /** @type {Map<string, PairDraft>} */
  const pairs = new Map();
  ranked.forEach((entry, i) => {
    const answer = answers[i];
    const rows = isObject(answer) && Array.isArray(answer.rows) ? answer.rows : [];
    const teammateRows = rows
      .filter((row) => isObject(row) && text(row.category).toLowerCase().startsWith('teammate'))
      .slice(0, LIVE_TEAMMATE_ROWS);
    for (const row of teammateRows) {
      const id = liveApiPokemonId({ showdownId: row.showdownId, id: row.id, name: row.name });
      const name = firstText(row, ['showdownName', 'name', 'title']);
      if (!id || !name || id === entry.id) continue;
      if (!liveApiChampionsAvailable(name, species, roster)) continue;
      const pct = rowPercentage(row);
      if (!(pct > 0)) continue;
      addPair(pairs, entry, id, name).pcts.push(pct);
    }
  });
  return pairs;
}

/** @param {Map<string, PairDraft>} pairs @param {RankedEntry} entry @param {string} id @param {string} name */
function addPair(pairs, entry, id, name) {
  const key = [entry.id, id].sort().join('|');
  let pair = pairs.get(key);
  if (!pair) {
    pair = { names: [entry.name, name], ids: [entry.id, id], pcts: [] };
    pairs.set(key, pair);
  }
  return pair;
}

/**
 * Pairs without percentages from the meta file's `teammates` lists, for when no battle row
 * gave any.
 * @param {RankedEntry[]} ranked @param {SpeciesEntry[]} species @param {Roster} roster
 * @returns {Map<string, PairDraft>}
 */
export function liveApiTeammateFallbackPairs(ranked, species, roster) {
  /** @type {Map<string, PairDraft>} */
  const pairs = new Map();
  for (const entry of ranked) {
    const teammates = Array.isArray(entry.raw?.teammates) ? entry.raw.teammates : [];
    for (const mate of teammates.slice(0, LIVE_FALLBACK_TEAMMATES)) {
      const record = isObject(mate) ? mate : { name: mate };
      const id = liveApiPokemonId(record);
      const name = liveApiDisplayName(record);
      if (!id || !name || id === entry.id) continue;
      if (!liveApiChampionsAvailable(name, species, roster)) continue;
      const key = [entry.id, id].sort().join('|');
      if (!pairs.has(key)) pairs.set(key, { names: [entry.name, name], ids: [entry.id, id], pcts: [] });
    }
  }
  return pairs;
}

/**
 * Scored pairs in display order: pairs with a percentage first, then by score descending,
 * then by the ranks of their two members (an unranked member after every ranked one). At most 22.
 * @param {Iterable<PairDraft>} drafts @param {RankedEntry[]} ranked
 * @returns {TeammatePair[]}
 */
export function liveApiScorePairs(drafts, ranked) {
  const rankOf = new Map();
  for (const entry of ranked) if (!rankOf.has(entry.id)) rankOf.set(entry.id, entry.rank);
  const pairs = [...drafts].map((draft) => {
    const hasPercentage = draft.pcts.length > 0;
    return {
      names: draft.names,
      ids: draft.ids,
      score: hasPercentage ? draft.pcts.reduce((sum, pct) => sum + pct, 0) / draft.pcts.length : 0,
      hasPercentage,
      rankA: rankOf.get(draft.ids[0]) || 0,
      rankB: rankOf.get(draft.ids[1]) || 0,
    };
  });
  const rankKey = (rank) => (rank > 0 ? rank : Infinity);
  pairs.sort((a, b) => {
    if (a.hasPercentage !== b.hasPercentage) return a.hasPercentage ? -1 : 1;
    if (a.score !== b.score) return b.score - a.score;
    const byA = rankKey(a.rankA) - rankKey(b.rankA);
    if (byA) return byA;
    const byB = rankKey(a.rankB) - rankKey(b.rankB);
    return Number.isNaN(byB) ? 0 : byB;
  });
  return pairs.slice(0, LIVE_PAIR_LIMIT);
}

/**
 * The season after the pairs are in: the one season the battle rows name when they agree,
 * else the meta file's default, else the season held, else "Current".
 * @param {any[]} answers @param {any} file @param {string} [held]
 */
export function liveApiPairSeason(answers, file, held) {
  const seasons = new Set();
  for (const answer of answers) {
    const season = isObject(answer) ? text(answer.season) : '';
    if (season) seasons.add(season);
  }
  if (seasons.size === 1) return [...seasons][0];
  return firstText(file, ['defaultSeason']) || text(held) || 'Current';
}

/**
 * Profile lists with the category words each takes. Plural categories contain their word,
 * except "abilities", which is listed itself so that the service's ability rows are read.
 * @type {Array<['nature'|'spreads'|'item'|'ability'|'moves'|'teammates', string[]]>}
 */
const LIVE_PROFILE_LISTS = [
  ['nature', ['nature']],
  ['spreads', ['spread', 'ev', 'stat spread', 'stat']],
  ['item', ['item', 'held item']],
  ['ability', ['ability', 'abilities']],
  ['moves', ['move']],
  ['teammates', ['teammate', 'team mate']],
];

/**
 * A usage profile from a battle rows answer. A row may land in several lists.
 * @param {string} name @param {any} answer
 * @returns {LiveProfile}
 */
export function parseLiveProfile(name, answer) {
  const rows = isObject(answer) && Array.isArray(answer.rows) ? answer.rows.filter(isObject) : [];
  const categories = rows.map((row) => text(row.category).toLowerCase().replace(/[_-]+/g, ' '));
  const profile = /** @type {LiveProfile} */ ({ name, season: (isObject(answer) && text(answer.season)) || 'Current' });
  for (const [list, words] of LIVE_PROFILE_LISTS) {
    /** @type {ProfileItem[]} */
    const items = [];
    rows.forEach((row, i) => {
      if (items.length >= LIVE_PROFILE_LIST_LIMIT) return;
      if (!words.some((word) => categories[i] === word || categories[i].includes(word))) return;
      items.push({ name: firstText(row, ['name', 'label']) || '—', pct: rowPercentage(row) });
    });
    profile[list] = items;
  }
  return profile;
}

const FAILED = Symbol('failed');

/** The marker a failed worker leaves at its index. @param {unknown} error */
function failure(error) {
  return { [FAILED]: true, error };
}

/** Whether a result of `mapWithConcurrency` is a failure marker. @param {unknown} value */
export function mapFailed(value) {
  return isObject(value) && /** @type {any} */ (value)[FAILED] === true;
}

/**
 * Runs `worker` over `items` with at most `limit` running at once. Results keep the input
 * order; a worker that fails leaves a failure marker (see `mapFailed`) at its index and the
 * others go on.
 * @template T, R
 * @param {T[]} items @param {number} limit @param {(item: T, index: number) => Promise<R> | R} worker
 * @returns {Promise<Array<R | {error: unknown}>>}
 */
export async function mapWithConcurrency(items, limit, worker) {
  const results = new Array(items.length);
  let next = 0;
  const runner = async () => {
    while (next < items.length) {
      const index = next++;
      try {
        results[index] = await worker(items[index], index);
      } catch (error) {
        results[index] = failure(error);
      }
    }
  };
  const count = Math.max(1, Math.min(Math.floor(limit) || 0, items.length));
  await Promise.all(Array.from({ length: count }, runner));
  return results;
}
