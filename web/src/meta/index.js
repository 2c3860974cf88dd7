// The Meta & Teams page: live teammate pairs and the published tournament teams (Teams
// view), the live ranking (Pokémon-Meta view), and the usage and team profiles shown in
// the information overlay. Every name or text from the service or the built-in list goes
// through escapeHtml, also where a button carries it in its data attributes.
import { CONFIG } from '../config.js';
import { championsMoveLabel } from '../data/champions.js';
import { CHAMPIONS_AVAILABLE_SET } from '../core/roster.js';
import { json } from '../data/json.js';
import { dataName, nameFromEnglish } from '../data/names.js';
import { natureData, natureEnglish } from '../core/stats.js';
import { mons } from '../data/species.js';
import { records } from '../data/records.js';
import { sprite } from '../data/sprites.js';
import { t, uiLang } from '../i18n/index.js';
import { byId, setStatusText } from '../ui/dom.js';
import { retryNotice } from '../ui/retry.js';
import { escapeHtml } from '../ui/escape.js';
import { cvtShowInfoModal } from '../ui/overlays.js';
import { onPageShown } from '../ui/page-switch.js';
import { metaDexIdIn, metaFormSlug, metaLabelFor, metaPercent, metaRankBarWidth, metaStatusLine } from './labels.js';
import { createLiveClient } from './live-client.js';
import { liveApiBaseName } from './live-extract.js';
import { META_CONCRETE_TEAMS, META_TEAM_PROFILE_NOTE } from './tables.js';
import { inLang } from '../i18n/lang.js';
import { metaText, TIME_LOCALES } from './texts.js';

const PAIRS_SHOWN = 6;
const TEAMS_SHOWN = 4;
const POKEMON_BUTTONS = '.meta-team-poke-button, .meta-profile-poke-button, .meta-pokemon-row-button';

const client = createLiveClient({
  json,
  webBase: CONFIG.liveWebBase,
  rawBase: CONFIG.liveRawBase,
  species: mons,
  roster: () => CHAMPIONS_AVAILABLE_SET,
  onPairsReady: () => renderMeta(),
});

/** The service's API guide page. */
const apiGuideUrl = () => `${CONFIG.liveWebBase}/api_guide`;
/** The service's page of tournament teams. */
const tournamentTeamsUrl = () => `${CONFIG.liveWebBase}/pokemon-champions-tournament-teams/`;

/** Display state for the life of the page. */
let metaStatsExpanded = false;
let metaConcreteExpanded = false;

/** Pokédex number of a service spelling, 0 when none is known. @param {string} name */
function metaPokemonDexId(name) {
  return metaDexIdIn(name, mons);
}

/** The label shown for a service spelling, in the interface language. @param {string} name */
function metaPokemonLabel(name) {
  return metaLabelFor(name, {
    lang: uiLang,
    dexId: metaPokemonDexId(name),
    baseId: metaBaseDexId(name),
    speciesName: (id, lang) => (lang === 'en' ? dataName('pokemon', id, '', 'en') : dataName('pokemon', id)),
  });
}

/** The species number of a spelling's base name (Rotom-Heat gives 479), 0 when none. @param {string} name */
function metaBaseDexId(name) {
  return metaDexIdIn(liveApiBaseName(name), mons);
}

/** Record numbers of the forms in the ranking, by PokéAPI slug; a failed request is asked again next time. @type {Map<string, Promise<number>>} */
const formNumbers = new Map();

/** The record number of a form's PokéAPI slug ("rotom-heat"). @param {string} slug */
function formNumber(slug) {
  let request = formNumbers.get(slug);
  if (!request) {
    request = records.pokemon(slug).then((record) => Number(record?.id) || 0);
    request.catch(() => formNumbers.delete(slug));
    formNumbers.set(slug, request);
  }
  return request;
}

