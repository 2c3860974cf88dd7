// Starts the local stand-ins on their fixed devstack ports, unless something already
// listens there, and stops what it started. Used by the e2e runner and the benchmarks.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PORTS } from './ports.js';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// Fixed ports (config/devstack.json) below Linux's range of ephemeral ports (32768 and
// up), so that no outgoing connection of a test can be holding one when a stand-in starts.
export const STAND_INS = Object.freeze({
  mirror: { script: 'devstack/mirror/server.js', port: PORTS.mirror },
  account: { script: 'devstack/account/server.js', port: PORTS.account },
});

export function portOpen(port) {
  return new Promise((resolve) => {
    const sock = net.connect({ host: '127.0.0.1', port });
    sock.once('connect', () => {
      sock.destroy();
      resolve(true);
    });
    sock.once('error', () => resolve(false));
  });
}

function startOne(name, script, port, extraArgs) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [script, '--port', String(port), ...extraArgs], {
      cwd: root,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`${name} did not start in 90 s:\n${out}`));
    }, 90000);
    const onExit = (code) => {
      clearTimeout(timer);
      reject(new Error(`${name} exited (${code}):\n${out}`));
    };
    const onData = (d) => {
      out += d;
      if (!/listening on http/.test(out)) return;
      clearTimeout(timer);
      child.off('exit', onExit);
      child.stdout.off('data', onData);
      child.stdout.resume();
      child.stderr.removeAllListeners('data');
      child.stderr.on('data', (e) => process.stderr.write(`[${name}] ${e}`));
      resolve(child);
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', (d) => {
      out += d;
    });
    child.once('exit', onExit);
  });
}

/** Ends a child and settles once it has gone (killed outright if it lingers 10 s). */
function end(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
    child.once('exit', () => {
      clearTimeout(timer);
      resolve();
    });
    child.kill('SIGTERM');
  });
}

/**
 * @param {{ names?: string[], accountDataDir?: string }} [opts]
 * @returns {Promise<{ stop: () => Promise<void> }>} stop settles once the stand-ins have
 *   exited, so their ports and data folders are free for whatever runs next
 */
export async function startStandIns({ names = Object.keys(STAND_INS), accountDataDir } = {}) {
  const started = [];
  const stop = () => Promise.all(started.map(end)).then(() => {});
  try {
    for (const name of names) {
      const { script, port } = STAND_INS[name];
      if (!fs.existsSync(path.join(root, script))) continue;
      if (await portOpen(port)) continue;
      const args = name === 'account' && accountDataDir ? ['--data-dir', accountDataDir] : [];
      started.push(await startOne(name, script, port, args));
    }
  } catch (err) {
    await stop();
    throw err;
  }
  return { stop };
}
