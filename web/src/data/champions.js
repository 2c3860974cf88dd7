// What is specific to Pokémon Champions: its roster, the Mega-capable species, the forms
// Regulation Set M-C added (they exist in no outside source, so they are built in), the
// learnable moves from the community data set with their corrections and fallbacks, and
// the move and type labels. No network at import; the loads start when first asked for.
import { CONFIG } from '../config.js';
import { escapeHtml } from '../ui/escape.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { deM, localized } from './names.js';
import { records } from './records.js';
import { fetchWithin, json } from './json.js';
import { TYPES, typeByEnglishName } from '../core/type-table.js';
import { normMoveName } from '../core/names.js';
import { moveCategoryLabel } from '../core/labels.js';
import { isChampionsBattleForm } from '../core/battle-forms.js';

/** The English type names of the community data set, in the program's type order. */
const TYPE_ORDER = TYPES.map((row) => row.en);

/** Full learnsets for two forms whose data-set entries are merged. */
const CHAMPIONS_FORM_MOVE_OVERRIDES = Object.freeze({
  ninetales: Object.freeze([
    'Agility',
    'Attract',
    'Baby-Doll Eyes',
    'Baton Pass',
    'Body Slam',
    'Burning Jealousy',
    'Calm Mind',
    'Charm',
    'Confuse Ray',
    'Dark Pulse',
    'Dig',
    'Disable',
    'Double-Edge',
    'Encore',
    'Endure',
    'Energy Ball',
    'Extrasensory',
    'Facade',
    'Fake Tears',
    'Fire Blast',
    'Fire Spin',
    'Flail',
    'Flame Charge',
    'Flamethrower',
    'Flare Blitz',
    'Foul Play',
    'Giga Impact',
    'Healing Wish',
    'Heat Wave',
    'Helping Hand',
    'Hex',
    'Howl',
    'Hyper Beam',
    'Hypnosis',
    'Imprison',
    'Inferno',
    'Iron Tail',
    'Memento',
    'Mystical Fire',
    'Nasty Plot',
    'Night Shade',
    'Overheat',
    'Pain Split',
    'Payback',
    'Power Swap',
    'Protect',
    'Psych Up',
    'Psyshock',
    'Quick Attack',
    'Rest',
    'Roar',
    'Round',
    'Safeguard',
    'Scorching Sands',
    'Shadow Ball',
    'Sleep Talk',
    'Snarl',
    'Snore',
    'Solar Beam',
    'Spite',
    'Stored Power',
    'Substitute',
    'Sunny Day',
    'Tail Slap',
    'Weather Ball',
    'Will-O-Wisp',
    'Zen Headbutt',
  ]),
  alolanninetales: Object.freeze([
    'Agility',
    'Attract',
    'Aurora Veil',
    'Avalanche',
    'Baby-Doll Eyes',
    'Baton Pass',
    'Blizzard',
    'Body Slam',
    'Calm Mind',
    'Charm',
    'Chilling Water',
    'Confuse Ray',
    'Dark Pulse',
    'Dazzling Gleam',
    'Dig',
    'Disable',
    'Double-Edge',
    'Draining Kiss',
    'Encore',
    'Endure',
    'Extrasensory',
    'Facade',
    'Fake Tears',
    'Flail',
    'Foul Play',
    'Freeze-Dry',
    'Giga Impact',
    'Helping Hand',
    'Hex',
    'Howl',
    'Hyper Beam',
    'Hypnosis',
    'Ice Beam',
    'Ice Shard',
    'Icicle Spear',
    'Icy Wind',
    'Imprison',
    'Iron Tail',
    'Misty Terrain',
    'Moonblast',
    'Nasty Plot',
    'Pain Split',
    'Payback',
    'Play Rough',
    'Power Swap',
    'Protect',
    'Psych Up',
    'Psyshock',
    'Rain Dance',
    'Rest',
    'Roar',
    'Round',
    'Safeguard',
    'Sleep Talk',
    'Snore',
    'Snowscape',
    'Spite',
    'Stored Power',
    'Substitute',
    'Tail Slap',
    'Triple Axel',
    'Weather Ball',
    'Wonder Room',
    'Zen Headbutt',
  ]),
});

