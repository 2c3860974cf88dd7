#!/usr/bin/env node
// Starts the data mirror on 127.0.0.1.
//   node devstack/mirror/server.js [--port N] [--delay MS] [--status CODE] [--drop]
//     [--malformed] [--hostile] [--mc-form [SLUG]] [--serebii-cors]
//     [--shape KEY[=VALUE]]...
import { parseArgs } from 'node:util';
import { startMirror } from './index.js';
import { parseShapes } from './lib/faults.js';
import { PORTS } from '../ports.js';

let values;
try {
  ({ values } = parseArgs({
    options: {
      port: { type: 'string', default: String(PORTS.mirror) },
      delay: { type: 'string' },
      status: { type: 'string' },
      drop: { type: 'boolean' },
      malformed: { type: 'boolean' },
      hostile: { type: 'boolean' },
      'mc-form': { type: 'string' },
      'serebii-cors': { type: 'boolean' },
      shape: { type: 'string', multiple: true },
    },
    allowPositionals: false,
    strict: true,
    // "--mc-form" alone means the first regulation form.
    args: process.argv
      .slice(2)
      .flatMap((a, i, all) => (a === '--mc-form' && (i === all.length - 1 || all[i + 1].startsWith('--')) ? ['--mc-form=true'] : [a])),
  }));
} catch (e) {
  console.error(`mirror: ${e.message}`);
  process.exit(2);
}

const shapes = parseShapes(values.shape ?? []);
const mcForm = values['mc-form'] === undefined ? undefined : values['mc-form'] === 'true' ? true : values['mc-form'];

try {
  const mirror = await startMirror({
    port: Number(values.port),
    ...(values.delay !== undefined && { delay: Number(values.delay) }),
    ...(values.status !== undefined && { status: Number(values.status) }),
    ...(values.drop && { drop: true }),
    ...(values.malformed && { malformed: true }),
    ...(values.hostile && { hostile: true }),
    ...(values['serebii-cors'] && { serebiiCors: true }),
    ...(mcForm !== undefined && { mcForm }),
    shapes,
  });
  console.log(`mirror listening on ${mirror.url}`);
  const stop = () => mirror.close().then(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
} catch (e) {
  console.error(`mirror: ${e.message}`);
  process.exit(1);
}
