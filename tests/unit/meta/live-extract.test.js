import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  liveApiChampionsAvailable,
  liveApiCollectPairs,
  liveApiDisplayName,
  liveApiExtractStats,
  liveApiMetaEntries,
  liveApiMetaSeason,
  liveApiNumber,
  liveApiOrderRanked,
  liveApiPairSeason,
  liveApiPokemonId,
  liveApiScorePairs,
  liveApiShowdownId,
  liveApiTeammateFallbackPairs,
  mapFailed,
  mapWithConcurrency,
  parseLiveProfile,
} from '../../../web/src/meta/live-extract.js';

const SPECIES = [
  { name: 'arcanine', id: 59 },
  { name: 'incineroar', id: 727 },
  { name: 'rillaboom', id: 812 },
  { name: 'pikachu', id: 25 },
  { name: 'sneasler', id: 903 },
];
// Pikachu is in the species list but not in the game's roster.
const ROSTER = new Set(['59', '727', '812', '903']);

describe('number and identity readings', () => {
  test('liveApiNumber', () => {
    const cases = [
      [12.5, 12.5],
      ['12,5 %', 12.5],
      ['12,5', 12.5],
      ['  7.25% ', 7.25],
      ['-3', -3],
      ['n/a', 0],
      ['', 0],
      [null, 0],
      [Number.NaN, 0],
      [Infinity, 0],
      [{ value: 3 }, 0],
      // Beyond any ranking's figures: a 400-digit number and its neighbours read 0.
      ['9'.repeat(400), 0],
      [`${'9'.repeat(400)} %`, 0],
      [1e300, 0],
      [-1e10, 0],
      ['1000000000', 1e9],
    ];
    for (const [value, expected] of cases) assert.equal(liveApiNumber(value), expected, String(value));
  });

  test('ids and display names take the first non-empty field', () => {
    assert.equal(liveApiPokemonId({ showdownId: '  ', id: 'Ogerpon-Wellspring’s Mask!', name: 'x' }), 'ogerpon-wellspringsmask');
    assert.equal(liveApiPokemonId({ title: 'Mr. Mime' }), 'mrmime');
    assert.equal(liveApiPokemonId({}), '');
    assert.equal(liveApiDisplayName({ showdownName: '', name: ' Raichu-Mega-Y ', id: 'raichu' }), 'Raichu-Mega-Y');
    assert.equal(liveApiDisplayName({ base_name: 'Sneasler' }), 'Sneasler');
    assert.equal(liveApiDisplayName('Sneasler'), '');
  });

  test('profile keys', () => {
    const cases = [
      ['Raichu-Mega-Y', 'raichumegay'],
      ['Floette-Eternal', 'floetteeternal'],
      ['Floette-Eternal-Mega', 'floetteeternal'],
      ['Floette', 'floette'],
      ['Mr. Mime', 'mrmime'],
    ];
    for (const [name, key] of cases) assert.equal(liveApiShowdownId(name), key, name);
  });

  test('roster check by base name', () => {
    assert.equal(liveApiChampionsAvailable('Arcanine-Hisui', SPECIES, ROSTER), true);
    assert.equal(liveApiChampionsAvailable('Pikachu', SPECIES, ROSTER), false, 'outside the roster');
    assert.equal(liveApiChampionsAvailable('Missingno', SPECIES, ROSTER), false, 'not a species');
    assert.equal(liveApiChampionsAvailable('Missingno', [], ROSTER), true, 'every name passes before the list is in');
    assert.equal(liveApiChampionsAvailable('Sneasler', SPECIES, [903]), true, 'roster of numbers');
  });
});

