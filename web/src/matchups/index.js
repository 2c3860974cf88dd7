// The matchup page's public face: the set-up the page frame's start-up calls, and what it
// calls when the held-item list has arrived. The page loads its team and opponents whenever
// it is shown.
export { matchupsItemsArrived, setupMatchups } from './page.js';
