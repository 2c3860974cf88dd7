import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { createLiveClient } from '../../../web/src/meta/live-client.js';
import { metaDoubles } from '../../../devstack/mirror/lib/battledata.js';

const WEB = 'http://stats.test';
const RAW = 'http://raw.test';
const META = `${WEB}/data/builder/meta-doubles.json`;
const META_RAW = `${RAW}/data/builder/meta-doubles.json`;

/**
 * A JSON client answering from a table of address → body (or a function of the address);
 * unknown addresses fail with 404. Records every request and the most at once.
 */
function fakeJson(routes) {
  const calls = [];
  let running = 0;
  const state = { calls, peak: 0 };
  state.json = async (url, timeout, options) => {
    calls.push({ url, timeout, options });
    running += 1;
    state.peak = Math.max(state.peak, running);
    try {
      await new Promise((resolve) => setTimeout(resolve, 1));
      const route =
        routes[url] ?? Object.entries(routes).find(([prefix]) => prefix.endsWith('*') && url.startsWith(prefix.slice(0, -1)))?.[1];
      const body = typeof route === 'function' ? route(url) : route;
      if (body === undefined) throw new Error('404');
      if (body instanceof Error) throw body;
      return body;
    } finally {
      running -= 1;
    }
  };
  return state;
}

function client(routes, extra = {}) {
  const fake = fakeJson(routes);
  const live = createLiveClient({ json: fake.json, webBase: WEB, rawBase: RAW, species: [], roster: () => new Set(), ...extra });
  return { fake, live };
}

const quiet = (t) => {
  t.mock.method(console, 'warn', () => {});
  t.mock.method(console, 'error', () => {});
};

describe('loading the ranked meta', () => {
  test('concurrent callers share one request; a failure is forgotten and the next call retries', async (t) => {
    quiet(t);
    let answer = new Error('503');
    const { fake, live } = client({ [META]: () => answer, [META_RAW]: () => answer, [`${WEB}/api/*`]: { rows: [] } });
    const first = await Promise.allSettled([live.loadLiveTeamMeta(), live.loadLiveTeamMeta()]);
    assert.deepEqual(
      first.map((r) => r.status),
      ['rejected', 'rejected'],
    );
    assert.equal(first[0].reason.message, '503');
    assert.equal(fake.calls.filter((c) => c.url === META).length, 1, 'one shared request');

    answer = { season: 'Reg M-C', pokemon: [{ name: 'Incineroar', rank: 1 }] };
    const meta = await live.loadLiveTeamMeta();
    assert.equal(meta.season, 'Reg M-C');
    assert.equal(meta.pairLoading, true);
    assert.equal(await live.loadLiveTeamMeta(), meta, 'a loaded result stays');
    assert.deepEqual(fake.calls[0].options, { cache: 'no-store', headers: { Accept: 'application/json' } });
    assert.equal(fake.calls[0].timeout, 12000);
  });

  test('the raw-file address serves when the web address fails', async (t) => {
    quiet(t);
    const { live } = client({ [META_RAW]: [{ name: 'Rillaboom', usage: '12,5' }], [`${WEB}/api/*`]: { rows: [] } });
    const meta = await live.loadLiveTeamMeta();
    assert.deepEqual(meta.pokemonRows, [{ name: 'Rillaboom', rank: 0, usage: 12.5 }]);
    assert.equal(console.warn.mock.calls[0].arguments[0], 'Live Meta source failed:');
    assert.equal(console.warn.mock.calls[0].arguments[1], META);
  });

  test('without ranks, ranking records of the first 60 entries are read, 3 at a time', async () => {
    const entries = Array.from({ length: 70 }, (_, i) => ({ showdownId: `mon${i}`, name: `Mon${i}`, moves: [{ percentage: 50 }] }));
    const records = (url) => {
      const n = Number(/mon(\d+)\?format=Doubles$/.exec(url)?.[1]);
      if (n === 1) return new Error('500');
      return { summary: { Doubles: { rank: 70 - n } } };
    };
    const { fake, live } = client({
      [META]: { rankings: entries },
      [`${WEB}/api/pokemon/*`]: records,
      [`${WEB}/api/battle/*`]: { rows: [] },
    });
    const meta = await live.loadLiveTeamMeta();
    const recordCalls = fake.calls.filter((c) => c.url.includes('/api/pokemon/'));
    assert.equal(recordCalls.length, 60);
    assert.equal(recordCalls[0].url, `${WEB}/api/pokemon/mon0?format=Doubles`);
    assert.equal(recordCalls[0].timeout, 10000);
    assert.ok(fake.peak <= 3);
    assert.equal(meta.ranked.length, 30);
    assert.deepEqual([meta.ranked[0].name, meta.ranked[0].rank], ['Mon59', 11]);
    assert.ok(!meta.ranked.some((e) => e.name === 'Mon1'), 'a failed record leaves the entry unranked');
  });

  test('a file with usage and no rank, listed by name, is ranked by usage without ranking records', async () => {
    const file = metaDoubles({ usageOnly: true });
    const { fake, live } = client({ [META]: file, [`${WEB}/api/battle/*`]: { rows: [] } });
    const meta = await live.loadLiveTeamMeta();
    assert.equal(fake.calls.filter((c) => c.url.includes('/api/pokemon/')).length, 0);
    const best = [...file.pokemon]
      .sort((a, b) => b.summary.Doubles.usagePercentage - a.summary.Doubles.usagePercentage || (a.name < b.name ? -1 : 1))
      .slice(0, 30);
    assert.deepEqual(
      meta.pokemonRows,
      best.map((e) => ({ name: e.name, rank: 0, usage: e.summary.Doubles.usagePercentage })),
    );
  });

  test('a file without any usable entry fails the load', async (t) => {
    quiet(t);
    const { live } = client({ [META]: { rows: [{ name: 'NoRank' }] }, [`${WEB}/api/*`]: {} });
    await assert.rejects(live.loadLiveTeamMeta(), /keine aktuellen Doubles-Rangdaten/);
  });
});

