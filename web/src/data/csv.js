// PokéAPI's CSV name files: line splitting and the loader that fills the name tables.
import { CONFIG } from '../config.js';
import { fetchWithin } from './json.js';

/** Raw-file folder data/v2/csv/ of the PokéAPI data repository; file names are appended. */
const LOCAL = CONFIG.pokeapiCsvBase;

/**
 * Splits one CSV line. Quotes count wherever they stand; "" inside quotes is one quote.
 * @param {string} line
 * @returns {string[]}
 */
export function csvFields(line) {
  const fields = [];
  let current = '';
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    const ch = line[i];
    if (ch === '"') {
      if (quoted && line[i + 1] === '"') {
        current += '"';
        i++;
      } else {
        quoted = !quoted;
      }
    } else if (ch === ',' && !quoted) {
      fields.push(current);
      current = '';
    } else {
      current += ch;
    }
  }
  fields.push(current);
  return fields;
}

/**
 * Adds the rows of one language from a CSV body to a table (id → name).
 * The first line holds the column heads; empty lines and short rows are skipped.
 * @param {string} body
 * @param {number} languageId
 * @param {Record<string,string>} table
 * @param {number} [column] the name's column (the third by default)
 */
export function addCsvNames(body, languageId, table, column = 2) {
  const lines = body.split(/\r?\n/);
  const wanted = String(languageId);
  for (let i = 1; i < lines.length; i++) {
    if (!lines[i]) continue;
    const fields = csvFields(lines[i]);
    if (fields.length > column && fields[1] === wanted && fields[column]) table[fields[0]] = fields[column];
  }
  return table;
}

/**
 * Adds the rows of several languages from a CSV body to their tables in one pass over the
 * text; the same rows as `addCsvNames` once per language. A line without quotes is cut at
 * its first three commas; a line with a quote goes through `csvFields`. The next quote
 * and the next comma are each looked up from where the last look ended, never again from
 * every line, so the pass is linear however few quotes or commas the file holds.
 * @param {string} body
 * @param {Record<string, Record<string,string>>} tables language id (decimal text) → table
 */
export function addCsvNamesByLanguage(body, tables) {
  const end = body.length;
  // The first line holds the column heads.
  let start = body.indexOf('\n') + 1;
  if (start === 0) return tables;
  const quotes = forwardSearch(body, '"');
  const commas = forwardSearch(body, ',');
  while (start < end) {
    let stop = body.indexOf('\n', start);
    let next = stop + 1;
    if (stop < 0) {
      stop = end;
      next = end;
    } else if (stop > start && body.charCodeAt(stop - 1) === 13) {
      stop -= 1;
    }
    if (stop > start) addRow(body, start, stop, tables, quotes, commas);
    start = next;
  }
  return tables;
}

/**
 * The positions of one character in a text, asked for in rising order: `from(i)` is the
 * first at or after i (Infinity for none); the text is searched once from start to end.
 * @param {string} text @param {string} ch
 */
function forwardSearch(text, ch) {
  let found = -1;
  return (/** @type {number} */ i) => {
    if (found !== Infinity && found < i) {
      const at = text.indexOf(ch, i);
      found = at < 0 ? Infinity : at;
    }
    return found;
  };
}

/** One line (body[start, stop)) of a name file into the table of its language, if wanted. */
function addRow(body, start, stop, tables, quotes, commas) {
  if (quotes(start) < stop) {
    const fields = csvFields(body.slice(start, stop));
    if (fields.length >= 3 && fields[2] && Object.hasOwn(tables, fields[1])) tables[fields[1]][fields[0]] = fields[2];
    return;
  }
  const first = commas(start);
  if (first >= stop) return;
  const second = commas(first + 1);
  if (second >= stop) return;
  const language = body.slice(first + 1, second);
  if (!Object.hasOwn(tables, language)) return;
  let third = commas(second + 1);
  if (third > stop) third = stop;
  // An empty name is no name: the lookups fall back, as for a missing row.
  if (third > second + 1) tables[language][body.slice(start, first)] = body.slice(second + 1, third);
}

/**
 * Fetches one CSV file (stored copy first) and returns its body. The 12000 ms time-out
 * covers the request up to the answer's head, not the body.
 * @param {string} file
 * @returns {Promise<string>}
 */
export async function fetchCsv(file) {
  const response = /** @type {Response} */ (await fetchWithin(LOCAL + file, 12000, { cache: 'force-cache' }));
  return response.text();
}