describe('liveApiExtractStats', () => {
  const cases = [
    ['summary.Doubles', { summary: { Doubles: { doublesRank: 3, usage: '41,2%' } } }, { rank: 3, usage: 41.2 }],
    ['summary.formats.doubles', { summary: { formats: { doubles: { rank: '5' } } } }, { rank: 5, usage: 0 }],
    ['own Doubles', { Doubles: { usageRank: 2, usagePercent: 30 } }, { rank: 2, usage: 30 }],
    ['own formats', { formats: { Doubles: { rank: 9 } } }, { rank: 9, usage: 0 }],
    ['summary itself', { summary: { rank: 4, usagePercentage: 12 } }, { rank: 4, usage: 12 }],
    ['entry itself, key case ignored', { RANK: 7, UsagePercentage: '9,5' }, { rank: 7, usage: 9.5 }],
    [
      'summary before formats before entry',
      { rank: 30, formats: { Doubles: { rank: 20 } }, summary: { Doubles: { rank: 10 } } },
      { rank: 10, usage: 0 },
    ],
    [
      'a container with nothing positive is passed over',
      { summary: { Doubles: { rank: 0 } }, doubles: { rank: 6 } },
      { rank: 6, usage: 0 },
    ],
    ['snake case only in the second reading', { summary: { doubles_rank: 8, doubles_usage: '3,5' } }, { rank: 8, usage: 3.5 }],
    [
      'move and item percentages are no usage',
      { moves: [{ name: 'Protect', percentage: 80 }], items: { usage: 50 } },
      { rank: 0, usage: 0 },
    ],
    ['not an object', null, { rank: 0, usage: 0 }],
  ];
  for (const [label, entry, expected] of cases) {
    test(label, () => assert.deepEqual(liveApiExtractStats(entry), expected));
  }
});

describe('meta file', () => {
  const entry = (name, fields = {}) => ({ showdownId: name.toLowerCase(), name, ...fields });

  test('a 400-digit rank or share reads 0, so the entry ranks by what else it carries', () => {
    const huge = '9'.repeat(400);
    const [read] = liveApiMetaEntries([entry('Incineroar', { rank: huge, usage: `${huge}%` })], SPECIES, ROSTER);
    assert.deepEqual([read.rank, read.usage], [0, 0]);
  });

  test('the entry list is matched against the species list once, not once per entry', () => {
    // Each read of a species' name is counted: 2,000 entries over 1,100 species.
    let reads = 0;
    const species = Array.from({ length: 1100 }, (_, i) => ({
      id: i + 1,
      get name() {
        reads += 1;
        return `mon${i + 1}`;
      },
    }));
    const roster = new Set(Array.from({ length: 231 }, (_, i) => String(i * 4 + 1)));
    const list = Array.from({ length: 2000 }, (_, i) => entry(`Mon${(i % 1100) + 1}`, { rank: i + 1 }));
    const kept = liveApiMetaEntries(list, species, roster);
    assert.equal(kept.length, list.filter((e) => roster.has(e.name.slice(3))).length);
    assert.ok(reads <= 2 * species.length, `${reads} reads of species names`);
  });

  test('a list under rankings reads like a bare list, with the season', () => {
    const list = [entry('Incineroar', { rank: 1 }), entry('Rillaboom', { rank: 2 })];
    const bare = liveApiMetaEntries(list, SPECIES, ROSTER);
    const wrapped = liveApiMetaEntries({ season: 'Reg M-C', rankings: list }, SPECIES, ROSTER);
    assert.deepEqual(wrapped, bare);
    assert.deepEqual(
      bare.map((e) => [e.id, e.name, e.rank]),
      [
        ['incineroar', 'Incineroar', 1],
        ['rillaboom', 'Rillaboom', 2],
      ],
    );
    assert.equal(liveApiMetaSeason({ season: 'Reg M-C' }), 'Reg M-C');
    assert.equal(liveApiMetaSeason({ currentSeason: 'S2' }), 'S2');
    assert.equal(liveApiMetaSeason(list), 'Current');
  });

  test('entries without id, without name or outside the roster are dropped; position counts as rank', () => {
    const kept = liveApiMetaEntries(
      [{ name: '', rank: 1 }, entry('Pikachu', { rank: 2 }), entry('Sneasler', { position: 4, percentage: '2,5' })],
      SPECIES,
      ROSTER,
    );
    assert.deepEqual(
      kept.map((e) => [e.name, e.rank, e.usage]),
      [['Sneasler', 4, 2.5]],
    );
  });

  test('ordering: ranked first by rank keeping source order, then by usage and name, at most 30', () => {
    const rows = [
      { name: 'U-low', rank: 0, usage: 5 },
      { name: 'R3', rank: 3, usage: 1 },
      { name: 'U-b', rank: 0, usage: 60 },
      { name: 'R1-first', rank: 1, usage: 0 },
      { name: 'none', rank: 0, usage: 0 },
      { name: 'R1-second', rank: 1, usage: 99 },
      { name: 'U-a', rank: 0, usage: 60 },
    ].map((e) => ({ raw: {}, id: e.name, ...e }));
    assert.deepEqual(
      liveApiOrderRanked(rows).map((e) => e.name),
      ['R1-first', 'R1-second', 'R3', 'U-a', 'U-b', 'U-low'],
    );

    const forty = Array.from({ length: 40 }, (_, i) => ({ raw: {}, id: `p${i}`, name: `P${i}`, rank: 40 - i, usage: 0 }));
    const kept = liveApiOrderRanked(forty);
    assert.equal(kept.length, 30);
    assert.deepEqual([kept[0].rank, kept[29].rank], [1, 30]);
  });
});

