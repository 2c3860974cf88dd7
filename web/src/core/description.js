// The one-line description of a calculation that a player copies into a chat or a team
// document: nature-marked Stat Points, item and name of the attacker, its move, "vs.",
// the defender's HP and defending Stat Points, item and name, the range, the shares of
// its HP and the knock-out line. Pure: the page passes names as it shows them.
import { byLang } from './lang.js';

const oneDecimal = (value, lang) => byLang({ de: value.toFixed(1).replace('.', ','), en: value.toFixed(1) }, lang);

/** "43,4–51,4 %" / "43.4–51.4%". @param {number} low @param {number} high @param {'de'|'en'} lang */
export function percentRange(low, high, lang) {
  return `${oneDecimal(low, lang)}–${oneDecimal(high, lang)}${byLang({ de: ' %', en: '%' }, lang)}`;
}

const STAT_SHORT = {
  de: { hp: 'KP', atk: 'Angr', def: 'Vert', spa: 'SpAngr', spd: 'SpVert', spe: 'Init' },
  en: { hp: 'HP', atk: 'Atk', def: 'Def', spa: 'SpA', spd: 'SpD', spe: 'Spe' },
};

/**
 * @typedef {object} DescribedSide
 * @property {string} name display name
 * @property {string} [itemLabel] the held item's display name, '' for none
 * @property {number} [stage] the stage that counted, 0 for none
 * @property {number} [nature] the nature's effect on the stat in use: 1 raised, −1 lowered, 0 neither
 */

/**
 * @typedef {object} Description
 * @property {DescribedSide & {statKey?: 'atk'|'spa'|'def'|null, statPoints?: number}} attacker statKey null: the attacking stat is not the attacker's (Foul Play)
 * @property {DescribedSide & {hpPoints: number, statKey: 'def'|'spd', statPoints: number}} defender
 * @property {string} moveLabel
 * @property {number} [hits]
 * @property {boolean} [critical]
 * @property {boolean} [helpingHand]
 * @property {string} [screenLabel] the name of the screen that counted, '' for none
 * @property {boolean} [friendGuard]
 * @property {number} min @property {number} max @property {number} minPct @property {number} maxPct
 * @property {string} knockOut the knock-out line in the same language
 * @property {boolean} [game] calculated by the game's rules ("Wie im Spiel"), which the line then says
 */

const signedStage = (stage) => (stage > 0 ? `+${stage} ` : stage < 0 ? `-${-stage} ` : '');
const natureMark = (effect, short) => (effect > 0 ? `+${short} ` : effect < 0 ? `-${short} ` : '');
const withItem = (label) => (label ? `${label} ` : '');

/**
 * The description line in the display language.
 * @param {Description} d @param {'de'|'en'} lang
 */
export function damageDescription(d, lang) {
  const short = byLang(STAT_SHORT, lang);
  const a = d.attacker;
  let attacker = signedStage(a.stage ?? 0);
  if (a.statKey) attacker += `${natureMark(a.nature ?? 0, short[a.statKey])}${a.statPoints ?? 0} ${short[a.statKey]} `;
  if (d.helpingHand) attacker += byLang({ de: 'Rechte Hand ', en: 'Helping Hand ' }, lang);
  attacker += `${withItem(a.itemLabel)}${a.name} ${d.moveLabel}`;
  if ((d.hits ?? 1) > 1) attacker += byLang({ de: ` (${d.hits} Treffer)`, en: ` (${d.hits} hits)` }, lang);

  const f = d.defender;
  const defenceShort = short[f.statKey];
  let defender = `${signedStage(f.stage ?? 0)}${natureMark(f.nature ?? 0, defenceShort)}${f.hpPoints} ${short.hp} / ${f.statPoints} ${defenceShort} `;
  defender += `${withItem(f.itemLabel)}${f.name}`;
  if (d.screenLabel) defender += byLang({ de: ` durch ${d.screenLabel}`, en: ` through ${d.screenLabel}` }, lang);
  if (d.friendGuard) defender += byLang({ de: ' mit Freundeshut', en: ' with Friend Guard' }, lang);
  if (d.critical) defender += byLang({ de: ' bei kritischem Treffer', en: ' on a critical hit' }, lang);

  const line = `${attacker} vs. ${defender}: ${d.min}–${d.max} (${percentRange(d.minPct, d.maxPct, lang)}) – ${d.knockOut}`;
  return d.game ? `${line} ${byLang({ de: '(wie im Spiel)', en: '(as in the game)' }, lang)}` : line;
}

/**
 * @typedef {object} DescribedCombatant
 * @property {string} name
 * @property {string} itemLabel '' for none
 * @property {number} nature the nature's position
 * @property {Record<string, number>} statPoints by stat key
 */

/**
 * The description of a calculated result from the combatants as the page holds them.
 * @param {import('./damage.js').DamageResult} result
 * @param {{attacker: DescribedCombatant, defender: DescribedCombatant, moveLabel: string, hits: number, critical: boolean,
 *   helpingHand: boolean, friendGuard: boolean, screenLabel: string, knockOut: string, game?: boolean}} c
 * @param {(nature: number, key: string) => number} natureMultiplier
 * @returns {Description}
 */
export function describeResult(result, c, natureMultiplier) {
  const effect = (nature, key) => Math.sign(natureMultiplier(nature, key) - 1);
  const use = result.statsInUse;
  const attackKey = use.attackFromDefender ? null : use.attack;
  return {
    attacker: {
      name: c.attacker.name,
      itemLabel: c.attacker.itemLabel,
      stage: use.attackStage,
      nature: attackKey ? effect(c.attacker.nature, attackKey) : 0,
      statKey: attackKey,
      statPoints: attackKey ? Number(c.attacker.statPoints[attackKey]) || 0 : 0,
    },
    defender: {
      name: c.defender.name,
      itemLabel: c.defender.itemLabel,
      stage: use.defenseStage,
      nature: effect(c.defender.nature, use.defense),
      hpPoints: Number(c.defender.statPoints.hp) || 0,
      statKey: use.defense,
      statPoints: Number(c.defender.statPoints[use.defense]) || 0,
    },
    moveLabel: c.moveLabel,
    hits: c.hits,
    critical: c.critical,
    helpingHand: c.helpingHand,
    screenLabel: c.screenLabel,
    friendGuard: c.friendGuard,
    min: result.min,
    max: result.max,
    minPct: result.minPct,
    maxPct: result.maxPct,
    knockOut: c.knockOut,
    game: Boolean(c.game),
  };
}
