// Build-time configuration. tools/build-web.mjs replaces CVT_BUILD_CONFIG with the
// chosen profile (config/*.json); nothing is read from the environment at run time.
// Under node:test (no bundler) the values are empty texts, so pure modules never
// depend on them.

/* global CVT_BUILD_CONFIG */
const built = typeof CVT_BUILD_CONFIG !== 'undefined' ? CVT_BUILD_CONFIG : {};

function value(key) {
  return typeof built[key] === 'string' ? built[key] : '';
}

/** @typedef {{profile:string, pokeapiBase:string, pokeapiCsvBase:string, spriteBase:string,
 *   championsDataBase:string, showdownBase:string, serebiiMovesUrl:string, liveWebBase:string,
 *   liveRawBase:string, supabaseUrl:string, supabasePublishableKey:string, authRedirectUrl:string}} BuildConfig */

/** @type {BuildConfig} */
export const CONFIG = Object.freeze({
  profile: value('profile'),
  pokeapiBase: value('pokeapiBase'),
  pokeapiCsvBase: value('pokeapiCsvBase'),
  spriteBase: value('spriteBase'),
  championsDataBase: value('championsDataBase'),
  showdownBase: value('showdownBase'),
  serebiiMovesUrl: value('serebiiMovesUrl'),
  liveWebBase: value('liveWebBase'),
  liveRawBase: value('liveRawBase'),
  supabaseUrl: value('supabaseUrl'),
  supabasePublishableKey: value('supabasePublishableKey'),
  authRedirectUrl: value('authRedirectUrl'),
});
