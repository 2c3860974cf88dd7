// The matchup page: the team choice, the opponents (the live ranking's top twelve, minus
// those dropped, plus those added), their sets, the progress of the profiles, the summary
// and the grid. One store (`matchupState`); the view renders from it. The grid's numbers
// come from grid.js; this module only loads, stores and draws.
import * as account from '../account/index.js';
import {
  calcItems,
  DOUBLES_EFFECTS,
  doublesEffectCaption,
  itemLabel,
  readMechanicsChoice,
  setCalculatorDoubles,
  setCalculatorSide,
} from '../calc/index.js';
import { normMoveName } from '../core/names.js';
import { statPointInput } from '../core/snapshot.js';
import { buildSnapshotFromBuilder, onBuilderDraftRestored, teamBuilderPutInFreeSlot, teamBuilderSavedTeams } from '../teams/index.js';
import { CHAMPIONS_AVAILABLE_SET } from '../core/roster.js';
import { dataName, rid, title } from '../data/names.js';
import { makeField, makeSide, makeTypeChart } from '../core/calculation.js';
import { calcStatKeys, natureData, natureLabel } from '../core/stats.js';
import { mons, speciesSearchEntry, entryMatches } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { onLanguage } from '../i18n/apply.js';
import { uiLang } from '../i18n/lang.js';
import { mapWithConcurrency, metaLiveData, onUseProfileSet } from '../meta/index.js';
import { byId, setText } from '../ui/dom.js';
import { cvtHideInfoModal } from '../ui/overlays.js';
import { escapeHtml } from '../ui/escape.js';
import { activatePage, onPageShown } from '../ui/page-switch.js';
import { retryNotice } from '../ui/retry.js';
import { drawInSlices } from '../ui/slices.js';
import { chosenSuggestion, wireSuggestionLists } from '../ui/suggestions.js';
import { computeMatchupGrid, matchupSummary } from './grid.js';
import { heldItem, loadFoe, loadOwnSlot, moveByKey, moveLabel } from './load.js';
import { changedMatchupSet } from './sets.js';
import { MATCHUP_TEXTS } from './texts.js';
import { setEditorHtml } from './editor.js';
import { gridHeadHtml, gridRowHtml, legendHtml, opponentCardHtml, summaryHtml } from './view.js';

/** Opponents taken from the top of the live ranking. */
const MATCHUP_TOP = 12;
/** Usage profiles requested at once. */
const PROFILE_CONCURRENCY = 3;
/** Session storage of the user's set changes, the dropped and the added opponents. */
const SESSION_KEY = 'cvk-matchup-session-v1';

const tx = () => MATCHUP_TEXTS[uiLang];

/**
 * @typedef {import('./load.js').OwnEntry} OwnEntry
 * @typedef {import('./load.js').FoeData} FoeData
 * @typedef {import('./sets.js').MatchupSet} MatchupSet
 * @typedef {object} Foe
 * @property {string} key the service id
 * @property {string} name the service spelling
 * @property {number} rank 0 for an added one
 * @property {number} speciesNumber
 * @property {'loading'|'ready'|'failed'} state
 * @property {FoeData|null} data
 */

/** The page's one store. */
const matchupState = {
  /** 'builder', 'local:<id>' or 'account:<id>' */
  team: 'builder',
  /** @type {OwnEntry[]} */ own: [],
  ownStatus: /** @type {'idle'|'loading'|'ready'|'empty'|'failed'} */ ('idle'),
  /** @type {Foe[]} */ foes: [],
  metaStatus: /** @type {'idle'|'loading'|'ready'|'failed'} */ ('idle'),
  profilesDone: 0,
  /** @type {string[]} */ dropped: [],
  /** @type {Array<{name: string, speciesNumber: number}>} */ added: [],
  /** The user's changes of a set, by opponent. @type {Record<string, Partial<MatchupSet>>} */ changes: {},
  doubles: {
    helpingHand: false,
    reflect: false,
    lightScreen: false,
    auroraVeil: false,
    friendGuard: false,
    intimidate: false,
    format: 'double',
  },
  /** @type {Map<string, any>} */ cache: new Map(),
  /** @type {{cells: import('./grid.js').MatchupCell[][], own: OwnEntry[], foes: Foe[]}|null} */ grid: null,
};

