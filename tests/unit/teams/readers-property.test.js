// Seeded property test of the readers of other people's teams: mutated share tokens,
// snapshots, team files and team texts go to the pure readers, which must never throw
// anything but their own refusal, must give back what they accepted unchanged when it is
// written and read again, and must put no text into markup unescaped.
//
//   PROPERTY_SEED=1234 PROPERTY_RUNS=200000 node --test tests/unit/teams/readers-property.test.js
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  teamBuilderDecodeShareToken,
  teamBuilderShareToken,
  teamBuilderSharedSnapshot,
  teamBuilderTokenFromInput,
} from '../../../web/src/core/share-token.js';
import {
  buildSnapshot,
  filledSlotCount,
  findFormOption,
  isTeamSnapshot,
  readAbility,
  readMoves,
  readNature,
  readStatPoints,
  snapshotSlotSpecies,
  storedText,
  teamExportFileName,
  teamName,
} from '../../../web/src/core/snapshot.js';
import { calcStatKeys, STAT_POINTS_MAX, STAT_POINTS_TOTAL } from '../../../web/src/core/stats.js';
import {
  matchTextForm,
  matchTextNature,
  matchTextSpecies,
  parseTeamText,
  TEAM_TEXT_MAX_CHARS,
  textKey,
  textSpeciesName,
  writeTeamText,
} from '../../../web/src/core/showdown-text.js';
import { escapeHtml } from '../../../web/src/ui/escape.js';
import { damageBoxHtml, immunityBoxHtml, messageBoxHtml } from '../../../web/src/calc/result.js';
import { relationPills } from '../../../web/src/data/types.js';

const SEED = Number(process.env.PROPERTY_SEED ?? 20261219) >>> 0;
/** Inputs per reader; four readers, so 4 × 30,000 = 120,000 inputs by default. */
const RUNS = Number(process.env.PROPERTY_RUNS ?? 30_000);

/** mulberry32: a small seeded generator, the same sequence on every machine. */
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  return { next, int, pick, chance: (p) => next() < p };
}

// Text that tries everything: markup, quotes, JSON and Base64 syntax, umlauts, emoji,
// a lone surrogate, control characters, line separators and the team-text syntax.
const PIECES = [
  'a',
  'Z',
  '0',
  '9',
  ' ',
  '  ',
  '<',
  '>',
  '"',
  "'",
  '&',
  '&amp;',
  '<script>',
  '<img src=x onerror=1>',
  '"><b>',
  "' onload='",
  '{',
  '}',
  '[',
  ']',
  ':',
  ',',
  '\\',
  '\\u0000',
  '-',
  '_',
  '=',
  '/',
  '+',
  'ä',
  'ß',
  'Ö',
  '🐉',
  '\ud800',
  '\u0000',
  '\u001f',
  '\n',
  '\r',
  '\t',
  '\u2028',
  '@',
  ' @ ',
  '(',
  ')',
  '===',
  'EVs: ',
  'Ability: ',
  ' Nature',
  '- ',
  '32 Atk',
  ' / ',
  '252 SpA',
  'toString',
  '__proto__',
  'Mein Team',
  'corvantis-team',
];
const MARKER = '<cvt-x a="cvt-q\'>';

function randomText(r, max = 12) {
  let out = '';
  for (let i = r.int(max); i > 0; i -= 1) out += r.chance(0.05) ? MARKER : r.pick(PIECES);
  return out;
}

/** Values a stored field may hold, including objects whose toString is no function. */
function randomValue(r, depth = 0) {
  switch (r.int(depth > 2 ? 7 : 10)) {
    case 0:
      return null;
    case 1:
      return r.pick([0, -1, 1, 2.5, 24, 25, 32, 33, 66, 1e21, -0, 1025, 10001]);
    case 2:
      return String(r.pick([0, 1, 6, 25, 32, '', ' 7 ', '1e3', 'NaN']));
    case 3:
      return r.chance(0.5);
    case 4:
    case 5:
    case 6:
      return randomText(r);
    case 7:
      return { toString: r.pick([1, 'x', null]), valueOf: r.pick([2, {}]) };
    case 8:
      return Array.from({ length: r.int(5) }, () => randomValue(r, depth + 1));
    default:
      return Object.fromEntries(Array.from({ length: r.int(4) }, () => [randomText(r, 3), randomValue(r, depth + 1)]));
  }
}

