// The Pokémon detail view in the page's large dialog: picture and shiny toggle, forms
// (PokéAPI's varieties and the built-in M-C forms), types, strengths and weaknesses, texts,
// abilities, base and maximum stats, and the main-series and Champions move lists.
// The view is built off-screen and replaces the dialog's content in one step.
import { escapeHtml } from '../ui/escape.js';
import { openDetailModal } from '../ui/overlays.js';
import { keepFocusInside } from '../ui/modal.js';
import { uiLang } from '../i18n/index.js';
import { json } from '../data/json.js';
import { records } from '../data/records.js';
import { deA, deF, deM, deP, deT, formDisplayName, rid, title } from '../data/names.js';
import { shiny, sprite } from '../data/sprites.js';
import { dexTypeLabel, getTypeRelations, relationPills } from '../data/types.js';
import { championsMoveHtml, championsMoveInfoRegistry, getChampionsMovesForPokemon, syntheticMCForm } from '../data/champions.js';
import { CHAMPIONS_AVAILABLE_SET, MC_ABILITY_DESCRIPTIONS, mcAbilityName, mcFormsForSpecies } from '../core/roster.js';
import { STAT_POSITIONS } from '../core/labels.js';
import { speciesNumberLabel } from '../data/species.js';
import { natureOptionsHtml, statLabel } from '../core/stats.js';
import { formTitle, fromTenths, mainSeriesMoveGroups, maxLevel50Stats, mcFormSupplied, pickText } from './detail-rules.js';
import { openEvolutionModal } from './evolution.js';
import { showAbilityInfo } from './ability-info.js';
import { showMoveInfo } from './move-info.js';
import { byId } from '../ui/dom.js';
import { inLang } from '../i18n/lang.js';
import { TYPES } from '../core/type-table.js';
import { dexText, CHAMPIONS_LOADING } from './texts.js';

const TYPE_SLUGS = new Set(TYPES.map((type) => type.slug));

/** Picture shows the shiny sprite; off whenever a record is shown anew. */
let isShiny = false;

// Every open and form change takes a new number; a view whose number is no longer the
// latest was overtaken by a later choice and is not shown.
let viewSerial = 0;

/** Redraws the dialog's body; a focus that was inside it goes to the new heading. */
function setModalBody(html) {
  const body = byId('modalbody');
  if (!body) return;
  const hadFocus = body.contains(document.activeElement);
  body.innerHTML = html;
  if (hadFocus) keepFocusInside(byId('modal'), byId('modalTitle'));
}

const LOAD_FAILED = '<h2 id="modalTitle" tabindex="-1">Fehler</h2><p>Die Pokémon-Daten konnten nicht geladen werden.</p>';

/** Opens the dialog for a Pokémon record number. */
export async function open(number) {
  const token = ++viewSerial;
  openDetailModal();
  setModalBody('<p id="modalTitle" class="muted">Daten werden geladen …</p>');
  try {
    const [record, species] = await Promise.all([records.pokemon(number), records.species(number)]);
    if (token !== viewSerial) return;
    isShiny = false;
    await detail(record, species, token);
  } catch (err) {
    console.error('Pokémon detail:', err);
    if (token === viewSerial) setModalBody(LOAD_FAILED);
  }
}

/** The heading name of a record. */
function headingName(p, s) {
  if (p._mcForm) return String(p._mcLabel ?? '');
  const own = deP(p.id);
  if (own) return own;
  // An alternative form is named with its species ("Raichu – Alola-Form", "Alolan Raichu").
  if (s?.name) return formTitle(p, s.id, s.name, rid(p.forms?.[0]?.url) || undefined);
  return deF(rid(p.forms?.[0]?.url)) || title(p.name);
}

function abilityNames(p, s) {
  if (p._mcForm) return [mcAbilityName(p._mcAbility, uiLang)];
  if (Number(s?.id) === 998 && String(p.name ?? '').includes('mega')) return ['Thermowandel'];
  return (Array.isArray(p.abilities) ? p.abilities : []).map((a) => deA(rid(a?.ability?.url)) || title(a?.ability?.name));
}

function typePills(p) {
  return (Array.isArray(p.types) ? p.types : [])
    .map((slot) => {
      const slug = String(slot?.type?.name ?? '');
      const label = p._mcForm ? dexTypeLabel(slug) : deT(rid(slot?.type?.url)) || title(slug);
      // Coloured like the move list's type badges; an unknown slug keeps the plain pill.
      const known = TYPE_SLUGS.has(slug) ? ` champ-type champ-type-${slug}` : '';
      return `<span class="pill type-pill${known}">${escapeHtml(label)}</span>`;
    })
    .join('');
}

