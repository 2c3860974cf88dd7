import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  evolutionConditionsOf,
  evolutionDetailRows,
  evolutionLineOf,
  evolutionRequirement,
  findNodeById,
  flattenEvolutionChain,
} from '../../../web/src/dex/evolution-rules.js';

const sp = (name, id) => ({ name, url: `https://x/api/v2/pokemon-species/${id}/` });
const lvl = (n) => ({ trigger: { name: 'level-up' }, min_level: n });
const node = (name, id, details, ...children) => ({ species: sp(name, id), evolution_details: details, evolves_to: children });
const chain = node(
  'wurmple',
  265,
  [],
  node('silcoon', 266, [lvl(7)], node('beautifly', 267, [lvl(10)])),
  node('cascoon', 268, [lvl(7)], node('dustox', 269, [lvl(10)])),
);

test('the line of a species keeps its ancestors and descendants only, in pre-order', () => {
  const rows = flattenEvolutionChain(chain);
  assert.deepEqual(
    rows.map((r) => `${r.species.name}:${r.depth}`),
    ['wurmple:0', 'silcoon:1', 'beautifly:2', 'cascoon:1', 'dustox:2'],
  );
  assert.deepEqual(rows[0].details, []);
  const line = (species) => evolutionLineOf(rows, species).map((r) => r.species.name);
  assert.deepEqual(line({ id: 266, name: 'silcoon' }), ['wurmple', 'silcoon', 'beautifly']);
  assert.deepEqual(line({ id: 269, name: 'dustox' }), ['wurmple', 'cascoon', 'dustox']);
  assert.deepEqual(line({ id: 265, name: 'wurmple' }), ['wurmple', 'silcoon', 'beautifly', 'cascoon', 'dustox']);
});

test('"more info" shows the next stages\' conditions tagged with their target, or a last stage\'s own', () => {
  const root = evolutionConditionsOf(findNodeById(chain, 265));
  assert.deepEqual(
    root.map((d) => [d._target, d.min_level]),
    [
      ['silcoon', 7],
      ['cascoon', 7],
    ],
  );
  assert.deepEqual(evolutionConditionsOf(findNodeById(chain, 267)), [lvl(10)]);
  assert.deepEqual(evolutionConditionsOf(node('tauros', 128, [])), []);
  assert.equal(findNodeById(chain, 999), null);
});

test('short condition texts in both languages', () => {
  const cases = [
    [null, 'Basisform', 'Base form'],
    [lvl(16), 'Level 16', 'Level 16'],
    [
      { trigger: { name: 'level-up' }, min_happiness: 220, time_of_day: 'night' },
      'Levelaufstieg · Freundschaft ≥ 220 · Tageszeit: Nacht',
      'Level up · Friendship ≥ 220 · Time: Night',
    ],
    [{ trigger: { name: 'use-item' }, item: { name: 'thunder-stone' } }, 'Item einsetzen: Thunder Stone', 'Use item: Thunder Stone'],
    [
      { trigger: { name: 'trade' }, held_item: { name: 'metal-coat' }, time_of_day: 'dusk' },
      'Tausch · Tageszeit: dusk · Getragenes Item: Metal Coat',
      'Trade · Time: dusk · Held item: Metal Coat',
    ],
    [
      { trigger: { name: 'level-up' }, min_level: 20, relative_physical_stats: 0 },
      'Level 20 · Angriff = Verteidigung',
      'Level 20 · Attack = Defense',
    ],
    [{ trigger: { name: 'shed' } }, 'Spezielle Abspaltung', 'Shedinja-style evolution'],
    [
      { trigger: { name: 'three-critical-hits' }, min_level: 5, gender: 1, needs_overworld_rain: true },
      'Three Critical Hits · Weiblich · Regen in der Oberwelt · Mindestlevel 5',
      'Three Critical Hits · Female · Rain in the overworld · Minimum level 5',
    ],
    [
      { known_move_type: { name: 'fairy' }, min_affection: 2, party_species: { name: 'remoraid' } },
      'Zuneigung ≥ 2 · Kennt Attackentyp: Fairy · Pokémon im Team: Remoraid',
      'Affection ≥ 2 · Knows move type: Fairy · Party Pokémon: Remoraid',
    ],
    [{ trigger: null, turn_upside_down: false }, 'Spezielle Voraussetzung (siehe Details)', 'Special condition (see details)'],
  ];
  for (const [detail, de, en] of cases) {
    assert.equal(evolutionRequirement(detail, 'de'), de);
    assert.equal(evolutionRequirement(detail, 'en'), en);
  }
});

test('condition rows group the games by generation and escape chain texts', () => {
  const vg = (name, generation) => ({ version_group: { name, generation: generation && { name: generation } } });
  const html = evolutionDetailRows(
    {
      trigger: { name: 'level-up<b>' },
      version_group_details: [
        vg('red-blue', 'generation-i'),
        vg('yellow', 'generation-i'),
        vg('red-blue', 'generation-i'),
        vg('gold-silver', 'generation-ii'),
        vg('x-y'),
      ],
    },
    'en',
  );
  assert.match(html, /<strong>Level Up&lt;b&gt;<\/strong>/);
  assert.match(
    html,
    /<li><strong>Generation I<\/strong>: Red Blue, Yellow<\/li><li><strong>Generation II<\/strong>: Gold Silver<\/li><li><strong>Generation not specified<\/strong>: X Y<\/li>/,
  );
  assert.match(evolutionDetailRows(lvl(3), 'de'), /Allgemeine Voraussetzung; editionsspezifische Angaben/);
});

test('condition cards name targets, items and times in the interface language', async () => {
  const { localized } = await import('../../../web/src/data/names.js');
  const { evolutionRequirementCard } = await import('../../../web/src/dex/evolution-rules.js');
  localized.de.pokemon['134'] = 'Aquana';
  localized.en.pokemon['134'] = 'Vaporeon';
  localized.de.item['82'] = 'Wasserstein';
  const eevee = node(
    'eevee',
    133,
    [],
    node('vaporeon', 134, [{ trigger: { name: 'use-item' }, item: { name: 'water-stone', url: 'https://x/api/v2/item/82/' } }]),
    node('espeon', 196, [{ trigger: { name: 'level-up' }, min_happiness: 160, time_of_day: 'day' }]),
  );
  const [toVaporeon, toEspeon] = evolutionConditionsOf(eevee);
  const cases = [
    [toVaporeon, 'de', ['Entwicklung zu Aquana', 'Item einsetzen: Wasserstein', 'Item: Wasserstein']],
    [toVaporeon, 'en', ['Evolution to Vaporeon', 'Use item: Water Stone']],
    // No name row for the target: its slug, title-cased.
    [toEspeon, 'de', ['Entwicklung zu Espeon', 'Tageszeit: Tag', 'Freundschaft ≥ 160']],
    [toEspeon, 'en', ['Evolution to Espeon', 'Time of day: Day', 'Time: Day']],
  ];
  for (const [detail, lang, parts] of cases) {
    const html = evolutionRequirementCard(detail, lang);
    for (const part of parts) assert.ok(html.includes(part), `${lang}: ${part} in ${html}`);
    assert.ok(!/: (day|night)</.test(html), 'no raw time of day');
  }
});