const STATS = ['hp', 'atk', 'def', 'spa', 'spd', 'spe'];

function randomSlot(r) {
  if (r.chance(0.15)) return randomValue(r);
  const slot = {
    pokemonId: r.chance(0.8) ? r.pick([1, 6, 25, 445, 1025, '25', 0, null]) : randomValue(r),
    formLabel: r.chance(0.7) ? r.pick(['Basisform', 'Mega X', 'Alola-Form', null]) : randomValue(r),
    formId: r.chance(0.7) ? r.pick([6, 10034, 'mc-6-x', null]) : randomValue(r),
    nature: r.chance(0.7) ? r.int(30) : randomValue(r),
    item: r.chance(0.6) ? r.pick(['', '12', '999', 'Leben-Orb']) : randomValue(r),
    ability: r.chance(0.6) ? r.pick(['', '65', '66', 'aura guard']) : randomValue(r),
    moves: r.chance(0.8) ? Array.from({ length: r.int(6) }, () => (r.chance(0.8) ? r.pick(MOVE_KEYS) : randomValue(r))) : randomValue(r),
    ev: r.chance(0.8) ? Object.fromEntries(STATS.map((k) => [k, r.chance(0.9) ? r.int(40) : randomValue(r)])) : randomValue(r),
  };
  if (r.chance(0.2)) slot.itemName = randomText(r);
  if (r.chance(0.1)) slot[randomText(r, 3)] = randomValue(r);
  return slot;
}

const MOVE_KEYS = ['', 'flamethrower', 'protect', 'earthquake', 'fakeout', 'unknownmove'];
const LEGAL_MOVES = new Set(['flamethrower', 'protect', 'earthquake', 'fakeout']);
const ABILITIES = [
  { key: '65', name: 'blaze' },
  { key: 'aura guard', name: 'Aura Guard' },
];
const FORM_OPTIONS = [
  { id: 6, label: 'Basisform' },
  { id: 10034, label: 'Mega X' },
  { id: 'mc-6-x', label: 'Mega Z' },
];

// A small game for team texts: species with their forms, and the names the builder knows.
const TEXT_ROSTER = [
  {
    id: 6,
    english: 'Charizard',
    slug: 'charizard',
    forms: [
      { key: '', name: 'charizard' },
      { key: 'megax', name: 'charizard-mega-x' },
      { key: 'megay', name: 'charizard-mega-y' },
    ],
  },
  { id: 25, english: 'Pikachu', slug: 'pikachu', forms: [{ key: '', name: 'pikachu' }] },
  {
    id: 876,
    english: 'Indeedee',
    slug: 'indeedee-male',
    forms: [
      { key: '', name: 'indeedee-male' },
      { key: 'female', name: 'indeedee-female' },
    ],
  },
].map((e) => ({ ...e, keys: [textKey(e.english)] }));
const TEXT_ITEMS = ['Life Orb', 'Leftovers', 'Choice Scarf'];
const TEXT_ABILITIES = ['Blaze', 'Static', 'Solar Power'];
const TEXT_MOVES = ['Flamethrower', 'Protect', 'Fake Out', 'Thunderbolt', 'Hidden Power Fire'];
const TEXT_NATURES = [
  'Hardy',
  'Lonely',
  'Brave',
  'Adamant',
  'Naughty',
  'Bold',
  'Docile',
  'Relaxed',
  'Impish',
  'Lax',
  'Timid',
  'Hasty',
  'Serious',
  'Jolly',
  'Naive',
  'Modest',
  'Mild',
  'Quiet',
  'Bashful',
  'Rash',
  'Calm',
  'Gentle',
  'Sassy',
  'Careful',
  'Quirky',
];