/** Every load carries the number of the view it belongs to; answers of an older one are dropped. */
let viewSeq = 0;
/** The account teams of the last list, for the team choice. @type {any[]} */
let accountRows = [];

function readSession() {
  try {
    const value = JSON.parse(sessionStorage.getItem(SESSION_KEY) ?? 'null');
    if (!value || typeof value !== 'object') return;
    if (value.changes && typeof value.changes === 'object') matchupState.changes = value.changes;
    if (Array.isArray(value.dropped)) matchupState.dropped = value.dropped.filter((k) => typeof k === 'string');
    if (Array.isArray(value.added))
      matchupState.added = value.added.filter((a) => a && typeof a.name === 'string' && Number.isInteger(a.speciesNumber));
    if (typeof value.team === 'string') matchupState.team = value.team;
  } catch {
    /* nothing kept */
  }
}

function writeSession() {
  const { changes, dropped, added, team } = matchupState;
  try {
    sessionStorage.setItem(SESSION_KEY, JSON.stringify({ changes, dropped, added, team }));
  } catch {
    /* the changes last as long as the page */
  }
}

function setStatus(text, retry = false, builderLink = false) {
  const status = byId('matchupStatus');
  if (!status) return;
  status.textContent = text;
  if (retry) {
    const notice = retryNotice(text, tx().retry, () => showMatchups(), { tag: 'span', className: 'matchup-failure' });
    const button = notice.querySelector('button');
    if (button) button.id = 'matchupRetry';
    status.replaceChildren(notice);
  }
  if (builderLink) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'secondary';
    button.id = 'matchupToBuilder';
    button.textContent = tx().toBuilder;
    status.append(' ', button);
  }
}

// ---------------------------------------------------------------------------
// The team

/** The snapshot of the chosen team, or null when it holds nothing. */
function chosenSnapshot() {
  const choice = matchupState.team;
  if (choice.startsWith('local:')) return teamBuilderSavedTeams().find((team) => `local:${team.id}` === choice) ?? null;
  if (choice.startsWith('account:')) return accountRows.find((row) => `account:${row.id}` === choice)?.team_data ?? null;
  return buildSnapshotFromBuilder();
}

async function signedInUser() {
  try {
    if (!account.cvtSupabase) return null;
    const { session } = await account.getSession();
    return session?.user ?? null;
  } catch {
    return null;
  }
}

/** Refills the team choice: the builder's team, the saved teams and, when signed in, the account teams. */
async function fillTeamChoice() {
  const select = /** @type {HTMLSelectElement|null} */ (byId('matchupTeam'));
  if (!select) return;
  const user = await signedInUser();
  if (user) {
    try {
      accountRows = await account.listTeamRows(user.id);
    } catch (err) {
      console.warn('Matchup account teams:', err);
      accountRows = [];
    }
  } else accountRows = [];
  const option = (value, label) => `<option value="${escapeHtml(value)}">${escapeHtml(label)}</option>`;
  const saved = teamBuilderSavedTeams();
  select.innerHTML =
    option('builder', tx().builderTeam) +
    (saved.length
      ? `<optgroup label="${escapeHtml(tx().savedTeams)}">${saved.map((t) => option(`local:${t.id}`, t.name)).join('')}</optgroup>`
      : '') +
    (accountRows.length
      ? `<optgroup label="${escapeHtml(tx().accountTeams)}">${accountRows.map((r) => option(`account:${r.id}`, r.name)).join('')}</optgroup>`
      : '');
  if (![...select.options].some((o) => o.value === matchupState.team)) matchupState.team = 'builder';
  select.value = matchupState.team;
}

async function loadTeam(seq) {
  matchupState.ownStatus = 'loading';
  const snapshot = chosenSnapshot();
  const slots = Array.isArray(snapshot?.slots) ? snapshot.slots.slice(0, 6) : [];
  const loaded = await Promise.all(
    slots.map((entry, i) =>
      loadOwnSlot(entry, i).catch((err) => {
        console.error('Matchup team:', err);
        return null;
      }),
    ),
  );
  if (seq !== viewSeq) return;
  matchupState.own = loaded.filter(Boolean);
  const wanted = slots.filter((entry) => entry?.pokemonId).length;
  matchupState.ownStatus = matchupState.own.length ? 'ready' : wanted ? 'failed' : 'empty';
  scheduleGrid();
}

