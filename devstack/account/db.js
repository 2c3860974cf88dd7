// The two database back ends behind one small interface:
//   exec(sql)            run a script of several statements (setup)
//   query(sql, params)   one parameterised statement as the owner → rows
//   tx(fn)               fn(q) inside one transaction; q(sql, params) → rows
//   close()
// Embedded: PGlite (real PostgreSQL compiled to WebAssembly) in a folder.
// Server: Debian's PostgreSQL, either a private cluster started here
// (initdb + pg_ctl, socket only) or an existing server by connection string.
import { execFile as execFileCb } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { appendFile, chmod, chown, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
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

const quoteConf = (value) => `'${String(value).replace(/\\/g, '\\\\').replace(/'/g, "''")}'`;

/**
 * Starts a private PostgreSQL cluster reachable only through a Unix socket in
 * a folder of its own. As root the server runs as the postgres system user in
 * a temporary folder (dropped on close); otherwise it lives in `dir`.
 */
export async function openPostgresCluster(dir) {
  const bin = findPostgresBin();
  if (!bin) throw new Error('PostgreSQL server binaries not found (install the Debian package "postgresql")');
  const asRoot = process.getuid?.() === 0;
  let base;
  let temporary = false;
  if (asRoot) {
    base = await mkdtemp(join(tmpdir(), 'corvantis-account-pg-'));
    temporary = true;
  } else {
    base = join(dir, 'postgres');
    await mkdir(base, { recursive: true });
  }
  const dataDir = join(base, 'data');
  const sockDir = join(base, 'sock');
  await mkdir(sockDir, { recursive: true });
  await chmod(base, 0o700);
  await chmod(sockDir, 0o700);
  const run = async (tool, args) => {
    const file = join(bin, tool);
    if (asRoot) return execFile('runuser', ['-u', 'postgres', '--', file, ...args], { cwd: '/' });
    return execFile(file, args);
  };
  if (asRoot) {
    const { uid, gid } = await postgresUser();
    await chown(base, uid, gid);
    await chown(sockDir, uid, gid);
  }
  if (!existsSync(join(dataDir, 'PG_VERSION'))) {
    await run('initdb', ['-D', dataDir, '-U', 'postgres', '--auth=trust', '--encoding=UTF8', '--no-locale']);
    const conf = [
      '',
      "listen_addresses = ''",
      `unix_socket_directories = ${quoteConf(sockDir)}`,
      'unix_socket_permissions = 0700',
      'fsync = off',
      '',
    ].join('\n');
    await appendFile(join(dataDir, 'postgresql.conf'), conf);
  }
  await run('pg_ctl', ['-D', dataDir, '-l', join(base, 'server.log'), '-w', '-t', '60', 'start']);
  const { default: pg } = await import('pg');
  const pool = new pg.Pool({ host: sockDir, user: 'postgres', database: 'postgres', max: 8 });
  pool.on('error', () => {}); // a dropped idle connection must not end the service
  const stop = async () => {
    await run('pg_ctl', ['-D', dataDir, '-m', 'fast', '-w', 'stop']).catch(() => {});
    if (temporary) await rm(base, { recursive: true, force: true });
  };
  try {
    await pool.query('select 1');
  } catch (err) {
    await pool.end().catch(() => {});
    await stop();
    throw err;
  }
  return wrapPool(pool, stop);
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
