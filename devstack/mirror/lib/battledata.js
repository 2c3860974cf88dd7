// The tournament-statistics service: the ranked-meta file, per-Pokémon battle
// rows and ranking records for the Doubles format, with deterministic,
// plausible numbers for the game's roster. Shape switches serve the other
// shapes the service is known to answer in.
import { createHash } from 'node:crypto';
import { getWorld } from './world.js';
import { toId } from './slug.js';

export const SEASON = 'M-C Season 1';
const RANKED = 60;
const NATURES = ['Adamant', 'Modest', 'Jolly', 'Timid', 'Bold', 'Calm', 'Impish', 'Careful', 'Brave', 'Quiet', 'Relaxed', 'Sassy'];

function hashOf(text) {
  return createHash('sha256').update(text).digest().readUInt32BE(0);
}

let roster = null;

/** The ranked Pokémon in ranking order, each with its usage and Showdown data. */
function rankedRoster() {
  if (roster) return roster;
  const w = getWorld();
  const { formatsData } = w.src.champions;
  const candidates = Object.entries(formatsData)
    .filter(([id, f]) => !f.isNonstandard && w.src.pokedex[id] && !/^(NFE|LC)$/.test(f.tier ?? ''))
    .map(([id]) => w.src.pokedex[id])
    .filter((sd) => !sd.forme || /^Mega|Alola|Galar|Hisui|Paldea|Wash|Heat/.test(sd.forme));
  const ordered = candidates
    .map((sd) => ({ sd, key: hashOf(`rank:${sd.name}`) }))
    .sort((a, b) => a.key - b.key)
    .slice(0, RANKED);
  // Usage falls with the rank; the noise only varies the steps between ranks.
  const usages = ordered
    .map(({ sd }, i) => Math.round((52 * Math.exp(-i / 14) + (hashOf(`usage:${sd.name}`) % 90) / 100) * 100) / 100)
    .sort((a, b) => b - a);
  roster = ordered.map(({ sd }, i) => ({ sd, id: toId(sd.name), name: sd.name, rank: i + 1, usage: usages[i] }));
  return roster;
}

const asText = (n) => String(n).replace('.', ',');

function num(n, shapes) {
  return shapes?.numbersAsText ? asText(n) : n;
}

function teammatesOf(entry) {
  const all = rankedRoster();
  return all
    .filter((o) => o.id !== entry.id)
    .map((o) => ({ o, k: hashOf(`pair:${[entry.id, o.id].sort().join('|')}`) }))
    .sort((a, b) => a.k - b.k)
    .slice(0, 10)
    .map(({ o, k }, i) => ({
      o,
      pct: Math.round((48 - i * 3.4 + (k % 60) / 10 + (hashOf(`side:${entry.id}:${o.id}`) % 30) / 10) * 10) / 10,
    }));
}

function metaEntry(entry, shapes) {
  const out = {
    showdownId: entry.id,
    name: entry.name,
    base_name: entry.sd.baseSpecies ?? entry.name,
    teammates: teammatesOf(entry).map(({ o }) => o.name),
  };
  if (shapes?.noRanks) {
    // Only percentages of moves and items, which are never a usage figure.
    out.moves = movesRows(entry)
      .slice(0, 4)
      .map((r) => ({ name: r.name, percentage: num(r.pct, shapes) }));
    out.items = itemRows(entry)
      .slice(0, 3)
      .map((r) => ({ name: r.name, percentage: num(r.pct, shapes) }));
  } else if (shapes?.usageOnly) {
    // A usage percentage and no rank field anywhere.
    if (shapes.flat) out.doublesUsage = num(entry.usage, shapes);
    else out.summary = { Doubles: { usagePercentage: num(entry.usage, shapes) } };
  } else if (shapes?.flat) {
    out.doublesRank = num(entry.rank, shapes);
    out.doublesUsage = num(entry.usage, shapes);
  } else {
    out.summary = { Doubles: { rank: num(entry.rank, shapes), usagePercentage: num(entry.usage, shapes) } };
  }
  return out;
}

export function metaDoubles(shapes = {}) {
  const entries = rankedRoster();
  // Without ranks the service lists its entries by name, so the order must come
  // from the usage alone.
  const ordered = shapes.usageOnly ? [...entries].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0)) : entries;
  const list = ordered.map((e) => metaEntry(e, shapes));
  if (shapes.list === 'bare') return list;
  const key = ['pokemon', 'rankedPokemon', 'rankings', 'rows', 'results', 'data'].includes(shapes.list) ? shapes.list : 'pokemon';
  return { format: 'Doubles', season: SEASON, defaultSeason: SEASON, updated: '2026-12-01T00:00:00Z', [key]: list };
}