/**
 * Gives the ranking's form rows their own picture once the form's record number is known;
 * until then (and when PokéAPI has no such form) they show the species.
 * @param {Element|null} root
 */
function showFormPictures(root) {
  for (const img of root?.querySelectorAll('img[data-meta-form]') ?? []) {
    const slug = img.getAttribute('data-meta-form') ?? '';
    formNumber(slug).then(
      (number) => {
        if (number && img.isConnected) /** @type {HTMLImageElement} */ (img).src = sprite(number);
      },
      () => {},
    );
  }
}

/** Data attributes of a button that opens a usage profile. */
function profileData(name, context) {
  return `data-meta-name="${escapeHtml(name)}" data-meta-context="${escapeHtml(context)}"`;
}

/** A Pokémon name button. @param {string} name @param {string} context */
function metaTeamPokemon(name, context) {
  return `<button type="button" class="meta-team-poke meta-team-poke-button" ${profileData(name, context)}>${escapeHtml(metaPokemonLabel(name))}</button>`;
}

/** A set card of the team profile. @param {import('./tables.js').MetaSet} set */
function metaProfilePokemon(set) {
  const name = String(set?.name ?? '');
  const dash = (value) => escapeHtml(value ? value : '—');
  const moves = (Array.isArray(set?.moves) ? set.moves : []).map((move) => `<span class="pill">${escapeHtml(move)}</span>`).join('');
  const evs = set?.evs ? ` · ${escapeHtml(set.evs)}` : '';
  return `<button type="button" class="meta-profile-poke meta-profile-poke-button" ${profileData(name, set?.item || '')}>
    <span class="meta-profile-poke-head"><strong>${escapeHtml(metaPokemonLabel(name))}</strong><span class="muted">${dash(set?.item)}</span></span>
    <span class="meta-profile-poke-line"><span class="muted">${escapeHtml(metaText('ability'))}</span> ${dash(set?.ability)}</span>
    <span class="meta-profile-poke-line"><span class="muted">${escapeHtml(metaText('natureEvs'))}</span> ${dash(set?.nature)}${evs}</span>
    <span class="meta-profile-poke-moves">${moves}</span>
  </button>`;
}

function setStatus(text, error = false) {
  setStatusText(byId('metaStatus'), text, error);
}

/** The button beside the status line that loads the statistics again, after a failure. @param {boolean} shown */
function showRetry(shown) {
  const box = byId('metaRetry');
  if (!box) return;
  box.replaceChildren(...(shown ? [retryNotice(metaText('theStatisticsServiceCould'), t('retry'), () => renderMeta())] : []));
  box.hidden = !shown;
}

function readView() {
  const select = /** @type {HTMLSelectElement|null} */ (byId('metaView'));
  return select?.value === 'pokemon' ? 'pokemon' : 'teams';
}

/** An empty-state line. */
const emptyLine = (text) => `<p class="muted meta-empty">${escapeHtml(text)}</p>`;

function setHtml(id, html) {
  const el = byId(id);
  if (el) el.innerHTML = html;
}

function setButton(id, caption, shown) {
  const button = byId(id);
  if (!button) return;
  button.textContent = caption;
  button.hidden = !shown;
}

function hideConcreteCard() {
  setHtml('metaConcreteTeams', '');
  const card = document.querySelector('#meta .meta-concrete');
  if (card) /** @type {HTMLElement} */ (card).hidden = true;
}

