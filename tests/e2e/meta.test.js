// The Meta & Teams page against the statistics service stand-in: teammate pairs and the
// published teams, the live ranking, the service's other shapes and failures, the usage
// and team profiles, and hostile service texts.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { DEVSTACK, mirror, useApp } from './harness.js';
import { metaPage } from './pages/meta.js';

const app = useApp();
const WEB = `${DEVSTACK.mirror}/battledata`;
const SEASON = 'M-C Season 1';
const TEAMS_DONE = /Team-Kombinationen · (aktualisiert|geprüft)|team combinations · (updated|checked)/;
const RANKING_DONE = /gerankte Pokémon · aktualisiert|ranked Pokémon · updated/;

/** Whether a meta file came in the asked shape (the switches may have been reset meanwhile). */
function shapeServed(body, shapes) {
  const list = shapes.list === 'bare' ? body : body?.[shapes.list ?? 'pokemon'];
  const first = Array.isArray(list) ? list[0] : undefined;
  if (!first) return false;
  if (Boolean(shapes.noRanks) === 'summary' in first) return false;
  return !shapes.numbersAsText || typeof (first.summary?.Doubles?.rank ?? first.moves?.[0]?.percentage) === 'string';
}

/** Answers the meta file request with the stand-in's file in the given shape. */
async function fulfillInShape(route, address, shapes) {
  for (let attempt = 0; attempt < 20; attempt++) {
    await mirror.set({ shapes });
    const response = await route.fetch({ url: address });
    const body = await response.json();
    if (shapeServed(body, shapes)) return route.fulfill({ response, body: JSON.stringify(body) });
  }
  return route.abort();
}

/** Fault switches a page's requests carry unless a test asks for others. */
const NO_FAULTS = { delay: 0, status: 0, drop: 0, malformed: 0, hostile: 0 };

/**
 * Opens the Meta page (German unless told otherwise). The stand-in's switches are shared by
 * everything that talks to it, so this page's requests carry their own: every mirror request
 * gets the "__" query parameters the stand-in reads (no faults, unless an entry of `faults`
 * whose `match` the address contains says otherwise), and `shapes` are set as the meta file
 * is requested. `routes` are answered by the test itself ([pattern, handler], set first).
 * `afterSpecies` opens the Pokédex first and goes to the Meta page once the species list is in.
 * `locale` is the browser's own (the system's) locale.
 * @param {{ lang?: string, view?: string, afterSpecies?: boolean, shapes?: object, locale?: string,
 *   routes?: Array<[string, Function]>,
 *   faults?: Array<{ match: string, status?: number, delay?: number, hostile?: boolean }> }} [opts]
 */
async function openMeta({ lang = 'de', view, afterSpecies = false, faults = [], routes = [], shapes, locale } = {}) {
  const context = await app.browser.newContext({ viewport: { width: 1280, height: 900 }, ...(locale ? { locale } : {}) });
  app.opened.push({ close: () => context.close() });
  await context.route(
    (url) => url.href.startsWith(DEVSTACK.mirror),
    async (route) => {
      const url = new URL(route.request().url());
      const switches = { ...NO_FAULTS };
      for (const { match, ...own } of faults) if (url.href.includes(match)) Object.assign(switches, own);
      for (const [k, v] of Object.entries(switches)) url.searchParams.set(`__${k}`, String(Number(v)));
      if (shapes && url.pathname.endsWith('/meta-doubles.json')) return fulfillInShape(route, url.href, shapes);
      await route.continue({ url: url.href });
    },
  );
  for (const [pattern, handler] of routes) await context.route(pattern, handler);
  const page = await context.newPage();
  const consoleMessages = [];
  const pageErrors = [];
  /** Addresses the page asked the statistics service for. */
  const statsRequests = [];
  page.on('request', (request) => {
    if (request.url().startsWith(WEB)) statsRequests.push(request.url());
  });
  page.on('console', (msg) => consoleMessages.push({ type: msg.type(), text: msg.text() }));
  page.on('pageerror', (err) => pageErrors.push(err));
  await page.goto(`${app.baseUrl}/__seed`);
  await page.evaluate((l) => localStorage.setItem('cvk-language', l), lang);
  await page.goto(`${app.baseUrl}/index.html?page=${afterSpecies ? 'dex' : 'meta'}`);
  if (afterSpecies) {
    await page.waitForFunction(() => /geladen|loaded/.test(document.getElementById('status')?.textContent ?? ''));
    await page.click('#menuToggle');
    await page.click('#mainNav .nav[data-page="meta"]');
  }
  const meta = metaPage(page);
  if (view) await meta.chooseView(view);
  return { page, meta, consoleMessages, pageErrors, statsRequests };
}