function moveGroupsHtml(p) {
  const groups = mainSeriesMoveGroups(p, (id) => deM(id));
  if (!groups.length) return '<p class="muted">Keine Attacken gefunden.</p>';
  return groups
    .map((g) => {
      const items = g.moves
        .map((m) => `<li>${g.method === 'level-up' ? `<span class="move-level">Lv. ${m.level}</span> ` : ''}${escapeHtml(m.name)}</li>`)
        .join('');
      return `<div class="move-group"><h4>${escapeHtml(inLang(g))} (${g.moves.length})</h4><ul>${items}</ul></div>`;
    })
    .join('');
}

function baseStatsHtml(p) {
  return (Array.isArray(p.stats) ? p.stats : [])
    .map((entry) => {
      const base = Number(entry?.base_stat) || 0;
      const name = String(entry?.stat?.name ?? '');
      const label = Object.hasOwn(STAT_POSITIONS, name) ? statLabel(STAT_POSITIONS[name], uiLang) : title(entry?.stat?.name);
      return (
        `<div class="stat-row"><span class="stat-name">${escapeHtml(label)}</span>` +
        `<div class="stat-bar"><span style="width:${Math.min(100, base / 2)}%"></span></div><strong>${base}</strong></div>`
      );
    })
    .join('');
}

/** The maximum-stats box of a record for a nature position (0 by default). */
function maxStatsHtml(p, natureIndex = 0) {
  return maxLevel50Stats(p, natureIndex)
    .map(
      (value, i) =>
        `<div class="max-stat"><span>${escapeHtml(statLabel(i, uiLang))}</span><strong id="dexMaxStat${i}">${value}</strong></div>`,
    )
    .join('');
}

/**
 * The form buttons: each variety that has a number, then the M-C forms PokéAPI does not supply.
 * @returns {Promise<{html: string, varieties: Array<{url: string}>}>}
 */
async function formChooser(p, s) {
  const varieties = (Array.isArray(s?.varieties) ? s.varieties : []).filter((v) => rid(v?.pokemon?.url));
  const records = await Promise.all(varieties.map((v) => json(v.pokemon.url).catch(() => null)));
  const known = [];
  let html = '';
  varieties.forEach((variety, i) => {
    const record = records[i];
    const number = rid(variety.pokemon.url);
    const shown = record ?? { name: variety.pokemon.name };
    const formId = record ? rid(record.forms?.[0]?.url) || undefined : undefined;
    // The M-C test compares the plain display name; the button names the species too.
    const plain = formDisplayName(shown, s.id, s.name, formId);
    const label = formTitle(shown, s.id, s.name, formId);
    known.push({ label: String(plain).trim().toLowerCase(), name: String(record?.name ?? variety.pokemon.name ?? '').toLowerCase() });
    const active = !p._mcForm && String(p.id) === number ? ' active' : '';
    html +=
      `<button type="button" class="form-choice${active}" data-variety="${i}">` +
      `<img src="${escapeHtml(sprite(number))}" alt="" decoding="async"><span>${escapeHtml(label)}</span></button>`;
  });
  for (const form of mcFormsForSpecies(s?.id)) {
    const label = String(form.label).trim();
    if (mcFormSupplied(label, known)) continue;
    const active = p._mcForm && p._mcLabel === form.label ? ' active' : '';
    html +=
      `<button type="button" class="form-choice${active}" data-mc="${escapeHtml(form.key)}">` +
      `<img src="${escapeHtml(sprite(s.id))}" alt="" decoding="async"><span>${escapeHtml(label)}</span></button>`;
  }
  return { html: html || '<p class="muted">—</p>', varieties };
}

/**
 * Builds the whole view of a record (live or synthetic) and its species record, then
 * replaces the dialog's content and wires the controls.
 */
