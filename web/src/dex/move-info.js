// Move information: the game's own move data first, PokéAPI's move record for the gaps,
// traits from Showdown's move file plus the game's contact and slicing lists, the effect
// text from the reference site's move table (always its English wording), and the Pokémon
// of the game that can learn the move.
import { CHAMPIONS_CONTACT_MOVES } from '../core/modifiers.js';
import { championsLearnsetsData, championsMoveId, championsMoveLabel, championsTypeLabel, loadChampionsData } from '../data/champions.js';
import { normMoveName } from '../core/names.js';
import { records } from '../data/records.js';
import { fetchWithin } from '../data/json.js';
import { dataName, title } from '../data/names.js';
import { sprite } from '../data/sprites.js';
import { CONFIG } from '../config.js';
import { escapeHtml } from '../ui/escape.js';
import { cvtShowInfoModal } from '../ui/overlays.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { moveCategoryLabel } from '../core/labels.js';
import { fillInfoModal, registerLearnerToggle } from './ability-info.js';
import { moveEffectLinks } from './effect-links.js';
import { byId } from '../ui/dom.js';
import { dexText, SCRIPTED, FIELD_LABELS, MOVE_FLAG_LABELS, MOVE_TARGET_LABELS } from './texts.js';

export { CHAMPIONS_CONTACT_MOVES };

/** Moves that get the slicing trait in the game. */
export const CHAMPIONS_SLICING_MOVES = Object.freeze([
  'cut',
  'razor leaf',
  'slash',
  'fury cutter',
  'metal claw',
  'crush claw',
  'air cutter',
  'aerial ace',
  'dragon claw',
  'leaf blade',
  'night slash',
  'air slash',
  'x-scissor',
  'shadow claw',
  'psycho cut',
  'cross poison',
  'sacred sword',
  'razor shell',
  'secret sword',
  'solar blade',
  'behemoth blade',
  'dire claw',
  'stone axe',
  'ceaseless edge',
  'population bomb',
  'kowtow cleave',
  'psyblade',
  'bitter blade',
  'aqua cutter',
  'mighty cleave',
  'tachyon cutter',
]);

const CONTACT_KEYS = new Set(CHAMPIONS_CONTACT_MOVES.map(normMoveName));
const SLICING_KEYS = new Set(CHAMPIONS_SLICING_MOVES.map(normMoveName));

/** Showdown's raw move file. */
export const SHOWDOWN_MOVES_URL = `${CONFIG.showdownBase}data/moves.ts`;
/** The reference site's page of the game's moves. */
export const SEREBII_CHAMPIONS_MOVES_SOURCE = CONFIG.serebiiMovesUrl;

/**
 * Each outside file gets this long (answer and body) before it counts as unavailable. The
 * view does not wait for Showdown's file: it shows the game's own traits at once and adds
 * the file's when it arrives.
 */
export const SHOWDOWN_WAIT_MS = 8000;
const SEREBII_WAIT_MS = 15000;

/** A target's label; no target reads as the special target, an unknown one is shown as it is. */
export function moveTargetLabel(target, lang = uiLang) {
  const text = String(target ?? '');
  if (!text) return inLang(SCRIPTED, lang);
  return Object.hasOwn(MOVE_TARGET_LABELS, text) ? inLang(MOVE_TARGET_LABELS[text], lang) : text;
}

// ---------------------------------------------------------------------------
// Amounts in the English effect text

const FRACTION = '(\\d+\\/\\d+)';
const USERS = "user['’]?s";
const MAX_HP_ENDINGS = [
  `of\\s+the\\s+${USERS}\\s+maximum\\s+HP`,
  `of\\s+${USERS}\\s+maximum\\s+HP`,
  'of\\s+its\\s+maximum\\s+HP',
  'of\\s+the\\s+its\\s+maximum\\s+HP',
  'its\\s+maximum\\s+HP',
];
const HEAL_ENDINGS = `(?:${[...MAX_HP_ENDINGS, `the\\s+${USERS}\\s+maximum\\s+HP`].join('|')})`;
const PERCENT_ENDINGS = `(?:${MAX_HP_ENDINGS.join('|')})`;

const DRAIN_LOST = new RegExp(
  `\\brecovers?\\s+${FRACTION}\\s+(?:(?:the|its|of\\s+the\\s+${USERS})\\s+)?HP\\s+lost\\s+by\\s+the\\s+target`,
  'i',
);
const HEAL_FRACTION = new RegExp(`\\b(?:recovers?|restores?|heals?)\\s+${FRACTION}\\s+${HEAL_ENDINGS}`, 'i');
const HEAL_PERCENT = new RegExp(`\\b(?:heals?|restores?|recovers?)\\s+(\\d+%)\\s+${PERCENT_ENDINGS}`, 'i');
// The fraction starts after a non-digit, so a long run of digits is tried once, not once per digit.
const DRAIN_DEALT = new RegExp(`(?<!\\d)${FRACTION}\\s+of\\s+the\\s+damage\\s+dealt`, 'i');

