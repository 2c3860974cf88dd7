import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  teamBuilderShareToken,
  teamBuilderDecodeShareToken,
  teamBuilderTokenFromInput,
  teamBuilderSharedSnapshot,
  teamBuilderShareLink,
  sharedTokenFromHash,
} from '../../../web/src/core/share-token.js';
import { buildSnapshot } from '../../../web/src/core/snapshot.js';

const team = (name, slots = 6) => ({
  ...buildSnapshot([], name, 0),
  slots: Array.from({ length: slots }, () => ({ pokemonId: null, item: '' })),
});
const tokenOf = (value) => (typeof value === 'string' ? Buffer.from(value) : Buffer.from(JSON.stringify(value))).toString('base64url');
/** An object with `levels` levels of objects and arrays, written as text (JSON.stringify would overflow). */
const nestedText = (levels) => `${'{"a":['.repeat(levels >> 1)}${levels % 2 ? '{}' : '0'}${']}'.repeat(levels >> 1)}`;
const nested = (levels) => JSON.parse(nestedText(levels));
/** A team's JSON text with one more field whose value is the given JSON text. */
const withField = (snapshot, field, valueText) => JSON.stringify(snapshot).replace(/}$/, `,"${field}":${valueText}}`);

test('a token decodes to the shared snapshot, names with umlauts, ß and emoji included', () => {
  const shared = teamBuilderSharedSnapshot(
    { ...team('Größte Straße 🐉🔥 "quoted" <b>'), id: 'team-1-abc' },
    () => null,
    Date.UTC(2025, 5, 1),
  );
  const token = teamBuilderShareToken(shared);
  assert.match(token, /^[A-Za-z0-9_-]+$/);
  assert.deepEqual(teamBuilderDecodeShareToken(token), shared);
  assert.equal(Object.keys(shared).at(-1), 'sharedAt');
  assert.equal(shared.id, 'team-1-abc');
});

test('shared slots carry item name and slug of known items and keep older ones otherwise', () => {
  const snap = team('x');
  snap.slots[0] = { pokemonId: 6, item: '12', moves: [] };
  snap.slots[1] = { pokemonId: 9, item: '999', itemName: 'Old Name', itemSlug: 'old-name' };
  snap.slots[2] = { pokemonId: 3, item: '', itemName: 'stale', itemSlug: 'stale' };
  const items = { 12: { name: 'Leben Orb', raw: 'Life_Orb' } };
  const shared = teamBuilderSharedSnapshot(snap, (id) => items[id], 0);
  assert.deepEqual(shared.slots[0], { pokemonId: 6, item: '12', moves: [], itemName: 'Leben Orb', itemSlug: 'life-orb' });
  assert.deepEqual(Object.keys(shared.slots[0]).slice(-2), ['itemName', 'itemSlug']);
  assert.equal(shared.slots[1].itemName, 'Old Name');
  assert.equal(shared.slots[2].itemSlug, 'stale');
  assert.equal(shared.slots[3].itemName, undefined);
});

test('decoding refuses what is not a six-slot team', () => {
  const valid = tokenOf(team('ok'));
  const cases = [
    ['remainder-1 length', valid.slice(0, valid.length - (valid.length % 4) - 3), /Base64/],
    ['seven slots', tokenOf(team('x', 7)), /^Ungültiger Team-Link$/],
    ['five slots', tokenOf(team('x', 5)), /^Ungültiger Team-Link$/],
    ['other format', tokenOf({ ...team('x'), format: 'other' }), /^Ungültiger Team-Link$/],
    ['version 2', tokenOf({ ...team('x'), version: 2 }), /^Ungültiger Team-Link$/],
    ['an array', tokenOf([1, 2]), /^Ungültiger Team-Link$/],
    ['not JSON', Buffer.from('{"format":').toString('base64url'), /JSON/],
    ['invalid UTF-8', Buffer.from([0x7b, 0xff, 0xfe, 0x7d]).toString('base64url'), /UTF-8/],
    ['characters outside Base64', 'abc$def', /Base64/],
    ['blanks inside the token', `${valid.slice(0, 8)}    ${valid.slice(8)}`, /Base64/],
    ['start-up rest with &x=1', `${valid}&x=1`, /Base64/],
    ['an unknown field nested 100,000 deep', tokenOf(withField(team('x'), 'extra', nestedText(100_000))), /^Ungültiger Team-Link$/],
    ['a slot nested 33 deep', tokenOf({ ...team('x'), slots: [nested(31), ...team('x').slots.slice(1)] }), /^Ungültiger Team-Link$/],
  ];
  for (const [label, token, message] of cases) assert.throws(() => teamBuilderDecodeShareToken(token), { message }, label);
  assert.equal(teamBuilderDecodeShareToken(tokenOf({ ...team('text version'), version: '1' })).name, 'text version');
  // 32 levels pass (snapshot, slots, slot, and 29 more), and such a team can be shared again.
  const deepest = teamBuilderDecodeShareToken(tokenOf({ ...team('deep'), slots: [nested(30), ...team('x').slots.slice(1)] }));
  assert.deepEqual(
    teamBuilderDecodeShareToken(teamBuilderShareToken(teamBuilderSharedSnapshot(deepest, () => null, 0))).slots[0],
    nested(30),
  );
});

test('token from pasted text', () => {
  const cases = [
    ['see https://app.example/x?page=builder#share-team=abc_-9 and more', 'abc_-9'],
    ['  abcDEF123  ', 'abcDEF123'],
    ['http://h/#SHARE-TEAM=tok&x=1', 'tok'],
    ['http://h/#share-team=tok\nnext line', 'tok'],
    ['', /^Bitte füge einen Team-Link ein\.$/],
    ['   ', /^Bitte füge einen Team-Link ein\.$/],
    ['abc=', /^Das sieht nicht wie ein gültiger Team-Link aus\.$/],
    ['http://h/#share-team=', /^Das sieht nicht wie ein gültiger Team-Link aus\.$/],
    ['<img src=x>', /^Das sieht nicht wie ein gültiger Team-Link aus\.$/],
  ];
  for (const [input, want] of cases) {
    if (typeof want === 'string') assert.equal(teamBuilderTokenFromInput(input), want, input);
    else assert.throws(() => teamBuilderTokenFromInput(input), { message: want }, input);
  }
});

test('links keep the page address and replace its fragment; start-up reads the whole rest', () => {
  assert.equal(
    teamBuilderShareLink('http://127.0.0.1:1/index.html?page=builder#old', 'TOK'),
    'http://127.0.0.1:1/index.html?page=builder#share-team=TOK',
  );
  assert.equal(teamBuilderShareLink('app://x/', 'T'), 'app://x/#share-team=T');
  assert.equal(sharedTokenFromHash('#share-team=abc&x=1'), 'abc&x=1');
  assert.equal(sharedTokenFromHash('#share-team='), null);
  assert.equal(sharedTokenFromHash('#other'), null);
});
