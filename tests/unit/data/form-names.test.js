import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formDisplayName, localized, FORM_SUFFIX_LABELS, GENERIC_FORM_LABELS } from '../../../web/src/data/names.js';

// Under node:test the interface language is German.
localized.de.pokemon['26'] = 'Raichu';
localized.de.pokemon['487'] = 'Giratina';
localized.de.pokemon['386'] = 'Deoxys';
localized.en.form['10007'] = 'Altered Forme';
localized.de.form['10008'] = 'Wandelform';

test('formDisplayName', () => {
  const cases = [
    [[{ name: 'raichu-alola' }, 26, 'raichu'], 'Raichu – Alolan Form'],
    [[{ name: 'giratina-altered' }, 487, 'giratina', 10007], 'Giratina – Altered Forme'],
    [[{ name: 'giratina-altered' }, 487, 'giratina', 10008], 'Wandelform'],
    [[{ name: 'giratina-origin', formResourceId: '10007' }, 487, 'giratina'], 'Giratina – Altered Forme'],
    [[{ name: 'deoxys-normal' }, 386, 'deoxys'], 'Deoxys'],
    [[{ name: 'Deoxys' }, 386, 'deoxys'], 'Deoxys'],
    [[{ name: 'espinodon-mega' }, 998, 'espinodon'], 'Mega-Espinodon'],
    [[{ name: 'charizard-mega-x' }, 6, 'charizard'], 'charizard – Mega X'],
    [[{ name: 'pikachu-rock-star' }, 25, 'pikachu'], 'pikachu – Rock Star'],
    [[{ name: 'urshifu-rapid-strike' }, 892], 'Urshifu Rapid Strike – Urshifu Rapid Strike'],
  ];
  for (const [args, expected] of cases) assert.equal(formDisplayName(...args), expected, JSON.stringify(args));
});

test('the form label tables are complete', () => {
  assert.equal(GENERIC_FORM_LABELS.size, 44);
  assert.equal(Object.keys(FORM_SUFFIX_LABELS).length, 49);
});