/** Species whose regional forms share a data-set entry; a real record's list is narrowed to its own moves. */
const CHAMPIONS_REGIONAL_FORM_SPECIES = new Set([26, 38, 53, 59, 80, 128, 157, 199, 503, 571, 618, 706, 713, 724]);

/** Signature moves added when missing, with the entry used when the data set lacks them. */
const CHAMPIONS_SIGNATURE_MOVES = Object.freeze({
  998: { name: 'Glaive Rush', type: 'Dragon', category: 'Physical', power: 120, accuracy: 100 },
  979: { name: 'Rage Fist', type: 'Ghost', category: 'Physical', power: 50, accuracy: 100, pp: 10 },
  849: { name: 'Overdrive', type: 'Electric', category: 'Special', power: 80, accuracy: 100, pp: 12, target: 'allAdjacentFoes' },
});

/**
 * @typedef {{name: string, id?: number|string, type?: string, category?: string, power?: number|null,
 *   accuracy?: number|null, pp?: number, priority?: number, target?: string, description?: string,
 *   inChampions?: boolean}} ChampionsMove
 */

/** The community data set, filled by loadChampionsData. @type {ChampionsMove[]} */
let championsMovesData = [];
/** @type {Record<string, {dexNumber?: number, form?: string, name?: string, moves?: Array<string|{name?: string}>}>} */
export let championsLearnsetsData = {};
/** Showdown move ids of the game's data module (not marked as past). @type {Set<string>} */
let championsShowdownMoveIds = new Set();

/** Move key → what the move information view shows, filled whenever a move list is rendered. @type {Map<string, any>} */
export const championsMoveInfoRegistry = new Map();

/** Per language: normalized English move name → label. */
const championsMoveLabelCache = { de: new Map(), en: new Map() };

// ---------------------------------------------------------------------------
// Keys and regulation forms

const normFormName = normMoveName;

const STAT_NAMES = ['hp', 'attack', 'defense', 'special-attack', 'special-defense', 'speed'];

/**
 * A Pokémon record for an M-C form: a deep copy of the species' default record (it keeps
 * `id`, moves and forms) carrying the form's name, types, base stats and ability.
 * @param {any} base @param {import('../core/roster.js').McForm} form
 */
export function syntheticMCForm(base, form) {
  const record = structuredClone(base ?? {});
  record.name = String(form.label)
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-');
  record._mcForm = true;
  record._mcLabel = form.label;
  record._mcAbility = form.ability;
  record._mcTypes = [...form.types];
  record._mcStats = [...form.stats];
  if (form.height !== undefined) record.height = Math.round(form.height * 10);
  if (form.weight !== undefined) record.weight = Math.round(form.weight * 10);
  record.types = form.types.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `${records.address('type', slug)}/` } }));
  record.stats = STAT_NAMES.map((name, i) => ({ base_stat: form.stats[i], stat: { name } }));
  record.abilities = [{ ability: { name: form.ability, url: '' }, is_hidden: false, slot: 1 }];
  return record;
}

/** Lower-case label of a synthetic form, else the lower-case record name. */
function rawFormName(record) {
  return String(record?._mcForm && record._mcLabel ? record._mcLabel : (record?.name ?? '')).toLowerCase();
}

/**
 * Keys under which a record's learnset entry may be filed, normalized, in order of preference.
 * @param {any} record @param {any} species
 */
export function championsFormCandidates(record, species) {
  const raw = rawFormName(record);
  const name = String(species?.name ?? '').toLowerCase();
  const list = [];
  if (record?._mcForm && record._mcLabel) list.push(String(record._mcLabel));
  list.push(raw, name);
  if (raw.includes('mega')) {
    list.push(raw.replace(/^.*?mega[-\s]?/, 'mega '), `Mega ${name}`);
    for (const letter of ['x', 'y', 'z']) {
      if (raw.includes(`-${letter}`) || raw.includes(` ${letter}`)) list.push(`Mega ${name} ${letter.toUpperCase()}`);
    }
  }
  for (const [part, prefix] of [
    ['alola', 'Alolan '],
    ['galar', 'Galarian '],
    ['hisui', 'Hisuian '],
    ['paldea', 'Paldean '],
  ]) {
    if (raw.includes(part)) list.push(prefix + name);
  }
  const seen = new Set();
  const out = [];
  for (const key of list.map(normFormName)) {
    if (key && !seen.has(key)) {
      seen.add(key);
      out.push(key);
    }
  }
  return out;
}

