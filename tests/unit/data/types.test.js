import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { getTypeRelations, relationPills, typeRelationsCache } from '../../../web/src/data/types.js';
import { localized } from '../../../web/src/data/names.js';
import { stubFetch, jsonResponse } from './fetch-stub.js';

const ref = (name, id) => ({ name, url: `https://pokeapi.co/api/v2/type/${id}/` });
const TYPE_RECORDS = {
  12: {
    id: 12,
    name: 'grass',
    damage_relations: {
      double_damage_from: [ref('flying', 3), ref('poison', 4), ref('bug', 7), ref('fire', 10), ref('ice', 15)],
      half_damage_from: [ref('ground', 5), ref('water', 11), ref('grass', 12), ref('electric', 13)],
      no_damage_from: [],
    },
  },
  4: {
    id: 4,
    name: 'poison',
    damage_relations: {
      double_damage_from: [ref('ground', 5), ref('psychic', 14)],
      half_damage_from: [ref('fighting', 2), ref('poison', 4), ref('bug', 7), ref('grass', 12), ref('fairy', 18)],
      no_damage_from: [],
    },
  },
  8: {
    id: 8,
    name: 'ghost',
    damage_relations: {
      double_damage_from: [ref('ghost', 8), ref('dark', 17)],
      half_damage_from: [ref('poison', 4), ref('bug', 7), ref('shadow', 10002)],
      no_damage_from: [ref('normal', 1), ref('fighting', 2)],
    },
  },
};
TYPE_RECORDS.ghost = TYPE_RECORDS[8];
const EN_TYPES = {
  1: 'Normal',
  2: 'Fighting',
  3: 'Flying',
  4: 'Poison',
  5: 'Ground',
  6: 'Rock',
  7: 'Bug',
  8: 'Ghost',
  9: 'Steel',
  10: 'Fire',
  11: 'Water',
  12: 'Grass',
  13: 'Electric',
  14: 'Psychic',
  15: 'Ice',
  16: 'Dragon',
  17: 'Dark',
  18: 'Fairy',
};

let stub;
afterEach(() => {
  stub?.restore();
  typeRelationsCache.clear();
  localized.en.type = {};
});

function serveTypes() {
  stub = stubFetch((url) => {
    const key = /\/type\/([^/]+)$/.exec(url)?.[1];
    return TYPE_RECORDS[key] ? jsonResponse(TYPE_RECORDS[key]) : jsonResponse({}, 404);
  });
}

test('Grass/Poison relations come out in type-id order with their multipliers', async () => {
  Object.assign(localized.en.type, EN_TYPES);
  serveTypes();
  const relations = await getTypeRelations({ types: [{ type: ref('grass', 12) }, { type: ref('poison', 4) }] });
  assert.deepEqual(relations, {
    weak: [
      { name: 'Flying', m: 2 },
      { name: 'Fire', m: 2 },
      { name: 'Psychic', m: 2 },
      { name: 'Ice', m: 2 },
    ],
    resist: [
      { name: 'Fighting', m: 0.5 },
      { name: 'Water', m: 0.5 },
      { name: 'Grass', m: 0.25 },
      { name: 'Electric', m: 0.5 },
      { name: 'Fairy', m: 0.5 },
    ],
    immune: [],
  });
  assert.deepEqual([...typeRelationsCache.keys()].sort(), ['12', '4']);
  await getTypeRelations({ types: [{ type: ref('grass', 12) }] });
  assert.equal(stub.calls.length, 2, 'cached type records are not fetched again');
});

test('a synthetic form gives its type by slug; immunities and out-of-range ids', async () => {
  serveTypes();
  // No name tables: only types whose records were fetched can be named.
  const relations = await getTypeRelations({ types: [{ type: { name: 'ghost', url: 'https://pokeapi.co/api/v2/type/ghost' } }] });
  assert.equal(stub.calls[0].url, '/type/ghost');
  assert.ok(typeRelationsCache.has('ghost'));
  assert.deepEqual(relations, { weak: [{ name: 'Ghost', m: 2 }], resist: [], immune: [] });
});

test('no types gives empty lists; a type that cannot be fetched fails the whole call', async () => {
  serveTypes();
  assert.deepEqual(await getTypeRelations({}), { weak: [], resist: [], immune: [] });
  await assert.rejects(getTypeRelations({ types: [{ type: ref('grass', 12) }, { type: ref('unknown', 99) }] }), { message: '404' });
});

test('relationPills escapes names, shows multipliers on request and "Keine" when empty', () => {
  assert.equal(relationPills([]), '<span class="muted">Keine</span>');
  assert.equal(relationPills([{ name: '<b>Feuer</b>', m: 0.25 }], true), '<span class="pill">&lt;b&gt;Feuer&lt;/b&gt; ×0.25</span>');
  assert.equal(
    relationPills([{ name: 'Eis', m: 4 }, { name: 'Geist' }], false),
    '<span class="pill">Eis</span><span class="pill">Geist</span>',
  );
});
