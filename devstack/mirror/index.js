// The data mirror: one loopback HTTP server standing in for every outside data
// source of the app, one path prefix per source (see README.md).
import http from 'node:http';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { getWorld, isVisible } from './lib/world.js';
import { ORIGIN } from './lib/pokeapi.js';
import { pokeapiRoute } from './lib/pokeapi-routes.js';
import { csvFile } from './lib/csv.js';
import { makePng } from './lib/png.js';
import { championsMoves, championsLearnsets } from './lib/champions.js';
import { serebiiMovesPage } from './lib/serebii.js';
import { metaDoubles, battleRows, rankingRecord, apiGuidePage, tournamentTeamsPage } from './lib/battledata.js';
import { showdownFile, SHOWDOWN_ROOT } from './lib/source.js';
import {
  defaultSwitches,
  mergeSwitches,
  faultsFor,
  shapesFor,
  hostileJson,
  hostileText,
  SwitchError,
  HOSTILE_PAYLOAD,
} from './lib/faults.js';

export { HOSTILE_PAYLOAD };

const REQUEST_LOG_LIMIT = 5000;
const JSON_TYPE = 'application/json; charset=utf-8';
const TEXT_TYPE = 'text/plain; charset=utf-8';
const HTML_TYPE = 'text/html; charset=utf-8';
const ANY_ORIGIN = { 'access-control-allow-origin': '*' };
const POKEAPI_CACHE = { 'cache-control': 'public, max-age=86400, s-maxage=86400' };
const RAW_CACHE = { 'cache-control': 'max-age=300' };

const notFound = (headers = {}) => ({ status: 404, kind: 'text', body: 'Not Found', headers });

const memo = new Map();
const once = (key, make) => {
  if (!memo.has(key)) memo.set(key, make());
  return memo.get(key);
};

/** Sprite paths after "/sprites/sprites/": which picture, and how big. */
function spriteRoute(rest, switches) {
  const w = getWorld();
  let m = /^pokemon\/(shiny\/|other\/official-artwork\/(?:shiny\/)?)?(\d+)\.png$/.exec(rest);
  if (m) {
    const mon = w.pokemon.get(Number(m[2]));
    if (!mon || !isVisible(mon, switches)) return null;
    const artwork = (m[1] ?? '').startsWith('other');
    const shiny = (m[1] ?? '').includes('shiny');
    return once(`png:${rest}`, () => makePng(`pokemon:${mon.id}`, artwork ? 128 : 48, { shiny }));
  }
  m = /^items\/([a-z0-9-]+)\.png$/.exec(rest);
  if (m && w.itemBySlug.has(m[1])) return once(`png:${rest}`, () => makePng(`item:${m[1]}`, 30));
  return null;
}

/** Any Showdown data file under data/, as the package ships it; nothing outside it. */
function showdownRoute(rest) {
  if (!/^data\/[a-z0-9-]+(\/[a-z0-9-]+)*\.ts$/.test(rest)) return null;
  const file = path.join(SHOWDOWN_ROOT, rest);
  if (!file.startsWith(path.join(SHOWDOWN_ROOT, 'data') + path.sep) || !existsSync(file)) return null;
  return once(`sd:${rest}`, () => showdownFile(rest));
}

/**
 * Resolves a request to { status, kind, body, headers, hostile? }. `hostile`
 * tells whether the body was already written with hostile texts.
 */
