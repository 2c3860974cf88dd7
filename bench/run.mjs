#!/usr/bin/env node
// Runs every benchmark of this folder (bench/*.mjs but this file) one after the other
// with the local stand-ins started, each printing its figures beside its floor.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startStandIns } from '../devstack/services.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const only = process.argv.slice(2);
const files = fs
  .readdirSync(here)
  .filter((f) => f.endsWith('.mjs') && f !== 'run.mjs' && !f.startsWith('_'))
  .filter((f) => only.length === 0 || only.some((o) => f.includes(o)))
  .sort();

const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-bench-'));
const standIns = await startStandIns({ accountDataDir: path.join(dataDir, 'account') });
let failed = 0;
try {
  for (const f of files) {
    console.log(`\n== ${f}`);
    const r = spawnSync(process.execPath, [path.join(here, f)], { stdio: 'inherit' });
    if (r.status !== 0) {
      failed += 1;
      console.log(`${f}: failed (exit ${r.status})`);
    }
  }
} finally {
  standIns.stop();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