function findEntry(key) {
  const id = toId(key);
  return rankedRoster().find((e) => e.id === id) ?? null;
}

function descending(names, seed) {
  return names.map((name, i) => ({
    name,
    pct: Math.round((70 - i * (60 / Math.max(names.length, 1)) + (hashOf(`${seed}:${name}`) % 50) / 10) * 10) / 10,
  }));
}

function pick(list, n, seed) {
  return [...list]
    .map((x) => ({ x, k: hashOf(`${seed}:${x}`) }))
    .sort((a, b) => a.k - b.k)
    .slice(0, n)
    .map((e) => e.x);
}

function movesRows(entry) {
  const w = getWorld();
  const ls = w.src.champions.learnsets;
  const base = toId(entry.sd.baseSpecies ?? entry.name);
  const own = ls[entry.id]?.learnset ?? ls[toId(entry.sd.changesFrom ?? '')]?.learnset ?? ls[base]?.learnset ?? {};
  const names = Object.keys(own)
    .map((m) => w.src.moves[m]?.name)
    .filter(Boolean);
  return descending(pick(names, 8, `moves:${entry.id}`), `mv:${entry.id}`);
}

let legalItems = null;
function itemRows(entry) {
  const w = getWorld();
  if (!legalItems) {
    const mod = w.src.champions.items;
    legalItems = Object.keys(mod)
      .filter((id) => mod[id].isNonstandard === null && w.src.items[id] && !w.src.items[id].megaStone)
      .map((id) => w.src.items[id].name);
  }
  const items = pick(legalItems, 5, `items:${entry.id}`);
  if (entry.sd.requiredItem) items.unshift(entry.sd.requiredItem);
  return descending(items, `it:${entry.id}`);
}

function row(category, name, pct, shapes) {
  return { category, name, showdownId: toId(name), percentage_value: num(pct, shapes), percentage: `${num(pct, shapes)}%` };
}

export function battleRows(key, shapes = {}) {
  const entry = findEntry(key);
  if (!entry) return null;
  const abilities = Object.values(entry.sd.abilities ?? {});
  const spreads = pick(
    ['32/32/0/0/2/0', '32/0/2/0/0/32', '2/32/0/0/0/32', '32/0/0/32/2/0', '0/0/2/32/0/32', '32/0/32/0/2/0'],
    4,
    `sp:${entry.id}`,
  );
  const rows = [
    ...teammatesOf(entry).map(({ o, pct }) => row('Teammates', o.name, pct, shapes)),
    ...movesRows(entry).map((r) => row('Moves', r.name, r.pct, shapes)),
    ...itemRows(entry).map((r) => row('Items', r.name, r.pct, shapes)),
    ...descending(abilities, `ab:${entry.id}`).map((r) => row('Abilities', r.name, r.pct, shapes)),
    ...descending(pick(NATURES, 4, `na:${entry.id}`), `na:${entry.id}`).map((r) => row('Natures', r.name, r.pct, shapes)),
    ...descending(spreads, `sp:${entry.id}`).map((r) => row('Stat_Spreads', r.name, r.pct, shapes)),
  ];
  return { format: 'Doubles', season: SEASON, pokemon: entry.name, showdownId: entry.id, rows };
}

export function rankingRecord(key, shapes = {}) {
  const entry = findEntry(key);
  if (!entry) return null;
  return {
    showdownId: entry.id,
    name: entry.name,
    format: 'Doubles',
    season: SEASON,
    summary: {
      Doubles: shapes.usageOnly
        ? { usagePercentage: num(entry.usage, shapes) }
        : { rank: num(entry.rank, shapes), usagePercentage: num(entry.usage, shapes) },
    },
  };
}

const page = (title, body) => `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>${title} – Pokémon Champions Battle Data</title></head>
<body><h1>${title}</h1>${body}</body></html>
`;

export function apiGuidePage() {
  return page(
    'API guide',
    `
<p>Read-only JSON endpoints of the Doubles statistics.</p>
<ul>
<li><code>GET /data/builder/meta-doubles.json</code>: the ranked Pokémon of the current season.</li>
<li><code>GET /api/battle/Doubles/{id}</code>: teammates, moves, items, abilities, natures and stat spreads of one Pokémon.</li>
<li><code>GET /api/pokemon/{id}?format=Doubles</code>: the ranking record of one Pokémon.</li>
</ul>`,
  );
}

export function tournamentTeamsPage() {
  const rows = rankedRoster()
    .slice(0, 12)
    .map((e, i) => `<li>Team ${i + 1}: ${e.name} and five partners</li>`)
    .join('\n');
  return page('Tournament Teams', `<p>Published teams of recent tournaments.</p>\n<ol>\n${rows}\n</ol>`);
}
