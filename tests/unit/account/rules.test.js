import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  accountFailureCause,
  DELETE_UNREACHABLE,
  deleteAccountFailureText,
  isDeleteConfirmed,
  passwordChangeFailureText,
} from '../../../web/src/account/rules.js';
import {
  accountRowRefusal,
  cloudRowCount,
  cloudRowName,
  isCloudTeamData,
  teamBuilderCloudFriendlyError,
} from '../../../web/src/teams/account-teams-rules.js';

const TABLE_DE =
  'Die Tabelle „saved_teams“ ist noch nicht eingerichtet. Bitte führe zuerst die SQL-Datei SUPABASE_TEAMS_SETUP.sql in Supabase aus.';
const TABLE_EN = 'The saved_teams table is not set up yet. Run the SQL from SUPABASE_TEAMS_SETUP.sql in Supabase first.';
const RLS_DE = 'Supabase hat den Zugriff blockiert. Bitte prüfe die RLS-Regeln aus der Setup-SQL-Datei.';
const RLS_EN = 'Supabase blocked access. Please check the RLS policies from the setup SQL.';

describe('friendly text of an account-team failure', () => {
  const cases = [
    // [failure, lang, expected]
    [{ message: 'relation "public.saved_teams" does not exist' }, 'de', TABLE_DE],
    [{ message: 'Could not find the table in the Schema Cache' }, 'en', TABLE_EN],
    [{ message: 'column foo DOES NOT EXIST' }, 'de', TABLE_DE],
    // A refusal of the row rules that names the table reads as the set-up text.
    [{ message: 'new row violates row-level security policy for table "saved_teams"' }, 'en', TABLE_EN],
    [{ message: 'new row violates row-level security policy' }, 'de', RLS_DE],
    [{ message: 'Permission denied for schema public' }, 'en', RLS_EN],
    [{ message: 'JSON object requested, multiple (or no) rows returned' }, 'en', 'JSON object requested, multiple (or no) rows returned'],
    ['Failed to fetch', 'de', 'Failed to fetch'],
    [{ message: '' }, 'de', 'Ein unerwarteter Fehler ist aufgetreten.'],
    [null, 'en', 'An unexpected error occurred.'],
    [{ code: 500 }, 'en', 'An unexpected error occurred.'],
    // The table's size bound names the table, yet it is the team that is too large.
    [
      { message: 'new row for relation "saved_teams" violates check constraint "saved_teams_team_data_size"' },
      'de',
      'Dieses Team ist zu groß für das Konto (höchstens 256 KiB). Bitte nutze stattdessen „Exportieren“.',
    ],
    [
      { message: 'new row for relation "saved_teams" violates check constraint "saved_teams_team_data_size"' },
      'en',
      'This team is too large for the account (256 KiB at most). Please use Export instead.',
    ],
    [
      { message: 'new row for relation "saved_teams" violates check constraint "saved_teams_name_length"' },
      'de',
      'Der Teamname ist zu lang (höchstens 60 Zeichen).',
    ],
    [
      { message: 'saved_teams_row_limit: at most 100 teams per account' },
      'en',
      'Your account already holds 100 teams (100 at most). Please delete an account team first.',
    ],
  ];
  for (const [failure, lang, expected] of cases) {
    test(`${JSON.stringify(failure)} (${lang})`, () => assert.equal(teamBuilderCloudFriendlyError(failure, lang), expected));
  }
});

describe('account rows', () => {
  test('a row the table would refuse is refused before it is sent, with its reason', () => {
    const team = { format: 'corvantis-team', version: 1, slots: [] };
    const table = [
      [{ name: 'x'.repeat(60), snapshot: team, rowsNow: 99 }, null],
      [{ name: 'x'.repeat(61), snapshot: team }, 'The team name is too long (60 characters at most).'],
      [{ name: '🐉'.repeat(31), snapshot: team }, 'The team name is too long (60 characters at most).'],
      [
        { name: 'Big', snapshot: { ...team, pad: 'x'.repeat(262_144) } },
        'This team is too large for the account (256 KiB at most). Please use Export instead.',
      ],
      [
        { name: 'New', snapshot: team, rowsNow: 100 },
        'Your account already holds 100 teams (100 at most). Please delete an account team first.',
      ],
      [{ name: 'Update', snapshot: team }, null],
    ];
    for (const [row, expected] of table) assert.equal(accountRowRefusal(row, 'en'), expected, row.name.slice(0, 10));
  });

  test('only a team-format object with a slot array can be loaded', () => {
    const table = [
      [{ format: 'corvantis-team', slots: [] }, true],
      [{ format: 'corvantis-team', slots: {} }, false],
      [{ format: 'other', slots: [] }, false],
      [[{ format: 'corvantis-team', slots: [] }], false],
      ['{"format":"corvantis-team","slots":[]}', false],
      [null, false],
    ];
    for (const [value, expected] of table) assert.equal(isCloudTeamData(value), expected, JSON.stringify(value));
  });

  test('names fall back to the snapshot, then "Mein Team"; the count line counts filled slots', () => {
    const slots = [{ pokemonId: 25 }, { pokemonId: null }, { pokemonId: 0 }, { pokemonId: 6 }, {}, { pokemonId: '3' }];
    assert.equal(cloudRowName({ name: 'Rain', team_data: { name: 'Old' } }), 'Rain');
    assert.equal(cloudRowName({ name: '', team_data: { name: 'Old' } }), 'Old');
    assert.equal(cloudRowName({ name: null, team_data: null }), 'Mein Team');
    assert.equal(cloudRowCount({ team_data: { slots } }), '3 / 6 Pokémon · Konto');
    assert.equal(cloudRowCount({ team_data: 'broken' }), '0 / 6 Pokémon · Konto');
  });
});