describe('teammate pairs', () => {
  const ranked = [
    { raw: { teammates: ['Rillaboom', 'Incineroar', 'Pikachu'] }, id: 'incineroar', name: 'Incineroar', rank: 1, usage: 0 },
    { raw: { teammates: ['Incineroar', 'Sneasler'] }, id: 'rillaboom', name: 'Rillaboom', rank: 2, usage: 0 },
  ];
  const row = (name, pct, category = 'teammates') => ({ category, showdownId: name.toLowerCase(), name, percentage_value: pct });

  test('two Pokémon listing each other form one pair with the mean score', () => {
    const answers = [
      {
        season: 'Reg M-C',
        rows: [row('Rillaboom', 45), row('Incineroar', 99), row('Pikachu', 70), row('Sneasler', 0), row('Sneasler', 20, 'moves')],
      },
      { season: 'Reg M-C', rows: [row('Incineroar', '55,0'), row('Sneasler', '12')] },
    ];
    const drafts = liveApiCollectPairs(ranked, answers, SPECIES, ROSTER);
    assert.deepEqual([...drafts.keys()], ['incineroar|rillaboom', 'rillaboom|sneasler']);
    const pairs = liveApiScorePairs(drafts.values(), ranked);
    assert.deepEqual(
      pairs.map((p) => [p.names, p.score, p.hasPercentage, p.rankA, p.rankB]),
      [
        [['Incineroar', 'Rillaboom'], 50, true, 1, 2],
        [['Rillaboom', 'Sneasler'], 12, true, 2, 0],
      ],
    );
    assert.equal(liveApiPairSeason(answers, {}, 'Current'), 'Reg M-C');
  });

  test('at most 30 teammate rows per answer are read', () => {
    const many = Array.from({ length: 31 }, () => row('Rillaboom', 10));
    const drafts = liveApiCollectPairs(ranked.slice(0, 1), [{ rows: many }], SPECIES, ROSTER);
    assert.equal(drafts.get('incineroar|rillaboom').pcts.length, 30);
  });

  test('without any percentage the meta file teammates give unscored pairs ordered by rank', () => {
    const drafts = liveApiCollectPairs(ranked, [undefined, { rows: [row('Sneasler', 0)] }], SPECIES, ROSTER);
    assert.equal(drafts.size, 0);
    const pairs = liveApiScorePairs(liveApiTeammateFallbackPairs(ranked, SPECIES, ROSTER).values(), ranked);
    assert.deepEqual(
      pairs.map((p) => [p.names.join('+'), p.hasPercentage, p.score]),
      [
        ['Incineroar+Rillaboom', false, 0],
        ['Rillaboom+Sneasler', false, 0],
      ],
    );
  });

  test('scored pairs come first, then score, then ranks; at most 22', () => {
    const rankedMany = Array.from({ length: 30 }, (_, i) => ({ raw: {}, id: `p${i}`, name: `P${i}`, rank: i + 1, usage: 0 }));
    const drafts = [
      { names: ['P5', 'P6'], ids: ['p5', 'p6'], pcts: [] },
      { names: ['P3', 'P9'], ids: ['p3', 'p9'], pcts: [] },
      { names: ['P3', 'P4'], ids: ['p3', 'p4'], pcts: [] },
      { names: ['P8', 'P9'], ids: ['p8', 'p9'], pcts: [10] },
      { names: ['P7', 'P8'], ids: ['p7', 'p8'], pcts: [20, 30] },
      ...Array.from({ length: 20 }, (_, i) => ({ names: ['P20', `P${i}`], ids: ['p20', `p${i}`], pcts: [1] })),
    ];
    const pairs = liveApiScorePairs(drafts, rankedMany);
    assert.equal(pairs.length, 22);
    assert.deepEqual(
      pairs.slice(0, 2).map((p) => p.names.join('+')),
      ['P7+P8', 'P8+P9'],
    );
    const unscored = liveApiScorePairs(drafts.slice(0, 3), rankedMany);
    assert.deepEqual(
      unscored.map((p) => p.names.join('+')),
      ['P3+P4', 'P3+P9', 'P5+P6'],
    );
  });

  test('seasons that disagree fall back to the file default, the held season, then Current', () => {
    const answers = [{ season: 'A' }, { season: 'B' }, null];
    assert.equal(liveApiPairSeason(answers, { defaultSeason: 'D' }, 'H'), 'D');
    assert.equal(liveApiPairSeason(answers, {}, 'H'), 'H');
    assert.equal(liveApiPairSeason([], [], ''), 'Current');
  });
});