/**
 * Healing and life-steal amounts named in an English move description ("1/2", "50%").
 * @param {unknown} description @returns {{heal: string, drain: string}} empty texts when absent
 */
export function extractMoveAmounts(description) {
  const text = String(description ?? '');
  let drain = DRAIN_LOST.exec(text)?.[1] ?? '';
  let heal = HEAL_FRACTION.exec(text)?.[1] ?? '';
  heal = HEAL_PERCENT.exec(text)?.[1] ?? heal;
  if (!drain) drain = DRAIN_DEALT.exec(text)?.[1] ?? '';
  return { heal, drain };
}

// ---------------------------------------------------------------------------
// Traits

/**
 * Flags of a move's block in a Showdown move file. The key must start a name (no letter or
 * digit before it), so "slash" never reads the block of "airslash".
 * @param {string} text the file @param {string} key a normalized move name
 * @returns {Record<string, true>}
 */
export function showdownFileFlags(text, key) {
  /** @type {Record<string, true>} */
  const flags = {};
  if (!text || !key) return flags;
  const start = new RegExp(`(?<![a-z0-9])${key}:\\s*\\{`, 'i').exec(text);
  if (!start) return flags;
  const open = start.index + start[0].length - 1;
  let depth = 0;
  let end = text.length;
  for (let i = open; i < text.length; i++) {
    if (text[i] === '{') depth++;
    else if (text[i] === '}' && --depth === 0) {
      end = i + 1;
      break;
    }
  }
  const block = text.slice(open, end);
  const object = /\bflags\s*:\s*\{([^}]*)\}/.exec(block);
  if (!object) return flags;
  // A flag name starts after a non-letter, so a long run of letters is tried once, not once per letter.
  for (const m of object[1].matchAll(/(?<![A-Za-z])([A-Za-z]+)\s*:/g)) flags[m[1]] = true;
  return flags;
}

let showdownMovesText = '';
let showdownMovesLoad = null;

/** A text file, stored copy allowed; the abort after ms covers the answer and its body. */
async function fetchText(url, ms) {
  return String(await fetchWithin(url, ms, { cache: 'force-cache' }, (response) => response.text()));
}

/** Loads Showdown's move file once per page; after a failure (empty) the next caller asks again. @returns {Promise<string>} */
export function loadShowdownMoves() {
  if (!showdownMovesLoad) {
    showdownMovesLoad = (CONFIG.showdownBase ? fetchText(SHOWDOWN_MOVES_URL, SHOWDOWN_WAIT_MS) : Promise.resolve(''))
      .catch((err) => {
        console.warn('Showdown move file unavailable:', err);
        showdownMovesLoad = null;
        return '';
      })
      .then((text) => {
        showdownMovesText = text;
        return text;
      });
  }
  return showdownMovesLoad;
}

/**
 * A move's trait flags: those of Showdown's file when it is loaded, plus contact and slicing
 * from the game's own lists (whether or not the file was available).
 * @param {unknown} id an English move name or Showdown id
 */
export function showdownMoveFlags(id, text = showdownMovesText) {
  const key = normMoveName(id);
  const flags = showdownFileFlags(text, key);
  if (CONTACT_KEYS.has(key)) flags.contact = true;
  if (SLICING_KEYS.has(key)) flags.slicing = true;
  return flags;
}

/** The traits section of the move view, or '' without traits. @param {Record<string, unknown>} flags @param {'de'|'en'} [lang] */
export function moveTraitsHtml(flags, lang = uiLang) {
  const traits = moveInfoFlags(flags);
  if (!traits.length) return '';
  return (
    `<div class="move-info-section"><h3>${escapeHtml(inLang(FIELD_LABELS.traits, lang))}</h3><div class="move-info-traits">` +
    `${traits.map((key) => `<span class="pill move-trait" data-trait="${key}">${escapeHtml(inLang(MOVE_FLAG_LABELS[key], lang))}</span>`).join('')}</div></div>`
  );
}

/** The trait keys set in a flags object, in label order. @param {Record<string, unknown>} flags */
export function moveInfoFlags(flags) {
  return Object.keys(MOVE_FLAG_LABELS).filter((key) => flags?.[key]);
}