/** @param {import('./live-client.js').LiveTeamMeta} meta */
function renderPairRows(meta) {
  const shown = metaStatsExpanded ? meta.pairs : meta.pairs.slice(0, PAIRS_SHOWN);
  const rows = shown.map((pair, i) => {
    const n = i + 1;
    const context = `${metaText('liveTeammateCombination')}${n}`;
    const right = pair.hasPercentage
      ? `<strong>${escapeHtml(metaPercent(pair.score))}</strong><small>${escapeHtml(metaText('teammateScore'))}</small>`
      : `<strong>LIVE</strong><small>${escapeHtml(metaText('teammates'))}</small>`;
    return `<div class="meta-team-row">
      <span class="meta-row-rank">#${n}</span>
      <span class="meta-team-names">${metaTeamPokemon(pair.names[0], context)}<span class="meta-plus">+</span>${metaTeamPokemon(pair.names[1], context)}</span>
      <span class="meta-row-score">${right}</span>
    </div>`;
  });
  setHtml('metaTeamRows', rows.length ? rows.join('') : emptyLine(metaText('noCurrentTeamCombinations')));
  setButton('metaMoreStats', t(metaStatsExpanded ? 'metaShowLess' : 'metaShowMore'), meta.pairs.length > PAIRS_SHOWN);
}

function renderPublishedTeams() {
  const shown = metaConcreteExpanded ? META_CONCRETE_TEAMS : META_CONCRETE_TEAMS.slice(0, TEAMS_SHOWN);
  const cards = shown.map((team, i) => {
    const context = `${team.player} · ${team.record}`;
    const names = team.pokemon.map((set) => metaTeamPokemon(set.name, context)).join('');
    return `<article class="meta-best-team">
      <div class="meta-best-head"><strong>${escapeHtml(team.player)}</strong><span class="meta-record">${escapeHtml(team.record)}</span><span class="meta-row-rank">#${i + 1}</span></div>
      <p class="muted meta-event">${escapeHtml(team.event)}</p>
      <div class="meta-team-pokes">${names}</div>
      <button type="button" class="secondary meta-profile-button" data-meta-team="${i}">${escapeHtml(metaText('completeTeamProfile'))}</button>
    </article>`;
  });
  setHtml('metaBestRows', cards.join(''));
  setButton('metaMoreBest', t(metaConcreteExpanded ? 'metaShowLessTeams' : 'metaShowMore'), META_CONCRETE_TEAMS.length > TEAMS_SHOWN);
}

/** @param {import('./live-client.js').LiveTeamMeta} meta */
function renderRankingRows(meta) {
  const rows = meta.pokemonRows.map((row) => {
    const r = row.rank > 0 ? row.rank : 0;
    const rankText = r ? String(r) : '—';
    const width = metaRankBarWidth(r);
    const share = row.usage > 0 ? metaPercent(row.usage) : '';
    const usageNote = share ? `${metaText('usage')}${share}` : metaText('noOverallUsagePercentage');
    const tooltip = r ? `${metaText('liveRank')}${r}${usageNote}` : metaText('noCurrentLiveRank');
    const speciesNumber = metaBaseDexId(row.name) || metaPokemonDexId(row.name);
    const slug = metaFormSlug(row.name);
    const picture = speciesNumber
      ? `<img class="meta-pokemon-pic" src="${escapeHtml(sprite(speciesNumber))}" alt=""${slug ? ` data-meta-form="${escapeHtml(slug)}"` : ''} loading="lazy" decoding="async">`
      : '<span class="meta-pokemon-pic"></span>';
    const context = `${metaText('livePokemonMetaRank')}${rankText}`;
    const fill = width ? `<span style="width:${width}%"></span>` : '';
    return `<button type="button" class="meta-pokemon-row meta-pokemon-row-button" ${profileData(row.name, context)} title="${escapeHtml(tooltip)}">
      <span class="meta-pokemon-rank">${escapeHtml(rankText)}</span>
      ${picture}
      <span class="meta-pokemon-name">${escapeHtml(metaPokemonLabel(row.name))}</span>
      <span class="meta-pokemon-bar stat-bar">${fill}</span>
      <span class="meta-pokemon-share">${escapeHtml(share)}</span>
      <span class="meta-pokemon-right">${escapeHtml(r ? `${metaText('rank')}${r}` : '—')}</span>
    </button>`;
  });
  setHtml('metaPokemonRows', rows.length ? rows.join('') : emptyLine(metaText('noCurrentRankedPokemon')));
  showFormPictures(byId('metaPokemonRows'));
}