const REGION_PREFIXES = [
  ['alola', 'Alolan '],
  ['galar', 'Galarian '],
  ['hisui', 'Hisuian '],
  ['paldea', 'Paldean '],
];

/**
 * Keys under which the data set files a battle or regional form's own learnset, normalized,
 * in order of preference: its full name ("rotomwash"), its short gender name ("meowsticf"),
 * and a regional form's adjective name with the words after the region ("alolanraichu",
 * "paldeantauroscombat" for tauros-paldea-combat-breed). Such an entry holds the form's own
 * moves, so it goes before the species' entry. Empty for every other record (default forms,
 * Megas, the M-C forms), which keep the candidate rule.
 * @param {any} record @param {any} species @param {number} speciesId
 */
export function championsOwnFormKeys(record, species, speciesId) {
  if (record?._mcForm) return [];
  const raw = rawFormName(record);
  if (!raw || raw.includes('mega')) return [];
  const region = REGION_PREFIXES.find(([part]) => raw.split('-').includes(part));
  if (!region && !isChampionsBattleForm(speciesId, raw)) return [];
  const keys = [raw, raw.replace(/-female$/, '-f')];
  if (region) {
    const words = raw.split('-');
    const rest = words.slice(words.indexOf(region[0]) + 1).filter((word) => word !== 'breed');
    keys.push([region[1] + String(species?.name ?? '').toLowerCase(), ...rest].join(' '));
  }
  return [...new Set(keys.map(normFormName).filter(Boolean))];
}

/** Key of a form correction list, or ''. @param {any} record @param {any} species */
export function championsFormOverrideKey(record, species) {
  const raw = rawFormName(record);
  const name = String(species?.name ?? '').toLowerCase();
  if (name === 'ninetales' || raw.includes('ninetales')) return raw.includes('alola') ? 'alolanninetales' : 'ninetales';
  if (raw.includes('alola')) return normFormName(raw);
  return '';
}

// ---------------------------------------------------------------------------
// Loading the community data set and the Showdown move set

/** The community data set's files get this long, answer and body, before the load counts as failed. */
export const CHAMPIONS_DATA_WAIT_MS = 20000;
/** Each address of the Showdown move set gets this long before the next one is tried. */
export const CHAMPIONS_SHOWDOWN_WAIT_MS = 8000;

/** @typedef {{ok: boolean, timedOut: boolean}} ChampionsDataOutcome */

/** @type {Promise<ChampionsDataOutcome>|null} */
let championsDataLoad = null;

/**
 * Loads both data-set files; completes when both have settled (never fails). A load that
 * failed in any part is not kept, so the next caller asks the source again.
 * @returns {Promise<ChampionsDataOutcome>}
 */
export function loadChampionsData() {
  if (!championsDataLoad) {
    const base = CONFIG.championsDataBase;
    // Stored copy first: the learnset file is large.
    const get = (path) => json(base + path, CHAMPIONS_DATA_WAIT_MS, { cache: 'force-cache' });
    const load = Promise.allSettled([get('moves/moves.json'), get('learnsets/learnsets.json')]).then(([moves, learnsets]) => {
      if (moves.status === 'fulfilled') championsMovesData = Array.isArray(moves.value) ? moves.value : [];
      else console.warn('Champions move data:', moves.reason);
      if (learnsets.status === 'fulfilled') {
        const value = learnsets.value;
        championsLearnsetsData = value && typeof value === 'object' && !Array.isArray(value) ? value : {};
      } else console.warn('Champions learnset data:', learnsets.reason);
      const failures = [moves, learnsets].filter((part) => part.status === 'rejected');
      if (failures.length && championsDataLoad === load) championsDataLoad = null;
      return {
        ok: failures.length === 0,
        timedOut: failures.some((part) => /** @type {PromiseRejectedResult} */ (part).reason?.name === 'AbortError'),
      };
    });
    championsDataLoad = load;
  }
  return championsDataLoad;
}

