// Fault injection and hostile texts: per request, per rule, at run time through
// the control endpoint, and as a run's defaults.
import { describe, it, after } from 'node:test';
import assert from 'node:assert/strict';
import { startMirror, HOSTILE_PAYLOAD } from '../../../devstack/mirror/index.js';
import { useMirror, getJson, getText, control } from './support.js';
import { csvFields } from '../../../web/src/data/csv.js';

const ctx = useMirror();
const species = () => `${ctx.api}/pokemon-species/25`;

describe('per-request faults', () => {
  it('a delayed request answers after an undelayed one sent later', async () => {
    const order = [];
    const slow = fetch(`${ctx.api}/pokemon/1?__delay=1500`).then((r) => {
      order.push('delayed');
      return r;
    });
    await new Promise((r) => setTimeout(r, 50));
    const fast = fetch(`${ctx.api}/pokemon/1`).then((r) => {
      order.push('plain');
      return r;
    });
    const [a, b] = await Promise.all([slow, fast]);
    assert.deepEqual(order, ['plain', 'delayed']);
    assert.deepEqual(await a.json(), await b.json(), 'the delayed answer is the normal record');
  });

  it('status, dropped connection and malformed body, by query or header', async () => {
    const byQuery = await fetch(`${species()}?__status=503`);
    assert.equal(byQuery.status, 503);
    assert.equal(byQuery.headers.get('access-control-allow-origin'), '*', 'the page can read the status');
    assert.equal((await fetch(species(), { headers: { 'x-mirror-status': '429' } })).status, 429);
    await assert.rejects(fetch(`${species()}?__drop=1`));
    await assert.rejects(fetch(species(), { headers: { 'x-mirror-drop': '1' } }));
    const bad = await fetch(`${species()}?__malformed=1`);
    assert.equal(bad.status, 200);
    await assert.rejects(bad.json(), SyntaxError);
    const badMeta = await fetch(`${ctx.url}/battledata/data/builder/meta-doubles.json`, { headers: { 'x-mirror-malformed': '1' } });
    await assert.rejects(badMeta.json(), SyntaxError);
    assert.equal((await fetch(`${species()}?__status=abc`)).status, 400);
  });

  it('the fault parameters are not part of the resource', async () => {
    const plain = await getJson(`${ctx.api}/pokemon?limit=3`);
    assert.deepEqual(await getJson(`${ctx.api}/pokemon?limit=3&__delay=1`), plain);
  });
});

describe('hostile mode', () => {
  it('marks names and texts with markup payloads, and leaves addresses and vocabulary clean', async () => {
    const sp = await getJson(`${species()}?__hostile=1`);
    assert.ok(sp.name.endsWith(HOSTILE_PAYLOAD));
    assert.ok(sp.flavor_text_entries.every((e) => e.flavor_text.includes(HOSTILE_PAYLOAD)));
    assert.ok(sp.genera.every((g) => g.genus.includes(HOSTILE_PAYLOAD)));
    assert.ok(sp.varieties[0].pokemon.name.includes('<img src=x onerror='));
    assert.equal(sp.varieties[0].pokemon.url, `${ctx.api}/pokemon/25/`);
    assert.deepEqual(new Set(sp.flavor_text_entries.map((e) => e.language.name)), new Set(['en', 'de']));
    for (const part of ['<img src=x onerror=', '"', "'", '&', '</script>']) assert.ok(HOSTILE_PAYLOAD.includes(part), part);

    const list = await getJson(`${ctx.api}/pokemon?limit=1025`, { headers: { 'x-mirror-hostile': '1' } });
    assert.ok(list.results.every((r) => r.name.includes(HOSTILE_PAYLOAD)));
  });

  it('reaches the CSV names, the reference page and the statistics service', async () => {
    const body = await getText(`${ctx.url}/pokeapi-data/data/v2/csv/pokemon_species_names.csv?__hostile=1`);
    const row = csvFields(body.split('\n').find((l) => l.startsWith('25,9,')));
    assert.equal(row[2], `Pikachu${HOSTILE_PAYLOAD}`);
    const html = await getText(`${ctx.url}/serebii/pokemonchampions/moves.shtml?__hostile=1`);
    assert.ok(!html.includes('<img src=x'), 'the page carries the payload as text, escaped');
    assert.ok(html.includes('&lt;img src=x onerror='));
    const meta = await getJson(`${ctx.url}/battledata/data/builder/meta-doubles.json?__hostile=1`);
    assert.ok(meta.pokemon[0].name.includes(HOSTILE_PAYLOAD));
    assert.ok(meta.pokemon[0].teammates.every((t) => t.includes(HOSTILE_PAYLOAD)));
    const ls = await getJson(`${ctx.url}/champions-data/learnsets/learnsets.json?__hostile=1`);
    assert.ok(Object.values(ls)[0].moves[0].includes(HOSTILE_PAYLOAD));
  });
});

