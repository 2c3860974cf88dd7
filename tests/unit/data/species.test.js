import { test } from 'node:test';
import assert from 'node:assert/strict';
import { entryMatches, exactEntry, speciesNumberLabel, speciesSearchEntry } from '../../../web/src/data/species.js';
import { localized } from '../../../web/src/data/names.js';

const pikachu = { id: 25, name: 'pikachu', label: 'Pikachu' };
const mrMime = { id: 122, name: 'mr-mime', label: 'Pantimos' };
const form = { id: 10033, name: 'venusaur-mega', label: 'Bisaflor – Mega' };

test('a search text finds an entry by label, name, number or four-digit number', () => {
  const cases = [
    // [entry, text (trimmed, lower-cased), finds]
    [pikachu, 'pika', true],
    [pikachu, 'kach', true],
    [mrMime, 'panti', true], // label only
    [mrMime, 'mr-m', true], // name only
    [mrMime, 'mr m', false], // the slug keeps its hyphen
    [pikachu, '25', true],
    [pikachu, '0025', true],
    [pikachu, '025', false], // neither as written nor padded
    [pikachu, '2', false], // numbers match whole, not in part
    [form, '10033', true],
    [form, 'mega', true],
    [{ id: 25, name: 'pikachu' }, 'pika', true], // no label at all
  ];
  for (const [entry, text, finds] of cases) {
    assert.equal(entryMatches(entry, text), finds, `${entry.name} / ${JSON.stringify(text)}`);
  }
});

test('an exact text names the first entry whose label, name or number it equals', () => {
  const entries = [mrMime, pikachu, form];
  const cases = [
    ['pikachu', 25],
    ['pantimos', 122],
    ['0122', 122],
    ['10033', 10033],
    ['pika', undefined],
    ['', undefined],
  ];
  for (const [text, id] of cases) assert.equal(exactEntry(entries, text)?.id, id, JSON.stringify(text));
});

test('species entries show the localized name, else the slug made readable, and the padded number', () => {
  localized.de.pokemon = { 25: 'Pikachu-DE' };
  try {
    assert.deepEqual(speciesSearchEntry({ id: 25, name: 'pikachu' }), { id: 25, name: 'pikachu', label: 'Pikachu-DE', meta: '#0025' });
    assert.equal(speciesSearchEntry({ id: 122, name: 'mr-mime' }).label, 'Mr Mime');
    assert.equal(speciesNumberLabel(7), '#0007');
  } finally {
    localized.de.pokemon = {};
  }
});
