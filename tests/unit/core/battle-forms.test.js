import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CHAMPIONS_BATTLE_FORMS, isChampionsBattleForm } from '../../../web/src/core/battle-forms.js';
import { deriveBattleForms } from '../../../tools/derive-battle-forms.mjs';
import { useMirror, getJson } from '../../devstack/mirror/support.js';

const mirror = useMirror();

test('the battle-form table is what the game data set gives', () => {
  const table = Object.fromEntries(Object.entries(CHAMPIONS_BATTLE_FORMS).map(([k, v]) => [Number(k), [...v]]));
  assert.deepEqual(table, Object.fromEntries(deriveBattleForms()));
  assert.equal(isChampionsBattleForm(479, 'Rotom-Wash'), true);
  assert.equal(isChampionsBattleForm('670', 'floette-eternal'), true);
  assert.equal(isChampionsBattleForm(670, 'floette-mega'), false);
  assert.equal(isChampionsBattleForm(6, 'rotom-wash'), false);
});

test('the data mirror serves every battle form as a variety of its species, in the table’s order, with its own types', async () => {
  for (const [speciesId, forms] of Object.entries(CHAMPIONS_BATTLE_FORMS)) {
    const species = await getJson(`${mirror.api}/pokemon-species/${speciesId}`);
    const names = species.varieties.map((v) => v.pokemon.name);
    assert.deepEqual(
      names.filter((n) => forms.includes(n)),
      [...forms],
      speciesId,
    );
    const base = await getJson(`${mirror.api}/pokemon/${speciesId}`);
    for (const form of forms) {
      const record = await getJson(`${mirror.api}/pokemon/${form}`);
      assert.equal(record.name, form);
      const shape = (r) =>
        JSON.stringify([r.types.map((t) => t.type.name), r.stats.map((s) => s.base_stat), r.abilities.map((a) => a.ability.name)]);
      assert.notEqual(shape(record), shape(base), form);
    }
  }
});
