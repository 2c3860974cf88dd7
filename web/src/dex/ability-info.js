// Ability information: name and description (a few abilities of the game have texts of
// our own that come before PokéAPI's), the Pokémon that can have an ability (the ability
// record first, PokéAPI's two CSV files as the fallback), and the overlay that shows both.
import { fetchCsv, csvFields } from '../data/csv.js';
import { records } from '../data/records.js';
import { dataName, rid, title } from '../data/names.js';
import { sprite } from '../data/sprites.js';
import { escapeHtml } from '../ui/escape.js';
import { cvtShowInfoModal } from '../ui/overlays.js';
import { uiLang } from '../i18n/lang.js';
import { abilityEffectLinks, showEffectInfo } from './effect-links.js';
import { byId } from '../ui/dom.js';
import { dexText, ABILITY_LOCAL_DESCRIPTIONS } from './texts.js';

/** The same texts by lower-case shown name. */
export const ABILITY_LOCAL_ALIASES = Object.freeze({
  chilispritzer: ABILITY_LOCAL_DESCRIPTIONS['spicy-spray'],
  'spicy spray': ABILITY_LOCAL_DESCRIPTIONS['spicy-spray'],
  'psycho-erzeuger': ABILITY_LOCAL_DESCRIPTIONS['psychic-surge'],
});

/** Raw-file folder of PokéAPI's CSV data (the one the name tables come from). */

/** The ability record's learner list gets this long. */
const LEARNERS_RECORD_TIMEOUT_MS = 8000;
/** The two fallback files together get this long before the fallback counts as failed. */
const LEARNERS_CSV_WAIT_MS = 20000;

/** @typedef {{name: string, description: string, short: string}} AbilityInfo */
/** @typedef {{dex: string, name: string, hidden: boolean}} AbilityLearner */

/** @type {Map<string, Promise<AbilityInfo>>} */
export const abilityInfoCache = new Map();
/** @type {Map<string, Promise<AbilityLearner[]>>} */
export const abilityLearnersCache = new Map();

const keyText = (value) =>
  String(value ?? '')
    .trim()
    .toLowerCase();

/**
 * Lookup keys of an ability: number, name, and both with underscores as hyphens; lower case,
 * trimmed, empty ones dropped.
 */
export function abilityCandidateKeys(number, name) {
  const raw = [number, name].map((v) => String(v ?? ''));
  return [...raw, ...raw.map((v) => v.replace(/_/g, '-'))].map(keyText).filter(Boolean);
}

/** The built-in texts of an ability, or null. */
export function localAbilityTexts(number, name) {
  for (const key of abilityCandidateKeys(number, name)) {
    if (Object.hasOwn(ABILITY_LOCAL_DESCRIPTIONS, key)) return ABILITY_LOCAL_DESCRIPTIONS[key];
    if (Object.hasOwn(ABILITY_LOCAL_ALIASES, key)) return ABILITY_LOCAL_ALIASES[key];
  }
  return null;
}

const hasNumber = (number) => keyText(number) !== '';

/** The ability record: by number, else by the lower-case name. @param {number} [timeout] */
function abilityRecord(number, name, timeout) {
  return records.ability(hasNumber(number) ? keyText(number) : keyText(name), timeout);
}

/** First entry in the language, else the first English one. */
function entryIn(list, lang) {
  const entries = Array.isArray(list) ? list : [];
  return entries.find((e) => e?.language?.name === lang) ?? entries.find((e) => e?.language?.name === 'en');
}

/**
 * Name and texts of an ability record in a language.
 * @param {any} record @param {'de'|'en'} lang @returns {AbilityInfo}
 */
export function abilityInfoFromRecord(record, lang) {
  const effect = entryIn(record?.effect_entries, lang);
  const flavor = entryIn(record?.flavor_text_entries, lang);
  const short = String(flavor?.flavor_text ?? '');
  const description = String(effect?.effect ?? '') || short;
  const id = record?.id;
  const fallback = title(String(record?.name ?? ''));
  return { name: id !== undefined && id !== null ? dataName('ability', id, fallback, lang) : fallback, description, short };
}

/**
 * The ability information for a number (may be missing), a name (slug or shown name) and a
 * description given by the caller (a regulation form's ability).
 * @returns {Promise<AbilityInfo>}
 */
export function getAbilityInfo(number, name, given, lang = uiLang) {
  const givenName = String(name ?? '');
  const local = localAbilityTexts(number, name);
  const localName = () => (hasNumber(number) ? dataName('ability', keyText(number), givenName, lang) : givenName);
  if (local && lang === 'de') return Promise.resolve({ name: localName(), description: local.de, short: '' });
  if (given) return Promise.resolve({ name: givenName, description: String(given), short: '' });
  if (local) return Promise.resolve({ name: localName(), description: local.en, short: '' });

  const key = `${lang}|${hasNumber(number) ? keyText(number) : keyText(name)}`;
  if (!abilityInfoCache.has(key)) {
    const pending =
      hasNumber(number) || keyText(name)
        ? abilityRecord(number, name)
            .then((record) => abilityInfoFromRecord(record, lang))
            .catch((err) => {
              console.warn('Ability information unavailable:', err);
              return { name: givenName, description: '', short: '' };
            })
        : Promise.resolve({ name: givenName, description: '', short: '' });
    abilityInfoCache.set(key, pending);
  }
  return /** @type {Promise<AbilityInfo>} */ (abilityInfoCache.get(key));
}

