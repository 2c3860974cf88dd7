import { test } from 'node:test';
import assert from 'node:assert/strict';
import { computeDamageFromInputs } from '../../../web/src/core/damage.js';
import { notesLine } from '../../../web/src/calc/notes.js';

const typed = (...slugs) => slugs.map((slug, i) => ({ slot: i + 1, type: { name: slug, url: `type/${slug}` } }));
const move = (name, power, type = 'normal', cls = 'physical') => ({ name, power, type: { name: type }, damage_class: { name: cls } });

// The worked example (attack 200 against defence 120, power 80, STAB, base damage 60: 76–90).
const scenario = (over) => ({
  move: move('tackle', 80),
  attacker: { name: 'tauros', types: typed('normal') },
  defender: { name: 'snorlax', types: typed('normal') },
  attackerStats: [175, 200, 120, 200, 120, 100],
  defenderStats: [175, 120, 120, 120, 120, 100],
  defenderTypeRecords: [null],
  ...over,
});
const special = move('hyper-voice', 80, 'normal', 'special');

test('each doubles effect where it sits in the order, and its note', () => {
  const cases = [
    // name, input, attack used, post, min, max, doubles notes
    ['all off', {}, 200, 1.5, 76, 90, []],
    ['Helping Hand: power 80 → 120 before the base damage', { doubles: { helpingHand: true } }, 200, 1.5, 114, 135, ['helpingHand']],
    ['Reflect, single battle', { doubles: { reflect: true } }, 200, 0.75, 38, 45, ['screen']],
    ['Reflect, double battle: 2732/4096', { doubles: { reflect: true, format: 'double' } }, 200, 1.5 * (2732 / 4096), 51, 60, ['screen']],
    ['Reflect passes a critical hit', { doubles: { reflect: true }, critical: true }, 200, 2.25, 114, 135, ['screenCritical']],
    ['Light Screen leaves a physical move alone', { doubles: { lightScreen: true } }, 200, 1.5, 76, 90, ['screenNoEffect']],
    ['Light Screen halves a special move', { move: special, doubles: { lightScreen: true } }, 200, 0.75, 38, 45, ['screen']],
    [
      'Aurora Veil meets either class, once beside Reflect',
      { doubles: { auroraVeil: true, reflect: true } },
      200,
      0.75,
      38,
      45,
      ['screen', 'screenNoEffect'],
    ],
    ['Friend Guard', { doubles: { friendGuard: true } }, 200, 1.125, 57, 67, ['friendGuard']],
    ['Intimidate: stage 0 → −1', { doubles: { intimidate: true } }, 200 * (2 / 3), 1.5, 52, 61, ['intimidate']],
    ['Intimidate after a chosen +1', { doubles: { intimidate: true }, stages: { atk: 1 } }, 200, 1.5, 76, 90, ['intimidate']],
    ['Intimidate clamps at −6', { doubles: { intimidate: true }, stages: { atk: -6 } }, 50, 1.5, 20, 24, ['intimidate']],
    ['a critical hit drops the Intimidate stage', { doubles: { intimidate: true }, critical: true }, 200, 2.25, 114, 135, ['intimidate']],
    ['Intimidate leaves Sp. Atk alone', { move: special, doubles: { intimidate: true } }, 200, 1.5, 76, 90, ['intimidateNoEffect']],
  ];
  const doublesKeys = new Set([
    'helpingHand',
    'intimidate',
    'intimidateNoEffect',
    'screen',
    'screenCritical',
    'screenNoEffect',
    'friendGuard',
  ]);
  for (const [name, over, attack, post, min, max, keys] of cases) {
    const r = computeDamageFromInputs(scenario(over));
    assert.equal(r.attack, attack, name);
    assert.equal(r.post, post, name);
    assert.deepEqual([r.min, r.max], [min, max], name);
    assert.deepEqual(
      r.notes.map((n) => n.key).filter((k) => doublesKeys.has(k)),
      keys,
      name,
    );
  }
});

test('the critical-hit note names the dropped Intimidate stage, and -6 stays -6 without it', () => {
  const crit = computeDamageFromInputs(scenario({ doubles: { intimidate: true }, critical: true }));
  assert.ok(crit.notes.some((n) => n.key === 'criticalIgnoresAttackDrop'));
  assert.equal(computeDamageFromInputs(scenario({ stages: { atk: -6 } })).attack, 50);
});

test('doubles notes read in both languages', () => {
  const r = computeDamageFromInputs(
    scenario({ doubles: { helpingHand: true, reflect: true, format: 'double', friendGuard: true, intimidate: true } }),
  );
  const only = (line) => line.split(' · ').filter((part) => !part.startsWith('STAB'));
  assert.deepEqual(only(notesLine(r.notes, 'de')), [
    'Rechte Hand: Stärke ×1,5',
    'Bedroher: Angriffs-Stufe −1',
    'Reflektor: ×2732/4096 (Doppelkampf)',
    'Freundeshut: ×0,75',
  ]);
  assert.deepEqual(only(notesLine(r.notes, 'en')), [
    'Helping Hand: power ×1.5',
    'Intimidate: Attack stage −1',
    'Reflect: ×2732/4096 (double battle)',
    'Friend Guard: ×0.75',
  ]);
});
