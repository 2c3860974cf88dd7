// The data folder's lock against crashes: the service runs as its own process, is
// killed outright in the middle of writes and started again at once on the same folder.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { createClient } from '@supabase/supabase-js';
import { startAccountService } from '../../../devstack/account/index.js';
import { NO_RATE_LIMITS, PASSWORD, snapshot, uniqueEmail } from './support.js';

const SERVER = fileURLToPath(new URL('../../../devstack/account/server.js', import.meta.url));

/** Starts server.js on a free port; resolves with its address once it listens, or its output if it exits. */
function startProcess(dataDir) {
  const child = spawn(process.execPath, [SERVER, '--port', '0', '--data-dir', dataDir, '--autoconfirm'], {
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

describe('account data folder lock', () => {
  let dataDir;
  const running = [];
  before(async () => {
    dataDir = await mkdtemp(join(tmpdir(), 'cvt-account-lock-'));
  });
  after(async () => {
    for (const p of running) if (p.child.exitCode === null && p.child.signalCode === null) p.child.kill('SIGKILL');
    await Promise.all(running.map((p) => p.exited));
    await rm(dataDir, { recursive: true, force: true });
  });

  test('killed with SIGKILL in the middle of saves, the service starts again at once and keeps every acknowledged save', async () => {
    const first = startProcess(dataDir);
    running.push(first);
    const { url } = await first.ready;
    assert.ok(url, 'first start');
    const sb = sbClient(url);
    const email = uniqueEmail('crash');
    const signUp = await sb.auth.signUp({ email, password: PASSWORD });
    assert.equal(signUp.error, null);
    const userId = signUp.data.user.id;

    // Saves run back to back on four lanes; the kill lands while several are in flight.
    const acknowledged = [];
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
    while (acknowledged.length < 40 && lanesDone < lanes.length) await new Promise((r) => setImmediate(r));
    assert.ok(acknowledged.length >= 40, 'saves were running when the kill came');
    first.child.kill('SIGKILL');
    assert.equal((await first.exited).signal, 'SIGKILL');
    stop = true;
    await Promise.allSettled(lanes);

    const second = startProcess(dataDir);
    running.push(second);
    const started = await second.ready;
    assert.ok(started.url, `restart refused: ${started.out}`);

    const again = sbClient(started.url);
    assert.equal((await again.auth.signInWithPassword({ email, password: PASSWORD })).error, null);
    const { data: rows, error } = await again.from('saved_teams').select('id').eq('user_id', userId);
    assert.equal(error, null);
    const kept = new Set(rows.map((r) => r.id));
    assert.deepEqual(
      acknowledged.filter((id) => !kept.has(id)),
      [],
      'every acknowledged save is kept',
    );

    // While it runs, a second service on the folder is refused and names the holder.
    const third = startProcess(dataDir);
    running.push(third);
    const refused = await third.ready;
    assert.equal(refused.exitCode, 1);
    assert.match(refused.out, new RegExp(`in use by process ${second.child.pid}`));
    second.child.kill('SIGTERM');
    assert.equal((await second.exited).code, 0);
  });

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
