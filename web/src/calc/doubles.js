// The doubles effects of the field card (group doublesEffects): all off by default; the
// battle format decides how strongly a screen weakens a hit. The tick boxes write the
// store (inputs.js); a change recalculates when a move is chosen, as the terrain and
// weather do.
import { byId } from '../ui/dom.js';
import { showControl } from './inputs.js';
import { calcState } from './state.js';
import { calcText } from './texts.js';

/** The tick boxes of the group, also the matchup grid's (their captions: doublesEffectCaption). */
export const DOUBLES_EFFECTS = ['helpingHand', 'reflect', 'lightScreen', 'auroraVeil', 'friendGuard', 'intimidate'];

/** A doubles effect's caption. @param {string} id @param {'de'|'en'} lang */
export function doublesEffectCaption(id, lang) {
  return calcText.in(lang, `doubles.${id}`);
}

/** Captions in the display language, and one change listener for the group. @param {() => void} onChange */
export function setupDoubles(onChange) {
  const group = byId('doublesEffects');
  if (!group) return;
  const caption = group.querySelector('summary');
  if (caption) caption.textContent = calcText('doublesEffects');
  const formatLabel = group.querySelector('label[for="battleFormat"]');
  if (formatLabel) formatLabel.textContent = calcText('battleFormat');
  const format = byId('battleFormat');
  if (format) {
    format.options[0].textContent = calcText('singleBattle');
    format.options[1].textContent = calcText('doubleBattle');
  }
  for (const id of DOUBLES_EFFECTS) {
    const text = group.querySelector(`label[data-effect="${id}"] span`);
    if (text) text.textContent = calcText(`doubles.${id}`);
  }
  group.addEventListener('change', onChange);
}

/**
 * The doubles effects and the battle format from another page (the matchup grid): into the
 * store and shown in the group's controls; the next calculation reads them.
 * @param {Record<string, boolean>} doubles @param {'single'|'double'} format
 */
export function setCalculatorDoubles(doubles, format) {
  const names = Object.keys(calcState.field.doubles);
  for (const name of names) calcState.field.doubles[name] = Boolean(doubles?.[name]);
  calcState.field.format = format === 'double' ? 'double' : 'single';
  showControl('battleFormat', ...names);
}