describe('teammate pairs in the background', () => {
  test('pairs from battle rows, 2 at a time, then one re-render', async () => {
    const ranked = Array.from({ length: 14 }, (_, i) => ({ showdownId: `m${i}`, name: `M${i}`, rank: i + 1 }));
    const rows = (url) => {
      const id = /Doubles\/(m\d+)$/.exec(url)[1];
      if (id === 'm0') return { season: 'S1', rows: [{ category: 'teammates', name: 'M1', percentage_value: 45 }] };
      if (id === 'm1') return { season: 'S1', rows: [{ category: 'Teammate', name: 'M0', percentage: '55' }] };
      if (id === 'm13') throw new Error('never asked');
      return new Error('500');
    };
    let renders = 0;
    let done;
    const rendered = new Promise((resolve) => (done = resolve));
    const { fake, live } = client(
      { [META]: { season: 'Current', pokemon: ranked }, [`${WEB}/api/battle/Doubles/*`]: rows },
      {
        onPairsReady: () => {
          renders += 1;
          done();
        },
      },
    );
    const meta = await live.loadLiveTeamMeta();
    await rendered;
    assert.equal(renders, 1);
    assert.equal(meta.pairLoading, false);
    assert.equal(meta.season, 'S1');
    assert.deepEqual(
      meta.pairs.map((p) => [p.names, p.score, p.hasPercentage]),
      [[['M0', 'M1'], 50, true]],
    );
    const rowCalls = fake.calls.filter((c) => c.url.includes('/battle/'));
    assert.equal(rowCalls.length, 12);
    assert.deepEqual(rowCalls[0].options, { cache: 'no-store' });
    assert.ok(fake.peak <= 2);
  });
});

describe('usage profiles', () => {
  test('one request per profile key; a failure is not cached', async () => {
    let fail = true;
    const { fake, live } = client({
      [`${WEB}/api/battle/Doubles/floetteeternal`]: () => (fail ? new Error('502') : { season: 'S', rows: [] }),
    });
    await assert.rejects(live.loadLivePokemonProfile('Floette-Eternal-Mega'), /502/);
    fail = false;
    const [a, b] = await Promise.all([live.loadLivePokemonProfile('Floette-Eternal'), live.loadLivePokemonProfile('Floette-Eternal-Mega')]);
    assert.equal(a, b);
    assert.equal(a.season, 'S');
    assert.equal(fake.calls.length, 2);
    assert.equal(fake.calls[1].timeout, 12000);
    assert.equal(fake.calls[1].options, undefined);
  });
});
