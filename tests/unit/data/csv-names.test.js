import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvFields, addCsvNames } from '../../../web/src/data/csv.js';
import { dataName, localized, rid, title } from '../../../web/src/data/names.js';

test('csvFields splits lines by the quote rules', () => {
  const cases = [
    ['25,6,Pikachu', ['25', '6', 'Pikachu']],
    ['1,9,"Mr. Mime, Jr"', ['1', '9', 'Mr. Mime, Jr']],
    ['1,9,"say ""hi"""', ['1', '9', 'say "hi"']],
    ['a,,b,', ['a', '', 'b', '']],
    ['', ['']],
    ['x"y,z"w', ['xy,zw']], // quotes count mid-field too
    ['"', ['']],
  ];
  for (const [line, fields] of cases) assert.deepEqual(csvFields(line), fields, line);
});

test('addCsvNames keeps rows of one language, skips heads, short rows and empty lines', () => {
  const body =
    'pokemon_species_id,local_language_id,name,genus\r\n25,6,Pikachu,Maus\r\n25,9,Pikachu\n26,6\n\n27,6,"Sand, Shrew"\n27,6,Sandan\n';
  const table = addCsvNames(body, 6, {});
  assert.deepEqual(table, { 25: 'Pikachu', 27: 'Sandan' });
});

test('rid takes the trailing number of an address', () => {
  const cases = [
    ['https://pokeapi.co/api/v2/pokemon/25/', '25'],
    ['https://pokeapi.co/api/v2/type/10', '10'],
    ['https://pokeapi.co/api/v2/type/fire/', ''],
    ['https://x/pokemon/25//', ''],
    [undefined, ''],
    ['123', ''],
    ['/9/', '9'],
  ];
  for (const [url, id] of cases) assert.equal(rid(url), id, String(url));
});

test('title makes a readable label from a slug', () => {
  const cases = [
    ['mr-mime', 'Mr Mime'],
    ['low-key', 'Low Key'],
    ['--', '  '],
    ['', ''],
    [undefined, ''],
    ['iPhone-x', 'IPhone X'],
  ];
  for (const [slug, label] of cases) assert.equal(title(slug), label, String(slug));
});

test('dataName falls back from the interface language to English to the fallback', () => {
  localized.de.pokemon['900'] = '';
  localized.en.pokemon['900'] = 'Kleavor';
  localized.de.pokemon['901'] = 'Ursaluna-DE';
  localized.en.pokemon['901'] = 'Ursaluna';
  assert.equal(dataName('pokemon', 900, 'kleavor', 'de'), 'Kleavor', 'empty German name counts as missing');
  assert.equal(dataName('pokemon', '901', undefined, 'de'), 'Ursaluna-DE');
  assert.equal(dataName('pokemon', 901, undefined, 'en'), 'Ursaluna');
  assert.equal(dataName('pokemon', 99999, 'Fallback', 'de'), 'Fallback');
  assert.equal(dataName('pokemon', 99999, '', 'de'), '');
  assert.equal(dataName('pokemon', 99999), '');
});