const scoreOf = (line) => Number(/^([\d.]+)%/.exec(line)?.[1]);

describe('Teams view', () => {
  test('22 teammate pairs and 7 published teams, each list shown short and expanded', async () => {
    const { meta, pageErrors } = await openMeta();
    const status = await meta.waitForStatus(TEAMS_DONE);
    assert.match(status, new RegExp(`^Live-API · ${SEASON} · 22 Team-Kombinationen · aktualisiert \\S`));
    assert.deepEqual(await meta.viewShown(), { teams: true, pokemon: false });
    assert.deepEqual(await meta.badges(), ['LIVE API', 'LIVE API', 'LIVE API', 'Tournament Teams']);
    assert.equal(await meta.concreteCardShown(), false);
    assert.equal(await meta.sourceLink(), `${WEB}/api_guide`);

    const short = await meta.pairRows();
    assert.equal(short.length, 6);
    assert.equal(await meta.moreStatsCaption(), 'Mehr Datensätze anzeigen');
    await meta.clickMoreStats();
    await meta.waitForPairRows(22);
    assert.equal(await meta.moreStatsCaption(), 'Weniger Datensätze anzeigen');
    const all = await meta.pairRows();
    assert.deepEqual(all.slice(0, 6), short, 'the first six rows stay the same');
    assert.deepEqual(
      all.map((r) => r[0]),
      Array.from({ length: 22 }, (_, i) => `#${i + 1}`),
    );
    for (const [, a, b, score] of all) {
      assert.ok(a && b, `two names: ${a} + ${b}`);
      assert.match(score, /^\d+\.\d% Partner-Score$/);
    }
    const pairs = await meta.pairNames();
    assert.equal(new Set(pairs.map((p) => [...p].sort().join('|'))).size, 22, 'every pair once');
    assert.ok(pairs.every(([a, b]) => a !== b));
    const scores = all.map((r) => scoreOf(r[3]));
    assert.deepEqual(
      scores,
      [...scores].sort((x, y) => y - x),
      'pairs ordered by score',
    );
    await meta.clickMoreStats();
    await meta.waitForPairRows(6);

    const teams = await meta.bestTeams();
    assert.equal(teams.length, 4);
    assert.deepEqual(teams[0], [
      'Turnierteam 1',
      '13-1',
      'Regional · 1. Platz',
      ['Snieboss', 'Mega-Brutalanda', 'Mega-Despotar', 'Stalobor', 'Servol', 'Milotic'],
    ]);
    assert.equal(await meta.moreBestCaption(), 'Mehr Datensätze anzeigen');
    await meta.clickMoreBest();
    await meta.waitForBestTeams(7);
    assert.equal(await meta.moreBestCaption(), 'Weniger Teams anzeigen');
    assert.deepEqual(
      (await meta.bestTeams()).map((t) => t[1]),
      ['13-1', '13-2', '12-0', '10-1', '10-0', '12-0', '9-0'],
    );
    assert.deepEqual(pageErrors, []);
  });

  test('English: labels from the English names, Megas by their Mega names', async () => {
    const { meta } = await openMeta({ lang: 'en' });
    assert.match(await meta.waitForStatus(TEAMS_DONE), new RegExp(`^Live API · ${SEASON} · 22 team combinations · updated `));
    const [first] = await meta.bestTeams();
    assert.deepEqual(first[3], ['Sneasler', 'Mega Salamence', 'Mega Tyranitar', 'Excadrill', 'Indeedee', 'Milotic']);
    assert.equal(await meta.moreStatsCaption(), 'Show more datasets');
    assert.match((await meta.pairRows())[0][3], /^\d+\.\d% Teammate score$/);
  });

  test('with every battle-row request failing, pairs come from the meta file without a score', async () => {
    const { meta, page } = await openMeta({ faults: [{ match: '/battledata/api/battle/', status: 500 }] });
    assert.match(await meta.waitForStatus(TEAMS_DONE), / · \d+ Team-Kombinationen · aktualisiert /);
    const rows = await meta.pairRows();
    assert.equal(rows.length, 6);
    for (const row of rows) assert.equal(row[3], 'LIVE Teampartner');

    // The same rows serve the profile, so it fails too, and says so in the overlay.
    await meta.openName(rows[0][1]);
    await meta.waitForProfile();
    assert.equal(await meta.infoTitle(), rows[0][1]);
    assert.equal(await meta.infoEvent(), 'Live-Team-Kombination #1');
    assert.match(await meta.infoText(), /Für dieses Pokémon sind aktuell keine Profil-Daten aus der Live-API verfügbar\./);
    assert.equal(await page.locator('#infoModal').isVisible(), true);
  });
});

