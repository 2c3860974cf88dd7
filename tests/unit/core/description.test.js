import { test } from 'node:test';
import assert from 'node:assert/strict';
import { damageDescription } from '../../../web/src/core/description.js';

const base = {
  attacker: { name: 'Garchomp', itemLabel: 'Life Orb', stage: 0, nature: 1, statKey: 'atk', statPoints: 32 },
  defender: { name: 'Snorlax', itemLabel: '', stage: 0, nature: 0, hpPoints: 32, statKey: 'def', statPoints: 0 },
  moveLabel: 'Earthquake',
  min: 122,
  max: 144,
  minPct: 52.13675,
  maxPct: 61.53846,
  knockOut: 'guaranteed 2HKO',
};

test('the description line in both languages', () => {
  const cases = [
    ['en', base, '+Atk 32 Atk Life Orb Garchomp Earthquake vs. 32 HP / 0 Def Snorlax: 122–144 (52.1–61.5%) – guaranteed 2HKO'],
    [
      'de',
      {
        ...base,
        attacker: { ...base.attacker, name: 'Knakrack', itemLabel: 'Leben-Orb' },
        defender: { ...base.defender, name: 'Relaxo' },
        moveLabel: 'Erdbeben',
        knockOut: 'garantierter 2HKO',
      },
      '+Angr 32 Angr Leben-Orb Knakrack Erdbeben vs. 32 KP / 0 Vert Relaxo: 122–144 (52,1–61,5 %) – garantierter 2HKO',
    ],
    [
      'en',
      {
        ...base,
        attacker: { ...base.attacker, stage: -1, nature: -1, statKey: 'spa', statPoints: 4, itemLabel: '' },
        defender: { ...base.defender, stage: 2, nature: 1, statKey: 'spd', itemLabel: 'Leftovers' },
        hits: 3,
        helpingHand: true,
        screenLabel: 'Light Screen',
        friendGuard: true,
        critical: true,
      },
      '-1 -SpA 4 SpA Helping Hand Garchomp Earthquake (3 hits) vs. +2 +SpD 32 HP / 0 SpD Leftovers Snorlax through Light Screen with Friend Guard on a critical hit: 122–144 (52.1–61.5%) – guaranteed 2HKO',
    ],
    [
      'de',
      { ...base, attacker: { ...base.attacker, statKey: null }, hits: 2, critical: true, knockOut: 'mehr als 4 Treffer' },
      'Life Orb Garchomp Earthquake (2 Treffer) vs. 32 KP / 0 Vert Snorlax bei kritischem Treffer: 122–144 (52,1–61,5 %) – mehr als 4 Treffer',
    ],
    [
      'en',
      { ...base, game: true },
      '+Atk 32 Atk Life Orb Garchomp Earthquake vs. 32 HP / 0 Def Snorlax: 122–144 (52.1–61.5%) – guaranteed 2HKO (as in the game)',
    ],
    [
      'de',
      { ...base, game: true, knockOut: 'garantierter 2HKO' },
      '+Angr 32 Angr Life Orb Garchomp Earthquake vs. 32 KP / 0 Vert Snorlax: 122–144 (52,1–61,5 %) – garantierter 2HKO (wie im Spiel)',
    ],
  ];
  for (const [lang, description, line] of cases) assert.equal(damageDescription(description, lang), line);
});

test('a calculated result described: the stats that met, their nature marks and the stages that counted', async () => {
  const { computeDamageFromInputs } = await import('../../../web/src/core/damage.js');
  const { natureMultiplier } = await import('../../../web/src/core/stats.js');
  const { describeResult } = await import('../../../web/src/core/description.js');
  const typed = (slug) => [{ slot: 1, type: { name: slug, url: `type/${slug}` } }];
  const r = computeDamageFromInputs({
    move: { name: 'psyshock', power: 80, type: { name: 'psychic' }, damage_class: { name: 'special' } },
    attacker: { name: 'alakazam', types: typed('psychic') },
    defender: { name: 'blissey', types: typed('normal') },
    attackerStats: [130, 70, 65, 187, 115, 172],
    defenderStats: [330, 30, 30, 95, 155, 75],
    defenderTypeRecords: [null],
    stages: { spa: 2, def: 1, spd: 3 },
  });
  const side = (name, nature, statPoints) => ({ name, itemLabel: '', nature, statPoints });
  const line = damageDescription(
    describeResult(
      r,
      {
        // Modest raises Sp. Atk; Bold raises Defense, which Psyshock meets.
        attacker: side('Alakazam', 8, { spa: 32 }),
        defender: side('Blissey', 4, { hp: 32, def: 20, spd: 12 }),
        moveLabel: 'Psyshock',
        hits: 1,
        critical: false,
        helpingHand: false,
        friendGuard: false,
        screenLabel: '',
        knockOut: 'more than 4 hits',
      },
      natureMultiplier,
    ),
    'en',
  );
  assert.equal(
    line,
    `+2 +SpA 32 SpA Alakazam Psyshock vs. +1 +Def 32 HP / 20 Def Blissey: ${r.min}–${r.max} (${r.minPct.toFixed(1)}–${r.maxPct.toFixed(1)}%) – more than 4 hits`,
  );
});
