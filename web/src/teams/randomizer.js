// The randomizer page: draws six different species of the roster, zero to two of them
// shown as a concrete Mega Evolution. The result is only shown, never kept.
import { CHAMPIONS_AVAILABLE_IDS, CHAMPIONS_MEGA_IDS, mcFormsForSpecies, syntheticMCForm } from '../data/champions.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesNumberLabel } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { inLang } from '../i18n/lang.js';
import { drawRandomizerSpecies, randomPick, shuffleTeam, uniqueMegaForms } from './randomizer-draw.js';
import { byId } from '../ui/dom.js';

export { randomPick };

/** Species number → promise of its Mega form records (an empty list after a failure). */
export const randomizerMegaCache = new Map();

const TEXTS = {
  de: { loading: 'Team wird erstellt …', failed: 'Das Team konnte nicht erstellt werden. Bitte versuche es erneut.' },
  en: { loading: 'Creating team …', failed: 'The team could not be created. Please try again.' },
};

/** The species' display name: localized, else the list's name as a title, else "#0025". */
export function randomizerBaseName(id) {
  const entry = mons.find((m) => m.id === Number(id));
  return dataName('pokemon', id, entry ? title(entry.name) : '') || speciesNumberLabel(id);
}

async function lookUpMegaForms(id) {
  const found = [];
  let species = null;
  try {
    species = await records.species(id);
  } catch {
    species = null;
  }
  for (const variety of Array.isArray(species?.varieties) ? species.varieties : []) {
    const pokemonId = rid(variety?.pokemon?.url);
    if (!pokemonId || pokemonId === String(id)) continue;
    try {
      const record = await records.pokemon(pokemonId);
      if (!String(record?.name ?? '').toLowerCase().includes('mega')) continue;
      record.speciesId = id;
      record._randomizerLabel = formDisplayName(record, id, species?.name);
      found.push(record);
    } catch {
      /* a variety that cannot be loaded is left out */
    }
  }
  const labels = new Set(found.map((r) => String(r._randomizerLabel).toLowerCase()));
  // The default record every M-C form is built from; asked for once (again only after a failure).
  let base = null;
  for (const form of mcFormsForSpecies(id)) {
    if (labels.has(String(form.label).toLowerCase())) continue;
    try {
      base ??= await records.pokemon(id);
      const record = syntheticMCForm(base, form);
      record.speciesId = id;
      record._randomizerLabel = form.label;
      record._calcFormId = `mc-${id}-${form.key}`;
      found.push(record);
    } catch {
      /* without the default record there is no M-C form to show */
    }
  }
  return uniqueMegaForms(found);
}

/** The Mega form records of a species, looked up once per page. */
export function getRandomizerMegaForms(id) {
  const key = Number(id);
  if (!randomizerMegaCache.has(key)) randomizerMegaCache.set(key, lookUpMegaForms(key).catch(() => []));
  return randomizerMegaCache.get(key);
}

function memberName(member) {
  if (!member.mega) return randomizerBaseName(member.id);
  const form = member.form;
  return form?._randomizerLabel || form?._mcLabel || `${randomizerBaseName(member.id)} – Mega`;
}

function memberCard(member, index) {
  const card = document.createElement('article');
  card.className = member.mega ? 'randomizer-card mega' : 'randomizer-card';
  const number = document.createElement('span');
  number.className = 'randomizer-number';
  number.textContent = `#${index + 1}`;
  const name = memberName(member);
  const pic = document.createElement('img');
  pic.className = 'randomizer-pic';
  pic.loading = 'lazy';
  pic.src = sprite(encodeURIComponent(String(member.mega && member.form ? member.form.id : member.id)));
  pic.alt = name;
  const label = document.createElement('strong');
  label.className = 'randomizer-name';
  label.textContent = name;
  card.append(number, pic, label);
  if (member.mega) {
    const badge = document.createElement('span');
    badge.className = 'randomizer-mega';
    badge.textContent = 'Mega-Entwicklung';
    card.append(badge);
  }
  return card;
}

function showEmpty(area, text, loading) {
  const box = document.createElement('div');
  box.className = loading ? 'randomizer-empty randomizer-loading' : 'randomizer-empty';
  box.textContent = text;
  area.replaceChildren(box);
}

/** One draw, on every click of the button. */
export async function randomizeTeam() {
  const area = byId('randomizerTeam');
  const button = /** @type {HTMLButtonElement|null} */ (byId('randomizeButton'));
  const choice = /** @type {HTMLSelectElement|null} */ (byId('randomizerMega'));
  const L = inLang(TEXTS);
  if (!area) return;
  if (button) button.disabled = true;
  showEmpty(area, L.loading, true);
  try {
    const m = Number(choice?.value ?? 0);
    const { mega, others } = drawRandomizerSpecies(CHAMPIONS_AVAILABLE_IDS, CHAMPIONS_MEGA_IDS, m);
    const megaMembers = await Promise.all(mega.map(async (id) => {
      const forms = await getRandomizerMegaForms(id);
      return { id, mega: true, form: forms.length ? randomPick(forms) : null };
    }));
    const team = shuffleTeam([...megaMembers, ...others.map((id) => ({ id, mega: false, form: null }))]);
    area.replaceChildren(...team.map(memberCard));
  } catch (err) {
    console.error('Randomizer:', err);
    showEmpty(area, L.failed, false);
  } finally {
    if (button) button.disabled = false;
  }
}

/** Binds the button once. */
export function setupRandomizer() {
  byId('randomizeButton')?.addEventListener('click', () => { randomizeTeam(); });
}