function randomSnapshot(r) {
  const snap = {
    format: r.chance(0.9) ? 'corvantis-team' : randomValue(r),
    version: r.chance(0.9) ? r.pick([1, '1']) : randomValue(r),
    name: r.chance(0.7) ? randomText(r) : randomValue(r),
    savedAt: '2025-01-31T18:04:05.123Z',
    slots: r.chance(0.92) ? Array.from({ length: 6 }, () => randomSlot(r)) : randomValue(r),
  };
  if (r.chance(0.1)) snap.extra = randomValue(r);
  return snap;
}

/** Small edits of a text: flip, insert, delete, repeat a span, cut. */
function mutateText(text, r, alphabet) {
  let out = text;
  for (let n = 1 + r.int(3); n > 0; n -= 1) {
    const at = r.int(out.length + 1);
    switch (r.int(5)) {
      case 0:
        out = out.slice(0, at) + (alphabet ? r.pick(alphabet) : r.pick(PIECES)) + out.slice(at + 1);
        break;
      case 1:
        out = out.slice(0, at) + (alphabet ? r.pick(alphabet) : randomText(r, 3)) + out.slice(at);
        break;
      case 2:
        out = out.slice(0, at) + out.slice(at + 1 + r.int(8));
        break;
      case 3: {
        const end = Math.min(out.length, at + r.int(40));
        out = out.slice(0, end) + out.slice(at, end) + out.slice(end);
        break;
      }
      default:
        out = out.slice(0, at);
    }
  }
  return out;
}

const DECODE_REFUSALS = new Set(['Ungültige Base64-Daten', 'Ungültige UTF-8-Daten', 'Ungültige JSON-Daten', 'Ungültiger Team-Link']);
const B64URL = [...'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_', '=', '+', '/', ' ', '%'];

/** Runs `check` on every generated input, reporting the seed and the input of the first failure. */
function forAll(label, seedOffset, makeInput, check) {
  const r = generator(SEED + seedOffset);
  for (let i = 0; i < RUNS; i += 1) {
    const input = makeInput(r);
    try {
      check(input, r);
    } catch (err) {
      const shown = JSON.stringify(input)?.slice(0, 400);
      err.message = `${label}, seed ${SEED}, input ${i}: ${shown}\n${err.message}`;
      throw err;
    }
  }
}

/**
 * What the builder keeps of a snapshot slot under the read rules, given a Pokémon with the
 * abilities, forms and moves above; the slot it writes from that reads back the same.
 */
function applied(entry) {
  const species = snapshotSlotSpecies(entry);
  if (!species) return null;
  const form = Math.max(0, findFormOption(FORM_OPTIONS, entry.formLabel, entry.formId));
  return {
    species,
    form,
    nature: readNature(entry.nature),
    item: storedText(entry.item),
    ability: readAbility(entry.ability, ABILITIES),
    ev: readStatPoints(entry.ev),
    moves: readMoves(entry.moves, LEGAL_MOVES),
  };
}

/** The builder slot made from what was kept, as `buildSnapshot` reads it. */
function builderSlot(kept) {
  if (!kept) return {};
  const option = FORM_OPTIONS[kept.form];
  return {
    pokemon: { id: option.id, speciesId: kept.species, _formName: option.label },
    _formLabel: option.label,
    nature: kept.nature,
    item: kept.item,
    ability: kept.ability,
    ev: kept.ev,
    moveValues: kept.moves,
  };
}