// ---------------------------------------------------------------------------
// Reference-site move table

/**
 * Move key → effect, from the cell texts of a page's table rows (header cells included).
 * @param {string[][]} rows
 * @returns {Map<string, string>}
 */
export function serebiiMoveTable(rows) {
  const table = new Map();
  for (const row of rows) {
    const cells = row
      .map((cell) =>
        String(cell ?? '')
          .replace(/\s+/g, ' ')
          .trim(),
      )
      .filter(Boolean);
    if (cells.length < 2) continue;
    const name = cells[0];
    if (/^(name|effect)$/i.test(name)) continue;
    const key = normMoveName(name);
    if (key) table.set(key, cells[cells.length - 1]);
  }
  return table;
}

/** Cell texts of every table row of a page. @param {string} html */
export function htmlTableRows(html) {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return [...doc.querySelectorAll('tr')].map((tr) => [...tr.cells].map((cell) => cell.textContent ?? ''));
}

let serebiiTable = new Map();
let serebiiLoad = null;

/**
 * Loads the reference site's move table once per page. A refused cross-origin request or
 * any other failure leaves the table empty for the page's life.
 * @returns {Promise<Map<string, string>>}
 */
export function loadSerebiiChampionsMoves() {
  if (!serebiiLoad) {
    serebiiLoad = (
      SEREBII_CHAMPIONS_MOVES_SOURCE ? fetchText(SEREBII_CHAMPIONS_MOVES_SOURCE, SEREBII_WAIT_MS) : Promise.reject(new Error('no address'))
    )
      .then((html) => serebiiMoveTable(htmlTableRows(html)))
      .catch((err) => {
        console.warn('Serebii Champions move effects unavailable:', err);
        return new Map();
      })
      .then((table) => {
        serebiiTable = table;
        return table;
      });
  }
  return serebiiLoad;
}

/** The reference site's effect of a move by its English name, or ''. */
export function getSerebiiChampionsMoveEffect(entry, table = serebiiTable) {
  const key = normMoveName(entry?.name);
  return key ? (table.get(key) ?? '') : '';
}

// ---------------------------------------------------------------------------
// Move information

/** @typedef {import('../data/champions.js').ChampionsMove} ChampionsMove */
/**
 * @typedef {{entry: ChampionsMove, api: any, description: string,
 *   amounts: {heal: string, drain: string}, flagKey?: unknown, flags: Record<string, true>}} MoveInfo
 */

/** @type {Map<string, Promise<MoveInfo>>} */
export const moveInfoCache = new Map();

/** Each opened move view takes a number; a late trait update for an older one is dropped. */
let moveViewSerial = 0;

/** A bare move name becomes an entry with only its name. @returns {ChampionsMove} */
export function moveEntry(entryOrName) {
  if (entryOrName && typeof entryOrName === 'object') return entryOrName;
  return { name: String(entryOrName ?? '') };
}

async function buildMoveInfo(entry) {
  const id = championsMoveId(entry);
  let api = null;
  if (id !== undefined) {
    try {
      api = await records.move(id);
    } catch (err) {
      console.warn('PokéAPI move record unavailable:', err);
    }
  }
  const description = String(entry.description ?? '');
  const amounts = extractMoveAmounts(description);
  const flagKey = api?.name || api?.id || entry.name || id;
  return { entry, api, description, amounts, flagKey, flags: showdownMoveFlags(flagKey) };
}

/** The information of a move entry (or bare name), cached per normalized name. @returns {Promise<MoveInfo>} */
export function getMoveInfo(entryOrName) {
  const entry = moveEntry(entryOrName);
  const key = normMoveName(entry.name);
  if (!moveInfoCache.has(key)) moveInfoCache.set(key, buildMoveInfo(entry));
  return /** @type {Promise<MoveInfo>} */ (moveInfoCache.get(key));
}

/**
 * The effect text, never translated: the reference site's, the entry's own, PokéAPI's first
 * English flavor text, else a fixed text.
 * @param {MoveInfo} info @param {Map<string, string>} [table]
 */
export function germanMoveDescription(info, lang = uiLang, table = serebiiTable) {
  const fromSite = getSerebiiChampionsMoveEffect(info.entry, table);
  if (fromSite) return fromSite;
  const own = String(info.entry?.description ?? '').trim();
  if (own) return own;
  const flavor = (Array.isArray(info.api?.flavor_text_entries) ? info.api.flavor_text_entries : []).find((e) => e?.language?.name === 'en');
  const flavorText = String(flavor?.flavor_text ?? '')
    .replace(/[\n\f]/g, ' ')
    .trim();
  if (flavorText) return flavorText;
  return dexText.in(lang, 'noAdditionalEffect');
}