describe('Pokémon-Meta view', () => {
  test("ranking rows with bars by rank, the same in the service's other shapes", async () => {
    const { meta } = await openMeta({ view: 'pokemon', afterSpecies: true });
    assert.match(await meta.waitForStatus(RANKING_DONE), new RegExp(`^Live-API · ${SEASON} · 30 gerankte Pokémon · aktualisiert `));
    assert.deepEqual(await meta.viewShown(), { teams: false, pokemon: true });
    const rows = await meta.rankingRows();
    assert.equal(rows.length, 30);
    const ranks = rows.map((r) => Number(r.rank));
    assert.deepEqual(
      ranks,
      [...ranks].sort((a, b) => a - b),
    );
    const first = rows[0];
    assert.equal(first.right, `Rang #${first.rank}`);
    assert.match(first.tooltip, new RegExp(`^Live-Rang #${first.rank} · Nutzung \\d+\\.\\d%$`));
    for (const row of rows) {
      const r = Number(row.rank);
      assert.equal(row.bar, `${Number(Math.max(8, Math.min(100, 100 - (r - 1) * 3.2)).toFixed(2))}%`, `bar of rank ${r}`);
    }

    const other = await openMeta({ view: 'pokemon', afterSpecies: true, shapes: { list: 'rankings', numbersAsText: true } });
    await other.meta.waitForStatus(RANKING_DONE);
    assert.deepEqual(await other.meta.rankingRows(), rows);
  });

  test('entries with a usage but no rank show "—" and an empty bar', async () => {
    // The stand-in's file with every rank field taken out, usages kept.
    const withoutRanks = async (route) => {
      const url = new URL(route.request().url());
      for (const [k, v] of Object.entries(NO_FAULTS)) url.searchParams.set(`__${k}`, String(v));
      const body = await (await route.fetch({ url: url.href })).json();
      for (const entry of body.pokemon) entry.summary = { Doubles: { usagePercentage: entry.summary.Doubles.usagePercentage } };
      await route.fulfill({ json: body });
    };
    const { meta } = await openMeta({ routes: [[`${WEB}/data/builder/meta-doubles.json`, withoutRanks]] });
    await meta.chooseView('pokemon');
    await meta.waitForStatus(RANKING_DONE);
    const rows = await meta.rankingRows();
    assert.equal(rows.length, 30);
    for (const row of rows) {
      assert.deepEqual([row.rank, row.right, row.bar, row.tooltip], ['—', '—', '', 'Kein aktueller Live-Rang']);
    }
    await meta.openRankingRow(0);
    assert.equal(await meta.infoEvent(), 'Live-Pokémon-Meta · Rang #—');
  });

  test('without rank fields in the meta file, ranks come from the ranking records', async () => {
    const { meta, statsRequests } = await openMeta({ view: 'pokemon', shapes: { noRanks: true } });
    await meta.waitForStatus(RANKING_DONE);
    const rows = await meta.rankingRows();
    assert.equal(rows.length, 30);
    assert.ok(
      rows.every((r) => /^\d+$/.test(r.rank)),
      'every row has a rank',
    );
    const records = statsRequests.filter((url) => url.startsWith(`${WEB}/api/pokemon/`));
    assert.ok(records.length > 30 && records.length <= 60, `${records.length} ranking records`);
    assert.ok(records.every((url) => url.endsWith('?format=Doubles')));
  });
});