// ---------------------------------------------------------------------------
// The opponents

/** An added opponent's key: letters and digits, as the service's ids of the ranking are (Mr-Mime: mrmime). */
const addedKey = (name) =>
  String(name)
    .toLowerCase()
    .replace(/[^a-z0-9]/g, '');

/** The opponents of a ranking: its top twelve without the dropped ones, then the added ones. */
function opponentList(ranked) {
  const dropped = new Set(matchupState.dropped);
  const top = ranked
    .slice(0, MATCHUP_TOP)
    .filter((entry) => !dropped.has(entry.id))
    .map((entry) => ({ key: entry.id, name: entry.name, rank: entry.rank, speciesNumber: metaLiveData.speciesNumber(entry.name) }));
  const keys = new Set(top.map((foe) => foe.key));
  const added = matchupState.added
    .map((a) => ({ key: addedKey(a.name), name: a.name, rank: 0, speciesNumber: a.speciesNumber }))
    .filter((foe) => !keys.has(foe.key) && !dropped.has(foe.key));
  return [...top, ...added].map((foe) => ({ ...foe, state: /** @type {const} */ ('loading'), data: null }));
}

async function loadOpponents(seq) {
  matchupState.metaStatus = 'loading';
  let meta;
  try {
    meta = await metaLiveData.loadRanking();
  } catch (err) {
    console.error('Matchup meta:', err);
    if (seq !== viewSeq) return;
    matchupState.metaStatus = 'failed';
    matchupState.foes = [];
    drawAll();
    return;
  }
  if (seq !== viewSeq) return;
  matchupState.metaStatus = 'ready';
  // Opponents already loaded in this view keep their data.
  const before = new Map(matchupState.foes.map((foe) => [foe.key, foe]));
  matchupState.foes = opponentList(meta.ranked).map((foe) => (before.get(foe.key)?.state === 'ready' ? before.get(foe.key) : foe));
  await loadFoes(seq);
}

/** Loads the opponents still loading, a few at a time, drawing as each arrives. */
async function loadFoes(seq) {
  const waiting = matchupState.foes.filter((foe) => foe.state !== 'ready');
  matchupState.profilesDone = matchupState.foes.length - waiting.length;
  drawAll();
  await mapWithConcurrency(waiting, PROFILE_CONCURRENCY, async (foe) => {
    try {
      const data = await loadFoe(foe, metaLiveData.loadProfile);
      // Moves the user chose earlier in the session (kept over a reload) need their records too.
      for (const key of matchupState.changes[foe.key]?.moves ?? []) {
        if (!data.moves.has(key)) data.moves.set(key, await moveByKey(key, [data.record]));
      }
      foe.data = data;
      foe.state = 'ready';
    } catch (err) {
      console.error('Matchup opponent:', foe.name, err);
      foe.state = 'failed';
    }
    if (seq !== viewSeq) return;
    matchupState.profilesDone += 1;
    drawProgress();
    drawOpponents();
    scheduleGrid();
  });
}

/** The set an opponent plays: formed from its profile, with the user's changes. @param {Foe} foe */
function foeSet(foe) {
  return changedMatchupSet(foe.data.formed, matchupState.changes[foe.key]);
}

/** The opponent as the grid calculates with it. @param {Foe} foe */
function foeSide(foe) {
  const data = foe.data;
  const set = foeSet(foe);
  const item = set.itemSlug ? heldItem({ slug: set.itemSlug }) : null;
  const side = makeSide({
    record: data.record,
    nature: set.nature,
    statPoints: set.statPoints,
    item: item ? { slug: item.slug, label: item.label } : null,
    ability: set.ability,
    abilityLabel: set.ability,
    moves: set.moves.map(normMoveName),
  });
  return { side, typeChart: makeTypeChart(data.typeRecords), moves: set.moves.map((name) => data.moves.get(normMoveName(name)) ?? null) };
}

const foeLabel = (foe) => metaLiveData.label(foe.name);
const foePicture = (foe) => (foe.data?.speciesId || foe.speciesNumber ? sprite(foe.data?.record?.id ?? foe.speciesNumber) : '');

