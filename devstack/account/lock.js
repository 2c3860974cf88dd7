// One service per data folder: a second PGlite on the same files would corrupt them.
//
// The lock is flock(2) on `service.lock`, which the kernel drops the moment the last
// descriptor of the open file goes, so a service killed outright (kill -9, a crash,
// the machine's OOM killer) never leaves a lock behind, and a restart right after it
// works. Node has no flock of its own: the file is opened here and `flock(1)` of
// util-linux is run once on that very descriptor (passed as its fd 3). flock locks
// belong to the open file, not the process, so the lock stays with this process's
// descriptor after the helper has exited; no helper process lives on.
//
// Why not a pid file checked with kill(pid, 0) or /proc/<pid>/stat: that is true for a
// zombie and for a reused process id, it cannot see a holder in another pid namespace,
// and removing a stale file races with a second starter. The kernel's lock has none
// of these gaps.
import { spawn } from 'node:child_process';
import { constants } from 'node:fs';
import { open } from 'node:fs/promises';
import { join } from 'node:path';

export const LOCK_FILE = 'service.lock';
const CONFLICT = 75; // flock(1)'s exit code when the lock is taken (-E)

function runFlock(args, fd) {
  return new Promise((resolve, reject) => {
    const child = spawn('flock', args, { stdio: ['ignore', 'ignore', 'pipe', fd] });
    let err = '';
    child.stderr.on('data', (d) => {
      err += d;
    });
    child.once('error', (e) => reject(new Error(`flock(1) could not run (util-linux): ${e.message}`)));
    child.once('exit', (code, signal) => resolve({ code: code ?? (signal ? 1 : 0), err: err.trim() }));
  });
}

/**
 * Locks the data folder or fails with the holder's process id.
 * @returns {Promise<() => Promise<void>>} unlock
 */
export async function lockDataDir(dataDir) {
  const file = join(dataDir, LOCK_FILE);
  const handle = await open(file, constants.O_RDWR | constants.O_CREAT, 0o600);
  let result;
  try {
    result = await runFlock(['--nonblock', '--conflict-exit-code', String(CONFLICT), '3'], handle.fd);
  } catch (err) {
    await handle.close();
    throw err;
  }
  if (result.code !== 0) {
    const holder = (await handle.readFile('utf8').catch(() => '')).trim();
    await handle.close();
    if (result.code === CONFLICT) {
      throw new Error(`account data folder ${dataDir} is in use${/^\d+$/.test(holder) ? ` by process ${holder}` : ''}`);
    }
    throw new Error(`could not lock account data folder ${dataDir}: ${result.err || `flock exited ${result.code}`}`);
  }
  // The holder's id is only for that message; the lock itself is the kernel's.
  await handle.truncate(0);
  await handle.write(`${process.pid}\n`, 0);
  let released = false;
  return async () => {
    if (released) return;
    released = true;
    await handle.truncate(0).catch(() => {});
    await handle.close(); // closing the last descriptor drops the lock
  };
}