describe('loading', () => {
  test('a failed load shows its texts per view, and the next rendering tries again', async () => {
    let failing = true;
    const unavailable = (route) =>
      failing ? route.fulfill({ status: 503, headers: { 'access-control-allow-origin': '*' }, body: '' }) : route.fallback();
    const { meta, consoleMessages } = await openMeta({ routes: [['**/meta-doubles.json', unavailable]] });
    assert.equal(await meta.waitForStatus(/konnte nicht/), 'Live-API konnte nicht geladen werden. Bitte erneut versuchen.');
    assert.equal(await meta.teamRowsText(), 'Keine Live-Teamdaten verfügbar.');
    assert.equal(await meta.bestRowsText(), '');
    await meta.chooseView('pokemon');
    await meta.waitForStatus(/konnte nicht/);
    assert.equal(await meta.pokemonRowsText(), 'Keine Live-Meta-Daten verfügbar.');
    const warnings = consoleMessages.filter((m) => m.type === 'warning' && m.text.startsWith('Live Meta source failed:'));
    assert.ok(warnings.some((m) => m.text.includes('/battledata/data/')) && warnings.some((m) => m.text.includes('/battledata-raw/data/')));

    failing = false;
    await meta.chooseView('teams');
    await meta.waitForStatus(TEAMS_DONE);
    assert.equal((await meta.bestTeams()).length, 4);
  });

  test('renderings that overlap finish in start order, the last one keeping its view', async () => {
    const { meta, pageErrors } = await openMeta({ faults: [{ match: 'meta-doubles.json', delay: 700 }] });
    await meta.chooseView('pokemon');
    await meta.waitForStatus(RANKING_DONE);
    assert.equal((await meta.rankingRows()).length, 30);
    // The first rendering kept the Teams view it started with, when the pairs were still loading.
    assert.equal(await meta.teamRowsText(), 'Keine aktuellen Team-Kombinationen verfügbar.');
    await meta.chooseView('teams');
    assert.match(await meta.waitForStatus(TEAMS_DONE), / · 22 Team-Kombinationen · aktualisiert /);
    await meta.waitForPairRows(6);
    assert.deepEqual(pageErrors, []);
  });
});

describe('profiles', () => {
  test('the team profile shows six sets; a set card opens the usage profile with its item', async () => {
    const { meta } = await openMeta();
    await meta.waitForStatus(TEAMS_DONE);
    await meta.openTeamProfile(0);
    assert.equal(await meta.infoTitle(), 'Turnierteam 1 · 13-1');
    assert.equal(await meta.infoEvent(), 'Regional · 1. Platz');
    const cards = await meta.setCards();
    assert.equal(cards.length, 6);
    assert.equal(cards[0], 'Snieboss Psychic Seed Fähigkeit Unburden Wesen / EVs — Close Combat Dire Claw Protect Acrobatics');
    assert.match(await meta.infoText(), /Die veröffentlichte 6er-Teamliste enthält keine garantierten/);
    assert.deepEqual((await meta.infoLinks()).at(-1), [
      'Pokémon Champions Battle Data – Tournament Teams',
      `${WEB}/pokemon-champions-tournament-teams/`,
      '_blank',
    ]);

    await meta.openSetCard(5);
    assert.equal(await meta.infoTitle(), 'Milotic');
    assert.equal(await meta.infoEvent(), 'Leftovers');
    await meta.waitForProfile();
    assert.deepEqual(await meta.profileSections(), [
      'Häufigste Attacken',
      'Häufigste Teampartner',
      'Items',
      'Fähigkeiten',
      'Wesen',
      'EV-/Statuswert-Splits',
    ]);
    const teammates = await meta.profileItems('teammates');
    assert.equal(teammates.length, 10);
    for (const item of teammates) assert.match(item, /^\S.* \d+\.\d%$/);
    assert.deepEqual((await meta.infoLinks()).at(-1), ['Pokémon Champions Battle Data API', `${WEB}/api_guide`, '_blank']);
  });

  test('a profile that arrives after other overlay content replaces it', async () => {
    const { meta } = await openMeta({ faults: [{ match: '/api/battle/Doubles/milotic', delay: 1200 }] });
    await meta.waitForStatus(TEAMS_DONE);
    await meta.openTeamProfile(0);
    await meta.openSetCard(5);
    assert.match(await meta.infoText(), /Aktuelle Wesen- und Split-Daten werden geladen …/);
    await meta.page.keyboard.press('Escape');
    await meta.openTeamProfile(1);
    assert.equal(await meta.infoTitle(), 'Turnierteam 2 · 13-2');
    await meta.page.waitForFunction(() => document.querySelector('#infoBody .meta-profile-section'));
    assert.equal(await meta.infoTitle(), 'Milotic');
    assert.equal(await meta.infoEvent(), 'Leftovers');
  });

  test('a ranking row opens its profile with the rank as event line; English texts', async () => {
    const { meta } = await openMeta({ lang: 'en', view: 'pokemon' });
    await meta.waitForStatus(RANKING_DONE);
    const [first] = await meta.rankingRows();
    await meta.openRankingRow(0);
    assert.equal(await meta.infoTitle(), first.label);
    assert.equal(await meta.infoEvent(), 'Live Pokémon meta · Rank #1');
    await meta.waitForProfile();
    assert.deepEqual((await meta.profileSections()).slice(0, 2), ['Most used moves', 'Most used teammates']);
    assert.match(await meta.infoText(), /The profile uses the current aggregate Doubles battle rows\./);
  });
});