/** @param {Foe} foe @returns {import('./view.js').FoeView} */
function foeView(foe) {
  const base = { key: foe.key, label: foeLabel(foe), picture: foePicture(foe), rank: foe.rank, state: foe.state };
  if (foe.state !== 'ready') return { ...base, profileFailed: false, setParts: [], note: '', moveLabels: [] };
  const set = foeSet(foe);
  const fallback = (part) => set.defaults.includes(part);
  const item = set.itemSlug ? heldItem({ slug: set.itemSlug }) : null;
  const moves = set.moves.map((name) => foe.data.moves.get(normMoveName(name)));
  const abilityEntry = (foe.data.record.abilities ?? []).find((a) => a?.ability?.name === set.ability);
  const ability = abilityEntry
    ? dataName('ability', rid(abilityEntry.ability.url), title(set.ability))
    : set.ability
      ? title(set.ability)
      : '—';
  const spread = calcStatKeys.map((key) => set.statPoints[key]).join('/');
  const note = set.spreadNote === 'converted' ? tx().spreadConverted : set.spreadNote === 'cut' ? tx().spreadCut : '';
  return {
    ...base,
    profileFailed: foe.data.profileFailed,
    setParts: [
      { part: 'item', text: item ? item.label : tx().noItem, fallback: fallback('item') },
      { part: 'ability', text: ability, fallback: fallback('ability') },
      { part: 'nature', text: natureLabel(natureData[set.nature], uiLang), fallback: fallback('nature') },
      { part: 'spread', text: `${spread} SP`, fallback: fallback('spread') },
      { part: 'moves', text: moves.length ? moves.map(moveLabel).join(', ') : tx().noMoves, fallback: fallback('moves') },
    ],
    note: note ? `${set.spreadText} → ${note}` : '',
    moveLabels: moves.map(moveLabel),
  };
}

// ---------------------------------------------------------------------------
// Drawing

function drawProgress() {
  const wrap = byId('matchupProgressWrap');
  const bar = /** @type {HTMLProgressElement|null} */ (byId('matchupProgress'));
  const text = byId('matchupProgressText');
  const all = matchupState.foes.length;
  const done = matchupState.profilesDone;
  if (bar) {
    bar.max = Math.max(1, all);
    bar.value = done;
  }
  if (text) text.textContent = tx().loadingProfiles(done, all);
  if (wrap) wrap.hidden = matchupState.metaStatus !== 'ready' || done >= all;
}

function drawOpponents() {
  const list = byId('matchupOpponents');
  if (!list) return;
  // Open editors stay open across a redraw of the cards.
  const open = new Set([...list.querySelectorAll('details.matchup-edit[open]')].map((d) => d.getAttribute('data-foe')));
  list.innerHTML = matchupState.foes.map((foe) => opponentCardHtml(foeView(foe), uiLang)).join('');
  for (const details of list.querySelectorAll('details.matchup-edit')) {
    const key = details.getAttribute('data-foe') ?? '';
    if (open.has(key)) {
      /** @type {HTMLDetailsElement} */ (details).open = true;
      fillEditor(details, key);
    }
  }
}

function drawStatusLine() {
  const { metaStatus, ownStatus, own } = matchupState;
  if (metaStatus === 'failed') setStatus(tx().metaFailed, true);
  else if (ownStatus === 'empty') setStatus(tx().noTeam, false, true);
  else if (ownStatus === 'failed') setStatus(tx().teamFailed);
  else if (metaStatus === 'loading' || metaStatus === 'idle') setStatus(tx().loadingMeta);
  else if (ownStatus === 'loading') setStatus(tx().teamLoading);
  else if (!matchupState.foes.length) setStatus(tx().noOpponents);
  else if (own.length < 6) setStatus(tx().fewer(own.length));
  else setStatus('');
}

function drawAll() {
  drawStatusLine();
  drawProgress();
  drawOpponents();
  drawGrid();
}

let gridScheduled = false;
/** Draws the grid once the current burst of arrivals is over. */
function scheduleGrid() {
  if (gridScheduled) return;
  gridScheduled = true;
  setTimeout(() => {
    gridScheduled = false;
    drawStatusLine();
    drawGrid();
  }, 0);
}

/** The grid's field: no terrain or weather, its doubles effects, and the calculator's game mechanics. */
function field() {
  const { format, ...doubles } = matchupState.doubles;
  return makeField({ doubles, format: format === 'single' ? 'single' : 'double', mechanics: readMechanicsChoice() });
}