function route(pathname, query, switches, faults) {
  const shapes = faults.shapes ?? switches.shapes ?? {};
  const hostileFn = faults.hostile ? hostileText : null;
  const json = (value, headers) => ({ status: 200, kind: 'json', body: JSON.stringify(value), headers });
  let m;

  if (pathname.startsWith('/pokeapi/api/v2')) {
    const r = pokeapiRoute(pathname.slice('/pokeapi/api/v2'.length), query, switches);
    return { ...r, headers: { ...ANY_ORIGIN, ...(r.status === 200 ? POKEAPI_CACHE : {}) } };
  }
  if ((m = /^\/pokeapi-data\/data\/v2\/csv\/([a-z_]+\.csv)$/.exec(pathname))) {
    const body = csvFile(m[1], { hostile: hostileFn, mcForm: switches.mcForm });
    if (body === null) return notFound(ANY_ORIGIN);
    return { status: 200, kind: 'csv', body, headers: { ...ANY_ORIGIN, ...RAW_CACHE }, hostile: true };
  }
  if (pathname.startsWith('/sprites/sprites/')) {
    const png = spriteRoute(pathname.slice('/sprites/sprites/'.length), switches);
    if (!png) return notFound(ANY_ORIGIN);
    return { status: 200, kind: 'png', body: png, headers: { ...ANY_ORIGIN, ...RAW_CACHE } };
  }
  if (pathname === '/champions-data/moves/moves.json') {
    return { ...json(once('champ:moves', championsMoves)), kind: 'json', contentType: TEXT_TYPE, headers: { ...ANY_ORIGIN, ...RAW_CACHE } };
  }
  if (pathname === '/champions-data/learnsets/learnsets.json') {
    return {
      ...json(once('champ:learnsets', championsLearnsets)),
      kind: 'json',
      contentType: TEXT_TYPE,
      headers: { ...ANY_ORIGIN, ...RAW_CACHE },
    };
  }
  if (pathname.startsWith('/showdown/')) {
    const body = showdownRoute(pathname.slice('/showdown/'.length));
    if (!body) return notFound(ANY_ORIGIN);
    return { status: 200, kind: 'text', body, headers: { ...ANY_ORIGIN, ...RAW_CACHE }, hostile: true };
  }
  if (pathname === '/serebii/pokemonchampions/moves.shtml') {
    // The reference site sends no cross-origin headers; serebiiCors adds them
    // so that tests can reach the table from a page.
    const body = faults.hostile ? serebiiMovesPage(hostileText) : once('serebii', () => serebiiMovesPage());
    return { status: 200, kind: 'html', body, headers: switches.serebiiCors ? { ...ANY_ORIGIN } : {}, hostile: true };
  }
  if (pathname === '/battledata/data/builder/meta-doubles.json' || pathname === '/battledata-raw/data/builder/meta-doubles.json') {
    const raw = pathname.startsWith('/battledata-raw');
    return {
      ...json(metaDoubles(shapes)),
      contentType: raw ? TEXT_TYPE : JSON_TYPE,
      headers: { ...ANY_ORIGIN, ...(raw ? RAW_CACHE : {}) },
    };
  }
  if ((m = /^\/battledata\/api\/battle\/Doubles\/([^/]+)\/?$/.exec(pathname))) {
    const rows = battleRows(safeDecode(m[1]), shapes);
    return rows ? json(rows, ANY_ORIGIN) : { status: 404, kind: 'json', body: '{"error":"Pokemon not found"}', headers: ANY_ORIGIN };
  }
  if ((m = /^\/battledata\/api\/pokemon\/([^/]+)\/?$/.exec(pathname))) {
    const format = query.get('format') ?? 'Doubles';
    const rec = format === 'Doubles' ? rankingRecord(safeDecode(m[1]), shapes) : null;
    return rec ? json(rec, ANY_ORIGIN) : { status: 404, kind: 'json', body: '{"error":"Pokemon not found"}', headers: ANY_ORIGIN };
  }
  if (pathname === '/battledata/api_guide' || pathname === '/battledata/api_guide/') {
    return { status: 200, kind: 'html', body: apiGuidePage(), headers: ANY_ORIGIN, hostile: true };
  }
  if (pathname === '/battledata/pokemon-champions-tournament-teams/' || pathname === '/battledata/pokemon-champions-tournament-teams') {
    return { status: 200, kind: 'html', body: tournamentTeamsPage(), headers: ANY_ORIGIN, hostile: true };
  }
  return notFound();
}

function safeDecode(s) {
  try {
    return decodeURIComponent(s);
  } catch {
    return s;
  }
}

const CONTENT_TYPES = { json: JSON_TYPE, csv: TEXT_TYPE, text: TEXT_TYPE, html: HTML_TYPE, png: 'image/png' };

/** Cuts a body so that no reader can parse it. */
function malform(buf, kind) {
  const half = buf.subarray(0, Math.max(1, Math.floor(buf.length / 2)));
  return kind === 'png' ? half : Buffer.concat([half, Buffer.from('\u0000{<malformed')]);
}

function readJsonBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > 256 * 1024) {
        reject(new SwitchError('body too large'));
        req.destroy();
      } else chunks.push(c);
    });
    req.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8').trim();
      if (!text) return resolve({});
      try {
        resolve(JSON.parse(text));
      } catch {
        reject(new SwitchError('body is not JSON'));
      }
    });
    req.on('error', reject);
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/**
 * Starts the mirror on 127.0.0.1. Switches given here are the run's defaults,
 * which DELETE /__control returns to.
 * @returns {Promise<{url:string, port:number, close:()=>Promise<void>}>}
 */