describe('ranking rows with pictures, shares and forms', () => {
  for (const lang of ['de', 'en']) {
    test(`each row has a picture and its share; forms keep their name and open their own profile (${lang})`, async () => {
      const de = lang === 'de';
      const { page, meta, statsRequests, pageErrors } = await openMeta({ lang, view: 'pokemon', afterSpecies: true });
      await meta.waitForStatus(RANKING_DONE);
      const rows = await page.$$eval('#metaPokemonRows .meta-pokemon-row', (els) =>
        els.map((row) => ({
          label: row.querySelector('.meta-pokemon-name')?.textContent ?? '',
          share: row.querySelector('.meta-pokemon-share')?.textContent ?? '',
          picture: row.querySelector('img.meta-pokemon-pic')?.getAttribute('src') ?? '',
          name: row.getAttribute('data-meta-name'),
        })),
      );
      assert.equal(rows.length, 30);
      for (const row of rows) {
        assert.match(row.picture, /\/sprites\/pokemon\/\d+\.png$/, row.label);
        assert.match(row.share, /^\d+\.\d%$/, row.label);
      }
      const shares = rows.map((r) => Number.parseFloat(r.share));
      assert.deepEqual(
        shares,
        [...shares].sort((a, b) => b - a),
        'shares fall with the rank',
      );
      const labelOf = (name) => rows.find((r) => r.name === name)?.label;
      assert.equal(labelOf('Rotom-Heat'), 'Rotom-Heat');
      assert.equal(labelOf('Rotom'), 'Rotom');
      assert.equal(labelOf('Decidueye-Hisui'), de ? 'Silvarro-Hisui' : 'Decidueye-Hisui');
      assert.equal(labelOf('Absol-Mega'), de ? 'Mega-Absol' : 'Mega Absol', 'a ranked Mega keeps its Mega name');

      // The form's own picture once its record is known, not the species'.
      const rotomHeat = rows.findIndex((r) => r.name === 'Rotom-Heat');
      await page.waitForFunction(
        (i) => !/\/pokemon\/479\.png$/.test(document.querySelectorAll('#metaPokemonRows img.meta-pokemon-pic')[i].getAttribute('src')),
        rotomHeat,
      );
      assert.match(rows.find((r) => r.name === 'Rotom').picture, /\/pokemon\/479\.png$/);
      // A Mega shows its own picture too.
      const absolMega = rows.findIndex((r) => r.name === 'Absol-Mega');
      await page.waitForFunction(
        (i) => !/\/pokemon\/359\.png$/.test(document.querySelectorAll('#metaPokemonRows img.meta-pokemon-pic')[i].getAttribute('src')),
        absolMega,
      );

      await meta.openRankingRow(rotomHeat);
      assert.equal(await meta.infoTitle(), 'Rotom-Heat');
      await meta.waitForProfile();
      assert.ok(
        statsRequests.some((url) => url.endsWith('/battle/Doubles/rotomheat')),
        'the profile of the form itself',
      );
      assert.deepEqual(pageErrors, []);
    });

    test(`profile lists and the update time in the interface language, whatever the system's locale (${lang})`, async () => {
      const de = lang === 'de';
      const { page, meta } = await openMeta({ lang, view: 'pokemon', locale: de ? 'en-US' : 'de-DE' });
      const status = await meta.waitForStatus(RANKING_DONE);
      assert.match(status, de ? / aktualisiert \d{2}:\d{2}:\d{2}$/ : / updated \d{2}:\d{2}:\d{2}$/, 'de-DE / en-GB clock, no AM/PM');
      const rotomHeat = (
        await page.$$eval('#metaPokemonRows .meta-pokemon-row', (els) => els.map((r) => r.getAttribute('data-meta-name')))
      ).indexOf('Rotom-Heat');
      await meta.openRankingRow(rotomHeat);
      await meta.waitForProfile();
      const natures = (await meta.profileItems('nature')).map((item) => item.replace(/ [\d.]+%$| —$/, ''));
      assert.deepEqual(natures, de ? ['Sacht', 'Mäßig', 'Hart', 'Lasch'] : ['Careful', 'Modest', 'Adamant', 'Relaxed']);
      const mates = (await meta.profileItems('teammates')).map((item) => item.replace(/ [\d.]+%$| —$/, ''));
      assert.equal(mates[0], de ? 'Mega-Raichu X' : 'Mega Raichu X', 'a Mega teammate by its Mega name');
      assert.deepEqual(mates.slice(1, 4), de ? ['Tandrak', 'Halupenjo', 'Firnontor'] : ['Dragalge', 'Scovillain', 'Glalie']);
    });
  }
});

