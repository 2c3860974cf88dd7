// The account's public face: the client and sign-in set-up the page frame calls once the
// document has loaded, the sign-in hook the team pages follow, and the account calls and
// error text the team pages build on.
import './language.js'; // the account texts join the language pass

export { cvtInitSupabaseAuth, onSignInState } from './auth.js';
export {
  cvtSupabase,
  getSession,
  insertTeamRow,
  listTeamRows,
  fetchTeamRow,
  renameTeamRow,
  deleteTeamRow,
  updateTeamRow,
} from './service.js';
export { errorText } from './rules.js';