/** @param {'teams'|'pokemon'} view @param {unknown} error */
function renderFailure(view, error) {
  console.error('Live Meta:', error);
  showRetry(true);
  setStatus(metaText('liveApiCouldNot'), true);
  if (view === 'teams') {
    setHtml('metaTeamRows', emptyLine(metaText('noLiveTeamData')));
    setHtml('metaBestRows', '');
    setButton('metaMoreStats', t('metaShowMore'), false);
    setButton('metaMoreBest', t('metaShowMore'), false);
  } else {
    setHtml('metaPokemonRows', emptyLine(metaText('noLiveMetaData')));
  }
}

/**
 * The second half of a rendering, once the meta result (or its failure) is there.
 * @param {'teams'|'pokemon'} view
 * @param {{meta?: import('./live-client.js').LiveTeamMeta, error?: unknown}} outcome
 */
function finishRender(view, outcome) {
  const meta = outcome.meta;
  if (!meta) {
    renderFailure(view, outcome.error);
  } else {
    setStatus(metaStatusLine(meta, view, uiLang, new Date(meta.updatedAt).toLocaleTimeString(inLang(TIME_LOCALES))));
    for (const id of ['metaTeamsSourceBadge', 'metaBestSourceBadge', 'metaPokemonSourceBadge']) {
      const badge = byId(id);
      if (badge) badge.textContent = 'LIVE API';
    }
    const concreteBadge = byId('metaConcreteSourceBadge');
    if (concreteBadge) concreteBadge.textContent = 'Tournament Teams';
    if (view === 'teams') {
      renderPairRows(meta);
      renderPublishedTeams();
    } else {
      renderRankingRows(meta);
    }
    hideConcreteCard();
  }
  bindMetaPokemonButtons(byId('meta'));
}

/** Renderings finish in the order they were started, each with the view it read at its start. */
let metaRenderQueue = Promise.resolve();

/** Renders the Meta page for the chosen view (every time the page is shown). @returns {Promise<void>} */
function renderMeta() {
  const view = readView();
  const link = /** @type {HTMLAnchorElement|null} */ (byId('metaSourceLink'));
  if (link) link.href = apiGuideUrl();
  const teams = byId('metaTeamsView');
  const pokemon = byId('metaPokemonView');
  if (teams) teams.hidden = view !== 'teams';
  if (pokemon) pokemon.hidden = view !== 'pokemon';
  setStatus(metaText('loadingLiveChampionsBattle'));
  showRetry(false);

  const outcome = client.loadLiveTeamMeta().then(
    (meta) => ({ meta }),
    (error) => ({ error }),
  );
  const done = metaRenderQueue.then(() => outcome).then((result) => finishRender(view, result));
  metaRenderQueue = done.catch((err) => console.error('Live Meta:', err));
  return metaRenderQueue;
}

onPageShown('meta', renderMeta);

const boundRoots = new WeakSet();

/**
 * Wires every Pokémon name button, set card and ranking row below `root` to its usage
 * profile. One listener per container, so redrawn rows need no new wiring.
 * @param {Element|null} root
 */
function bindMetaPokemonButtons(root) {
  if (!root || boundRoots.has(root)) return;
  boundRoots.add(root);
  root.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.(POKEMON_BUTTONS);
    if (!button || !root.contains(button)) return;
    openMetaPokemonProfile(button.getAttribute('data-meta-name') || '', button.getAttribute('data-meta-context') || '');
  });
}

function showInfo(title, bodyHtml) {
  const titleEl = byId('infoTitle');
  const body = byId('infoBody');
  if (titleEl) titleEl.textContent = title;
  if (body) body.innerHTML = bodyHtml;
}

function openInfo(title, bodyHtml) {
  showInfo(title, bodyHtml);
  const back = byId('infoBack');
  if (back) back.hidden = true;
  cvtShowInfoModal();
}

