// The evolution line and its condition details, shown in the shared information overlay.
import { escapeHtml } from '../ui/escape.js';
import { closeDetailModal, cvtHideInfoModal, cvtShowInfoModal, setInfoBackAction } from '../ui/overlays.js';
import { uiLang } from '../i18n/index.js';
import { json } from '../data/json.js';
import { records } from '../data/records.js';
import { deP, rid, title } from '../data/names.js';
import { sprite } from '../data/sprites.js';
import {
  evolutionConditionsOf,
  evolutionLineOf,
  evolutionRequirement,
  evolutionRequirementCard,
  findNodeById,
  flattenEvolutionChain,
} from './evolution-rules.js';
import { byId } from '../ui/dom.js';
import { dexText } from './texts.js';

const NOT_SORTED = () => dexText('evolutionOptionsAreNot');

/** Species record of the last opened evolution line (target of the back button). */
let currentEvolutionSpecies = null;
/** How the last line opened a card's Pokémon in the detail view. @type {(id: string) => unknown} */
let openCardDetail = () => {};

/** Evolution-chain number → the chain request, for the page's life, failures included. @type {Map<string, Promise<any>>} */
const evolutionCache = new Map();

/** The chain of a number, requested once per page. */
function getEvolutionChain(number) {
  const key = String(number);
  if (!evolutionCache.has(key)) evolutionCache.set(key, records.evolutionChain(key));
  return evolutionCache.get(key);
}

function setInfo(titleText, bodyHtml) {
  const heading = byId('infoTitle');
  if (heading) heading.textContent = titleText;
  const body = byId('infoBody');
  if (body) body.innerHTML = bodyHtml;
  return body;
}

function setBackButton(visible) {
  const back = byId('infoBack');
  if (back) back.hidden = !visible;
}

/** One evolution card's data: number, picture and name, from its species record when it arrives. */
async function evolutionCard(row) {
  const speciesNumber = rid(row.species?.url);
  const card = {
    row,
    number: speciesNumber,
    picture: speciesNumber ? sprite(speciesNumber) : '',
    name: deP(speciesNumber) || title(row.species?.name),
  };
  try {
    const species = await (row.species?.url ? json(row.species.url) : records.species(speciesNumber));
    const varieties = Array.isArray(species?.varieties) ? species.varieties : [];
    const variety = varieties.find((v) => v?.is_default) ?? varieties[0];
    const number = rid(variety?.pokemon?.url);
    if (number) {
      card.number = number;
      card.picture = sprite(number);
      card.name = deP(number) || deP(speciesNumber) || title(row.species?.name);
    }
  } catch {
    /* the card keeps the species number and name */
  }
  return card;
}

/**
 * Opens the evolution line of a species: its ancestors and descendants, no other branch.
 * `openDetail` shows a card's Pokémon in the detail view (the detail view passes itself).
 * @param {any} species @param {(id: string) => unknown} openDetail
 */
export async function openEvolutionModal(species, openDetail) {
  currentEvolutionSpecies = species;
  openCardDetail = openDetail;
  setBackButton(false);
  const heading = dexText('evolutionLine');
  setInfo(heading, `<p class="muted">${dexText('loadingEvolutionData')}</p>`);
  cvtShowInfoModal();
  try {
    const number = rid(species?.evolution_chain?.url);
    if (!number) throw new Error('species record without an evolution chain');
    const chain = await getEvolutionChain(number);
    const rows = evolutionLineOf(flattenEvolutionChain(chain?.chain), species);
    const cards = await Promise.all(rows.map(evolutionCard));
    if (currentEvolutionSpecies !== species) return;
    const html = cards
      .map((card, i) => {
        const requirement = card.row.depth === 0 ? dexText('baseForm') : evolutionRequirement(card.row.details[0], uiLang);
        const indent = Math.min(4, card.row.depth) * 10;
        return (
          `<div class="evolution-card" style="--evo-indent:${indent}px">` +
          `${card.picture ? `<img src="${escapeHtml(card.picture)}" alt="${escapeHtml(card.name)}" decoding="async">` : ''}` +
          `<div class="evolution-text"><strong>${escapeHtml(card.name)}</strong><span class="muted">${escapeHtml(requirement)}</span></div>` +
          `<div class="evolution-actions"><button type="button" class="secondary evo-more-info" data-card="${i}">${dexText('moreInfo')}</button>` +
          `<button type="button" class="secondary evo-poke-info" data-card="${i}">Poké Info</button></div></div>`
        );
      })
      .join('');
    const body = setInfo(heading, `<p class="muted">${escapeHtml(NOT_SORTED())}</p><div class="evolution-line">${html}</div>`);
    body?.querySelector('.evolution-line')?.addEventListener('click', (event) => {
      const button = event.target instanceof Element ? event.target.closest('button[data-card]') : null;
      if (!(button instanceof HTMLElement)) return;
      const card = cards[Number(button.dataset.card)];
      if (!card) return;
      if (button.classList.contains('evo-poke-info')) {
        cvtHideInfoModal();
        setBackButton(false);
        closeDetailModal();
        openDetail(card.number);
      } else {
        const node = findNodeById(chain?.chain, rid(card.row.species?.url)) ?? card.row.node;
        openEvolutionRequirements(card.name, evolutionConditionsOf(node));
      }
    });
  } catch (err) {
    console.error('Evolution chain:', err);
    if (currentEvolutionSpecies === species) {
      setInfo(heading, `<p class="muted">${dexText('evolutionDataCouldNot')}</p>`);
    }
  }
}

/** The condition details of one card, with the back button to the line. */
function openEvolutionRequirements(name, conditions) {
  setBackButton(true);
  const list = Array.isArray(conditions) ? conditions : [];
  const body = list.length
    ? list.map((detail) => evolutionRequirementCard(detail, uiLang)).join('')
    : `<p class="muted">${escapeHtml(NOT_SORTED())}</p>`;
  setInfo(`${dexText('evolutionDetails')}${name}`, body);
  cvtShowInfoModal();
}

/** The back button: the evolution line last shown, if any. */
function reopenEvolutionView() {
  if (currentEvolutionSpecies) openEvolutionModal(currentEvolutionSpecies, openCardDetail);
}

setInfoBackAction(reopenEvolutionView);
