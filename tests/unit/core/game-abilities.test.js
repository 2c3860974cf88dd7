import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ABILITIES_LEFT_OUT,
  CHAMPIONS_BREAKABLE_ABILITY_IDS,
  CHAMPIONS_DAMAGE_ABILITY_IDS,
  CHAMPIONS_GAME_MOVE_TRAITS,
} from '../../../web/src/core/game-abilities.js';
import { GAME_PATH_ABILITIES } from '../../../web/src/core/game-damage.js';
import { deriveDamageAbilities } from '../../../tools/derive-damage-abilities.mjs';

test('the damage abilities, the breakable ones and the move traits are what the game data set gives', () => {
  const derived = deriveDamageAbilities();
  assert.deepEqual([...CHAMPIONS_DAMAGE_ABILITY_IDS], derived.ids);
  assert.deepEqual([...CHAMPIONS_BREAKABLE_ABILITY_IDS], derived.breakable);
  assert.deepEqual(
    Object.fromEntries(Object.entries(CHAMPIONS_GAME_MOVE_TRAITS).map(([trait, moves]) => [trait, [...moves]])),
    derived.moveFlags,
  );
  // The cases the issue names, as the data set has them.
  for (const id of ['levitate', 'multiscale', 'filter', 'toughclaws', 'technician', 'hugepower', 'thickfat', 'waterabsorb']) {
    assert.ok(derived.ids.includes(id), id);
  }
  assert.equal(CHAMPIONS_GAME_MOVE_TRAITS.contact.has('earthquake'), false);
  assert.equal(CHAMPIONS_GAME_MOVE_TRAITS.contact.has('dragonclaw'), true);
});

test('every damage ability of the roster is either a rule of the game path or left out with a reason', () => {
  const leftOut = Object.keys(ABILITIES_LEFT_OUT);
  const neither = CHAMPIONS_DAMAGE_ABILITY_IDS.filter((id) => !GAME_PATH_ABILITIES.has(id) && !leftOut.includes(id));
  assert.deepEqual(neither, []);
  assert.deepEqual(
    leftOut.filter((id) => GAME_PATH_ABILITIES.has(id) || !CHAMPIONS_DAMAGE_ABILITY_IDS.includes(id)),
    [],
  );
  for (const [id, reason] of Object.entries(ABILITIES_LEFT_OUT)) assert.ok(reason.de && reason.en, id);
});
