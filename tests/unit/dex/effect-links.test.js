import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ABILITY_EFFECTS, EFFECT_TERM_LINKS, abilityEffectLinks, effectInfoContent } from '../../../web/src/dex/effect-links.js';

const button = (key, caption) => `<button type="button" class="effect-link" data-effect="${key}">${caption}</button>`;

test('effect mentions become buttons; longest term wins and word edges block matches', () => {
  const cases = [
    ['Erzeugt 5 Runden lang starkes Sonnenlicht.', `Erzeugt 5 Runden lang ${button('sun', 'starkes Sonnenlicht')}.`],
    ['Regeneration heilt.', 'Regeneration heilt.'],
    ['Bei Regen und Nieselregen', `Bei ${button('rain', 'Regen')} und ${button('rain', 'Nieselregen')}`],
    ['Creates HARSH SUNLIGHT and rain', `Creates ${button('sun', 'HARSH SUNLIGHT')} and ${button('rain', 'rain')}`],
    ['pre-Regen, Regen_x, Regen2', 'pre-Regen, Regen_x, Regen2'],
    ['(Psychic Terrain)', `(${button('psychic', 'Psychic Terrain')})`],
    [
      'may burn or poison; badly poisoned',
      `may ${button('burn', 'burn')} or ${button('poison', 'poison')}; badly ${button('poison', 'poisoned')}`,
    ],
    [
      'Schlaf, eingeschläfert, verwirrt',
      `${button('sleep', 'Schlaf')}, ${button('sleep', 'eingeschläfert')}, ${button('confusion', 'verwirrt')}`,
    ],
  ];
  for (const [text, expected] of cases) assert.equal(abilityEffectLinks(text), expected, text);
});

test('the move status terms join the table after the weather, terrain and burn keys; burn keeps its words', () => {
  assert.deepEqual(
    [...EFFECT_TERM_LINKS.burn],
    ['Verbrennung', 'Verbrennungen', 'verbrannt', 'verbrennt', 'Burn', 'burns', 'burned', 'Burned'],
  );
  assert.deepEqual(Object.keys(EFFECT_TERM_LINKS).slice(-5), ['poison', 'paralysis', 'sleep', 'freeze', 'confusion']);
});

test('markup in a text stays text, and a text cannot forge a button', () => {
  const hostile = '<img src=x onerror=alert(1)> Regen "x" \u00000\u0001';
  const out = abilityEffectLinks(hostile);
  assert.equal(out, `&lt;img src=x onerror=alert(1)&gt; ${button('rain', 'Regen')} &quot;x&quot; 0`);
  assert.equal(abilityEffectLinks(null), '');
});

test('every effect key has an explanation in both languages', () => {
  assert.deepEqual(Object.keys(ABILITY_EFFECTS).sort(), Object.keys(EFFECT_TERM_LINKS).sort());
  assert.equal(Object.keys(ABILITY_EFFECTS).length, 14);
  for (const [key, texts] of Object.entries(ABILITY_EFFECTS)) {
    for (const lang of ['de', 'en']) {
      for (const part of ['title', 'duration', 'effect', 'note']) assert.ok(texts[lang][part], `${key}.${lang}.${part}`);
    }
  }
});

test('explanation view: duration line, effect and muted note; unknown keys give nothing', () => {
  const de = effectInfoContent('sun', 'de');
  assert.equal(de.title, 'Sonnenschein');
  assert.match(de.html, /<strong>Dauer<\/strong>: 5 Runden \(Standard\)/);
  assert.match(de.html, /class="effect-note muted">Sehr starke Sonne/);
  assert.match(effectInfoContent('confusion', 'en').html, /<strong>Duration<\/strong>: Temporary/);
  assert.equal(effectInfoContent('toString', 'de'), null);
  assert.equal(effectInfoContent('hail', 'en'), null);
});