// ---------------------------------------------------------------------------
// Learners

const englishOrder = new Intl.Collator('en');

/** By number, then slug, regular ability before the hidden one (a new list). @param {AbilityLearner[]} list */
export function sortAbilityLearners(list) {
  return [...list].sort(
    (a, b) => Number(a.dex) - Number(b.dex) || englishOrder.compare(a.name, b.name) || Number(a.hidden) - Number(b.hidden),
  );
}

/** Learners from an ability record's `pokemon` list; entries without number or slug are dropped. */
export function learnersFromRecord(record) {
  const entries = Array.isArray(record?.pokemon) ? record.pokemon : [];
  return entries
    .map((entry) => ({ dex: rid(entry?.pokemon?.url), name: String(entry?.pokemon?.name ?? ''), hidden: Boolean(entry?.is_hidden) }))
    .filter((l) => l.dex && l.name);
}

const csvLines = (body) =>
  String(body ?? '')
    .split(/\r?\n/)
    .slice(1)
    .filter((line) => line.trim());

// PokéAPI's file writes is_hidden as 1 or 0; "true" is read as well.
const csvTrue = (value) => /^(1|true)$/i.test(String(value ?? '').trim());

/**
 * Ability number → learners, from pokemon_abilities.csv and pokemon.csv. Lines whose
 * Pokémon has no slug are skipped; the first learner per (number, hidden) pair is kept.
 * @param {string} abilitiesCsv @param {string} pokemonCsv
 * @returns {Map<string, AbilityLearner[]>}
 */
export function parseAbilityLearnersCsv(abilitiesCsv, pokemonCsv) {
  const slugs = new Map();
  for (const line of csvLines(pokemonCsv)) {
    const [id, slug] = csvFields(line);
    if (id && slug) slugs.set(id.trim(), slug.trim());
  }
  /** @type {Map<string, AbilityLearner[]>} */
  const byAbility = new Map();
  const seen = new Set();
  for (const line of csvLines(abilitiesCsv)) {
    const fields = csvFields(line);
    if (fields.length < 4) continue;
    const dex = fields[0].trim();
    const ability = fields[1].trim();
    const slug = slugs.get(dex);
    if (!slug) continue;
    const hidden = csvTrue(fields[2]);
    const pair = `${ability}|${dex}|${hidden}`;
    if (seen.has(pair)) continue;
    seen.add(pair);
    if (!byAbility.has(ability)) byAbility.set(ability, []);
    byAbility.get(ability).push({ dex, name: slug, hidden });
  }
  return byAbility;
}

/** Fails when the promise has not settled within ms. */
function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

let learnersCsvLoad = null;

/** Both fallback files, requested together once per page and parsed once; after a failure the next caller asks again. */
export function loadAbilityLearnersCsv() {
  if (!learnersCsvLoad) {
    const files = Promise.all([fetchCsv('pokemon_abilities.csv'), fetchCsv('pokemon.csv')]);
    const load = within(files, LEARNERS_CSV_WAIT_MS, 'ability learner files').then(([abilities, pokemon]) =>
      parseAbilityLearnersCsv(abilities, pokemon),
    );
    load.catch(() => {
      if (learnersCsvLoad === load) learnersCsvLoad = null;
    });
    learnersCsvLoad = load;
  }
  return learnersCsvLoad;
}

async function findAbilityLearners(number, name) {
  try {
    const record = await abilityRecord(number, name, LEARNERS_RECORD_TIMEOUT_MS);
    const learners = learnersFromRecord(record);
    if (learners.length) return sortAbilityLearners(learners);
  } catch (err) {
    console.warn('PokéAPI ability learners unavailable, using CSV fallback:', err);
  }
  try {
    if (!/^\d+$/.test(keyText(number))) throw new Error('no ability number');
    const byAbility = await loadAbilityLearnersCsv();
    return sortAbilityLearners(byAbility.get(String(Number(keyText(number)))) ?? []);
  } catch (err) {
    console.warn('Ability learner CSV fallback unavailable:', err);
    return [];
  }
}

/** The Pokémon that can have an ability, cached per number or name. @returns {Promise<AbilityLearner[]>} */
export function getAbilityLearners(number, name) {
  const key = hasNumber(number) ? keyText(number) : keyText(name);
  if (!key) return Promise.resolve([]);
  if (!abilityLearnersCache.has(key)) abilityLearnersCache.set(key, findAbilityLearners(number, name));
  return /** @type {Promise<AbilityLearner[]>} */ (abilityLearnersCache.get(key));
}