export async function startMirror({ port = 0, host = '127.0.0.1', ...runSwitches } = {}) {
  getWorld(); // build the index before accepting requests, so "ready" means ready
  const defaults = defaultSwitches(mergeSwitches(defaultSwitches(), runSwitches));
  let switches = structuredClone(defaults);
  let requests = [];

  async function control(req, res, pathname) {
    const send = (status, value) => {
      res.writeHead(status, { 'content-type': JSON_TYPE, 'cache-control': 'no-store' });
      res.end(JSON.stringify(value));
    };
    if (pathname === '/__control') {
      if (req.method === 'GET') return send(200, switches);
      if (req.method === 'DELETE') {
        switches = structuredClone(defaults);
        return send(200, switches);
      }
      if (req.method === 'POST') {
        try {
          switches = mergeSwitches(switches, await readJsonBody(req));
          return send(200, switches);
        } catch (e) {
          if (e instanceof SwitchError) return send(400, { error: e.message });
          throw e;
        }
      }
    }
    if (pathname === '/__requests') {
      if (req.method === 'GET') return send(200, requests);
      if (req.method === 'DELETE') {
        requests = [];
        return send(200, requests);
      }
    }
    res.writeHead(405, { allow: 'GET, POST, DELETE' });
    res.end();
  }

  async function handle(req, res) {
    const url = new URL(req.url, 'http://mirror.local');
    const { pathname } = url;
    if (pathname === '/__control' || pathname === '/__requests') return control(req, res, pathname);

    requests.push({ method: req.method, path: req.url, at: Date.now() });
    if (requests.length > REQUEST_LOG_LIMIT) requests.splice(0, requests.length - REQUEST_LOG_LIMIT);

    if (req.method === 'OPTIONS') {
      // Preflights are answered before any fault, so that a rule's budget is
      // spent on the request itself.
      const r = route(pathname, url.searchParams, switches, { hostile: false });
      const cors = r.headers?.['access-control-allow-origin']
        ? {
            ...ANY_ORIGIN,
            'access-control-allow-methods': 'GET, HEAD, OPTIONS',
            'access-control-allow-headers': req.headers['access-control-request-headers'] ?? '*',
            'access-control-max-age': '86400',
          }
        : {};
      res.writeHead(204, cors);
      return res.end();
    }
    let faults;
    try {
      faults = faultsFor(switches, req.url, url.searchParams, req.headers);
      faults.shapes = shapesFor(switches, url.searchParams, req.headers);
    } catch (e) {
      res.writeHead(400, { 'content-type': TEXT_TYPE });
      return res.end(e.message);
    }
    for (const k of [...url.searchParams.keys()]) if (k.startsWith('__')) url.searchParams.delete(k);

    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { allow: 'GET, HEAD, OPTIONS' });
      return res.end();
    }

    if (faults.delay > 0) await sleep(faults.delay);
    if (faults.drop) {
      req.socket.destroy();
      return;
    }

    const r = route(pathname, url.searchParams, switches, faults);
    if (faults.status) {
      res.writeHead(faults.status, { ...r.headers, 'cache-control': 'no-store', 'content-type': TEXT_TYPE });
      return res.end(req.method === 'HEAD' ? undefined : `Mirror: injected status ${faults.status}`);
    }
    let body = typeof r.body === 'string' ? r.body : r.body;
    if (r.kind === 'json' && typeof body === 'string') {
      body = body.replaceAll(ORIGIN, `http://${req.headers.host ?? `127.0.0.1`}`);
      if (faults.hostile && !r.hostile) body = JSON.stringify(hostileJson(JSON.parse(body)));
    }
    let buf = Buffer.isBuffer(body) ? body : Buffer.from(body, 'utf8');
    const headers = { 'content-type': r.contentType ?? CONTENT_TYPES[r.kind] ?? TEXT_TYPE, ...r.headers };
    if (faults.malformed) {
      buf = malform(buf, r.kind);
      headers['cache-control'] = 'no-store';
    } else if (faults.hostile) {
      headers['cache-control'] = 'no-store';
    } else if (r.status === 200) {
      const etag = `"${createHash('sha1').update(buf).digest('hex')}"`;
      headers.etag = etag;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        return res.end();
      }
    }
    headers['content-length'] = buf.length;
    res.writeHead(r.status, headers);
    res.end(req.method === 'HEAD' ? undefined : buf);
  }

  const server = http.createServer((req, res) => {
    handle(req, res).catch((e) => {
      console.error('mirror: request failed:', e);
      if (!res.headersSent) res.writeHead(500, { 'content-type': TEXT_TYPE });
      res.end('Mirror: internal error');
    });
  });
  server.keepAliveTimeout = 1000;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const actual = server.address().port;
  return {
    url: `http://${host}:${actual}`,
    port: actual,
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
