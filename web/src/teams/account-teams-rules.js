// Rules of the account teams that need no page: the text a failure shows, whether a
// stored row holds a team snapshot, and the names and counts of account cards.
import { errorText } from '../account/index.js';
import { DEFAULT_TEAM_NAME, TEAM_FORMAT, filledSlotCount } from '../core/snapshot.js';
import { TABLE_MISSING, ACCESS_BLOCKED, TOO_LARGE, NAME_TOO_LONG, ACCOUNT_FULL, UNEXPECTED } from './texts.js';

/**
 * The text shown for a failed account-team operation. A failure naming the table reads as
 * the set-up text even when it is a refusal of the row rules.
 * @param {unknown} failure @param {'de'|'en'|string} lang
 */
export function teamBuilderCloudFriendlyError(failure, lang) {
  const L = lang === 'en' ? 'en' : 'de';
  const text = errorText(failure);
  const lower = text.toLowerCase();
  // The table's size bound names the table too, but it is no set-up fault.
  if (lower.includes(TEAM_DATA_SIZE_CONSTRAINT)) return TOO_LARGE[L];
  if (lower.includes(TEAM_NAME_CONSTRAINT)) return NAME_TOO_LONG[L];
  if (lower.includes(TEAM_ROWS_CONSTRAINT)) return ACCOUNT_FULL[L];
  if (['saved_teams', 'schema cache', 'does not exist', 'could not find the table'].some((w) => lower.includes(w))) return TABLE_MISSING[L];
  if (['row-level security', 'permission denied', 'violates row-level'].some((w) => lower.includes(w))) return ACCESS_BLOCKED[L];
  return text || UNEXPECTED[L];
}

/** The setup SQL's bound on one row's team_data, and the name of its check. */
export const TEAM_DATA_MAX_BYTES = 256 * 1024;
const TEAM_DATA_SIZE_CONSTRAINT = 'saved_teams_team_data_size';
/** The setup SQL's bound on a row's name (characters) and on the rows of one account, and the names of their checks. */
const ACCOUNT_TEAM_NAME_MAX_LENGTH = 60;
const ACCOUNT_TEAMS_MAX = 100;
const TEAM_NAME_CONSTRAINT = 'saved_teams_name_length';
const TEAM_ROWS_CONSTRAINT = 'saved_teams_row_limit';

/**
 * What the table would refuse of a row, said before anything is sent: the team's size,
 * then its name's length (counted in UTF-16 units, never fewer than the table's characters),
 * and for a new row an account whose last list is full. Null when the row may be sent.
 * @param {{name: string, snapshot: unknown, rowsNow?: number}} row rowsNow: for a new
 *   row, the rows of the account's last list (unknown: leave out)
 * @param {'de'|'en'|string} lang
 */
export function accountRowRefusal({ name, snapshot, rowsNow }, lang) {
  const L = lang === 'en' ? 'en' : 'de';
  if (!teamFitsAccountRow(snapshot)) return TOO_LARGE[L];
  if (String(name).length > ACCOUNT_TEAM_NAME_MAX_LENGTH) return NAME_TOO_LONG[L];
  if (rowsNow !== undefined && rowsNow >= ACCOUNT_TEAMS_MAX) return ACCOUNT_FULL[L];
  return null;
}

/**
 * The size the table's check measures: the bytes of team_data as PostgreSQL writes it out,
 * which is the compact JSON with a blank after every ":" and "," between values.
 * @param {unknown} value
 */
export function teamDataStoredBytes(value) {
  const text = JSON.stringify(value) ?? '';
  let separators = 0;
  let inString = false;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text[i];
    if (inString) {
      if (ch === '\\') i += 1;
      else if (ch === '"') inString = false;
    } else if (ch === '"') inString = true;
    else if (ch === ':' || ch === ',') separators += 1;
  }
  return new TextEncoder().encode(text).length + separators;
}

/** Whether a team fits into one account row. @param {unknown} value */
export function teamFitsAccountRow(value) {
  return teamDataStoredBytes(value) <= TEAM_DATA_MAX_BYTES;
}

/** Whether a row's team_data can be loaded: an object of the team format with a slot array. */
export function isCloudTeamData(value) {
  return Boolean(value && typeof value === 'object' && !Array.isArray(value) && value.format === TEAM_FORMAT && Array.isArray(value.slots));
}

/** The name of an account row: its own, else its snapshot's, else "Mein Team". */
export function cloudRowName(row) {
  const own = typeof row?.name === 'string' ? row.name : '';
  const stored = typeof row?.team_data?.name === 'string' ? row.team_data.name : '';
  return own || stored || DEFAULT_TEAM_NAME;
}

/** The count line of an account card (German in both languages). */
export function cloudRowCount(row) {
  return `${filledSlotCount(row?.team_data)} / 6 Pokémon · Konto`;
}