function assertReadRules(snapshot) {
  const kept = snapshot.slots.map(applied);
  for (const k of kept.filter(Boolean)) {
    assert.ok(k.nature >= 0 && k.nature <= 24 && Number.isInteger(k.nature));
    assert.ok(calcStatKeys.every((s) => k.ev[s] >= 0 && k.ev[s] <= STAT_POINTS_MAX));
    assert.ok(calcStatKeys.reduce((sum, s) => sum + k.ev[s], 0) <= STAT_POINTS_TOTAL);
  }
  assert.equal(filledSlotCount(snapshot), kept.filter(Boolean).length);
  assert.match(teamExportFileName(snapshot.name), /^[A-Za-z0-9äöüÄÖÜß_-]+\.json$/);
  assert.equal(typeof teamName(snapshot.name), 'string');
  // Written from the builder and read again, the team is the one that was kept.
  const written = JSON.parse(JSON.stringify(buildSnapshot(kept.map(builderSlot), snapshot.name, 0)));
  assert.ok(isTeamSnapshot(written));
  assert.deepEqual(written.slots.map(applied), kept);
}

describe(`team readers under mutated input (seed ${SEED}, ${RUNS} inputs each)`, () => {
  test("share tokens: refusals are the decoder's own, and every accepted token is shared again unchanged", () => {
    const findItem = (id) => (id === '12' ? { name: 'Leben-Orb <b>', raw: 'Life_Orb' } : null);
    forAll(
      'token',
      1,
      (r) => {
        const base = teamBuilderShareToken(randomSnapshot(r));
        return r.chance(0.5)
          ? mutateText(base, r, B64URL)
          : Buffer.from(mutateText(JSON.stringify(randomSnapshot(r)), r)).toString('base64url');
      },
      (token) => {
        let decoded;
        try {
          decoded = teamBuilderDecodeShareToken(token);
        } catch (err) {
          assert.ok(DECODE_REFUSALS.has(err.message), `escaped: ${err.name}: ${err.message}`);
          return;
        }
        try {
          teamBuilderTokenFromInput(`see #share-team=${token} and`);
        } catch (err) {
          assert.match(err.message, /^Das sieht nicht wie ein gültiger Team-Link aus\.$/);
        }
        const shared = teamBuilderSharedSnapshot(decoded, findItem, 0);
        const again = teamBuilderDecodeShareToken(teamBuilderShareToken(shared));
        // Compared as written: JSON has one zero, so a -0 read from a token is written as 0.
        assert.equal(JSON.stringify(again.slots), JSON.stringify(shared.slots));
        assert.equal(JSON.stringify(again.name), JSON.stringify(decoded.name));
        assertReadRules(again);
      },
    );
  });

  test('snapshots: the read rules never throw and keep what they read when written again', () => {
    forAll('snapshot', 2, randomSnapshot, (snapshot) => {
      if (!isTeamSnapshot(snapshot)) return;
      assertReadRules(snapshot);
    });
  });

  test('team files: a mutated file is refused as JSON or as a team, or read like any snapshot', () => {
    forAll(
      'file',
      3,
      (r) => mutateText(JSON.stringify(randomSnapshot(r), null, 2), r),
      (text) => {
        let value;
        try {
          value = JSON.parse(text);
        } catch (err) {
          assert.ok(err instanceof SyntaxError);
          return;
        }
        if (isTeamSnapshot(value)) assertReadRules(value);
      },
    );
  });

  test('team texts: read without throwing, and a team written out reads back as the same team', () => {
    const setText = (r) => {
      const lines = [
        `${r.chance(0.3) ? `${randomText(r, 3)} (` : ''}${r.pick(['Pikachu', 'Charizard-Mega-X', 'charizard-megay', 'Indeedee-F', 'Indeedee', randomText(r, 4)])}${r.chance(0.3) ? ')' : ''}${r.chance(0.5) ? ` @ ${r.chance(0.5) ? r.pick(TEXT_ITEMS) : randomText(r, 3)}` : ''}`,
      ];
      if (r.chance(0.7)) lines.push(`Ability: ${r.chance(0.5) ? r.pick(TEXT_ABILITIES) : randomText(r, 3)}`);
      if (r.chance(0.7))
        lines.push(
          `EVs: ${STATS.filter(() => r.chance(0.5))
            .map(() => `${r.int(300)} ${r.pick(['HP', 'Atk', 'Def', 'SpA', 'SpD', 'Spe', 'Foo'])}`)
            .join(' / ')}`,
        );
      if (r.chance(0.6)) lines.push(`${r.pick(['Adamant', 'Timid', randomText(r, 2)])} Nature`);
      for (let m = r.int(6); m > 0; m -= 1)
        lines.push(`${r.pick(['- ', '~ ', '-'])}${r.chance(0.5) ? r.pick([...TEXT_MOVES, 'Hidden Power [Fire]']) : randomText(r, 4)}`);
      if (r.chance(0.3)) lines.push(randomText(r, 6));
      return lines.join(r.pick(['\n', '\r\n', '  \n']));
    };
    // The builder takes a set by matching its species, form, item, ability, nature and
    // moves to what the game has, and writes the team back with those canonical names.
    const kept = (sets) =>
      sets
        .map((set) => {
          const match = matchTextSpecies(set.species, TEXT_ROSTER);
          if (!match) return null;
          const entry = TEXT_ROSTER.find((e) => e.id === match.id);
          const byKey = (list, text) => list.find((n) => textKey(n) === textKey(text)) ?? '';
          return {
            id: entry.id,
            form: Math.max(
              0,
              matchTextForm(
                match.rest,
                entry.forms.map((f) => f.key),
              ),
            ),
            item: byKey(TEXT_ITEMS, set.item),
            ability: byKey(TEXT_ABILITIES, set.ability),
            nature: matchTextNature(set.nature, TEXT_NATURES),
            statPoints: readStatPoints(set.statPoints),
            moves: set.moves.map((m) => byKey(TEXT_MOVES, m)).filter(Boolean),
          };
        })
        .filter(Boolean);
    const written = (team) =>
      writeTeamText(
        team.map((k) => {
          const entry = TEXT_ROSTER.find((e) => e.id === k.id);
          return {
            ...k,
            species: textSpeciesName(entry.english, entry.slug, entry.forms[k.form].name),
            nature: TEXT_NATURES[k.nature] ?? '',
          };
        }),
      );
    forAll(
      'text',
      4,
      (r) => {
        const header = r.chance(0.3) ? `=== ${r.chance(0.3) ? '[gen9] ' : ''}${randomText(r, 4)} ===\n\n` : '';
        const text = header + Array.from({ length: 1 + r.int(7) }, () => setText(r)).join('\n\n');
        return r.chance(0.5) ? mutateText(text, r) : text;
      },
      (text) => {
        const read = parseTeamText(text);
        assert.ok(read.sets.length <= 6);
        const team = kept(read.sets);
        assert.deepEqual(kept(parseTeamText(written(team)).sets), team);
      },
    );
    assert.throws(() => parseTeamText('x'.repeat(TEAM_TEXT_MAX_CHARS + 1)), /over 100000 characters/);
  });

  test('markup renderers put every outside text in escaped', () => {
    const raw = /<cvt|["']cvt-q/;
    const hit = {
      remainingPct: 100,
      minPct: 10,
      maxPct: 12,
      afterMin: 90,
      afterMax: 88,
      lost: 0,
      current: 100,
      max: 12,
      min: 10,
      avg: 11,
      physical: true,
      notes: [],
    };
    forAll(
      'markup',
      5,
      (r) => randomText(r, 8),
      (text) => {
        for (const html of [
          escapeHtml(text),
          messageBoxHtml(text),
          immunityBoxHtml({ moveLabel: text, physical: true, lang: 'en' }),
          damageBoxHtml(hit, { moveLabel: text, areaLabel: text, fieldLabels: [text, text], hitsWord: text, hits: 2, lang: 'de' }),
          relationPills([{ name: text, mult: 2 }], true),
        ])
          assert.doesNotMatch(html, raw);
      },
    );
  });
});
