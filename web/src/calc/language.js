// The calculator page's share of applying the interface language: the charged-state
// choice early in the pass, the rest at its end. Elements are found by
// their ids; captions without an id are found by these class hooks inside a card:
//   .sp-title / .sp-help     stat-point heading and help (in attackerCard and defenderCard)
//   .calc-moves-title / .calc-moves-note   the moves heading and its note
//   .calc-move-slot rows, each with a <label> and a .calc-move-choice tick box
//   .calc-def-moves-title / .calc-def-moves-note / .calc-def-move-slot   the defender's moves
// Missing elements are skipped, so the page can grow without breaking this pass.
import { onLanguage } from '../i18n/apply.js';
import { inLang, uiLang } from '../i18n/lang.js';
import { t } from '../i18n/ui.js';
import { byId, labelOf, setLabelText, setPlaceholder, setText } from '../ui/dom.js';
import { readControl } from './inputs.js';
import { CALC_TEXTS, CHARGED } from './texts.js';

/**
 * A card total keeps its count: the first "a / b" in the text, or "0 / 66".
 * @param {string} text @param {string} prefix
 */
export function totalText(text, prefix) {
  const m = /(\d+)\s*\/\s*(\d+)/.exec(String(text ?? ''));
  return `${prefix}${m ? `${m[1]} / ${m[2]}` : '0 / 66'}`;
}

/** @type {Array<[string, string, string, string, string, string[]]>} */
const CARDS = [
  ['attackerCard', 'atk', 'attacker', 'attackerPreview', 'atkChanges', ['atkStatus', 'atkBoost', 'atkSpABoost', 'atkSpeedBoost']],
  ['defenderCard', 'def', 'defender', 'defenderPreview', 'defChanges', ['defStatus', 'defBoost', 'defSpDBoost', 'defSpeedBoost']],
];

function cardHeading(card) {
  return card?.querySelector('h2, h3') || null;
}

/** Rebuilds a status choice from the status names of the language; the first option is selected. */
function rebuildStatusOptions(select, names) {
  if (!select) return;
  select.replaceChildren(
    ...names.map((name) => {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = name;
      return option;
    }),
  );
  select.selectedIndex = 0;
}

/** Option texts by position. */
function setOptionTexts(select, texts) {
  if (!select) return;
  [...select.options].forEach((option, i) => {
    if (i < texts.length) option.textContent = texts[i];
  });
}

/** The calculator texts that come from the dictionary and the rebuilt choices (steps before the calculator pass). */
function applyCalculatorDictionaryTexts(lang = uiLang) {
  const L = inLang(CALC_TEXTS, lang);
  for (const [cardId, , headKey] of CARDS) {
    const card = byId(cardId);
    setText(cardHeading(card), t(headKey, lang));
    setLabelText(card?.querySelector('label') || null, t('pokemonSearch', lang));
    card?.querySelectorAll('.sp-title').forEach((el) => setText(el, t('spTitle', lang)));
    card?.querySelectorAll('.sp-help').forEach((el) => setText(el, t('spHelp', lang)));
  }
  setLabelText(labelOf('fieldStatus'), t('field', lang));
  setLabelText(labelOf('weatherStatus'), t('weather', lang));
  document.querySelectorAll('.field-help').forEach((el) => setText(el, t('fieldHelp', lang)));
  setLabelText(labelOf('criticalHit'), t('criticalHit', lang));
  setText(byId('calcButton'), t('attackButton', lang));

  rebuildStatusOptions(byId('atkStatus'), L.statuses);
  rebuildStatusOptions(byId('defStatus'), L.statuses);
  readControl('atkStatus', 'defStatus');
  setOptionTexts(byId('fieldStatus'), L.fields);
  setOptionTexts(byId('weatherStatus'), L.weathers);

  for (const id of ['search', 'atkSearch', 'defSearch']) setPlaceholder(id, t('searchPlaceholder', lang));
  for (const id of ['atkItemSearch', 'defItemSearch']) setPlaceholder(id, t('itemSearch', lang));
  const firstMove = /** @type {HTMLInputElement|null} */ (byId('moveSearch'));
  if (firstMove && !firstMove.value) setPlaceholder('moveSearch', L.firstMove);
  for (const id of ['moveSearch2', 'moveSearch3', 'moveSearch4']) setPlaceholder(id, `${t('moveSearch', lang)} …`);
}

