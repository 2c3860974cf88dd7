// Hostile texts at each reader's size limit: the inputs that made backtracking patterns
// take quadratic or cubic time (long runs of blanks, digits, letters or brackets where a
// pattern expects an end that never comes). Shared by the unit test, which only needs them
// to finish, and by the benchmark, which times them.
import { TEAM_TEXT_MAX_CHARS, parseTeamText, teamTextImportMessage } from '../../../web/src/core/showdown-text.js';
import { SHARE_TOKEN_READ_MAX, teamBuilderDecodeShareToken, teamBuilderTokenFromInput } from '../../../web/src/core/share-token.js';
import { addCsvNames } from '../../../web/src/data/csv.js';
import { parseShowdownMoveIds } from '../../../web/src/data/champions.js';
import { extractMoveAmounts, serebiiMoveTable, showdownFileFlags } from '../../../web/src/dex/move-info.js';
import { liveApiNumber, parseLiveProfile } from '../../../web/src/meta/live-extract.js';

/** Outside files without a limit of their own are tried at 1 MB. */
export const FILE_SIZE = 1_000_000;

/** Fills `head … tail` with `fill` up to exactly `size` characters. */
const padded = (head, fill, tail, size) =>
  head + fill.repeat(Math.ceil((size - head.length - tail.length) / fill.length)).slice(0, size - head.length - tail.length) + tail;

const T = TEAM_TEXT_MAX_CHARS;
const inSet = (line) => `Pikachu\n${line}`;

/** @type {{reader: string, limit: number, name: string, input: () => string, run: (text: string) => unknown}[]} */
export const HOSTILE_TEXTS = [
  ...[
    ['header of blanks', () => padded('===', ' ', 'x', T)],
    ['header with an open bracket', () => padded('=== [', ' ', 'x', T)],
    ['header of "=" only', () => '='.repeat(T)],
    ['field name then blanks', () => inSet(padded('A', ' ', 'x', T - 8))],
    ['field name of letters and blanks', () => inSet(padded('A', 'a ', ':', T - 8))],
    ['EVs part of blanks', () => inSet(padded('EVs: 1', ' ', 'x', T - 8))],
    ['EVs part of letters and blanks', () => inSet(padded('EVs: 1 ', 'a ', '!', T - 8))],
    ['EVs of many parts', () => inSet(padded('EVs: ', '1 a /', '', T - 8))],
    ['first line of blanks before "(M"', () => padded('x', ' ', '(M', T)],
    ['first line of open brackets', () => padded('a', '(', ')', T)],
    ['first line of bracket pairs', () => padded('', '(a)', 'x', T)],
    ['nature line of blanks', () => inSet(padded('x', ' ', 'Natur', T - 8))],
    ['move line of blanks', () => inSet(padded('-', ' ', 'x', T - 8))],
    ['Hidden Power of brackets', () => inSet(padded('- Hidden Power [', ']', 'x', T - 8))],
    ['one move per line', () => padded('Pikachu\n', '- a\n', '', T)],
    ['one set per two lines', () => padded('', 'a\n\n', '', T)],
    ['carriage returns', () => '\r'.repeat(T)],
  ].map(([name, input]) => ({
    reader: 'team text',
    limit: T,
    name,
    input,
    run: (text) => teamTextImportMessage(parseTeamText(text), [], 'de'),
  })),
  ...[
    ['token of letters', () => 'A'.repeat(SHARE_TOKEN_READ_MAX)],
    ['token of pad signs', () => padded('AAAA', '=', '', SHARE_TOKEN_READ_MAX)],
  ].map(([name, input]) => ({
    reader: 'share token',
    limit: SHARE_TOKEN_READ_MAX,
    name,
    input,
    run: (text) => {
      try {
        teamBuilderDecodeShareToken(text);
      } catch {
        /* refused */
      }
    },
  })),
  ...[['link text of blanks', () => padded('#share-team=', ' ', 'x', SHARE_TOKEN_READ_MAX)]].map(([name, input]) => ({
    reader: 'team link text',
    limit: SHARE_TOKEN_READ_MAX,
    name,
    input,
    run: (text) => {
      try {
        teamBuilderTokenFromInput(text);
      } catch {
        /* refused */
      }
    },
  })),
  ...[
    ['CSV of quotes', () => padded('id,local_language_id,name\n', '"', '', FILE_SIZE)],
    ['CSV of commas', () => padded('id,local_language_id,name\n1,9,', ',', '', FILE_SIZE)],
  ].map(([name, input]) => ({ reader: 'name CSV', limit: FILE_SIZE, name, input, run: (text) => addCsvNames(text, 9, {}) })),
  ...[
    ['blocks never closed', () => padded('', '  a: {\n', '', FILE_SIZE)],
    ['past mark of blanks', () => padded('  a: {\nisNonstandard', ' ', '\n}\n', FILE_SIZE)],
  ].map(([name, input]) => ({ reader: 'Showdown move file', limit: FILE_SIZE, name, input, run: parseShowdownMoveIds })),
  ...[
    ['flags of one long word', () => padded('tackle: {flags: {', 'a', '}}', FILE_SIZE)],
    ['flags of words and blanks', () => padded('tackle: {flags: {', 'a ', '}}', FILE_SIZE)],
  ].map(([name, input]) => ({
    reader: 'Showdown move flags',
    limit: FILE_SIZE,
    name,
    input,
    run: (text) => showdownFileFlags(text, 'tackle'),
  })),
  ...[
    ['description of digits', () => '1'.repeat(FILE_SIZE)],
    ['description of "recovers" and blanks', () => padded('recovers', ' ', 'x', FILE_SIZE)],
    ['description of fractions', () => padded('', '1/1 ', '', FILE_SIZE)],
  ].map(([name, input]) => ({ reader: 'move description', limit: FILE_SIZE, name, input, run: extractMoveAmounts })),
  ...[['reference cell of blanks', () => padded('a', ' \n', 'b', FILE_SIZE)]].map(([name, input]) => ({
    reader: 'reference page rows',
    limit: FILE_SIZE,
    name,
    input,
    run: (text) => serebiiMoveTable([[text, text]]),
  })),
  ...[
    ['number of hyphens', () => '-'.repeat(FILE_SIZE)],
    ['number of dotted digits', () => padded('', '1.', '', FILE_SIZE)],
    ['category of hyphens', () => '-_'.repeat(FILE_SIZE / 2)],
  ].map(([name, input]) => ({
    reader: 'statistics answer',
    limit: FILE_SIZE,
    name,
    input,
    run: (text) => [liveApiNumber(text), parseLiveProfile('x', { rows: [{ category: text, name: 'a', percentage: text }] })],
  })),
];
