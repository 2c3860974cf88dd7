import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addressWithPage, pickStartPage } from '../../../web/src/ui/pages.js';
import { escapeHtml } from '../../../web/src/ui/escape.js';
import { readUiLang } from '../../../web/src/i18n/lang.js';
import { UI, t } from '../../../web/src/i18n/ui.js';
import { totalText } from '../../../web/src/calc/language.js';

const store = (value) => ({ getItem: () => value });
const failing = () => {
  throw new Error('denied');
};

test('the start page: address beats storage, unknown values give the Pokédex', () => {
  const cases = [
    ['?page=calc', 'meta', 'calc'],
    ['?x=1&page=meta', null, 'meta'],
    ['?page=xyz', 'builder', 'builder'],
    ['', 'xyz', 'dex'],
    ['', null, 'dex'],
    ['?page=CALC', 'myteams', 'myteams'],
  ];
  for (const [query, stored, page] of cases)
    assert.equal(
      pickStartPage(
        () => query,
        () => stored,
      ),
      page,
      `${query} / ${stored}`,
    );
  assert.equal(
    pickStartPage(failing, () => 'randomizer'),
    'randomizer',
  );
  assert.equal(
    pickStartPage(() => '', failing),
    'dex',
  );
});

test('the stored address keeps path, fragment and other parameters', () => {
  assert.equal(addressWithPage('http://h/index.html?x=1&page=dex#share-team=abc', 'calc'), '/index.html?x=1&page=calc#share-team=abc');
  assert.equal(addressWithPage('http://h/index.html', 'meta'), '/index.html?page=meta');
});

test('the interface language is English only for a stored "en"', () => {
  for (const [stored, lang] of [
    ['en', 'en'],
    ['EN', 'de'],
    ['fr', 'de'],
    [null, 'de'],
    ['', 'de'],
  ]) {
    assert.equal(readUiLang(store(stored)), lang, String(stored));
  }
  assert.equal(readUiLang({ getItem: failing }), 'de');
  assert.equal(readUiLang(undefined), 'de');
});

test('t looks up the language, then English, then gives the key', () => {
  assert.deepEqual(Object.keys(UI.de).sort(), Object.keys(UI.en).sort());
  assert.equal(t('teamBuilder', 'de'), 'Team-Builder');
  assert.equal(t('teamBuilder', 'en'), 'Team Builder');
  assert.equal(t('noSuchKey', 'en'), 'noSuchKey');
  UI.en.onlyEnglish = 'English only';
  UI.de.emptyText = '';
  try {
    assert.equal(t('onlyEnglish', 'de'), 'English only');
    assert.equal(t('emptyText', 'de'), '', 'a present empty text is used');
  } finally {
    delete UI.en.onlyEnglish;
    delete UI.de.emptyText;
  }
});

test('escapeHtml turns values into markup-safe text', () => {
  assert.equal(escapeHtml(`<img src=x onerror="alert('1')">&`), '&lt;img src=x onerror=&quot;alert(&#39;1&#39;)&quot;&gt;&amp;');
  assert.equal(escapeHtml(undefined), '');
  assert.equal(escapeHtml(null), '');
  assert.equal(escapeHtml(0), '0');
});

test('a card total keeps its count across languages', () => {
  assert.equal(totalText('Statuswertpunkte: 12 / 66', 'Stat Points: '), 'Stat Points: 12 / 66');
  assert.equal(totalText('', 'Stat Points: '), 'Stat Points: 0 / 66');
  assert.equal(totalText('SP 70/66 (over)', 'Statuswertpunkte: '), 'Statuswertpunkte: 70 / 66');
});
