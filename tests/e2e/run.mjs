#!/usr/bin/env node
// Runs the end-to-end tests: starts the local stand-ins on their devstack ports
// (unless they already run), runs node:test over the given files (default: this
// folder) one file at a time, since the stand-ins' switches are shared, then stops
// what it started.
//
//   node tests/e2e/run.mjs [files or folders…]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { STAND_INS, startStandIns } from '../../devstack/services.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const STAND_INS_URL = { account: `http://127.0.0.1:${STAND_INS.account.port}` };
const reporter = process.env.REPORTER || (process.env.CI ? 'tap' : 'spec');

// The tests sign up and sign in from one address far more often than a person does:
// the account stand-in's rate limits are switched off for the run (its own tests cover them).
const NO_RATE_LIMITS = {
  signIn: { perClient: null, perAddress: null },
  signUp: { perClient: null, perAddress: null },
  recover: { perClient: null, perAddress: null },
  token: { perClient: null },
};

async function relaxAccountLimits() {
  const res = await fetch(`${STAND_INS_URL.account}/__settings`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ rateLimits: NO_RATE_LIMITS }),
  });
  if (!res.ok) throw new Error(`account stand-in refused its test settings: ${res.status} ${await res.text()}`);
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-e2e-'));
  let standIns = { stop: async () => {} };
  // The stand-ins are gone before their data folder is removed and the next layer
  // starts its own on the same ports.
  const finish = async (code) => {
    await standIns.stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
    process.exit(code);
  };
  process.on('SIGINT', () => finish(130));
  process.on('SIGTERM', () => finish(143));
  try {
    standIns = await startStandIns({ accountDataDir: path.join(dataDir, 'account') });
    await relaxAccountLimits();
    const targets = process.argv.slice(2);
    const code = await new Promise((resolve) => {
      const child = spawn(
        process.execPath,
        ['--test', '--test-concurrency=1', `--test-reporter=${reporter}`, ...(targets.length ? targets : ['tests/e2e/'])],
        { cwd: root, stdio: 'inherit' },
      );
      child.once('exit', (c, sig) => resolve(c ?? (sig ? 1 : 0)));
    });
    await finish(code);
  } catch (err) {
    console.error(`e2e: ${err.message}`);
    await finish(1);
  }
}

main();
