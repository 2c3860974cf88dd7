// The other sources: sprites, the game's data set, Showdown's files, the
// reference page and the statistics service.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { useMirror, getJson, getText, control } from './support.js';

const ctx = useMirror();
const showdownRoot = path.dirname(createRequire(import.meta.url).resolve('pokemon-showdown/package.json'));

function pngSize(buf) {
  assert.deepEqual([...buf.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(buf.subarray(12, 16).toString('ascii'), 'IHDR');
  return [buf.readUInt32BE(16), buf.readUInt32BE(20)];
}

async function bytes(url) {
  const res = await fetch(url);
  return { status: res.status, type: res.headers.get('content-type'), buf: Buffer.from(await res.arrayBuffer()) };
}

/** A GET with the path sent exactly as written (fetch would resolve the dots). */
function rawGet(port, rawPath) {
  return new Promise((resolve, reject) => {
    http
      .get({ host: '127.0.0.1', port, path: rawPath }, (res) => {
        res.resume();
        res.on('end', () => resolve(res.statusCode));
      })
      .on('error', reject);
  });
}

describe('sprites', () => {
  it('are real, deterministic PNG images on every path the app uses', async () => {
    const base = `${ctx.url}/sprites/sprites`;
    const normal = await bytes(`${base}/pokemon/25.png`);
    assert.equal(normal.status, 200);
    assert.equal(normal.type, 'image/png');
    const [w, h] = pngSize(normal.buf);
    assert.ok(w === h && w > 0 && w <= 256);
    assert.deepEqual((await bytes(`${base}/pokemon/25.png`)).buf, normal.buf);
    const shiny = await bytes(`${base}/pokemon/shiny/25.png`);
    pngSize(shiny.buf);
    assert.notDeepEqual(shiny.buf, normal.buf);
    pngSize((await bytes(`${base}/pokemon/other/official-artwork/10030.png`)).buf);
    pngSize((await bytes(`${base}/items/leftovers.png`)).buf);
    for (const missing of ['pokemon/99999.png', 'pokemon/1026.png', 'items/no-such-item.png', 'pokemon/25.gif']) {
      assert.equal((await fetch(`${base}/${missing}`)).status, 404, missing);
    }
  });
});

describe('game data set', () => {
  it('moves.json lists move entries with the fields the app reads', async () => {
    const moves = await getJson(`${ctx.url}/champions-data/moves/moves.json`);
    assert.ok(Array.isArray(moves) && moves.length > 500);
    const tb = moves.find((m) => m.name === 'Thunderbolt');
    assert.deepEqual(tb, {
      name: 'Thunderbolt',
      id: 85,
      type: 'Electric',
      category: 'Special',
      power: 90,
      accuracy: 100,
      pp: 15,
      priority: 0,
      target: 'normal',
      description: tb.description,
      inChampions: true,
    });
    assert.ok(tb.description.length > 0);
    assert.equal(moves.find((m) => m.name === 'Swift').accuracy, true);
    assert.ok(
      moves.some((m) => m.inChampions === false),
      'moves the game lacks are marked',
    );
    assert.ok(moves.every((m) => ['Physical', 'Special', 'Status'].includes(m.category)));
  });

  it('learnsets.json is keyed by display names with species numbers and forms', async () => {
    const ls = await getJson(`${ctx.url}/champions-data/learnsets/learnsets.json`);
    const moves = new Set((await getJson(`${ctx.url}/champions-data/moves/moves.json`)).map((m) => m.name));
    const pick = (k) => ({ dexNumber: ls[k].dexNumber, form: ls[k].form, name: ls[k].name });
    assert.deepEqual(pick('Ninetales'), { dexNumber: 38, form: 'Base', name: 'Ninetales' });
    assert.deepEqual(pick('Alolan Ninetales'), { dexNumber: 38, form: 'Regional', name: 'Alolan Ninetales' });
    assert.deepEqual(pick('Mega Charizard X'), { dexNumber: 6, form: 'Mega', name: 'Mega Charizard X' });
    assert.ok(ls['Alolan Ninetales'].moves.includes('Aurora Veil'));
    assert.ok(!ls.Ninetales.moves.includes('Aurora Veil'));
    for (const entry of Object.values(ls)) {
      assert.ok(Array.isArray(entry.moves));
      for (const m of entry.moves) assert.ok(moves.has(m), `${entry.name}: ${m}`);
    }
  });
});

describe('Showdown files', () => {
  it("are the package's bytes, also with the cache query", async () => {
    for (const file of ['data/mods/champions/moves.ts', 'data/moves.ts']) {
      const served = await bytes(`${ctx.url}/showdown/${file}`);
      assert.equal(served.status, 200);
      assert.deepEqual(served.buf, readFileSync(path.join(showdownRoot, file)));
      assert.deepEqual((await bytes(`${ctx.url}/showdown/${file}?cache=1`)).buf, served.buf);
    }
  });

  it("serves nothing outside the package's data folder", async () => {
    const port = new URL(ctx.url).port;
    for (const p of [
      '/showdown/data/../package.json',
      '/showdown/data/%2e%2e/package.json',
      '/showdown/sim/battle.ts',
      '/showdown/data/moves.js',
    ]) {
      assert.equal(await rawGet(port, p), 404, p);
    }
  });
});

describe('move-effect reference page', () => {
  const cells = (row) =>
    [...row.matchAll(/<t[dh][^>]*>([\s\S]*?)<\/t[dh]>/g)]
      .map((m) =>
        m[1]
          .replace(/<[^>]+>/g, '')
          .replace(/\s+/g, ' ')
          .trim(),
      )
      .filter(Boolean);

  it('is a table of name-first, effect-last rows sent without cross-origin headers', async () => {
    const res = await fetch(`${ctx.url}/serebii/pokemonchampions/moves.shtml`);
    assert.equal(res.headers.get('access-control-allow-origin'), null);
    const html = await res.text();
    const rows = [...html.matchAll(/<tr>([\s\S]*?)<\/tr>/g)].map((m) => cells(m[1]));
    assert.deepEqual([rows[0][0], rows[0].at(-1)], ['Name', 'Effect']);
    const tb = rows.find((r) => r[0] === 'Thunderbolt');
    assert.equal(tb.at(-1), '10% chance to paralyze the target.');
    assert.ok(rows.length > 300);
  });

  it('opens to other origins when switched', async () => {
    try {
      await control(ctx, 'POST', { serebiiCors: true });
      const res = await fetch(`${ctx.url}/serebii/pokemonchampions/moves.shtml`);
      assert.equal(res.headers.get('access-control-allow-origin'), '*');
    } finally {
      await control(ctx, 'DELETE');
    }
  });
});

describe('statistics service', () => {
  const meta = () => getJson(`${ctx.url}/battledata/data/builder/meta-doubles.json`);

  it('serves the ranked-meta file at both addresses with ranks, usage and teammates', async () => {
    const web = await meta();
    assert.deepEqual(await getJson(`${ctx.url}/battledata-raw/data/builder/meta-doubles.json`), web);
    assert.equal(typeof web.season, 'string');
    const list = web.pokemon;
    assert.ok(list.length >= 40);
    list.forEach((e, i) => {
      assert.equal(e.summary.Doubles.rank, i + 1);
      assert.ok(e.summary.Doubles.usagePercentage > 0);
      assert.ok(e.showdownId && e.name && e.teammates.length > 0);
    });
    const usages = list.map((e) => e.summary.Doubles.usagePercentage);
    assert.deepEqual(
      usages,
      [...usages].sort((a, b) => b - a),
    );
  });

  it('battle rows, ranking records and the two linked pages', async () => {
    const first = (await meta()).pokemon[0];
    const rows = await getJson(`${ctx.url}/battledata/api/battle/Doubles/${encodeURIComponent(first.showdownId)}`);
    assert.equal(typeof rows.season, 'string');
    const cats = new Set(rows.rows.map((r) => r.category.toLowerCase()));
    for (const c of ['teammates', 'moves', 'items', 'abilities', 'natures', 'stat_spreads']) assert.ok(cats.has(c), c);
    for (const r of rows.rows) assert.ok(r.name && typeof r.percentage_value === 'number' && r.percentage.endsWith('%'));
    const mate = rows.rows.find((r) => r.category === 'Teammates');
    const back = await getJson(`${ctx.url}/battledata/api/battle/Doubles/${mate.showdownId}`);
    assert.ok(
      back.rows.some((r) => r.category === 'Teammates' && r.showdownId === first.showdownId),
      'pairs are seen from both sides',
    );
    const rec = await getJson(`${ctx.url}/battledata/api/pokemon/${first.showdownId}?format=Doubles`);
    assert.equal(rec.summary.Doubles.rank, 1);
    assert.equal((await fetch(`${ctx.url}/battledata/api/battle/Doubles/missingno`)).status, 404);
    assert.match(await getText(`${ctx.url}/battledata/api_guide`), /<html/);
    assert.match(await getText(`${ctx.url}/battledata/pokemon-champions-tournament-teams/`), /<html/);
    assert.equal((await fetch(`${ctx.url}/battledata/api_guide`)).headers.get('access-control-allow-origin'), '*');
  });

  it('switches to the other shapes the service answers in', async () => {
    try {
      await control(ctx, 'POST', { shapes: { list: 'rankings', numbersAsText: true } });
      const m = await meta();
      assert.equal(m.pokemon, undefined);
      const usage = m.rankings[0].summary.Doubles.usagePercentage;
      assert.match(usage, /^\d+,\d+$/);
      const rows = await getJson(`${ctx.url}/battledata/api/battle/Doubles/${m.rankings[0].showdownId}`);
      assert.match(rows.rows[0].percentage_value, /^\d+(,\d+)?$/);

      await control(ctx, 'POST', { shapes: { list: 'bare', numbersAsText: false, noRanks: true } });
      const bare = await meta();
      assert.ok(Array.isArray(bare));
      for (const e of bare) {
        assert.equal(e.summary, undefined);
        assert.ok(!Object.keys(e).some((k) => /rank|usage/i.test(k)), JSON.stringify(e));
        assert.ok(e.moves.every((mv) => mv.percentage > 0));
      }
      const rec = await getJson(`${ctx.url}/battledata/api/pokemon/${bare[0].showdownId}?format=Doubles`);
      assert.equal(rec.summary.Doubles.rank, 1);
    } finally {
      await control(ctx, 'DELETE');
    }
  });

  it('a request chooses its own shapes over the control switches, by parameter or header', async () => {
    const url = `${ctx.url}/battledata/data/builder/meta-doubles.json`;
    try {
      await control(ctx, 'POST', { shapes: { list: 'rankings', numbersAsText: true } });
      const own = await getJson(`${url}?__shape=usageOnly&__shape=numbersAsText=false`);
      const e = own.rankings[0];
      assert.deepEqual(Object.keys(e.summary.Doubles), ['usagePercentage'], 'usageOnly added');
      assert.equal(typeof e.summary.Doubles.usagePercentage, 'number', 'numbersAsText turned off');
      const byHeader = await (await fetch(url, { headers: { 'x-mirror-shape': 'list=bare, flat' } })).json();
      assert.ok(Array.isArray(byHeader));
      assert.match(byHeader[0].doublesUsage, /^\d+,\d+$/, 'the control shapes still apply beneath');
      const rec = await getJson(`${ctx.url}/battledata/api/pokemon/${e.showdownId}?format=Doubles&__shape=usageOnly`);
      assert.equal(rec.summary.Doubles.rank, undefined);
      assert.ok(Array.isArray((await getJson(url)).rankings), 'nothing stays behind for the next request');
    } finally {
      await control(ctx, 'DELETE');
    }
  });

  it('usage but no rank: usage on every entry, no rank field, entries by name', async () => {
    const ranked = (await meta()).pokemon;
    try {
      for (const flat of [false, true]) {
        await control(ctx, 'POST', { shapes: { usageOnly: true, flat } });
        const list = (await meta()).pokemon;
        assert.equal(list.length, ranked.length);
        const names = list.map((e) => e.name);
        assert.deepEqual(names, [...names].sort(), 'listed by name, not by rank');
        for (const e of list) {
          assert.ok(!JSON.stringify(e).match(/rank/i), JSON.stringify(e));
          const usage = flat ? e.doublesUsage : e.summary.Doubles.usagePercentage;
          assert.equal(usage, ranked.find((r) => r.showdownId === e.showdownId).summary.Doubles.usagePercentage);
        }
      }
      const rec = await getJson(`${ctx.url}/battledata/api/pokemon/${ranked[0].showdownId}?format=Doubles`);
      assert.deepEqual(rec.summary.Doubles, { usagePercentage: ranked[0].summary.Doubles.usagePercentage });
    } finally {
      await control(ctx, 'DELETE');
    }
  });
});