/** The number of the latest drawing of the grid's rows; an older one that has not started stays undone. */
let rowDrawing = 0;

/** Computes the grid (only the cells whose inputs changed) and draws it in slices. */
function drawGrid() {
  const head = byId('matchupGridHead');
  const body = byId('matchupGridBody');
  const summary = byId('matchupSummary');
  const legend = byId('matchupLegend');
  if (!head || !body) return;
  const own = matchupState.ownStatus === 'ready' ? matchupState.own : [];
  const foes = matchupState.metaStatus === 'ready' ? matchupState.foes.filter((foe) => foe.state === 'ready') : [];
  if (!own.length || !foes.length) {
    matchupState.grid = null;
    rowDrawing += 1;
    head.replaceChildren();
    drawInSlices(body, [], () => document.createElement('tr'));
    if (summary) summary.hidden = true;
    if (legend) legend.hidden = true;
    return;
  }
  const started = performance.now();
  const grid = computeMatchupGrid(
    own.map((entry) => entry.side),
    foes.map(foeSide),
    field(),
    matchupState.cache,
  );
  const computeMs = performance.now() - started;
  matchupState.cache = grid.cache;
  matchupState.grid = { cells: grid.cells, own, foes };
  const table = byId('matchupGrid');
  if (table) {
    // What the last computation did, for a reader of the page (the benchmark reads it).
    table.dataset.computeMs = computeMs.toFixed(2);
    table.dataset.calculations = String(grid.calculations);
    table.dataset.computedCells = String(grid.computed);
  }
  const views = foes.map(foeView);
  head.innerHTML = gridHeadHtml(views, uiLang);
  const rows = own.map((entry, i) => ({ entry, cells: grid.cells[i] }));
  // The rows start in a task of their own: the computation and the first slice of rows
  // together could take longer than a frame.
  const drawing = ++rowDrawing;
  setTimeout(() => {
    if (drawing !== rowDrawing) return;
    drawInSlices(body, rows, ({ entry, cells }) => {
      const tr = document.createElement('tr');
      tr.innerHTML = gridRowHtml(
        { slot: entry.slot, label: entry.label, picture: sprite(entry.record.id), moveLabels: entry.moveLabels },
        cells,
        views,
        uiLang,
      );
      return tr;
    }).then((complete) => {
      if (complete && table) table.dataset.drawn = String(Number(table.dataset.drawn ?? 0) + 1);
    });
  }, 0);
  if (summary) {
    summary.innerHTML = summaryHtml(views, matchupSummary(grid.cells, foes.length), own.length, uiLang);
    summary.hidden = false;
  }
  if (legend) {
    legend.innerHTML = legendHtml(uiLang);
    legend.hidden = false;
  }
}

// ---------------------------------------------------------------------------
// Changing an opponent's set

/** Fills an opened set editor of an opponent. @param {Element} details @param {string} key */
function fillEditor(details, key) {
  const foe = matchupState.foes.find((f) => f.key === key);
  const body = details.querySelector('.matchup-edit-body');
  if (!foe?.data || !body) return;
  const items = calcItems.map((item) => ({ slug: item.raw, label: itemLabel(item) }));
  body.innerHTML = setEditorHtml({ record: foe.data.record, set: foeSet(foe), moves: foe.data.moves, items }, uiLang);
}

