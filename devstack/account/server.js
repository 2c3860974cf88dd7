#!/usr/bin/env node
// node devstack/account/server.js [--port N] [--backend pglite|postgres]
//   [--data-dir DIR] [--database-url URL] [--autoconfirm]
import { startAccountService } from './index.js';
import { PORTS } from '../ports.js';

function parseArgs(argv) {
  const out = {};
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    const [flag, inline] = arg.includes('=') ? arg.split(/=(.*)/s) : [arg, undefined];
    const value = () => inline ?? argv[++i];
    if (flag === '--port') out.port = Number(value());
    else if (flag === '--backend') out.backend = value();
    else if (flag === '--data-dir') out.dataDir = value();
    else if (flag === '--database-url') out.databaseUrl = value();
    else if (flag === '--autoconfirm') out.confirmEmail = false;
    else if (flag === '--help' || flag === '-h') out.help = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  return out;
}

let args;
try {
  args = parseArgs(process.argv.slice(2));
} catch (err) {
  console.error(err.message);
  process.exit(2);
}
if (args.help) {
  console.log(
    `usage: node devstack/account/server.js [--port ${PORTS.account}] [--backend pglite|postgres] [--data-dir DIR] [--database-url URL] [--autoconfirm]`,
  );
  process.exit(0);
}
const port = Number.isInteger(args.port) && args.port >= 0 && args.port < 65536 ? args.port : PORTS.account;

try {
  const service = await startAccountService({ ...args, port, log: (line) => console.error(line) });
  console.log(`account service listening on ${service.url}`);
  const stop = () => {
    service.close().then(
      () => process.exit(0),
      () => process.exit(1),
    );
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
} catch (err) {
  console.error(`account service failed to start: ${err.message}`);
  process.exit(1);
}
