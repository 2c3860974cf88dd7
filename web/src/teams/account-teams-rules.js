// Rules of the account teams that need no page: the text a failure shows, whether a
// stored row holds a team snapshot, and the names and counts of account cards.
import { errorText } from '../account/index.js';
import { DEFAULT_TEAM_NAME, TEAM_FORMAT, filledSlotCount } from './snapshot.js';

const TABLE_MISSING = {
  de: 'Die Tabelle „saved_teams“ ist noch nicht eingerichtet. Bitte führe zuerst die SQL-Datei SUPABASE_TEAMS_SETUP.sql in Supabase aus.',
  en: 'The saved_teams table is not set up yet. Run the SQL from SUPABASE_TEAMS_SETUP.sql in Supabase first.',
};
const ACCESS_BLOCKED = {
  de: 'Supabase hat den Zugriff blockiert. Bitte prüfe die RLS-Regeln aus der Setup-SQL-Datei.',
  en: 'Supabase blocked access. Please check the RLS policies from the setup SQL.',
};
const UNEXPECTED = { de: 'Ein unerwarteter Fehler ist aufgetreten.', en: 'An unexpected error occurred.' };

/**
 * The text shown for a failed account-team operation. A failure naming the table reads as
 * the set-up text even when it is a refusal of the row rules.
 * @param {unknown} failure @param {'de'|'en'|string} lang
 */
export function teamBuilderCloudFriendlyError(failure, lang) {
  const L = lang === 'en' ? 'en' : 'de';
  const text = errorText(failure);
  const lower = text.toLowerCase();
  if (['saved_teams', 'schema cache', 'does not exist', 'could not find the table'].some((w) => lower.includes(w))) return TABLE_MISSING[L];
  if (['row-level security', 'permission denied', 'violates row-level'].some((w) => lower.includes(w))) return ACCESS_BLOCKED[L];
  return text || UNEXPECTED[L];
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