/** Takes one change of an editor into the store and recalculates. @param {Element} control */
async function editorChanged(control) {
  const details = control.closest('details.matchup-edit');
  const key = details?.getAttribute('data-foe') ?? '';
  const foe = matchupState.foes.find((f) => f.key === key);
  if (!foe?.data) return;
  const set = foeSet(foe);
  const changes = { ...(matchupState.changes[key] ?? {}) };
  const what = control.getAttribute('data-edit');
  const value = /** @type {HTMLInputElement} */ (control).value;
  if (what === 'item') changes.itemSlug = value;
  else if (what === 'ability') changes.ability = value;
  else if (what === 'nature') changes.nature = Number(value) || 0;
  else if (what === 'sp') {
    // Clamped to 0..32 and to what the other stats leave of 66, as the builder takes a typed value.
    const stat = control.getAttribute('data-stat') ?? '';
    if (Object.hasOwn(set.statPoints, stat))
      changes.statPoints = { ...set.statPoints, [stat]: statPointInput(set.statPoints, stat, value) };
  } else if (what === 'move') {
    const moves = [0, 1, 2, 3].map((i) => normMoveName(set.moves[i] ?? ''));
    moves[Number(control.getAttribute('data-index'))] = value;
    const kept = moves.filter(Boolean);
    for (const k of kept) if (!foe.data.moves.has(k)) foe.data.moves.set(k, await moveByKey(k, [foe.data.record]));
    // A move the service spells differently is kept by its key; the grid counts it when it deals damage.
    changes.moves = kept.filter((k) => foe.data.moves.get(k));
  } else if (what === 'reset') {
    delete matchupState.changes[key];
    writeSession();
    drawOpponents();
    scheduleGrid();
    return;
  }
  matchupState.changes[key] = changes;
  writeSession();
  drawOpponents();
  scheduleGrid();
}

// ---------------------------------------------------------------------------
// From a cell to the calculator

/** The calculator's input for an opponent, with a move active. @param {Foe} foe @param {number} active */
function foeCalculatorInput(foe, active) {
  const set = foeSet(foe);
  const item = set.itemSlug ? heldItem({ slug: set.itemSlug }) : null;
  const moves = [0, 1, 2, 3].map((i) => normMoveName(set.moves[i] ?? ''));
  return {
    speciesId: foe.data.speciesId,
    formKey: String(foe.data.record.id),
    formLabel: '',
    nature: set.nature,
    itemId: item?.id ?? '',
    abilityId: set.ability,
    statPoints: { ...set.statPoints },
    moves,
    activeMove: active >= 0 ? active : moves.findIndex(Boolean),
  };
}

/** Opens a half of a cell in the calculator: both sides set through its one operation, that move active. */
async function openInCalculator(ownSlot, foeKey, direction) {
  const grid = matchupState.grid;
  if (!grid) return;
  const row = grid.own.findIndex((entry) => String(entry.slot) === ownSlot);
  const column = grid.foes.findIndex((foe) => foe.key === foeKey);
  if (row < 0 || column < 0) return;
  const own = grid.own[row];
  const foe = grid.foes[column];
  const cell = grid.cells[row][column];
  const ownInput = { ...own.calc, activeMove: direction === 'out' ? cell.out.move : own.calc.activeMove };
  const foeInput = foeCalculatorInput(foe, direction === 'in' ? cell.in.move : -1);
  const [attacker, defender] = direction === 'out' ? [ownInput, foeInput] : [foeInput, ownInput];
  activatePage('calc', true, true);
  try {
    // The grid's doubles effects go along, so that the calculator's box shows the cell's numbers.
    const { format, ...doubles } = matchupState.doubles;
    setCalculatorDoubles(doubles, format === 'single' ? 'single' : 'double');
    await setCalculatorSide('defender', defender);
    await setCalculatorSide('attacker', attacker);
  } catch (err) {
    console.error('Matchup → Calculator:', err);
  }
}

// ---------------------------------------------------------------------------
// "Use this set" on a Meta profile

/**
 * Forms the set of a profile's Pokémon as the grid does and puts it into the calculator's
 * defender or the builder's next free slot. Answers with the line the profile shows.
 * @param {string} name the service spelling @param {'calculator'|'builder'} target
 */
async function useProfileSet(name, target) {
  const data = await loadFoe({ name, speciesNumber: metaLiveData.speciesNumber(name) }, metaLiveData.loadProfile);
  const foe = { key: '', name, rank: 0, speciesNumber: data.speciesId, state: /** @type {const} */ ('ready'), data };
  const input = foeCalculatorInput(foe, -1);
  if (target === 'calculator') {
    cvtHideInfoModal();
    activatePage('calc', true, true);
    await setCalculatorSide('defender', input);
    return tx().setApplied;
  }
  const ability = (data.record.abilities ?? []).find((a) => a?.ability?.name === input.abilityId);
  const slot = await teamBuilderPutInFreeSlot({
    pokemonId: data.speciesId,
    formLabel: '',
    formId: data.record.id,
    nature: input.nature,
    item: input.itemId,
    ability: ability ? rid(ability.ability.url) : '',
    moves: input.moves,
    ev: input.statPoints,
  });
  if (slot === -1) return tx().noFreeSlot;
  if (slot === -2) return tx().unknownPokemon;
  return tx().slotApplied(slot + 1);
}