const BLOCK_START = /^\s{1,2}([a-z0-9]+):\s*\{/;
const PAST_MARK = /isNonstandard\s*:\s*(['"])Past\1/;

/**
 * Move ids of the game's Showdown data module that are not marked as past moves.
 * @param {string} text the module's source
 * @returns {Set<string>}
 */
export function parseShowdownMoveIds(text) {
  const ids = new Set();
  const lines = String(text ?? '').split(/\r?\n/);
  for (let i = 0; i < lines.length; i++) {
    const start = BLOCK_START.exec(lines[i]);
    if (!start) continue;
    let depth = 0;
    let block = '';
    let j = i;
    for (; j < lines.length; j++) {
      block += `${lines[j]}\n`;
      for (const ch of lines[j]) {
        if (ch === '{') depth++;
        else if (ch === '}') depth--;
      }
      if (j > i && depth <= 0) break;
    }
    if (!PAST_MARK.test(block)) ids.add(start[1]);
    i = Math.min(j, lines.length - 1);
  }
  return ids;
}

let showdownLoad = null;

/** Loads the Showdown move set once per page; never fails (empty set when no address gives one). */
export function loadChampionsShowdownMoveIds() {
  if (!showdownLoad) {
    showdownLoad = (async () => {
      const url = `${CONFIG.showdownBase}data/mods/champions/moves.ts`;
      for (const address of [url, `${url}?cache=1`]) {
        try {
          const text = await fetchWithin(address, CHAMPIONS_SHOWDOWN_WAIT_MS, { cache: 'no-store' }, (response) => response.text());
          const ids = parseShowdownMoveIds(String(text));
          if (ids.size > 100) {
            championsShowdownMoveIds = ids;
            return ids;
          }
          throw new Error(`only ${ids.size} move ids`);
        } catch (err) {
          console.warn('Champions Showdown move fallback:', err);
        }
      }
      // Neither address gave the set: the next caller asks again.
      showdownLoad = null;
      championsShowdownMoveIds = new Set();
      return championsShowdownMoveIds;
    })();
  }
  return showdownLoad;
}

// ---------------------------------------------------------------------------
// Move labels and ids

let englishMoveIndex = null;
let englishMoveIndexSize = -1;

/** Normalized English move name → lowest id, rebuilt when the English table has grown. */
function lowestEnglishMoveId(key) {
  const table = localized.en.move;
  const size = Object.keys(table).length;
  if (!englishMoveIndex || size !== englishMoveIndexSize) {
    englishMoveIndex = new Map();
    for (const [id, name] of Object.entries(table)) {
      const k = normMoveName(name);
      const n = Number(id);
      if (k && (!englishMoveIndex.has(k) || n < englishMoveIndex.get(k))) englishMoveIndex.set(k, n);
    }
    englishMoveIndexSize = size;
  }
  return englishMoveIndex.get(key);
}

/** Empties both label caches (start-up calls it once the name tables have settled). */
export function clearChampionsMoveLabelCache() {
  championsMoveLabelCache.de.clear();
  championsMoveLabelCache.en.clear();
  englishMoveIndex = null;
}

/** A move entry's label in the interface language. @param {ChampionsMove} entry */
export function championsMoveLabel(entry, lang = uiLang) {
  const english = String(entry?.name ?? '').trim();
  if (!english) return '';
  const key = normMoveName(english);
  const cache = inLang(championsMoveLabelCache, lang);
  if (cache.has(key)) return cache.get(key);
  const nameOf = (id) => (lang === 'en' ? localized.en.move[String(id)] || '' : deM(id));
  if (entry.id !== undefined && entry.id !== null && entry.id !== '') {
    const label = nameOf(entry.id);
    if (label) {
      cache.set(key, label);
      return label;
    }
  }
  const id = lowestEnglishMoveId(key);
  const found = id !== undefined ? nameOf(id) : '';
  const label = found || english;
  // A German label that is only the English fallback is looked up again once the German names arrive.
  if (lang === 'en' || id !== undefined) cache.set(key, label);
  return label;
}

/** A move entry's PokéAPI id, or undefined. @param {ChampionsMove} entry */
export function championsMoveId(entry) {
  if (entry?.id !== undefined && entry.id !== null && entry.id !== '' && Number.isFinite(Number(entry.id))) return Number(entry.id);
  return lowestEnglishMoveId(normMoveName(entry?.name));
}

/** A type's label: English name in English, the table's German name in German. @param {string} type */
export function championsTypeLabel(type, lang = uiLang) {
  const name = String(type ?? '');
  if (lang === 'en') return name;
  return typeByEnglishName(name)?.de ?? name;
}

/** Type badge markup. @param {string} type @param {string} [extraClass] */
export function championsTypeBadge(type, extraClass = '') {
  const name = String(type ?? '');
  const symbol = typeByEnglishName(name)?.symbol ?? '•';
  const slug = name.toLowerCase().replace(/[^a-z0-9-]/g, '');
  const classes = `champ-type champ-type-${slug}${extraClass ? ` ${extraClass}` : ''}`;
  return `<span class="${classes}"><span class="champ-type-symbol">${symbol}</span>${escapeHtml(championsTypeLabel(name))}</span>`;
}

let collators = {};
function collator(lang) {
  if (!collators[lang]) collators[lang] = new Intl.Collator(lang === 'en' ? 'en' : 'de');
  return collators[lang];
}

/** Sorts move entries by label in the interface language's collation (a new list). */
function sortChampionsMoves(list, lang = uiLang) {
  const c = collator(lang);
  return list
    .map((entry) => ({ entry, label: championsMoveLabel(entry, lang) }))
    .sort((a, b) => c.compare(a.label, b.label))
    .map((item) => item.entry);
}

/** Grouped move list markup of the Pokédex detail; registers each move for the information view. */
export function championsMoveHtml(list) {
  const groups = new Map();
  for (const entry of Array.isArray(list) ? list : []) {
    if (!entry || !String(entry.name ?? '').trim()) continue;
    const type = String(entry.type || 'Normal');
    if (!groups.has(type)) groups.set(type, []);
    groups.get(type).push(entry);
  }
  const others = [...groups.keys()].filter((type) => !TYPE_ORDER.includes(type)).sort();
  const order = [...TYPE_ORDER.filter((type) => groups.has(type)), ...others];
  return order
    .map((type) => {
      const moves = sortChampionsMoves(groups.get(type));
      const rows = moves
        .map((entry) => {
          const key = normMoveName(entry.name);
          championsMoveInfoRegistry.set(key, {
            id: entry.id,
            name: entry.name,
            type: entry.type,
            category: entry.category,
            power: entry.power,
            accuracy: entry.accuracy,
            target: entry.target,
            description: entry.description,
            pp: entry.pp,
            priority: entry.priority,
          });
          const power = Number(entry.power);
          const meta = `${entry.category ? moveCategoryLabel(entry.category, uiLang) : '—'}${power ? ` · ${power}` : ''}`;
          return (
            `<div class="champ-move-item">${championsTypeBadge(entry.type || 'Normal', 'champ-type-small')}` +
            `<button type="button" class="move-info-link" data-champ-move-key="${escapeHtml(key)}">${escapeHtml(championsMoveLabel(entry))}</button>` +
            `<span class="champ-move-meta">${escapeHtml(meta)}</span></div>`
          );
        })
        .join('');
      return `<div class="champ-move-type"><div class="champ-type-header">${championsTypeBadge(type)} (${moves.length})</div>${rows}</div>`;
    })
    .join('');
}

// ---------------------------------------------------------------------------
// Learnable moves

function learnsetMoveNames(entry) {
  const moves = Array.isArray(entry?.moves) ? entry.moves : [];
  return moves
    .map((m) => (typeof m === 'string' ? m : String(m?.name ?? '')))
    .map((m) => m.trim())
    .filter(Boolean);
}

const hasMoves = (entry) => learnsetMoveNames(entry).length > 0;

function signatureEntry(speciesId, moveMap) {
  const builtIn = CHAMPIONS_SIGNATURE_MOVES[speciesId];
  const known = moveMap.get(normMoveName(builtIn.name));
  return known ? { ...known, inChampions: true } : { ...builtIn };
}

function addSignature(result, speciesId, moveMap) {
  const key = normMoveName(CHAMPIONS_SIGNATURE_MOVES[speciesId].name);
  if (!result.some((entry) => normMoveName(entry.name) === key)) result.push(signatureEntry(speciesId, moveMap));
}

/**
 * The game's moves a Pokémon can learn, sorted by label.
 * @param {any} record PokéAPI or synthetic record, possibly with `speciesId` set by the caller
 * @param {any} species its species record
 * @returns {Promise<ChampionsMove[]>} fails when the data set gave no answer within its bound
 */
export async function getChampionsMovesForPokemon(record, species) {
  // A data set that answered with a failure leaves the fallbacks below; one that gave no
  // answer within its bound is reported, so that the view can offer to ask again.
  const data = await loadChampionsData();
  if (data.timedOut) throw new Error(`Champions data set: no answer within ${CHAMPIONS_DATA_WAIT_MS} ms`);
  const speciesId = Number(record?.speciesId || species?.id || record?.id) || 0;

  const moveMap = new Map();
  for (const entry of championsMovesData) {
    if (entry && entry.name) moveMap.set(normMoveName(entry.name), entry);
  }
  const toEntries = (names) =>
    names.map((name) => moveMap.get(normMoveName(name)) ?? { name }).filter((entry) => entry.inChampions !== false);

  const entries = Object.entries(championsLearnsetsData || {}).filter(
    ([, entry]) => entry && Number(entry.dexNumber) === speciesId && Array.isArray(entry.moves),
  );
  const apiNames = (Array.isArray(record?.moves) ? record.moves : []).map((m) => String(m?.move?.name ?? '')).filter(Boolean);

  let result = [];
  if (entries.length) {
    const candidates = new Set(championsFormCandidates(record, species));
    const ownKeys = championsOwnFormKeys(record, species, speciesId);
    let chosen = null;
    for (const own of ownKeys) {
      chosen = entries.find(([key, entry]) => normFormName(key) === own && hasMoves(entry))?.[1] ?? null;
      if (chosen) break;
    }
    // The form's own entry needs no narrowing; a shared entry does.
    const ownEntry = Boolean(chosen);
    chosen ??= entries.find(([key]) => candidates.has(normFormName(key)))?.[1] ?? null;
    if (!chosen || !hasMoves(chosen)) {
      const wantForm = rawFormName(record).includes('mega') ? 'Mega' : 'Base';
      const byForm = entries.find(([, entry]) => entry.form === wantForm)?.[1];
      if (byForm && hasMoves(byForm)) chosen = byForm;
    }
    if (!chosen || !hasMoves(chosen)) {
      const fallback =
        entries.find(([, entry]) => entry.form === 'Base' && hasMoves(entry))?.[1] ?? entries.find(([, entry]) => hasMoves(entry))?.[1];
      if (fallback) chosen = fallback;
    }
    const overrideKey = championsFormOverrideKey(record, species);
    const correction =
      overrideKey && Object.hasOwn(CHAMPIONS_FORM_MOVE_OVERRIDES, overrideKey) ? CHAMPIONS_FORM_MOVE_OVERRIDES[overrideKey] : null;
    let names = correction ? [...correction] : learnsetMoveNames(chosen);
    if (!record?._mcForm && !ownEntry && CHAMPIONS_REGIONAL_FORM_SPECIES.has(speciesId) && !correction && apiNames.length) {
      const own = new Set(apiNames.map(normMoveName));
      names = names.filter((name) => own.has(normMoveName(name)));
    }
    result = toEntries(names);
  }

  if (speciesId === 979 && result.length === 1 && normMoveName(result[0].name) === 'ragefist') result = [];
  const hadLearnset = result.length > 0;
  if (speciesId === 998) addSignature(result, 998, moveMap);
  if (hadLearnset) {
    if (speciesId === 979) addSignature(result, 979, moveMap);
    return sortChampionsMoves(result);
  }

  // Glaive Rush alone does not count as a learnset here: it is added again below, after the
  // base-form and PokéAPI fallbacks have had their turn.
  result = [];
  const showdownIds = await loadChampionsShowdownMoveIds();
  if (showdownIds.size) result = toEntries(apiNames.filter((name) => showdownIds.has(normMoveName(name))));
  if (!result.length) {
    const base = entries.find(([, entry]) => entry.form === 'Base' && hasMoves(entry))?.[1];
    if (base) result = toEntries(learnsetMoveNames(base));
    if (!result.length) result = toEntries(apiNames);
  }
  if (speciesId === 998) addSignature(result, 998, moveMap);
  if (speciesId === 979) addSignature(result, 979, moveMap);
  if (speciesId === 849) addSignature(result, 849, moveMap);
  return sortChampionsMoves(result);
}
