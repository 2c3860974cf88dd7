import { test } from 'node:test';
import assert from 'node:assert/strict';
import { csvFields, addCsvNames, addCsvNamesByLanguage } from '../../../web/src/data/csv.js';
import { LANGUAGE_IDS, NAME_FILES, dataName, localized, rid, title } from '../../../web/src/data/names.js';
import { csvFile } from '../../../devstack/mirror/lib/csv.js';
import { hostileText } from '../../../devstack/mirror/lib/faults.js';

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

test('the one-pass reader gives both languages the rows the per-language reader gives', () => {
  const bothFromOnePass = (body) => {
    const tables = addCsvNamesByLanguage(body, { [LANGUAGE_IDS.de]: {}, [LANGUAGE_IDS.en]: {} });
    return { de: tables[LANGUAGE_IDS.de], en: tables[LANGUAGE_IDS.en] };
  };
  const bothFromLines = (body) => ({ de: addCsvNames(body, LANGUAGE_IDS.de, {}), en: addCsvNames(body, LANGUAGE_IDS.en, {}) });
  const bodies = [];
  for (const [, file] of NAME_FILES) {
    bodies.push([file, csvFile(file)], [`${file} (hostile)`, csvFile(file, { hostile: hostileText })]);
  }
  bodies.push(
    ['line ends and short rows', 'id,lang,name\r\n1,6,Eins\r\n1,9,One\r\n\r\n2,6\n3,9,\n\r\n4,9,Four\r'],
    ['quotes anywhere', 'h\n5,9,"Five, ""5"""\n6,"9",Six\n7,9,x"y,z"w\n8,6,"open'],
    ['later rows win, other languages and extra fields ignored', 'h\n9,6,Alt\n9,6,Neu,extra\n9,5,Neuf\n9,9,Nine,genus'],
    ['no line after the heads', 'id,lang,name'],
    ['empty', ''],
  );
  for (const [label, body] of bodies) assert.deepEqual(bothFromOnePass(body), bothFromLines(body), label);
  assert.equal(bothFromOnePass(csvFile('pokemon_species_names.csv')).de['1'], 'Bisasam');
});

test('the one-pass reader searches each stretch of the text a bounded number of times, quotes or none', (t) => {
  // Every search the reader makes is counted by how far it looks; a reader that looks
  // from each line to the end of the file (for a quote, a comma) is quadratic.
  let looked = 0;
  const own = String.prototype.indexOf;
  t.mock.method(String.prototype, 'indexOf', function (needle, from = 0) {
    const at = own.call(this, needle, from);
    looked += (at < 0 ? this.length : at + 1) - Math.max(0, from);
    return at;
  });
  const lines = (n, line) => `id,lang,name\n${Array.from({ length: n }, (_, i) => line(i)).join('\n')}\n`;
  const bodies = [
    ['no quotes', lines(20_000, (i) => `${i},${6 + (i % 4)},Name${i}`)],
    ['a quote in the last line only', `${lines(20_000, (i) => `${i},9,N${i}`)}1,9,"x"\n`],
    ['lines without commas', lines(20_000, (i) => `name${i}`)],
    ['quoted lines', lines(5_000, (i) => `${i},6,"Na, me${i}"`)],
  ];
  for (const [label, body] of bodies) {
    looked = 0;
    addCsvNamesByLanguage(body, { 6: {}, 9: {} });
    assert.ok(looked <= 4 * body.length, `${label}: looked at ${looked} characters of ${body.length}`);
  }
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
