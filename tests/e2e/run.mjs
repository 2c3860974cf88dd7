#!/usr/bin/env node
// Runs the end-to-end tests: starts the local stand-ins on their devstack ports
// (unless they already run), runs node:test over the given files (default: this
// folder) one file at a time, since the stand-ins' switches are shared, then stops
// what it started.
//
//   node tests/e2e/run.mjs [files or folders…]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const reporter = process.env.REPORTER || (process.env.CI ? 'tap' : 'spec');

function portOpen(port) {
  return new Promise((resolve) => {
    const sock = net.connect({ host: '127.0.0.1', port });
    sock.once('connect', () => { sock.destroy(); resolve(true); });
    sock.once('error', () => resolve(false));
  });
}

function startService(name, script, port, extraArgs = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, '--port', String(port), ...extraArgs], {
      cwd: root, stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    const timer = setTimeout(() => { child.kill('SIGKILL'); reject(new Error(`${name} did not start in 90 s:\n${out}`)); }, 90000);
    const onData = (d) => {
      out += d;
      if (/listening on http/.test(out)) {
        clearTimeout(timer);
        child.stdout.off('data', onData);
        child.stdout.resume();
        child.stderr.on('data', (e) => process.stderr.write(`[${name}] ${e}`));
        resolve(child);
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', (d) => { out += d; });
    child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`${name} exited (${code}):\n${out}`)); });
  });
}

async function main() {
  const started = [];
  const services = [
    { name: 'mirror', script: 'devstack/mirror/server.js', port: 47801 },
    { name: 'account', script: 'devstack/account/server.js', port: 47802, args: (dir) => ['--data-dir', dir] },
  ];
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-e2e-'));
  const stop = () => { for (const c of started) if (c.exitCode === null) c.kill('SIGTERM'); };
  process.on('SIGINT', () => { stop(); process.exit(130); });
  process.on('SIGTERM', () => { stop(); process.exit(143); });
  try {
    for (const s of services) {
      if (!fs.existsSync(path.join(root, s.script))) continue;
      if (await portOpen(s.port)) continue;
      const child = await startService(s.name, s.script, s.port, s.args ? s.args(path.join(dataDir, s.name)) : []);
      child.removeAllListeners('exit');
      started.push(child);
    }
    const targets = process.argv.slice(2);
    const code = await new Promise((resolve) => {
      const child = spawn(process.execPath, ['--test', '--test-concurrency=1', `--test-reporter=${reporter}`,
        ...(targets.length ? targets : ['tests/e2e/'])], { cwd: root, stdio: 'inherit' });
      child.once('exit', (c, sig) => resolve(c ?? (sig ? 1 : 0)));
    });
    process.exitCode = code;
  } catch (err) {
    console.error(`e2e: ${err.message}`);
    process.exitCode = 1;
  } finally {
    stop();
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

main();