const DAMAGE_CLASSES = { physical: 'Physical', special: 'Special', status: 'Status' };
const present = (value) => value !== undefined && value !== null && value !== '';

/** What the grid shows: the entry's values first, PokéAPI's for the gaps. @param {MoveInfo} info */
export function moveFacts(info) {
  const e = info.entry ?? {};
  const a = info.api ?? null;
  const accuracy = e.accuracy !== undefined ? e.accuracy : a ? a.accuracy : undefined;
  const power = e.power ?? a?.power;
  const category = e.category || DAMAGE_CLASSES[a?.damage_class?.name] || '—';
  const type = e.type || (a?.type?.name ? title(a.type.name) : '') || '—';
  const target = e.target || a?.target?.name || '';
  return { accuracy, power, category, type, target };
}

/** "+1", "0", "-3". */
export function priorityText(priority) {
  const n = Number(priority);
  return n > 0 ? `+${n}` : String(n);
}

/** The accuracy as shown: never-missing moves, no value, or a percentage. */
export function accuracyText(accuracy, lang = uiLang) {
  if (accuracy === true || accuracy === null) return dexText.in(lang, 'doesNotCheckAccuracy');
  if (accuracy === undefined || accuracy === '') return '—';
  return `${accuracy}%`;
}

/**
 * Markup of the move view's body.
 * @param {MoveInfo} info @param {string} effectText
 */
export function moveInfoBodyHtml(info, effectText, lang = uiLang) {
  const label = (key) => escapeHtml(inLang(FIELD_LABELS[key], lang));
  const facts = moveFacts(info);
  const e = info.entry ?? {};
  const power = Number(facts.power);
  const cells = [
    ['type', championsTypeLabel(facts.type, lang)],
    ['power', power ? String(power) : '—'],
    ['accuracy', accuracyText(facts.accuracy, lang)],
    ['category', moveCategoryLabel(facts.category, lang)],
    ['target', moveTargetLabel(facts.target, lang)],
  ];
  if (present(e.pp)) cells.push(['pp', String(e.pp)]);
  if (present(e.priority)) cells.push(['priority', priorityText(e.priority)]);
  let html = `<div class="move-info-grid">${cells
    .map(
      ([key, value]) =>
        `<div class="move-info-field" data-field="${key}">` +
        `<span class="move-info-label">${label(key)}</span><span class="move-info-value">${escapeHtml(value)}</span></div>`,
    )
    .join('')}</div>`;

  html += `<div id="moveInfoTraits">${moveTraitsHtml(info.flags, lang)}</div>`;
  if (info.amounts.heal) {
    const text = dexText.in(lang, 'restoresOfMaximumHp', info.amounts.heal);
    html += `<div class="move-info-section" data-field="heal"><h3>${label('heal')}</h3><p>${escapeHtml(text)}</p></div>`;
  }
  if (info.amounts.drain) {
    const text = dexText.in(lang, 'recoversOfTheDamage', info.amounts.drain);
    html += `<div class="move-info-section" data-field="drain"><h3>${label('drain')}</h3><p>${escapeHtml(text)}</p></div>`;
  }
  html += `<div class="move-info-section" data-field="effect"><h3>${label('effect')}</h3><p class="move-info-effect">${moveEffectLinks(effectText)}</p></div>`;
  const button = dexText.in(lang, 'pokemonThatCanLearn');
  html +=
    `<button type="button" id="showChampionsLearners" class="secondary info-learners-toggle" aria-expanded="false">${button}</button>` +
    '<div id="championsLearners" class="info-learners-box" hidden></div>';
  return html;
}

// ---------------------------------------------------------------------------
// Learners

/** @typedef {{key: string, dexNumber: number, form: string, name: string}} ChampionsLearner */

const FORM_RANK = { Base: 0, Regional: 1, Mega: 2 };
const formRank = (form) => (Object.hasOwn(FORM_RANK, form) ? FORM_RANK[form] : 3);
const englishOrder = new Intl.Collator('en');

/**
 * Learnsets that hold a move, by number, then form (Base, Regional, Mega, others), then name.
 * @param {string} moveKey normalized move name
 * @param {Record<string, any>} learnsets
 * @returns {ChampionsLearner[]}
 */