describe('control endpoint', () => {
  it('switches at run time, narrows by rules and resets', async () => {
    try {
      const set = await control(ctx, 'POST', {
        rules: [
          { match: '/type/', status: 500 },
          { match: '/^\\/pokeapi\\/api\\/v2\\/move\\/1\\/$/', drop: true, times: 1 },
        ],
      });
      assert.equal(set.status, 200);
      assert.equal(set.body.rules.length, 2);
      assert.equal((await fetch(`${ctx.api}/type/12/`)).status, 500);
      assert.equal((await fetch(`${ctx.api}/pokemon/1/`)).status, 200);
      await assert.rejects(fetch(`${ctx.api}/move/1/`));
      assert.equal((await fetch(`${ctx.api}/move/1/`)).status, 200, 'a rule with times stops after its budget');

      await control(ctx, 'POST', { hostile: true });
      assert.ok((await getJson(species())).name.includes(HOSTILE_PAYLOAD));
      assert.equal((await control(ctx, 'GET')).body.hostile, true);
      assert.equal((await fetch(`${ctx.api}/type/12/`)).status, 500, 'a later POST keeps the rules');
    } finally {
      const reset = await control(ctx, 'DELETE');
      assert.deepEqual(reset.body.rules, []);
    }
    assert.equal((await getJson(species())).name, 'pikachu');
    assert.equal((await fetch(`${ctx.api}/type/12/`)).status, 200);
  });

  it('refuses malformed switches', async () => {
    for (const body of [
      { delay: -1 },
      { status: 42 },
      { rules: 'x' },
      { rules: [{ status: 500 }] },
      { rules: [{ match: '/(/' }] },
      { mcForm: 5 },
      [1],
    ]) {
      assert.equal((await control(ctx, 'POST', body)).status, 400, JSON.stringify(body));
    }
    assert.equal((await control(ctx, 'GET')).body.delay, 0);
  });

  it('keeps a request log that tests can read and clear', async () => {
    await fetch(`${ctx.url}/__requests`, { method: 'DELETE' });
    await fetch(`${ctx.api}/pokemon/7?__status=404`);
    await fetch(`${ctx.url}/sprites/sprites/pokemon/7.png`);
    const log = await getJson(`${ctx.url}/__requests`);
    assert.deepEqual(
      log.map((e) => [e.method, e.path]),
      [
        ['GET', '/pokeapi/api/v2/pokemon/7?__status=404'],
        ['GET', '/sprites/sprites/pokemon/7.png'],
      ],
    );
    assert.ok(log.every((e) => Number.isFinite(e.at)));
  });
});

describe('run defaults', () => {
  let mirror;
  after(() => mirror?.close());
  it('apply to every request and are what a reset returns to', async () => {
    mirror = await startMirror({ port: 0, status: 503 });
    const url = `${mirror.url}/pokeapi/api/v2/pokemon/1`;
    assert.equal((await fetch(url)).status, 503);
    await fetch(`${mirror.url}/__control`, { method: 'POST', body: JSON.stringify({ status: 0 }) });
    assert.equal((await fetch(url)).status, 200);
    await fetch(`${mirror.url}/__control`, { method: 'DELETE' });
    assert.equal((await fetch(url)).status, 503);
  });
});