const eventLine = (text) => (text ? `<p class="meta-profile-event">${escapeHtml(text)}</p>` : '');
const externalLink = (href, text) =>
  `<a class="meta-profile-link" href="${escapeHtml(href)}" target="_blank" rel="noopener noreferrer">${escapeHtml(text)}</a>`;

/** Profile sections in display order: list, German heading, English heading. */
/** The lists of a usage profile in the order shown; their headings are the dictionary's `profile.<list>`. */
const PROFILE_SECTIONS = ['moves', 'teammates', 'item', 'ability', 'nature', 'spreads'];

/** English nature name → its row. */
const NATURE_BY_ENGLISH = new Map(natureData.map((row) => [String(natureEnglish[row.de] ?? '').toLowerCase(), row]));

/**
 * A profile entry's name in the interface language where the name tables know it; the
 * service spells everything in English. Stat spreads are numbers and stay as they are.
 * @param {string} list @param {string} name
 */
function profileEntryName(list, name) {
  if (list === 'moves') return championsMoveLabel({ name });
  if (list === 'teammates') return metaPokemonLabel(name);
  if (list === 'item') return nameFromEnglish('item', name);
  if (list === 'ability') return nameFromEnglish('ability', name);
  if (list === 'nature') {
    const row = NATURE_BY_ENGLISH.get(String(name).trim().toLowerCase());
    // A nature's name is data of the core's nature table, German by its own name.
    return row ? (uiLang === 'en' ? natureEnglish[row.de] : row.de) : name;
  }
  return name;
}

/**
 * What "Use this set" does with a profile's Pokémon: into the calculator's defender or the
 * team builder's next free slot. The matchup page, which forms sets from profiles,
 * registers it; it answers with the line to show. @type {((name: string, target: 'calculator'|'builder') => Promise<string>)|null}
 */
let useProfileSet = null;

/** @param {(name: string, target: 'calculator'|'builder') => Promise<string>} handler */
export function onUseProfileSet(handler) {
  useProfileSet = handler;
}

/** The two buttons of a profile that take its set over, with their status line. @param {string} name */
function useSetButtons(name) {
  if (!useProfileSet) return '';
  const button = (target, text) =>
    `<button type="button" class="secondary meta-use-set" data-use-set="${target}" data-meta-name="${escapeHtml(name)}">${escapeHtml(text)}</button>`;
  return (
    '<div class="meta-profile-actions">' +
    button('calculator', metaText('useThisSet')) +
    button('builder', metaText('intoTheNextFree')) +
    '<p id="metaUseSetStatus" class="muted meta-use-set-status" role="status" aria-live="polite"></p></div>'
  );
}

/** Runs a "Use this set" button of the information overlay. @param {Element} button */
async function runUseSet(button) {
  const status = byId('metaUseSetStatus');
  if (!useProfileSet) return;
  try {
    const target = button.getAttribute('data-use-set') === 'builder' ? 'builder' : 'calculator';
    const text = await useProfileSet(button.getAttribute('data-meta-name') ?? '', target);
    if (status) status.textContent = text;
  } catch (err) {
    console.error('Use this set:', err);
    if (status) status.textContent = metaText('theSetCouldNot');
  }
}

/** @param {import('./live-extract.js').LiveProfile} profile @param {string} context */
function profileBody(profile, context) {
  const sections = PROFILE_SECTIONS.filter((list) => profile[list]?.length).map((list) => {
    const items = profile[list]
      .map(
        (item) =>
          `<li><span>${escapeHtml(profileEntryName(list, item.name))}</span><strong>${escapeHtml(item.pct > 0 ? metaPercent(item.pct) : '—')}</strong></li>`,
      )
      .join('');
    return `<section class="meta-profile-section" data-list="${list}"><h3>${escapeHtml(metaText(`profile.${list}`))}</h3><ul class="meta-profile-list">${items}</ul></section>`;
  });
  const note = metaText('theProfileUsesThe');
  return [
    eventLine(context || `Pokémon Champions Battle Data · ${profile.season}`),
    useSetButtons(profile.name),
    ...sections,
    `<p class="muted meta-profile-note">${escapeHtml(note)}</p>`,
    externalLink(apiGuideUrl(), 'Pokémon Champions Battle Data API'),
  ].join('');
}