async function detail(p, s, token = ++viewSerial) {
  const lang = uiLang;
  const name = headingName(p, s);
  const abilities = abilityNames(p, s);
  const moveGroups = moveGroupsHtml(p);
  const flavor = p._mcForm
    ? (MC_ABILITY_DESCRIPTIONS[p._mcAbility]?.[lang] ?? '')
    : pickText(s?.flavor_text_entries, 'flavor_text', lang) || dexText('noGermanDescription');
  const genus = pickText(s?.genera, 'genus', lang);
  const baseStats = baseStatsHtml(p);
  const forms = await formChooser(p, s);
  const types = typePills(p);
  const relations = await getTypeRelations(p);
  if (token !== viewSerial) return;

  const speciesNumber = Number(p.speciesId || s?.id || p.id);
  const inRoster = CHAMPIONS_AVAILABLE_SET.has(speciesNumber);
  const abilityButtons = abilities.length
    ? abilities.map((a, i) => `<button type="button" class="ability-button" data-ability="${i}">${escapeHtml(a)}</button>`).join('')
    : '<p class="muted">—</p>';
  const picture = isShiny ? shiny(p.id) : sprite(p.id);
  const moveChooser = inRoster
    ? `<label for="dexMoveMode">${dexText('moveList')}</label><select id="dexMoveMode">` +
      `<option value="normal" selected>${dexText('normallyLearnableMoves')}</option>` +
      `<option value="champions">${dexText('availableMovesInChampions')}</option></select>`
    : '';
  const championsList = inRoster
    ? `<div id="dexChampionsMoves" class="champ-moves" hidden style="display:none"><p class="muted">${inLang(CHAMPIONS_LOADING)}</p></div>`
    : '';

  setModalBody(`<div class="dex-detail">
<div class="detail-head">
  <img id="ds" src="${escapeHtml(picture)}" alt="${escapeHtml(name)}" decoding="async">
  <div class="detail-title">
    <h2 id="modalTitle" tabindex="-1">${escapeHtml(name)}</h2>
    <p class="detail-line">${escapeHtml(`${speciesNumberLabel(p.id)} · ${fromTenths(p.height)} m · ${fromTenths(p.weight)} kg`)}</p>
    <div class="detail-types">${types}</div>
    <div class="detail-actions">
      <button type="button" id="sh" class="secondary${isShiny ? ' active' : ''}">✨ Shiny</button>
      <button type="button" id="openEvolutions" class="secondary">${dexText('evolutions')}</button>
    </div>
  </div>
</div>
<section class="detail-section"><h3>${dexText('selectForm')}</h3><div id="forms" class="form-choices">${forms.html}</div></section>
<section class="detail-section"><h3>${dexText('strengthsAmpWeaknesses')}</h3><div class="relations">
  <div class="relation-box"><h4>${dexText('resistances')}</h4>${relationPills(relations.resist, true)}</div>
  <div class="relation-box"><h4>${dexText('weaknesses')}</h4>${relationPills(relations.weak, true)}</div>
  <div class="relation-box"><h4>${dexText('immunities')}</h4>${relationPills(relations.immune)}</div>
</div></section>
<section class="detail-section"><h3>${dexText('pokedexDescription')}</h3><p class="dex-text">${escapeHtml(flavor)}</p>${genus ? `<p class="flavor">${escapeHtml(genus)}</p>` : ''}</section>
<section class="detail-section"><h3>${dexText('abilities')}</h3><div class="abilities">${abilityButtons}</div></section>
<section class="detail-section"><h3>${dexText('baseStats')}</h3><div class="base-stats">${baseStats}</div></section>
<section class="detail-section"><h3>${dexText('maxStatsAtLevel')}</h3>
  <p class="muted">${dexText('maxStatsAssumption')}</p>
  <label for="dexNature">${dexText('nature')}</label><select id="dexNature">${natureOptionsHtml(0, uiLang)}</select>
  <div id="maxStatsBox" class="max-stats">${maxStatsHtml(p)}</div>
</section>
<section class="detail-section"><h3>${dexText('moves')}</h3>${moveChooser}<div id="dexNormalMoves" class="move-groups">${moveGroups}</div>${championsList}</section>
</div>`);
  wireView(p, s, forms.varieties);
}

