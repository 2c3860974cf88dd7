import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import {
  abilityDefenseMultiplier,
  applyWeatherDefense,
  CHAMPIONS_CONTACT_MOVES,
  fieldWeatherPowerMultiplier,
  moveAbilityTypeAndPower,
} from '../../../web/src/core/modifiers.js';
import { CHAMPIONS_ITEM_SLUGS } from '../../../web/src/core/items.js';
import { noteText } from '../../../web/src/calc/notes.js';

const mon = (...types) => ({ types: types.map((name) => ({ type: { name } })) });
const move = (name, power, type, cls = 'physical', extra = {}) => ({
  name,
  power,
  type: { name: type },
  damage_class: { name: cls },
  ...extra,
});
const keys = (answer) => answer.notes.map((n) => n.key);

describe('attacker ability and Weather Ball', () => {
  const cases = [
    [
      'Weather Ball under snow with Aerilate',
      move('weather-ball', 50, 'normal', 'special'),
      { ability: 'aerilate', weather: 'snow' },
      'ice',
      1.2 * 2,
      ['ate', 'weatherBall'],
    ],
    ['Weather Ball without weather', move('weather-ball', 50, 'normal', 'special'), { weather: 'none' }, 'normal', 1, []],
    [
      'Liquid Voice turns Hyper Voice into Water',
      move('hyper-voice', 90, 'normal', 'special'),
      { ability: 'liquid-voice' },
      'water',
      1,
      ['liquidVoice'],
    ],
    ['Technician on Bullet Punch', move('bullet-punch', 40, 'steel'), { ability: 'technician' }, 'steel', 1.5, ['technician']],
    ['Technician on a variable-power move', move('low-kick', null, 'fighting'), { ability: 'technician' }, 'fighting', 1, []],
    ['Iron Fist by normalized name', move('power-up-punch', 40, 'fighting'), { ability: 'iron_fist' }, 'fighting', 1.2, ['ironFist']],
    ['Tough Claws skips Struggle', move('struggle', 50, 'normal'), { ability: 'tough-claws' }, 'normal', 1, []],
    [
      'Reckless on a recoil move',
      move('brave-bird', 120, 'flying', 'physical', {
        effect_entries: [{ short_effect: 'User receives 1/3 the damage inflicted in RECOIL.' }],
      }),
      { ability: 'reckless' },
      'flying',
      1.2,
      ['reckless'],
    ],
    [
      'Sand Force reads the type after Weather Ball',
      move('weather-ball', 50, 'normal', 'special'),
      { ability: 'sand-force', weather: 'sand' },
      'rock',
      2 * 1.3,
      ['weatherBall', 'sandForce'],
    ],
  ];
  for (const [name, m, situation, type, factor, noteKeys] of cases) {
    test(name, () => {
      const answer = moveAbilityTypeAndPower(m, mon('normal'), mon('normal'), situation);
      assert.equal(answer.type, type);
      assert.equal(answer.factor, factor);
      assert.deepEqual(keys(answer), noteKeys);
    });
  }
});

describe('terrain and weather', () => {
  const quake = move('earthquake', 100, 'ground');
  const cases = [
    [
      'Grassy Terrain halves Earthquake on a grounded defender',
      quake,
      mon('ground'),
      mon('steel'),
      { field: 'grassy' },
      0.5,
      ['grassyQuake'],
    ],
    ['Grassy Terrain leaves a Flying defender alone', quake, mon('ground'), mon('flying', 'steel'), { field: 'grassy' }, 1, []],
    [
      'Misty Terrain halves Dragon moves on a grounded defender',
      move('dragon-claw', 80, 'dragon'),
      mon('dragon'),
      mon('normal'),
      { field: 'misty' },
      0.5,
      ['mistyDragon'],
    ],
    [
      'Misty Terrain does not cover a Flying defender',
      move('dragon-claw', 80, 'dragon'),
      mon('dragon'),
      mon('flying'),
      { field: 'misty' },
      1,
      [],
    ],
    [
      'Electric Terrain lifts a grounded attacker',
      move('thunderbolt', 90, 'electric', 'special'),
      mon('electric'),
      mon('normal'),
      { field: 'electric' },
      1.3,
      ['terrainBoost'],
    ],
    [
      'no terrain boost for a Flying attacker',
      move('thunderbolt', 90, 'electric', 'special'),
      mon('electric', 'flying'),
      mon('normal'),
      { field: 'electric' },
      1,
      [],
    ],
    ['sun weakens Water', move('surf', 90, 'water', 'special'), mon('water'), mon('normal'), { weather: 'sun' }, 0.5, ['weatherWeaken']],
    [
      'Expanding Force under Psychic Terrain',
      move('expanding-force', 80, 'psychic', 'special'),
      mon('psychic'),
      mon('normal'),
      { field: 'psychic' },
      1.3 * 1.5,
      ['terrainBoost', 'expandingForce'],
    ],
    ['an unknown terrain counts as none', quake, mon('ground'), mon('steel'), { field: 'lava' }, 1, []],
  ];
  for (const [name, m, attacker, defender, situation, factor, noteKeys] of cases) {
    test(name, () => {
      const answer = fieldWeatherPowerMultiplier(m, attacker, defender, situation);
      assert.equal(answer.factor, factor);
      assert.deepEqual(keys(answer), noteKeys);
    });
  }

  test('weather raises defence by damage class, not by the stat in use', () => {
    const psyshock = move('psyshock', 80, 'psychic', 'special');
    assert.equal(applyWeatherDefense(psyshock, mon('rock'), 101, false, { weather: 'sand' }), 151);
    assert.equal(applyWeatherDefense(move('tackle', 40, 'normal'), mon('rock'), 101, true, { weather: 'sand' }), 101);
    assert.equal(applyWeatherDefense(move('tackle', 40, 'normal'), mon('ice'), 100, true, { weather: 'snow' }), 150);
  });
});