/** The rest of the calculator's texts; it has the last word on the button, field labels and first move field. */
function applyCalculatorLanguage(lang = uiLang) {
  const L = inLang(CALC_TEXTS, lang);
  const other = CALC_TEXTS[lang === 'en' ? 'de' : 'en'];
  for (const [cardId, side, , previewId, changesKey, changeIds] of CARDS) {
    const card = byId(cardId);
    setText(cardHeading(card), L[cardId === 'attackerCard' ? 'attacker' : 'defender']);
    const totalEl = byId(`${side}Total`);
    if (totalEl) totalEl.textContent = totalText(totalEl.textContent, L.total);
    const labels = card ? card.querySelectorAll('label') : [];
    setLabelText(labels[0] || null, L.search);
    setLabelText(labels[1] || null, L.form);
    setLabelText(labelOf(`${side}Nature`), L.nature);
    setLabelText(labelOf(`${side}Ability`), L.ability);
    setLabelText(labelOf(`${side}ItemSearch`), L.itemSearch);
    card?.querySelectorAll('.sp-title').forEach((el) => setText(el, L.spTitle));
    card?.querySelectorAll('.sp-help').forEach((el) => setText(el, L.spHelp));
    for (const [key, text] of Object.entries(L.stats)) setLabelText(labelOf(`${side}-${key}`), text);
    changeIds.forEach((id, i) => setLabelText(labelOf(id), L[changesKey][i]));
    // Only the empty text is replaced; a chosen Pokémon's preview stays.
    const preview = byId(previewId);
    if (preview && preview.textContent.trim() === CALC_TEXTS.de.emptyPreview) preview.textContent = L.emptyPreview;
    // An empty card's form choice holds only its one disabled entry.
    const form = /** @type {HTMLSelectElement|null} */ (byId(`${side}Form`));
    if (form?.disabled && form.options.length === 1 && form.options[0].value === '') form.options[0].textContent = L.selectFirst;
  }
  document.querySelectorAll('.calc-moves-title').forEach((el) => setText(el, L.moves));
  document.querySelectorAll('.calc-moves-note').forEach((el) => setText(el, L.movesNote));
  document.querySelectorAll('.calc-move-slot').forEach((slot, i) => {
    setLabelText(slot.querySelector('label'), L.slot(i + 1));
    slot.querySelector('.calc-move-choice')?.setAttribute('aria-label', L.slotChoice(i + 1));
  });
  document.querySelectorAll('.calc-def-moves-title').forEach((el) => setText(el, L.defenderMoves));
  document.querySelectorAll('.calc-def-moves-note').forEach((el) => setText(el, L.defenderMovesNote));
  document.querySelectorAll('.calc-def-move-slot').forEach((slot, i) => setLabelText(slot.querySelector('label'), L.slot(i + 1)));
  setText(byId('calcLive')?.closest('label')?.querySelector('span') ?? null, L.live);
  const moveInfo = byId('moveInfo');
  if (moveInfo) {
    const shown = moveInfo.textContent.trim();
    if (!shown || shown === L.movePrompt || shown === other.movePrompt) moveInfo.textContent = L.movePrompt;
  }
  setText(byId('rageFistStacksLabel'), L.rageLabel);
  setText(byId('rageFistStacksHelp'), L.rageHelp);
  setLabelText(labelOf('targetArea'), L.target);
  const targetArea = /** @type {HTMLSelectElement|null} */ (byId('targetArea'));
  if (targetArea) {
    for (const option of targetArea.options) {
      if (Object.hasOwn(L.targets, option.value)) option.textContent = L.targets[option.value];
    }
  }
  setOptionTexts(byId('fieldStatus'), L.fields);
  setOptionTexts(byId('weatherStatus'), L.weathers);
  setLabelText(labelOf('fieldStatus'), L.field);
  setLabelText(labelOf('weatherStatus'), L.weather);
  setLabelText(labelOf('criticalHit'), L.critical);
  setText(byId('calcButton'), L.calcButton);
  setLabelText(labelOf('atkTypeLoss'), L.typeLoss);
  setLabelText(labelOf('defTypeOverride'), L.typeOverride);
  setText(byId('switchCombatants'), L.switch);
  const firstMove = /** @type {HTMLInputElement|null} */ (byId('moveSearch'));
  if (firstMove && !firstMove.value) firstMove.setAttribute('placeholder', L.firstMove);
}

/** The label, options and help of the charged-state choice. */
function applyChargedState(lang) {
  const L = inLang(CHARGED, lang);
  const select = /** @type {HTMLSelectElement|null} */ (byId('chargedState'));
  if (!select) return;
  const label = document.querySelector('label[for="chargedState"]');
  if (label) label.textContent = L.label;
  for (const option of select.options) {
    if (option.value === 'no') option.textContent = L.no;
    if (option.value === 'yes') option.textContent = L.yes;
  }
  const help = byId('chargedStateWrap')?.querySelector('p');
  if (help) help.textContent = L.help;
}

onLanguage('first', applyChargedState);
onLanguage('calculator', applyCalculatorDictionaryTexts);
onLanguage('calculator', applyCalculatorLanguage);