describe('hostile service texts', () => {
  const payloadShownAsText = (page) =>
    page.evaluate(() => ({
      xss: /** @type {any} */ (window).__mirrorXss ?? null,
      // The ranking's own pictures are the only images the page puts there.
      injected: document.querySelectorAll('#meta img:not(.meta-pokemon-pic), #meta script, #infoModal img, #infoModal script').length,
    }));

  test('names, seasons and profile rows reach the page as text, also inside button data', async () => {
    // Without the species list every name passes the roster check, so the hostile names show.
    const { page, meta } = await openMeta({
      view: 'pokemon',
      faults: [
        { match: '/pokeapi/api/v2/pokemon?limit', status: 500 },
        { match: '/battledata/', hostile: true },
      ],
    });
    assert.match(await meta.waitForStatus(RANKING_DONE), /^Live-API · M-C Season 1<img src=x onerror=/);
    const [first] = await meta.rankingRows();
    assert.match(first.label, /^Goodra<img src=x onerror="window.__mirrorXss=1">"'&<\/script>/);
    const carried = await page.locator('#metaPokemonRows .meta-pokemon-row-button').first().getAttribute('data-meta-name');
    assert.equal(carried, first.label, 'the button carries the name unchanged');
    await meta.openRankingRow(0);
    await meta.waitForProfile();
    assert.equal(await meta.infoTitle(), first.label);
    assert.deepEqual(await payloadShownAsText(page), { xss: null, injected: 0 });

    // With a clean meta file the profile loads, and its hostile rows are text too.
    const clean = await openMeta({ view: 'pokemon', faults: [{ match: '/battledata/api/battle/', hostile: true }] });
    await clean.meta.waitForStatus(RANKING_DONE);
    await clean.meta.openRankingRow(0);
    await clean.meta.waitForProfile();
    const moves = await clean.meta.profileItems('moves');
    assert.ok(moves.length > 0 && moves.every((m) => m.includes('<img src=x onerror=')), moves[0]);
    assert.deepEqual(await payloadShownAsText(clean.page), { xss: null, injected: 0 });
  });
});