onUseProfileSet(useProfileSet);

// ---------------------------------------------------------------------------
// Adding and dropping opponents

function rosterEntries() {
  return mons.filter((m) => CHAMPIONS_AVAILABLE_SET.has(m.id)).map(speciesSearchEntry);
}

function showAddSuggestions() {
  const input = /** @type {HTMLInputElement|null} */ (byId('matchupAddSearch'));
  const list = byId('matchupAddSuggestions');
  if (!input || !list) return;
  const q = input.value.trim().toLowerCase();
  const found = q
    ? rosterEntries()
        .filter((entry) => entryMatches(entry, q))
        .slice(0, 12)
    : [];
  list.innerHTML = found
    .map(
      (entry) =>
        `<button type="button" class="calc-suggest" data-add="${entry.id}" data-name="${escapeHtml(entry.name)}">` +
        `<img src="${escapeHtml(sprite(entry.id))}" alt="" loading="lazy"><span class="calc-suggest-text"><strong>${escapeHtml(entry.label)}</strong></span></button>`,
    )
    .join('');
  list.hidden = found.length === 0;
}

function addOpponent(speciesNumber, slug) {
  const name = title(slug).replace(/ /g, '-');
  const key = addedKey(name);
  matchupState.dropped = matchupState.dropped.filter((k) => k !== key);
  if (!matchupState.added.some((a) => a.name.toLowerCase() === name.toLowerCase())) matchupState.added.push({ name, speciesNumber });
  writeSession();
  const input = /** @type {HTMLInputElement|null} */ (byId('matchupAddSearch'));
  if (input) input.value = '';
  const list = byId('matchupAddSuggestions');
  if (list) list.hidden = true;
  refreshOpponents();
}

function dropOpponent(key) {
  matchupState.added = matchupState.added.filter((a) => addedKey(a.name) !== key);
  if (!matchupState.dropped.includes(key)) matchupState.dropped.push(key);
  writeSession();
  matchupState.foes = matchupState.foes.filter((foe) => foe.key !== key);
  drawAll();
}

/** Takes the opponents again from the (kept) ranking, loading only the new ones. */
function refreshOpponents() {
  const seq = viewSeq;
  loadOpponents(seq).catch((err) => console.error('Matchup:', err));
}

// ---------------------------------------------------------------------------
// Set-up

/** Everything the page shows, loaded again for the view now starting. */
async function showMatchups() {
  const seq = ++viewSeq;
  await fillTeamChoice();
  if (seq !== viewSeq) return;
  drawAll();
  await Promise.all([loadTeam(seq), loadOpponents(seq)]);
}

function applyTexts(lang) {
  const t = MATCHUP_TEXTS[lang];
  const set = (id, text) => setText(byId(id), text);
  set('matchupHero', t.hero);
  set('matchupTeamLabel', t.teamLabel);
  set('matchupAddLabel', t.addLabel);
  set('matchupDoublesCaption', t.doubles);
  byId('matchupAddSearch')?.setAttribute('placeholder', t.addPlaceholder);
  drawDoublesControls(lang);
}

/** The grid's doubles controls, with the calculator's captions of the effects. */
function drawDoublesControls(lang) {
  const grid = document.querySelector('#matchupDoubles .matchup-doubles-grid');
  if (!grid) return;
  const t = MATCHUP_TEXTS[lang];
  const d = matchupState.doubles;
  grid.innerHTML =
    `<label><span>${escapeHtml(t.format)}</span><select data-doubles="format">` +
    `<option value="double"${d.format === 'double' ? ' selected' : ''}>${escapeHtml(t.double)}</option>` +
    `<option value="single"${d.format === 'single' ? ' selected' : ''}>${escapeHtml(t.single)}</option></select></label>` +
    DOUBLES_EFFECTS.map(
      (key) =>
        `<label class="matchup-check"><input type="checkbox" data-doubles="${key}"${d[key] ? ' checked' : ''}><span>${escapeHtml(doublesEffectCaption(key, lang))}</span></label>`,
    ).join('');
}