export function learnersOfMove(moveKey, learnsets) {
  if (!moveKey || !learnsets || typeof learnsets !== 'object') return [];
  const out = [];
  for (const [key, set] of Object.entries(learnsets)) {
    const moves = Array.isArray(set?.moves) ? set.moves : [];
    const knows = moves.some((m) => normMoveName(typeof m === 'string' ? m : m?.name) === moveKey);
    if (!knows) continue;
    out.push({ key, dexNumber: Number(set?.dexNumber) || 0, form: String(set?.form || 'Base'), name: String(set?.name || key) });
  }
  return out.sort((a, b) => a.dexNumber - b.dexNumber || formRank(a.form) - formRank(b.form) || englishOrder.compare(a.name, b.name));
}

/** The game's Pokémon that can learn a move (entry or bare name). @returns {Promise<ChampionsLearner[]>} */
export async function getChampionsLearnersForMove(entryOrName) {
  await loadChampionsData();
  const entry = moveEntry(entryOrName);
  const key = normMoveName(entry.name || championsMoveLabel(entry));
  return learnersOfMove(key, championsLearnsetsData);
}

const REGIONAL_PREFIXES = [
  ['alolan ', 'Alola-'],
  ['galarian ', 'Galar-'],
  ['hisuian ', 'Hisui-'],
  ['paldean ', 'Paldea-'],
];

/**
 * A learner's shown name. German labels are built from the German species name; a Mega
 * without X, Y or Z reads "Mega " and the species name alone.
 * @param {ChampionsLearner} learner
 */
export function championsLearnerLabel(learner, lang = uiLang) {
  const name = String(learner?.name ?? '');
  const species = lang === 'en' ? '' : dataName('pokemon', learner?.dexNumber, '', lang);
  if (!species) return name;
  if (learner.form === 'Base') return species;
  const lower = name.toLowerCase();
  if (lower.startsWith('mega ')) {
    const letter = / ([XYZ])$/i.exec(name);
    return letter ? `Mega ${species} ${letter[1].toUpperCase()}` : `Mega ${species}`;
  }
  const regional = REGIONAL_PREFIXES.find(([prefix]) => lower.startsWith(prefix));
  return regional ? regional[1] + species : name;
}

/** @param {ChampionsLearner[]} list */
export function championsLearnerHtml(list, lang = uiLang) {
  if (!list.length) {
    return `<p class="muted">${dexText.in(lang, 'noLearnersOfChampionsMove')}</p>`;
  }
  return `<ul class="info-learners">${list
    .map(
      (learner) =>
        `<li class="info-learner">` +
        `<img src="${escapeHtml(sprite(learner.dexNumber))}" alt="" loading="lazy" width="40" height="40">` +
        `<span class="info-learner-name">${escapeHtml(championsLearnerLabel(learner, lang))}</span>` +
        `${learner.form !== 'Base' ? `<small class="info-learner-note">${escapeHtml(lang === 'en' ? learner.form : 'Form')}</small>` : ''}</li>`,
    )
    .join('')}</ul>`;
}

// ---------------------------------------------------------------------------
// Overlay

/** Opens the overlay for a move entry or a bare move name. */
export async function showMoveInfo(entryOrName) {
  const entry = moveEntry(entryOrName);
  ++moveViewSerial;
  // Asked for at once, but not waited for: the view shows the game's own traits meanwhile.
  const showdownFile = loadShowdownMoves();
  fillInfoModal(championsMoveLabel(entry) || entry.name, `<p class="muted">${dexText('moveDataAreLoading')}</p>`);
  cvtShowInfoModal();
  try {
    const [info] = await Promise.all([getMoveInfo(entry), loadSerebiiChampionsMoves()]);
    // A late answer replaces whatever the overlay shows by now.
    const shown = ++moveViewSerial;
    info.flags = showdownMoveFlags(info.flagKey);
    fillInfoModal(championsMoveLabel(entry) || entry.name, moveInfoBodyHtml(info, germanMoveDescription(info)));
    // Showdown's traits join the game's own ones when the file arrives, if this move is still shown.
    if (!showdownMovesText) {
      showdownFile.then((text) => {
        const box = byId('moveInfoTraits');
        if (!text || shown !== moveViewSerial || !box) return;
        info.flags = showdownMoveFlags(info.flagKey);
        box.innerHTML = moveTraitsHtml(info.flags);
      });
    }
    registerLearnerToggle(byId('showChampionsLearners'), {
      box: byId('championsLearners'),
      loading: dexText('loadingChampionsLearnsets'),
      load: async () => championsLearnerHtml(await getChampionsLearnersForMove(entry)),
    });
  } catch (err) {
    console.error('Move information failed:', err);
  }
}

export { MOVE_FLAG_LABELS };

export { MOVE_TARGET_LABELS };