function wireView(p, s, varieties) {
  const picture = /** @type {HTMLImageElement|null} */ (byId('ds'));
  const shinyButton = byId('sh');
  shinyButton?.addEventListener('click', () => {
    isShiny = !isShiny;
    if (picture) picture.src = isShiny ? shiny(p.id) : sprite(p.id);
    shinyButton.classList.toggle('active', isShiny);
  });
  byId('openEvolutions')?.addEventListener('click', () => openEvolutionModal(s, open));

  byId('forms')?.addEventListener('click', (event) => {
    const button = event.target instanceof Element ? event.target.closest('button.form-choice') : null;
    if (!(button instanceof HTMLElement)) return;
    if (button.dataset.mc !== undefined) {
      const form = mcFormsForSpecies(s.id).find((f) => f.key === button.dataset.mc);
      if (form) openMCForm(s.id, form);
      return;
    }
    const variety = varieties[Number(button.dataset.variety)];
    if (variety) showVariety(variety.pokemon.url, s);
  });

  byId('modalbody')
    ?.querySelector('.abilities')
    ?.addEventListener('click', (event) => {
      const button = event.target instanceof Element ? event.target.closest('button.ability-button') : null;
      if (!(button instanceof HTMLElement)) return;
      const index = Number(button.dataset.ability);
      if (p._mcForm) {
        showAbilityInfo(undefined, button.textContent ?? '', MC_ABILITY_DESCRIPTIONS[p._mcAbility]?.[uiLang]);
        return;
      }
      const ability = p.abilities?.[index]?.ability;
      if (!ability) return;
      const url = String(ability.url ?? '');
      showAbilityInfo(rid(url) || /\/([a-z0-9-]+)\/?$/i.exec(url)?.[1] || ability.name, ability.name);
    });

  const nature = /** @type {HTMLSelectElement|null} */ (byId('dexNature'));
  nature?.addEventListener('change', () => {
    maxLevel50Stats(p, Number(nature.value)).forEach((value, i) => {
      const cell = byId(`dexMaxStat${i}`);
      if (cell) cell.textContent = String(value);
    });
  });

  const mode = /** @type {HTMLSelectElement|null} */ (byId('dexMoveMode'));
  const normal = byId('dexNormalMoves');
  const champions = byId('dexChampionsMoves');
  let championsLoad = null;
  const loadChampionsList = () => {
    if (!champions) return;
    champions.innerHTML = `<p class="muted">${inLang(CHAMPIONS_LOADING)}</p>`;
    championsLoad = getChampionsMovesForPokemon(p, s)
      .then((moves) => {
        champions.innerHTML = moves.length ? championsMoveHtml(moves) : `<p class="muted">${dexText('noChampionsMovesFound')}</p>`;
      })
      .catch((err) => {
        console.error('Champions moves:', err);
        // Not kept: choosing the list again, the retry button or the next view asks anew.
        championsLoad = null;
        champions.innerHTML =
          `<p class="muted champ-moves-failed">${dexText('theChampionsMovesCould')}</p>` +
          `<button type="button" id="dexChampionsRetry" class="secondary">${dexText('tryAgain')}</button>`;
      });
  };
  mode?.addEventListener('change', () => {
    const showChampions = mode.value === 'champions';
    for (const [el, visible] of [
      [normal, !showChampions],
      [champions, showChampions],
    ]) {
      if (!el) continue;
      el.hidden = !visible;
      el.style.display = visible ? '' : 'none';
    }
    if (showChampions && !championsLoad) loadChampionsList();
  });
  champions?.addEventListener('click', (event) => {
    if (event.target instanceof Element && event.target.closest('#dexChampionsRetry') && !championsLoad) loadChampionsList();
  });
  champions?.addEventListener('click', (event) => {
    const button = event.target instanceof Element ? event.target.closest('button.move-info-link') : null;
    if (!(button instanceof HTMLElement)) return;
    const entry = championsMoveInfoRegistry.get(button.dataset.champMoveKey ?? '');
    Promise.resolve()
      .then(() => showMoveInfo(entry ?? button.textContent ?? ''))
      .catch((err) => console.error('Move information:', err));
  });
}

/** Shows another variety of the same species; on failure the current view stays. */
async function showVariety(url, s) {
  const token = ++viewSerial;
  try {
    const record = await json(url);
    if (token !== viewSerial) return;
    isShiny = false;
    await detail(record, s, token);
  } catch (err) {
    console.error('Formauswahl fehlgeschlagen', err);
  }
}

/** Shows a built-in M-C form of a species from its default record; on failure the view stays. */
async function openMCForm(speciesNumber, form) {
  const token = ++viewSerial;
  try {
    const base = await records.pokemon(speciesNumber);
    const record = syntheticMCForm(base, form);
    record.speciesId = Number(speciesNumber);
    const species = await records.species(speciesNumber);
    if (token !== viewSerial) return;
    isShiny = false;
    await detail(record, species, token);
  } catch (err) {
    console.error('Formauswahl fehlgeschlagen', err);
  }
}
