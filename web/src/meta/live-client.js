// Client of the tournament-statistics service: the ranked Doubles meta, the teammate pairs
// derived from per-Pokémon battle rows, and usage profiles. Everything loaded is kept for
// the life of the page; a failed load is forgotten so the next call tries again.
import {
  LIVE_PAIR_SOURCES,
  LIVE_RECORD_FALLBACK_LIMIT,
  liveApiExtractStats,
  liveApiIsRanked,
  liveApiMetaEntries,
  liveApiMetaSeason,
  liveApiOrderRanked,
  liveApiPairSeason,
  liveApiCollectPairs,
  liveApiScorePairs,
  liveApiShowdownId,
  liveApiTeammateFallbackPairs,
  mapFailed,
  mapWithConcurrency,
  parseLiveProfile,
} from './live-extract.js';

/**
 * @typedef {import('./live-extract.js').RankedEntry} RankedEntry
 * @typedef {import('./live-extract.js').TeammatePair} TeammatePair
 * @typedef {import('./live-extract.js').LiveProfile} LiveProfile
 * @typedef {{ranked: RankedEntry[], pokemonRows: Array<{name: string, rank: number, usage: number}>,
 *   pairs: TeammatePair[], season: string, updatedAt: number, pairLoading: boolean}} LiveTeamMeta
 * @typedef {{json: (url: string, timeout?: number, options?: RequestInit) => Promise<any>,
 *   webBase: string, rawBase: string, species: Array<{name: string, id: number}>,
 *   roster: () => import('./live-extract.js').Roster, onPairsReady?: () => void,
 *   now?: () => number}} LiveClientDeps
 */

const META_FILE_PATH = '/data/builder/meta-doubles.json';
const META_TIMEOUT = 12000;
const RECORD_TIMEOUT = 10000;
const PAIR_ROWS_TIMEOUT = 10000;
const PROFILE_TIMEOUT = 12000;
const RECORD_CONCURRENCY = 3;
const PAIR_CONCURRENCY = 2;

const NO_CACHE_JSON = { cache: /** @type {RequestCache} */ ('no-store'), headers: { Accept: 'application/json' } };

/** The service's API base: its web base address followed by /api. @param {string} webBase */
const liveApiBase = (webBase) => `${webBase}/api`;

/**
 * One statistics client. The page makes one with the real JSON client and configuration;
 * tests make theirs with a stand-in.
 * @param {LiveClientDeps} deps
 */
export function createLiveClient({ json, webBase, rawBase, species, roster, onPairsReady = () => {}, now = Date.now }) {
  const api = liveApiBase(webBase);
  const metaAddresses = [`${webBase}${META_FILE_PATH}`, `${rawBase}${META_FILE_PATH}`];

  /** @type {LiveTeamMeta|null} */
  let liveTeamMetaCache = null;
  /** @type {Promise<LiveTeamMeta>|null} */
  let pending = null;
  /** @type {Map<string, Promise<LiveProfile>>} */
  const livePokemonProfileCache = new Map();

  async function fetchMetaFile() {
    let lastError = null;
    for (const address of metaAddresses) {
      try {
        const body = await json(address, META_TIMEOUT, NO_CACHE_JSON);
        if (body !== null && body !== undefined) return body;
        lastError = new Error('empty answer');
      } catch (err) {
        lastError = err;
      }
      console.warn('Live Meta source failed:', address, lastError);
    }
    throw lastError ?? new Error('Champions Battle Data: Meta-Daten konnten nicht geladen werden.');
  }

  /** Ranks from the per-Pokémon ranking records, for a meta file that carries none. @param {RankedEntry[]} entries */
  async function withRankingRecords(entries) {
    const chosen = entries.slice(0, LIVE_RECORD_FALLBACK_LIMIT);
    const records = await mapWithConcurrency(chosen, RECORD_CONCURRENCY, (entry) =>
      json(`${api}/pokemon/${encodeURIComponent(entry.id)}?format=Doubles`, RECORD_TIMEOUT, NO_CACHE_JSON),
    );
    return chosen.map((entry, i) => {
      if (mapFailed(records[i])) return entry;
      const stats = liveApiExtractStats(records[i]);
      return { ...entry, rank: stats.rank, usage: stats.usage };
    });
  }

  async function loadNow() {
    const file = await fetchMetaFile();
    let entries = liveApiMetaEntries(file, species, roster());
    if (!entries.some(liveApiIsRanked)) entries = await withRankingRecords(entries);
    const ranked = liveApiOrderRanked(entries);
    if (ranked.length === 0) throw new Error('Champions Battle Data: keine aktuellen Doubles-Rangdaten gefunden.');
    /** @type {LiveTeamMeta} */
    const result = {
      ranked,
      pokemonRows: ranked.map(({ name, rank, usage }) => ({ name, rank, usage })),
      pairs: [],
      season: liveApiMetaSeason(file),
      updatedAt: now(),
      pairLoading: true,
    };
    liveTeamMetaCache = result;
    // The ranking shows at once; the pairs follow in the background.
    loadLiveTeamPairs(ranked, file, result);
    return result;
  }

  /** @returns {Promise<LiveTeamMeta>} */
  function loadLiveTeamMeta() {
    if (liveTeamMetaCache) return Promise.resolve(liveTeamMetaCache);
    if (pending) return pending;
    const request = loadNow().finally(() => {
      if (pending === request) pending = null;
    });
    pending = request;
    return request;
  }

  /**
   * Derives the teammate pairs into `meta` and asks the page to render again. Never fails:
   * a derivation that breaks as a whole just ends the loading state.
   * @param {RankedEntry[]} ranked @param {any} file @param {LiveTeamMeta} meta
   */
  async function loadLiveTeamPairs(ranked, file, meta) {
    try {
      const sources = ranked.slice(0, LIVE_PAIR_SOURCES);
      const results = await mapWithConcurrency(sources, PAIR_CONCURRENCY, (entry) =>
        json(`${api}/battle/Doubles/${encodeURIComponent(entry.id)}`, PAIR_ROWS_TIMEOUT, { cache: 'no-store' }),
      );
      const answers = results.map((answer) => (mapFailed(answer) ? undefined : answer));
      const rosterIds = roster();
      let drafts = liveApiCollectPairs(sources, answers, species, rosterIds);
      if (drafts.size === 0) drafts = liveApiTeammateFallbackPairs(sources, species, rosterIds);
      meta.pairs = liveApiScorePairs(drafts.values(), ranked);
      meta.season = liveApiPairSeason(answers, file, meta.season);
      meta.pairLoading = false;
      meta.updatedAt = now();
    } catch (err) {
      meta.pairLoading = false;
      console.error('Live teammate pairs:', err);
      return;
    }
    onPairsReady();
  }

  /** @param {string} name @returns {Promise<LiveProfile>} */
  function loadLivePokemonProfile(name) {
    const key = liveApiShowdownId(name);
    const cached = livePokemonProfileCache.get(key);
    if (cached) return cached;
    const request = json(`${api}/battle/Doubles/${encodeURIComponent(key)}`, PROFILE_TIMEOUT).then(
      (answer) => parseLiveProfile(name, answer),
      (err) => {
        if (livePokemonProfileCache.get(key) === request) livePokemonProfileCache.delete(key);
        throw err;
      },
    );
    livePokemonProfileCache.set(key, request);
    return request;
  }

  return {
    loadLiveTeamMeta,
    loadLiveTeamPairs,
    loadLivePokemonProfile,
    /** The meta result once loaded, else null. */
    get liveTeamMetaCache() {
      return liveTeamMetaCache;
    },
  };
}
