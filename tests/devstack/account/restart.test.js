// The data folder's lock against crashes: the service runs as its own process, is
// killed outright in the middle of writes and started again at once on the same folder,
// over both database back ends.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { createClient } from '@supabase/supabase-js';
import { findPostgresBin } from '../../../devstack/account/db.js';
import { startAccountService } from '../../../devstack/account/index.js';
import { NO_RATE_LIMITS, PASSWORD, snapshot, tempDir, uniqueEmail } from './support.js';

const SERVER = fileURLToPath(new URL('../../../devstack/account/server.js', import.meta.url));

/** Starts server.js on a free port; resolves with its address once it listens, or its output if it exits. */
function startProcess(dataDir, backend = 'pglite') {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--backend', backend, '--data-dir', dataDir, '--autoconfirm'], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env, CORVANTIS_ACCOUNT_RATE_LIMITS: JSON.stringify(NO_RATE_LIMITS) },
  });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const ready = new Promise((resolve) => {
    let out = '';
    const onData = (d) => {
      out += d;
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (m) resolve({ url: m[1] });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', (d) => {
      out += d;
    });
    exited.then(({ code }) => resolve({ exitCode: code, out }));
  });
  return { child, ready, exited };
}

const sbClient = (url) =>
  createClient(url, 'sb_publishable_corvantisLocalDevstackKey000000', {
    auth: { persistSession: false, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: class {} },
  });

const pgBin = findPostgresBin();

/** The server process a PostgreSQL cluster's lock file names, or null. */
function clusterServer(dataDir) {
  const file = join(dataDir, 'postgres', 'data', 'postmaster.pid');
  if (!existsSync(file)) return null;
  const pid = Number(readFileSync(file, 'utf8').split('\n')[0]);
  try {
    process.kill(pid, 0);
    return readFileSync(`/proc/${pid}/stat`, 'utf8').split(' ')[2] === 'Z' ? null : pid;
  } catch {
    return null;
  }
}