/**
 * Usage profile of a name in the information overlay. The overlay opens at once with a
 * loading note; the profile replaces the overlay's content when it arrives.
 * @param {string} name @param {string} [context] the event line; a default line when empty
 * @returns {Promise<void>}
 */
function openMetaPokemonProfile(name, context = '') {
  const title = metaPokemonLabel(name);
  openInfo(
    title,
    eventLine(context || 'Pokémon Champions Battle Data · aktuelle Doubles-Daten') +
      `<p class="muted meta-profile-loading">${escapeHtml(metaText('loadingCurrentNatureAnd'))}</p>`,
  );
  return client.loadLivePokemonProfile(name).then(
    (profile) => showInfo(title, profileBody(profile, context)),
    (err) => {
      console.error('Live profile:', err);
      showInfo(title, eventLine(context) + `<p class="meta-profile-failure">${escapeHtml(metaText('noCurrentApiProfile'))}</p>`);
    },
  );
}

/** Team profile of a published team in the information overlay. @param {number} index */
function openMetaTeamProfile(index) {
  if (!Number.isInteger(index) || index < 0 || index >= META_CONCRETE_TEAMS.length) return;
  const team = META_CONCRETE_TEAMS[index];
  const cards = team.pokemon.map((set) => metaProfilePokemon(set)).join('');
  openInfo(
    `${team.player} · ${team.record}`,
    [
      eventLine(team.event),
      `<div class="meta-profile-grid">${cards}</div>`,
      `<p class="muted meta-profile-note">${escapeHtml(META_TEAM_PROFILE_NOTE)}</p>`,
      externalLink(tournamentTeamsUrl(), 'Pokémon Champions Battle Data – Tournament Teams'),
    ].join(''),
  );
  bindMetaPokemonButtons(byId('infoBody'));
}

/** Binds the source and view choices, the three show-more buttons and the team profiles. */
export function setupMetaControls() {
  byId('metaSource')?.addEventListener('change', () => renderMeta());
  byId('metaView')?.addEventListener('change', () => renderMeta());
  byId('metaMoreStats')?.addEventListener('click', () => {
    metaStatsExpanded = !metaStatsExpanded;
    renderMeta();
  });
  for (const id of ['metaMoreBest', 'metaShowAllTeams']) {
    byId(id)?.addEventListener('click', () => {
      metaConcreteExpanded = !metaConcreteExpanded;
      renderMeta();
    });
  }
  byId('metaBestRows')?.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.('.meta-profile-button');
    if (button) openMetaTeamProfile(Number(button.getAttribute('data-meta-team')));
  });
  bindMetaPokemonButtons(byId('meta'));
  byId('infoBody')?.addEventListener('click', (event) => {
    const button = /** @type {Element} */ (event.target)?.closest?.('[data-use-set]');
    if (button) runUseSet(button);
  });
}

/**
 * What the matchup page reads of the live statistics: the ranking, a usage profile (both
 * through this page's client, so both pages share one cache), a label and the picture's
 * species number of a service spelling.
 */
export const metaLiveData = {
  loadRanking: () => client.loadLiveTeamMeta(),
  /** @param {string} name */
  loadProfile: (name) => client.loadLivePokemonProfile(name),
  label: metaPokemonLabel,
  /** @param {string} name */
  speciesNumber: (name) => metaBaseDexId(name) || metaPokemonDexId(name),
};
export { mapWithConcurrency } from './live-extract.js';