describe('defender ability', () => {
  test('Aura Guard halves contact moves only; Filter only names itself', () => {
    assert.equal(abilityDefenseMultiplier(move('u-turn', 70, 'bug'), mon('normal'), { ability: 'Aura Guard' }).factor, 0.5);
    assert.equal(
      abilityDefenseMultiplier(move('thunderbolt', 90, 'electric', 'special'), mon('normal'), { ability: 'Aura Guard' }).factor,
      1,
    );
    const filter = abilityDefenseMultiplier(move('surf', 90, 'water', 'special'), mon('rock'), {
      ability: 'filter',
      abilityLabel: 'Filter',
    });
    assert.equal(filter.factor, 1);
    assert.match(noteText(filter.notes[0], 'en'), /^Filter: Effekt bei Effektiv-Treffern/);
  });

  test('Thick Fat halves Fire', () => {
    const answer = abilityDefenseMultiplier(move('flamethrower', 90, 'fire', 'special'), mon('normal'), { ability: 'thick-fat' });
    assert.deepEqual([answer.factor, keys(answer)], [0.5, ['thickFat']]);
  });
});

describe('built-in lists and wording', () => {
  test('held items and contact moves have their exact sizes, without duplicates', () => {
    assert.equal(CHAMPIONS_ITEM_SLUGS.size, 166);
    assert.equal(new Set(CHAMPIONS_CONTACT_MOVES).size, 274);
  });

  test('note texts follow the display language only where they have two forms', () => {
    const cases = [
      [{ key: 'terrainBoost', label: 'Elektrofeld', factor: 1.3 }, 'Elektrofeld: ×1.3', 'Elektrofeld: ×1.3'],
      [{ key: 'weatherBall', weather: 'snow' }, 'Meteorologe: Schnee: Eis · ×2', 'Meteorologe: Schnee: Eis · ×2'],
      [{ key: 'stab', factor: 1.5 }, 'STAB: ×1,5', 'STAB: ×1,5'],
      [{ key: 'stab', factor: 2 }, 'STAB: ×2 (Anpassung)', 'STAB: ×2 (Anpassung)'],
      [{ key: 'typeFactor', factor: 0.25 }, 'Typenwirkung: ×0.25', 'Typenwirkung: ×0.25'],
      [{ key: 'attackStage', stage: 2 }, 'Angriffs-Stufe: +2', 'Angriffs-Stufe: +2'],
      [{ key: 'foulPlay' }, 'Schmarotzer nutzt den Angriff des Ziels', 'Foul Play uses the target’s Attack'],
      [{ key: 'critical' }, 'Kritischer Treffer: ×1,5', 'Critical hit: ×1.5'],
      [
        { key: 'currentHp', current: 90, max: 180, power: 75 },
        'Aktuelle KP: 90/180 · Basisstärke 75',
        'Current HP: 90/180 · Base power 75',
      ],
      [
        { key: 'targetRemainingHp', pct: 37, power: 37 },
        'Verbleibende KP des Ziels: 37% · Basisstärke 37',
        'Target remaining HP: 37% · Base power 37',
      ],
      [
        { key: 'stacks', move: 'rageFist', count: 6, power: 350 },
        'Zornesfaust: 6 Stacks · Basisstärke 350',
        'Zornesfaust: 6 Stacks · Basisstärke 350',
      ],
      [{ key: 'resistBerry', label: 'Koakobeere' }, 'Koakobeere: ×0,5 (sehr effektiv)', 'Koakobeere: ×0,5 (sehr effektiv)'],
    ];
    for (const [note, de, en] of cases) {
      assert.equal(noteText(note, 'de'), de);
      assert.equal(noteText(note, 'en'), en);
    }
  });
});
