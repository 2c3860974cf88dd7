#!/usr/bin/env node
// Prints the ability ids of the game's damage rules (CHAMPIONS_DAMAGE_ABILITY_IDS in
// web/src/core/game-abilities.js), derived from the game's data set in the pokemon-showdown
// package (the champions mod): every ability that a usable form of a roster species can
// have (not Illegal, not nonstandard; Megas included) and that changes the damage of a hit,
// that is, whose data has a handler of the damage order (power, attacking and defending
// stat, the damage modifiers, type, STAB, stages, critical hits, protection), that makes a
// damaging move do nothing by its type or its sound or ball flag, that changes how the
// holder's moves meet the target (ignores abilities or immunities, passes screens, loses
// contact), that suppresses the weather, or that the simulator names in its grounding rule
// or its damage step. Ids are the package's (letters and digits, as normMoveName gives).
// Also which of them the holder's foe ignores when it breaks abilities (Mold Breaker), and
// the game's move traits those abilities read (contact, punch, bite, pulse, slicing, sound,
// ball, added effects for Sheer Force): the game's own lists, which differ from the calculator formula's built-in ones
// (Ice Punch punches, Dragon Claw slices, Grass Knot makes contact).
// Run when the game's roster or its abilities change: node tools/derive-damage-abilities.mjs
import { createRequire } from 'node:module';
import { CHAMPIONS_AVAILABLE_IDS } from '../web/src/core/roster.js';

const require = createRequire(import.meta.url);

/** Handlers that sit in the damage order. */
const DAMAGE_EVENTS = [
  'onBasePower',
  'onAnyBasePower',
  'onAllyBasePower',
  'onSourceBasePower',
  'onFoeBasePower',
  'onModifyAtk',
  'onModifySpA',
  'onModifyDef',
  'onModifySpD',
  'onSourceModifyAtk',
  'onSourceModifySpA',
  'onAllyModifyAtk',
  'onAllyModifySpA',
  'onAllyModifySpD',
  'onAnyModifyAtk',
  'onAnyModifySpA',
  'onAnyModifyDef',
  'onAnyModifySpD',
  'onModifyDamage',
  'onSourceModifyDamage',
  'onAnyModifyDamage',
  'onWeatherModifyDamage',
  'onModifyType',
  'onModifySTAB',
  'onAnyModifyBoost',
  'onCriticalHit',
  'onEffectiveness',
  'onHitProtect',
];

/** The move traits that the abilities of the list read. */
const MOVE_FLAGS = ['contact', 'punch', 'bite', 'pulse', 'slicing', 'sound', 'bullet'];
/** Moves whose added effects Sheer Force gives up for power. */
const hasAddedEffects = (move) => Boolean(move.secondaries?.length || move.hasSheerForce);

const source = (fn) => (typeof fn === 'function' ? String(fn) : '');
/** Ability ids a simulator function asks for with hasAbility("…") or hasAbility(["…", …]). */
const namedIn = (fn) =>
  [...source(fn).matchAll(/hasAbility\(([^)]*)\)/g)].flatMap((m) => [...m[1].matchAll(/"([a-z0-9]+)"/g)].map((x) => x[1]));

/**
 * @returns {{ids: string[], breakable: string[], moveFlags: Record<string, string[]>}} ability ids,
 *   sorted; those an attacker's Mold Breaker ignores; per move trait the abilities read (contact,
 *   punch, bite, pulse, slicing, sound, bullet, and secondary: added effects), the usable damaging
 *   moves that carry it, sorted
 */
export function deriveDamageAbilities() {
  const { Dex } = require('pokemon-showdown');
  const { Pokemon } = require('pokemon-showdown/dist/sim/pokemon.js');
  const { Scripts } = require('pokemon-showdown/dist/data/mods/champions/scripts.js');
  const dex = Dex.mod('champions');
  const roster = new Set(CHAMPIONS_AVAILABLE_IDS);
  const held = new Set();
  for (const species of dex.species.all()) {
    if (!roster.has(species.num) || species.isNonstandard || species.tier === 'Illegal') continue;
    for (const name of Object.values(species.abilities)) held.add(dex.abilities.get(name).id);
  }
  const named = new Set([...namedIn(Pokemon.prototype.isGrounded), ...namedIn(Scripts.actions.modifyDamage)]);
  const changesDamage = (ability) =>
    DAMAGE_EVENTS.some((event) => event in ability && ability[event] !== undefined) ||
    /move\.type === "|move\.flags\["(bullet|sound)"\]/.test(source(ability.onTryHit)) ||
    /ignoreAbility|ignoreImmunity|infiltrates|"contact"/.test(source(ability.onModifyMove)) ||
    Boolean(ability.suppressWeather) ||
    named.has(ability.id);
  const ids = [...held].filter((id) => changesDamage(dex.abilities.get(id))).sort();
  const damaging = dex.moves.all().filter((move) => !move.isNonstandard && move.category !== 'Status');
  const sortedIds = (list) => list.map((move) => move.id).sort();
  const moveFlags = {
    ...Object.fromEntries(MOVE_FLAGS.map((flag) => [flag, sortedIds(damaging.filter((move) => move.flags[flag]))])),
    secondary: sortedIds(damaging.filter(hasAddedEffects)),
  };
  return { ids, breakable: ids.filter((id) => dex.abilities.get(id).flags.breakable), moveFlags };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { ids, breakable, moveFlags } = deriveDamageAbilities();
  console.log(JSON.stringify({ ids, breakable, moveFlags }, null, 1));
}
