// The randomizer page: draws six different species of the roster, zero to two of them
// shown as a concrete Mega Evolution, and species with further battle forms (Rotom's
// appliances, Floette-Eternal, …) as one of their forms at random. The drawn team can be
// opened in the team builder.
import { CHAMPIONS_BATTLE_FORMS } from '../core/battle-forms.js';
import { syntheticMCForm } from '../data/champions.js';
import { CHAMPIONS_AVAILABLE_IDS, CHAMPIONS_MEGA_IDS, mcFormsForSpecies } from '../core/roster.js';
import { records } from '../data/records.js';
import { dataName, formDisplayName, rid, title } from '../data/names.js';
import { mons, speciesNumberLabel } from '../data/species.js';
import { sprite } from '../data/sprites.js';
import { inLang } from '../i18n/lang.js';
import { teamBuilderSetStatus, teamBuilderShowName } from './builder-toolbar.js';
import {
  TeamLeftError,
  setTeamBuilderCurrentName,
  setTeamBuilderUnsaved,
  teamBuilderApplySnapshot,
  teamBuilderHasUnsavedChanges,
  teamViews,
} from './model.js';
import { drawRandomizerSpecies, randomPick, randomizerTeamSnapshot, shuffleTeam, uniqueMegaForms } from './randomizer-draw.js';
import { byId } from '../ui/dom.js';
import { RANDOMIZER_TEXTS } from './texts.js';

/** Species number → promise of its Mega form records (an empty list after a failure). */
const randomizerMegaCache = new Map();

/** Species number → promise of its further battle form records (an empty list after a failure). */
const randomizerBattleFormCache = new Map();

const texts = () => inLang(RANDOMIZER_TEXTS);

/** The team of the last draw, for the builder button. */
let lastTeam = null;

/** The species' display name: localized, else the list's name as a title, else "#0025". */
function randomizerBaseName(id) {
  const entry = mons.find((m) => m.id === Number(id));
  return dataName('pokemon', id, entry ? title(entry.name) : '') || speciesNumberLabel(id);
}

async function lookUpMegaForms(id) {
  const found = [];
  let species;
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
      if (
        !String(record?.name ?? '')
          .toLowerCase()
          .includes('mega')
      )
        continue;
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
function getRandomizerMegaForms(id) {
  const key = Number(id);
  if (!randomizerMegaCache.has(key))
    randomizerMegaCache.set(
      key,
      lookUpMegaForms(key).catch(() => []),
    );
  return randomizerMegaCache.get(key);
}

async function lookUpBattleForms(id) {
  const wanted = CHAMPIONS_BATTLE_FORMS[id] ?? [];
  if (!wanted.length) return [];
  const species = await records.species(id);
  const found = [];
  for (const variety of Array.isArray(species?.varieties) ? species.varieties : []) {
    const pokemonId = rid(variety?.pokemon?.url);
    if (!pokemonId || !wanted.includes(String(variety?.pokemon?.name ?? '').toLowerCase())) continue;
    try {
      const record = await records.pokemon(pokemonId);
      record.speciesId = id;
      record._randomizerLabel = formDisplayName(record, id, species?.name);
      found.push(record);
    } catch {
      /* a form that cannot be loaded is left out */
    }
  }
  return found;
}

/** The further battle form records of a species, looked up once per page. */
function getRandomizerBattleForms(id) {
  const key = Number(id);
  if (!randomizerBattleFormCache.has(key))
    randomizerBattleFormCache.set(
      key,
      lookUpBattleForms(key).catch(() => []),
    );
  return randomizerBattleFormCache.get(key);
}

/** A member that is no Mega: its species, or one of its battle forms, each as likely. */
async function ordinaryMember(id) {
  const forms = await getRandomizerBattleForms(id);
  return { id, mega: false, form: forms.length ? randomPick([null, ...forms]) : null };
}

function memberName(member) {
  if (!member.mega) return member.form?._randomizerLabel || randomizerBaseName(member.id);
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
  pic.src = sprite(encodeURIComponent(String(member.form ? member.form.id : member.id)));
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
async function randomizeTeam() {
  const area = byId('randomizerTeam');
  const button = /** @type {HTMLButtonElement|null} */ (byId('randomizeButton'));
  const choice = /** @type {HTMLSelectElement|null} */ (byId('randomizerMega'));
  const L = texts();
  if (!area) return;
  if (button) button.disabled = true;
  const toBuilder = byId('randomizerToBuilder');
  if (toBuilder) toBuilder.hidden = true;
  lastTeam = null;
  showEmpty(area, L.loading, true);
  try {
    const m = Number(choice?.value ?? 0);
    const { mega, others } = drawRandomizerSpecies(CHAMPIONS_AVAILABLE_IDS, CHAMPIONS_MEGA_IDS, m);
    const megaMembers = await Promise.all(
      mega.map(async (id) => {
        const forms = await getRandomizerMegaForms(id);
        return { id, mega: true, form: forms.length ? randomPick(forms) : null };
      }),
    );
    const team = shuffleTeam([...megaMembers, ...(await Promise.all(others.map(ordinaryMember)))]);
    area.replaceChildren(...team.map(memberCard));
    lastTeam = team;
    if (toBuilder) {
      toBuilder.textContent = L.toBuilder;
      toBuilder.hidden = false;
    }
  } catch (err) {
    console.error('Randomizer:', err);
    showEmpty(area, L.failed, false);
  } finally {
    if (button) button.disabled = false;
  }
}

/**
 * Opens the last drawn team in the team builder: its species and forms, nothing else
 * chosen, not saved. A builder team with unsaved changes is replaced only when the user
 * confirms.
 */
async function randomizerOpenInBuilder() {
  const L = texts();
  if (!lastTeam) return;
  if (teamBuilderHasUnsavedChanges() && !window.confirm(L.confirm)) return;
  const team = lastTeam;
  teamViews.showBuilderPage();
  try {
    await teamBuilderApplySnapshot(randomizerTeamSnapshot(team, L.teamName));
  } catch (err) {
    if (err instanceof TeamLeftError) return;
    console.error('Randomizer → Team Builder:', err);
    teamBuilderSetStatus(L.takeFailed);
    return;
  }
  setTeamBuilderCurrentName(L.teamName);
  teamBuilderShowName(L.teamName);
  setTeamBuilderUnsaved(true);
  teamViews.renderSaved();
  teamBuilderSetStatus(L.taken);
}

/** Binds the buttons once. */
export function setupRandomizer() {
  byId('randomizeButton')?.addEventListener('click', () => {
    randomizeTeam();
  });
  byId('randomizerToBuilder')?.addEventListener('click', () => {
    randomizerOpenInBuilder();
  });
}