describe('delete confirmation word', () => {
  const table = [
    ['Delete', 'en', true],
    ['Löschen', 'en', false],
    ['delete', 'en', false],
    ['Delete ', 'en', false],
    [' Delete', 'en', false],
    ['Löschen', 'de', true],
    ['Delete', 'de', false],
    ['löschen', 'de', false],
    ['LÖSCHEN', 'de', false],
    ['', 'de', false],
  ];
  for (const [text, lang, expected] of table) {
    test(`${JSON.stringify(text)} in ${lang}: ${expected}`, () => assert.equal(isDeleteConfirmed(text, lang), expected));
  }
});

describe('password change failure', () => {
  const WRONG = 'Das aktuelle Passwort ist nicht korrekt. Bitte überprüfe deine Eingabe.';
  const MISSING = 'Supabase hat das aktuelle Passwort nicht erhalten. Bitte lade die Seite neu und versuche es erneut.';
  const table = [
    ['Current password mismatch', WRONG],
    ['Incorrect password', WRONG],
    ['Invalid credentials', WRONG],
    // Only the words the rule names count: a sign-in refusal's text is kept.
    ['Invalid login credentials', 'Invalid login credentials'],
    ['Current password required when setting new password.', MISSING],
    ['Password update requires reauthentication', 'Password update requires reauthentication'],
    ['Password is known to be weak', 'Password is known to be weak'],
    ['', ''],
  ];
  for (const [message, expected] of table) {
    test(JSON.stringify(message), () => assert.equal(passwordChangeFailureText({ message }), expected));
  }
});

describe('reading a delete-account answer', () => {
  const response = (body) => ({ json: async () => (typeof body === 'string' ? JSON.parse(body) : body) });
  const table = [
    ['success', { data: { ok: true }, error: null }, ''],
    ['answer with an error field', { data: { error: 'not allowed' }, error: null }, 'not allowed'],
    ['unreachable', { data: null, error: { name: 'FunctionsFetchError', message: 'Failed to send a request' } }, DELETE_UNREACHABLE],
    [
      'HTTP error with error',
      { error: { name: 'FunctionsHttpError', message: 'non-2xx', context: response({ error: 'token expired', message: 'x' }) } },
      'token expired',
    ],
    [
      'HTTP error with message',
      { error: { name: 'FunctionsHttpError', message: 'non-2xx', context: response({ message: 'gone' }) } },
      'gone',
    ],
    [
      'HTTP error, not JSON',
      { error: { name: 'FunctionsHttpError', message: 'Edge Function returned a non-2xx status code', context: response('<html>') } },
      'Edge Function returned a non-2xx status code',
    ],
    [
      'error without any text',
      { error: { name: 'FunctionsHttpError', message: '', context: response({}) } },
      'Supabase hat die Anfrage abgelehnt.',
    ],
    ['error object that carries no message', { error: { name: 'FunctionsRelayError' } }, 'Supabase hat die Anfrage abgelehnt.'],
  ];
  for (const [name, answer, expected] of table) {
    test(name, async () => assert.equal(await deleteAccountFailureText(answer), expected));
  }
});

test('a failed account call names its cause in the interface language; the service’s own refusals keep their text', () => {
  const retryable = (message, status) => Object.assign(new Error(message), { name: 'AuthRetryableFetchError', status });
  const cases = [
    // Engines' words for a request without any answer.
    [new TypeError('Load failed'), 'Keine Verbindung zum Kontodienst', 'No connection to the account service'],
    [new TypeError('Failed to fetch'), 'Keine Verbindung zum Kontodienst', 'No connection to the account service'],
    [
      new TypeError('NetworkError when attempting to fetch resource.'),
      'Keine Verbindung zum Kontodienst',
      'No connection to the account service',
    ],
    [retryable('{}', 0), 'Keine Verbindung zum Kontodienst', 'No connection to the account service'],
    [
      Object.assign(new Error('signal timed out'), { name: 'TimeoutError' }),
      'Keine Verbindung zum Kontodienst',
      'No connection to the account service',
    ],
    [retryable('Bad Gateway', 502), 'Der Kontodienst antwortet nicht (Fehler 502)', 'The account service does not answer (error 502)'],
    [
      Object.assign(new Error('Invalid login credentials'), { name: 'AuthApiError', status: 400 }),
      'Invalid login credentials',
      'Invalid login credentials',
    ],
    [{}, 'Unbekannter Fehler', 'Unknown error'],
  ];
  for (const [error, de, en] of cases) {
    assert.equal(accountFailureCause(error, 'de'), de, error.message);
    assert.equal(accountFailureCause(error, 'en'), en, error.message);
  }
});
