import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { json } from '../../../web/src/data/json.js';
import { fetchCsv } from '../../../web/src/data/csv.js';
import { NAME_FILES, loadLanguages, localized } from '../../../web/src/data/names.js';
import { stubFetch, jsonResponse } from './fetch-stub.js';

let stub;
afterEach(() => stub?.restore());

/** A response whose body only finishes when the request is aborted. */
function stalledBody(init) {
  return {
    ok: true,
    status: 200,
    json: () => new Promise((_, reject) => init.signal.addEventListener('abort', () => reject(new Error('aborted')))),
    clone: () => stalledBody(init),
  };
}

test('json returns the document and passes options through', async () => {
  stub = stubFetch(() => jsonResponse({ results: [1] }));
  assert.deepEqual(await json('/pokemon?limit=1025', undefined, { cache: 'no-store', headers: { a: 'b' } }), { results: [1] });
  assert.equal(stub.calls[0].init.cache, 'no-store');
  assert.ok(stub.calls[0].init.signal instanceof AbortSignal);
});

test('json fails with the status number, and on a body that is not JSON', async () => {
  stub = stubFetch(() => jsonResponse({}, 503));
  await assert.rejects(json('/x'), { message: '503' });
  stub.restore();
  stub = stubFetch(() => new Response('<html>', { status: 200 }));
  await assert.rejects(json('/x'), SyntaxError);
});

test('the json time-out also covers reading the body', async () => {
  stub = stubFetch((_url, init) => stalledBody(init));
  await assert.rejects(json('/slow', 30), { message: 'aborted' });
});

test('fetchCsv asks for a stored copy first and fails with the status', async () => {
  stub = stubFetch(() => new Response('', { status: 404 }));
  await assert.rejects(fetchCsv('move_names.csv'), { message: '404' });
  assert.equal(stub.calls[0].init.cache, 'force-cache');
  assert.ok(stub.calls[0].url.endsWith('move_names.csv'));
});

test('loadLanguages fetches each file once, fills both languages and never fails when some files do', async () => {
  stub = stubFetch((url) => {
    if (url.endsWith('pokemon_species_names.csv')) {
      return new Response('id,lang,name\n25,6,Pikachu-DE\n25,9,Pikachu\n25,5,Pikachu-FR\n');
    }
    if (url.endsWith('type_names.csv')) throw new TypeError('network down');
    return new Response('', { status: 500 });
  });
  await loadLanguages();
  // One request per file serves both languages.
  assert.deepEqual(
    stub.calls.map((c) => c.url.split('/').pop()),
    NAME_FILES.map(([, file]) => file),
  );
  assert.equal(localized.de.pokemon['25'], 'Pikachu-DE');
  assert.equal(localized.en.pokemon['25'], 'Pikachu');
  assert.deepEqual(localized.de.type, {});
});
