// The two database back ends behind one small interface:
//   exec(sql)            run a script of several statements (setup)
//   query(sql, params)   one parameterised statement as the owner → rows
//   tx(fn)               fn(q) inside one transaction; q(sql, params) → rows
//   close()
// Embedded: PGlite (real PostgreSQL compiled to WebAssembly) in a folder.
// Server: Debian's PostgreSQL, either a private cluster started here
// (initdb, then postgres as a child of this process, socket only) or an existing
// server by connection string.
import { execFile as execFileCb, spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { chmod, chown, mkdir, open, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

const execFile = promisify(execFileCb);

export async function openPglite(dir) {
  const { PGlite } = await import('@electric-sql/pglite');
  await mkdir(dir, { recursive: true });
  const pg = await PGlite.create(dir);
  // One connection: run everything one after the other.
  let chain = Promise.resolve();
  const serial = (work) => {
    const run = chain.then(work, work);
    chain = run.then(
      () => undefined,
      () => undefined,
    );
    return run;
  };
  return {
    kind: 'pglite',
    exec: (sql) => serial(() => pg.exec(sql)),
    query: (sql, params = []) => serial(async () => (await pg.query(sql, params)).rows),
    tx: (fn) => serial(() => pg.transaction((tx) => fn(async (sql, params = []) => (await tx.query(sql, params)).rows))),
    close: () => serial(() => pg.close()),
  };
}

function wrapPool(pool, extraClose) {
  return {
    kind: 'postgres',
    exec: (sql) => pool.query(sql),
    query: async (sql, params = []) => (await pool.query(sql, params)).rows,
    tx: async (fn) => {
      const client = await pool.connect();
      try {
        await client.query('begin');
        const result = await fn(async (sql, params = []) => (await client.query(sql, params)).rows);
        await client.query('commit');
        return result;
      } catch (err) {
        await client.query('rollback').catch(() => {});
        throw err;
      } finally {
        client.release();
      }
    },
    close: async () => {
      await pool.end();
      if (extraClose) await extraClose();
    },
  };
}

/** The newest installed PostgreSQL server binaries, or null. */
export function findPostgresBin() {
  if (process.env.CORVANTIS_PG_BIN) {
    return existsSync(join(process.env.CORVANTIS_PG_BIN, 'initdb')) ? process.env.CORVANTIS_PG_BIN : null;
  }
  const root = '/usr/lib/postgresql';
  if (!existsSync(root)) return null;
  const versions = readdirSync(root)
    .filter((v) => existsSync(join(root, v, 'bin', 'initdb')) && existsSync(join(root, v, 'bin', 'pg_ctl')))
    .sort((a, b) => Number(b) - Number(a));
  return versions.length ? join(root, versions[0], 'bin') : null;
}

/**
 * Starts a private PostgreSQL cluster in `dir/postgres`, reachable only through a Unix
 * socket in a folder of its own (as root the server runs as the postgres system user).
 *
 * The server is this process's child and gets SIGINT (a fast shutdown) the moment this
 * process ends, also by kill -9 (the parent-death signal that setpriv(1) sets before it
 * runs postgres). A server left running by an older start is found through the cluster's
 * own lock file, postmaster.pid, and stopped before the new one starts. fsync stays on:
 * a row the service acknowledged is on disk.
 */
export async function openPostgresCluster(dir) {
  const bin = findPostgresBin();
  if (!bin) throw new Error('PostgreSQL server binaries not found (install the Debian package "postgresql")');
  const asRoot = process.getuid?.() === 0;
  const base = join(dir, 'postgres');
  const dataDir = join(base, 'data');
  const sockDir = join(base, 'sock');
  await mkdir(sockDir, { recursive: true });
  await chmod(base, 0o700);
  await chmod(sockDir, 0o700);
  /** @type {string[]} */
  let asServerUser = [];
  if (asRoot) {
    const { uid, gid } = await postgresUser();
    // The server user has to pass through the data folder to reach its own.
    await chmod(dir, 0o711);
    await chown(base, uid, gid);
    await chown(sockDir, uid, gid);
    asServerUser = ['--reuid', String(uid), '--regid', String(gid), '--init-groups'];
  }
  const run = (tool, args) => execFile('setpriv', [...asServerUser, '--', join(bin, tool), ...args], { cwd: '/' });
  if (asRoot) {
    try {
      await execFile('setpriv', [...asServerUser, '--', 'test', '-w', base]);
    } catch {
      throw new Error(
        `the postgres user cannot reach ${base}: give the folders above it search permission (chmod o+x) or choose another data folder`,
      );
    }
  }
  if (!existsSync(join(dataDir, 'PG_VERSION'))) {
    try {
      await run('initdb', ['-D', dataDir, '-U', 'postgres', '--auth=trust', '--encoding=UTF8', '--no-locale']);
    } catch (err) {
      throw new Error(`initdb failed in ${dataDir}: ${firstLine(err)}`, { cause: err });
    }
  }
  await stopOrphan(dataDir);
  const log = await open(join(base, 'server.log'), 'a');
  const server = spawn(
    'setpriv',
    [
      ...asServerUser,
      '--pdeathsig',
      'INT',
      '--',
      join(bin, 'postgres'),
      '-D',
      dataDir,
      '-k',
      sockDir,
      '-c',
      'listen_addresses=',
      '-c',
      'unix_socket_permissions=0700',
      // The command line wins over postgresql.conf, also over a cluster made with fsync off.
      '-c',
      'fsync=on',
      '-c',
      'synchronous_commit=on',
      '-c',
      'full_page_writes=on',
    ],
    { cwd: '/', stdio: ['ignore', log.fd, log.fd] },
  );
  await log.close();
  const exited = new Promise((resolve) => server.once('exit', (code, signal) => resolve({ code, signal })));
  server.once('error', () => {});
  const { default: pg } = await import('pg');
  const pool = new pg.Pool({ host: sockDir, user: 'postgres', database: 'postgres', max: 8 });
  pool.on('error', () => {}); // a dropped idle connection must not end the service
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGINT');
    await exited;
  };
  try {
    await whenReady(pool, exited, join(base, 'server.log'));
  } catch (err) {
    await pool.end().catch(() => {});
    await stop();
    throw err;
  }
  return wrapPool(pool, stop);
}

function firstLine(err) {
  return String(err?.stderr || err?.message || err)
    .trim()
    .split('\n')[0];
}

/** Waits until the server answers, at most 60 s; fails with the log's last line when it ends first. */
async function whenReady(pool, exited, logFile) {
  let ended = null;
  exited.then((how) => {
    ended = how;
  });
  const deadline = Date.now() + 60_000;
  for (;;) {
    try {
      await pool.query('select 1');
      return;
    } catch (err) {
      if (ended || Date.now() > deadline) {
        const lines = (await readFile(logFile, 'utf8').catch(() => '')).trim().split('\n');
        throw new Error(`PostgreSQL did not start: ${lines.at(-1) || firstLine(err)}`, { cause: err });
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch (err) {
    return err.code === 'EPERM';
  }
};

/**
 * A server still running on the cluster (its service was killed before the parent-death
 * signal existed, or by a start of another kind): its postmaster.pid names it and its
 * data folder. Only a postgres process on this very folder is stopped; the caller holds
 * the data folder's lock, so no running service owns it.
 */
async function stopOrphan(dataDir) {
  const lines = (await readFile(join(dataDir, 'postmaster.pid'), 'utf8').catch(() => '')).split('\n');
  const pid = Number(lines[0]);
  if (!Number.isInteger(pid) || pid <= 1 || lines[1] !== dataDir || !alive(pid)) return;
  const command = await readFile(`/proc/${pid}/cmdline`, 'utf8').catch(() => '');
  if (!command.split('\0')[0].endsWith('postgres')) return;
  // Fast shutdown first; an immediate one (crash recovery at the next start) if it hangs.
  for (const [signal, wait] of /** @type {const} */ ([
    ['SIGINT', 20_000],
    ['SIGQUIT', 10_000],
  ])) {
    try {
      process.kill(pid, signal);
    } catch {
      return;
    }
    const until = Date.now() + wait;
    while (Date.now() < until) {
      if (!alive(pid) || !existsSync(join(dataDir, 'postmaster.pid'))) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  throw new Error(`a PostgreSQL server (process ${pid}) still runs on ${dataDir}`);
}

export async function openPostgresUrl(connectionString) {
  const { default: pg } = await import('pg');
  const pool = new pg.Pool({ connectionString, max: 8 });
  pool.on('error', () => {});
  await pool.query('select 1');
  return wrapPool(pool);
}

async function postgresUser() {
  const { stdout: uid } = await execFile('id', ['-u', 'postgres']);
  const { stdout: gid } = await execFile('id', ['-g', 'postgres']);
  return { uid: Number(uid.trim()), gid: Number(gid.trim()) };
}