/**
 * The held-item list has arrived: the team's items (stored by their place in that list)
 * are read again, when the page has been shown.
 */
export function matchupsItemsArrived() {
  if (!viewSeq) return;
  const seq = viewSeq;
  loadTeam(seq).catch((err) => console.error('Matchup team:', err));
  drawOpponents();
}

// The builder's team of the last session arrives after a page shown at start has looked.
onBuilderDraftRestored(() => {
  if (!viewSeq || matchupState.team !== 'builder') return;
  const seq = viewSeq;
  loadTeam(seq).catch((err) => console.error('Matchup team:', err));
});

let setUp = false;

/** Binds the page's controls once. */
export function setupMatchups() {
  if (setUp) return;
  setUp = true;
  readSession();
  onLanguage('calculator', applyTexts);
  applyTexts(uiLang);
  byId('matchupTeam')?.addEventListener('change', (event) => {
    matchupState.team = /** @type {HTMLSelectElement} */ (event.target).value;
    writeSession();
    const seq = viewSeq;
    matchupState.own = [];
    drawAll();
    loadTeam(seq).catch((err) => console.error('Matchup team:', err));
  });
  byId('matchupDoubles')?.addEventListener('change', (event) => {
    const control = /** @type {HTMLInputElement} */ (event.target);
    const key = control.getAttribute('data-doubles');
    if (!key) return;
    if (key === 'format') matchupState.doubles.format = control.value === 'single' ? 'single' : 'double';
    else if (key in matchupState.doubles) matchupState.doubles[key] = control.checked;
    scheduleGrid();
  });
  const search = byId('matchupAddSearch');
  search?.addEventListener('input', showAddSuggestions);
  const addList = byId('matchupAddSuggestions');
  addList?.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.('[data-add]');
    if (button) addOpponent(Number(button.getAttribute('data-add')), button.getAttribute('data-name') ?? '');
  });
  const controls = /** @type {HTMLElement|null} */ (document.querySelector('#matchups .matchup-controls'));
  if (controls) {
    wireSuggestionLists(controls, {
      listFor: (f) => (f.id === 'matchupAddSearch' ? addList : null),
      fieldFor: () => search,
      close: (list) => {
        list.hidden = true;
      },
    });
    search?.addEventListener('keydown', (event) => {
      if (/** @type {KeyboardEvent} */ (event).key !== 'Enter' || !addList || addList.hidden) return;
      const chosen = chosenSuggestion(addList);
      if (chosen) addOpponent(Number(chosen.getAttribute('data-add')), chosen.getAttribute('data-name') ?? '');
    });
  }
  const opponents = byId('matchupOpponents');
  opponents?.addEventListener('click', (event) => {
    const target = /** @type {Element} */ (event.target);
    const drop = target?.closest?.('[data-drop]');
    if (drop) dropOpponent(drop.getAttribute('data-drop') ?? '');
    const reset = target?.closest?.('[data-edit="reset"]');
    if (reset) editorChanged(reset);
  });
  opponents?.addEventListener(
    'toggle',
    (event) => {
      const details = /** @type {HTMLDetailsElement} */ (event.target);
      if (details?.matches?.('details.matchup-edit') && details.open) fillEditor(details, details.getAttribute('data-foe') ?? '');
    },
    true,
  );
  opponents?.addEventListener('change', (event) => {
    const control = /** @type {Element} */ (event.target);
    if (control?.getAttribute?.('data-edit')) editorChanged(control).catch((err) => console.error('Matchup set:', err));
  });
  byId('matchupGridBody')?.addEventListener('click', (event) => {
    const half = /** @type {Element} */ (event.target)?.closest?.('button.matchup-half');
    const cell = half?.closest('td.matchup-cell');
    if (!half || !cell) return;
    openInCalculator(
      cell.getAttribute('data-own') ?? '',
      cell.getAttribute('data-foe') ?? '',
      half.getAttribute('data-direction') ?? 'out',
    );
  });
  byId('matchupStatus')?.addEventListener('click', (event) => {
    const target = /** @type {Element} */ (event.target);
    if (target?.closest?.('#matchupToBuilder')) activatePage('builder', true, true);
  });
}

// Registered when the module is read, so that a page restored at start loads too.
onPageShown('matchups', () => {
  setupMatchups();
  return showMatchups();
});