describe('parseLiveProfile', () => {
  test('rows land in every list whose word their category contains, at most 10 each', () => {
    const answer = {
      season: 'Reg M-C',
      rows: [
        { category: 'Moves', name: 'Fake Out', percentage_value: 90.5 },
        { category: 'held_item', label: 'Sitrus Berry', percentage: '40,5' },
        { category: 'Natures', name: 'Adamant', percentage: 51 },
        { category: 'EV-Spreads', name: '252/4/252' },
        { category: 'stat--spread', name: 'H32 A32' },
        { category: 'Team-Mates', name: 'Rillaboom', percentage: 30 },
        { category: 'Ability' },
        { category: 'Abilities', name: 'Blaze', percentage: 60 },
        ...Array.from({ length: 12 }, (_, i) => ({ category: 'move', name: `M${i}`, percentage: i })),
      ],
    };
    const profile = parseLiveProfile('Incineroar', answer);
    assert.equal(profile.season, 'Reg M-C');
    assert.deepEqual(profile.item, [{ name: 'Sitrus Berry', pct: 40.5 }]);
    assert.deepEqual(profile.nature, [{ name: 'Adamant', pct: 51 }]);
    assert.deepEqual(
      profile.spreads.map((i) => i.name),
      ['252/4/252', 'H32 A32'],
    );
    assert.deepEqual(profile.teammates, [{ name: 'Rillaboom', pct: 30 }]);
    assert.deepEqual(profile.ability, [
      { name: '—', pct: 0 },
      { name: 'Blaze', pct: 60 },
    ]);
    assert.equal(profile.moves.length, 10);
    assert.deepEqual(profile.moves[0], { name: 'Fake Out', pct: 90.5 });
  });

  test('an answer without rows gives empty lists and the season Current', () => {
    const profile = parseLiveProfile('X', { rows: 'none' });
    assert.equal(profile.season, 'Current');
    for (const list of ['nature', 'spreads', 'item', 'ability', 'moves', 'teammates']) assert.deepEqual(profile[list], []);
  });
});

describe('mapWithConcurrency', () => {
  test('keeps input order, bounds the running workers and marks failures', async () => {
    let running = 0;
    let peak = 0;
    const delays = [30, 5, 20, 1, 10, 2, 15];
    const results = await mapWithConcurrency(delays, 3, async (ms, i) => {
      running += 1;
      peak = Math.max(peak, running);
      await new Promise((resolve) => setTimeout(resolve, ms));
      running -= 1;
      if (i === 2) throw new Error('boom');
      return ms * 2;
    });
    assert.equal(peak, 3);
    assert.equal(results.length, 7);
    assert.ok(mapFailed(results[2]));
    assert.equal(results[2].error.message, 'boom');
    assert.deepEqual(
      results.filter((r) => !mapFailed(r)),
      [60, 10, 2, 20, 4, 30],
    );
  });

  test('at least one runner; an empty list completes at once', async () => {
    assert.deepEqual(await mapWithConcurrency([1, 2], 0, (x) => x + 1), [2, 3]);
    assert.deepEqual(await mapWithConcurrency([], 4, () => 1), []);
  });
});