async function gone(check, ms) {
  const until = Date.now() + ms;
  while (check() && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
  return !check();
}

/** Signs up a user and saves on four lanes back to back until `stopped()`; the ids acknowledged. */
async function saveLanes(url, acknowledged) {
  const sb = sbClient(url);
  const email = uniqueEmail('crash');
  const signUp = await sb.auth.signUp({ email, password: PASSWORD });
  assert.equal(signUp.error, null);
  const userId = signUp.data.user.id;
  let stop = false;
  const lane = async (n) => {
    for (let i = 0; !stop; i += 1) {
      const name = `lane${n}-${i}`;
      const { data, error } = await sb
        .from('saved_teams')
        .insert({ user_id: userId, name, team_data: snapshot(name), updated_at: new Date().toISOString() })
        .select('id')
        .single();
      if (error) return;
      acknowledged.push(data.id);
    }
  };
  let lanesDone = 0;
  const lanes = [0, 1, 2, 3].map((n) =>
    lane(n).finally(() => {
      lanesDone += 1;
    }),
  );
  return {
    email,
    userId,
    running: () => lanesDone < lanes.length,
    async stop() {
      stop = true;
      await Promise.allSettled(lanes);
    },
  };
}

/** Signs in again and lists the acknowledged ids that are missing. */
async function missingRows(url, { email, userId }, acknowledged) {
  const again = sbClient(url);
  assert.equal((await again.auth.signInWithPassword({ email, password: PASSWORD })).error, null);
  const { data: rows, error } = await again.from('saved_teams').select('id').eq('user_id', userId);
  assert.equal(error, null);
  const kept = new Set(rows.map((r) => r.id));
  return acknowledged.filter((id) => !kept.has(id));
}

describe('account data folder lock', () => {
  let dataDir;
  const running = [];
  before(async () => {
    dataDir = await tempDir('cvt-account-lock-');
  });
  after(async () => {
    for (const p of running) if (p.child.exitCode === null && p.child.signalCode === null) p.child.kill('SIGKILL');
    await Promise.all(running.map((p) => p.exited));
    await rm(dataDir, { recursive: true, force: true });
  });

  for (const backend of ['pglite', 'postgres']) {
    const skip = backend === 'postgres' && !pgBin ? 'PostgreSQL server binaries not found' : false;
    test(
      `${backend}: killed with SIGKILL in the middle of saves, the service leaves nothing running, starts again at once and keeps every acknowledged save`,
      { skip },
      async () => {
        const dir = join(dataDir, backend);
        const first = startProcess(dir, backend);
        running.push(first);
        const { url } = await first.ready;
        assert.ok(url, 'first start');

        // Saves run back to back on four lanes; the kill lands while several are in flight.
        const acknowledged = [];
        const lanes = await saveLanes(url, acknowledged);
        while (acknowledged.length < 40 && lanes.running()) await new Promise((r) => setImmediate(r));
        assert.ok(acknowledged.length >= 40, 'saves were running when the kill came');
        const server = clusterServer(dir);
        assert.equal(server !== null, backend === 'postgres', 'a PostgreSQL server runs on the folder');
        first.child.kill('SIGKILL');
        assert.equal((await first.exited).signal, 'SIGKILL');
        await lanes.stop();
        if (server) assert.ok(await gone(() => clusterServer(dir) === server, 15_000), 'the database server ends with the service');

        const second = startProcess(dir, backend);
        running.push(second);
        const started = await second.ready;
        assert.ok(started.url, `restart refused: ${started.out}`);
        assert.deepEqual(await missingRows(started.url, lanes, acknowledged), [], 'every acknowledged save is kept');

        // While it runs, a second service on the folder is refused and names the holder.
        const third = startProcess(dir, backend);
        running.push(third);
        const refused = await third.ready;
        assert.equal(refused.exitCode, 1);
        assert.match(refused.out, new RegExp(`in use by process ${second.child.pid}`));
        second.child.kill('SIGTERM');
        assert.equal((await second.exited).code, 0);
        assert.equal(clusterServer(dir), null, 'a stopped service leaves no database server');
      },
    );
  }

  test(
    'a PostgreSQL server left running on the cluster is found by its lock file and stopped; the next start keeps the rows',
    { skip: pgBin ? false : 'PostgreSQL server binaries not found' },
    async () => {
      const dir = join(dataDir, 'orphan');
      const first = startProcess(dir, 'postgres');
      running.push(first);
      const { url } = await first.ready;
      assert.ok(url, 'first start');
      const acknowledged = [];
      const lanes = await saveLanes(url, acknowledged);
      while (acknowledged.length < 10 && lanes.running()) await new Promise((r) => setImmediate(r));
      await lanes.stop();
      first.child.kill('SIGTERM');
      await first.exited;
      // A server as a start without a parent-death signal would leave it behind.
      const cluster = join(dir, 'postgres');
      const asServerUser = process.getuid?.() === 0 ? ['runuser', '-u', 'postgres', '--'] : [];
      const [cmd, ...args] = [
        ...asServerUser,
        join(pgBin, 'pg_ctl'),
        '-D',
        join(cluster, 'data'),
        '-o',
        `-k ${join(cluster, 'sock')} -c listen_addresses=`,
        '-w',
        'start',
      ];
      execFileSync(cmd, args, { stdio: 'ignore' });
      const orphan = clusterServer(dir);
      assert.ok(orphan, 'the left-over server runs');

      const second = startProcess(dir, 'postgres');
      running.push(second);
      const started = await second.ready;
      assert.ok(started.url, `start refused: ${started.out}`);
      assert.notEqual(clusterServer(dir), orphan);
      assert.deepEqual(await missingRows(started.url, lanes, acknowledged), []);
      second.child.kill('SIGTERM');
      assert.equal((await second.exited).code, 0);
    },
  );

  test('a lock file left by a process that did not hold the lock does not block a start', async () => {
    // Process 1 is alive, as a reused process id would be: only the kernel's lock counts.
    const dir = await mkdtemp(join(tmpdir(), 'cvt-account-stale-'));
    try {
      await writeFile(join(dir, 'service.lock'), '1\n');
      const service = await startAccountService({ port: 0, dataDir: dir, rateLimits: NO_RATE_LIMITS });
      await assert.rejects(startAccountService({ port: 0, dataDir: dir }), /in use by process \d+/);
      await service.close();
      const reopened = await startAccountService({ port: 0, dataDir: dir });
      await reopened.close();
    } finally {
      await rm(dir, { recursive: true, force: true });
    }
  });
});
