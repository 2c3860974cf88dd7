// The fixed ports of the local setup, read from the devstack build profile so that the
// profile stays their one home: corvantis-serve (the address e-mail links lead to),
// the data mirror and the account service. For Node code: stand-ins, tests, tools, benchmarks.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

/** config/devstack.json as written. */
export const DEVSTACK_PROFILE = Object.freeze(JSON.parse(readFileSync(new URL('../config/devstack.json', import.meta.url), 'utf8')));

const origin = (address) => new URL(address).origin;

/** Origins (`http://127.0.0.1:PORT`) of the three local servers. */
export const ORIGINS = Object.freeze({
  serve: origin(DEVSTACK_PROFILE.authRedirectUrl),
  mirror: origin(DEVSTACK_PROFILE.pokeapiBase),
  account: origin(DEVSTACK_PROFILE.supabaseUrl),
});

/** Their port numbers. */
export const PORTS = Object.freeze({
  serve: Number(new URL(ORIGINS.serve).port),
  mirror: Number(new URL(ORIGINS.mirror).port),
  account: Number(new URL(ORIGINS.account).port),
});

// Run as a program, prints one port by name (for shell scripts): node devstack/ports.js mirror
if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const port = PORTS[process.argv[2]];
  if (port === undefined) {
    console.error(`usage: node devstack/ports.js ${Object.keys(PORTS).join('|')}`);
    process.exit(2);
  }
  console.log(port);
}