/** Localized species name of the learner's number, else the slug with blanks. @param {AbilityLearner} learner */
export function abilityLearnerLabel(learner, lang = uiLang) {
  return dataName('pokemon', learner.dex, '', lang) || String(learner.name ?? '').replace(/-/g, ' ');
}

/** @param {AbilityLearner[]} list */
export function abilityLearnerHtml(list, lang = uiLang) {
  if (!list.length) {
    return `<p class="muted">${dexText.in(lang, 'noPokemonFoundFor')}</p>`;
  }
  const hiddenText = dexText.in(lang, 'hiddenAbility');
  return `<ul class="info-learners">${list
    .map(
      (learner) =>
        `<li class="info-learner">` +
        `<img src="${escapeHtml(sprite(learner.dex))}" alt="" loading="lazy" width="40" height="40">` +
        `<span class="info-learner-name">${escapeHtml(abilityLearnerLabel(learner, lang))}</span>` +
        `${learner.hidden ? `<small class="info-learner-note">${hiddenText}</small>` : ''}</li>`,
    )
    .join('')}</ul>`;
}

// ---------------------------------------------------------------------------
// Overlay

/** Markup of the ability view's body. @param {AbilityInfo} info */
export function abilityInfoBodyHtml(info, lang = uiLang) {
  const text = info.description || info.short || dexText.in(lang, 'noDescriptionAvailable');
  const button = dexText.in(lang, 'pokemonThatCanHave');
  return (
    `<p class="info-description">${abilityEffectLinks(text)}</p>` +
    `<button type="button" id="showAbilityLearners" class="secondary info-learners-toggle" aria-expanded="false">${button}</button>` +
    '<div id="abilityLearners" class="info-learners-box" hidden></div>'
  );
}

/** The toggle of each shown body knows what to load; a new body brings a new toggle. */
const learnerSources = new WeakMap();
let infoBodyBound = false;

/**
 * The one listener on the overlay's body: effect buttons and the learner toggles.
 * Bodies are redrawn whole, so the listener sits on the container.
 */
export function bindInfoBody() {
  const body = byId('infoBody');
  if (!body || infoBodyBound) return;
  infoBodyBound = true;
  body.addEventListener('click', (event) => {
    const target = /** @type {Element} */ (event.target);
    const effect = target.closest?.('.effect-link');
    if (effect) {
      showEffectInfo(effect.getAttribute('data-effect') ?? '');
      return;
    }
    const toggle = target.closest?.('.info-learners-toggle');
    const source = toggle && learnerSources.get(toggle);
    if (source) toggleLearners(toggle, source);
  });
}

/**
 * Registers what a learner toggle shows: its box, the loading text and the list builder.
 * @param {Element|null} toggle @param {{box: Element|null, loading: string, load: () => Promise<string>}} source
 */
export function registerLearnerToggle(toggle, source) {
  if (toggle) learnerSources.set(toggle, { ...source, started: false });
}

function toggleLearners(toggle, source) {
  const box = /** @type {HTMLElement|null} */ (source.box);
  if (!box) return;
  box.hidden = !box.hidden;
  toggle.setAttribute('aria-expanded', String(!box.hidden));
  if (box.hidden || source.started) return;
  source.started = true;
  box.textContent = source.loading;
  source.load().then(
    (html) => {
      box.innerHTML = html;
    },
    (err) => {
      console.error('Learner list failed:', err);
      box.textContent = '';
    },
  );
}

/** Puts a title and a body into the information overlay; the evolution view's back button does not belong to them. */
export function fillInfoModal(titleText, bodyHtml) {
  const titleEl = byId('infoTitle');
  const body = byId('infoBody');
  const back = byId('infoBack');
  if (titleEl) titleEl.textContent = titleText;
  if (body) body.innerHTML = bodyHtml;
  if (back) back.hidden = true;
  bindInfoBody();
}

/**
 * Opens the overlay for an ability: number (may be missing), name (slug or shown name) and
 * an optional given description.
 */
export async function showAbilityInfo(number, name, given) {
  fillInfoModal(dexText('abilityInformation'), '<p class="muted">Daten werden geladen …</p>');
  cvtShowInfoModal();
  try {
    const info = await getAbilityInfo(number, name, given);
    // A late answer replaces whatever the overlay shows by now.
    fillInfoModal(info.name || String(name ?? ''), abilityInfoBodyHtml(info));
    registerLearnerToggle(byId('showAbilityLearners'), {
      box: byId('abilityLearners'),
      loading: dexText('loadingPokemon'),
      load: async () => abilityLearnerHtml(await getAbilityLearners(number, name)),
    });
  } catch (err) {
    console.error('Ability information failed:', err);
  }
}

export { ABILITY_LOCAL_DESCRIPTIONS };
