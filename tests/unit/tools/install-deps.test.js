// tools/install-deps.sh's Node.js check on a machine whose node is Debian 12's 18: the
// script must fetch a Node.js >= 20 from the npm registry (here a registry of the test's
// own on loopback, serving a node-linux-ARCH package) and put it first on PATH; a node
// that is new enough is kept and nothing is fetched.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const script = path.join(root, 'tools/install-deps.sh');
const pinned = /^NODE_PACKAGE_VERSION=(\S+)$/m.exec(fs.readFileSync(script, 'utf8'))[1];
const arch = { x64: 'x64', arm64: 'arm64' }[process.arch];

function writeExecutable(file, text) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text, { mode: 0o755 });
}

/** A node-linux-ARCH tarball whose bin/node hands over to the node running this test (>= 20). */
function nodePackage(dir) {
  const pkg = path.join(dir, 'pkg');
  writeExecutable(path.join(pkg, 'package/bin/node'), `#!/bin/sh\nexec '${process.execPath}' "$@"\n`);
  fs.writeFileSync(path.join(pkg, 'package/package.json'), JSON.stringify({ name: `node-linux-${arch}`, version: pinned }));
  const tarball = path.join(dir, 'node.tgz');
  execFileSync('tar', ['-czf', tarball, '-C', pkg, 'package']);
  return fs.readFileSync(tarball);
}

/** The two requests npm makes for `npm pack NAME@VERSION`: the package document and the tarball. */
async function startRegistry(tarball) {
  const name = `node-linux-${arch}`;
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    const base = `http://127.0.0.1:${server.address().port}`;
    if (req.url === `/${name}`) {
      const dist = {
        tarball: `${base}/${name}/-/${name}-${pinned}.tgz`,
        shasum: crypto.createHash('sha1').update(tarball).digest('hex'),
        integrity: `sha512-${crypto.createHash('sha512').update(tarball).digest('base64')}`,
      };
      res.setHeader('content-type', 'application/json');
      res.end(JSON.stringify({ name, 'dist-tags': { latest: pinned }, versions: { [pinned]: { name, version: pinned, dist } } }));
    } else if (req.url === `/${name}/-/${name}-${pinned}.tgz`) {
      res.end(tarball);
    } else {
      res.statusCode = 404;
      res.end('{}');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, requests, close: () => new Promise((r) => server.close(r)) };
}

function run(env) {
  return new Promise((resolve) => {
    const child = spawn('bash', [script, 'node'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    child.stderr.on('data', (d) => (out += d));
    child.on('exit', (code) => resolve({ code, out }));
  });
}

test('a node older than 20 on PATH: install-deps fetches the pinned Node.js and puts it first on PATH', { skip: !arch }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-node-'));
  const registry = await startRegistry(nodePackage(dir));
  try {
    // Debian 12's node 18, and npm, which runs on whatever node it is given (here the
    // test's own, since npm itself needs no node 20).
    const fakeBin = path.join(dir, 'bin');
    writeExecutable(path.join(fakeBin, 'node'), '#!/bin/sh\n[ "$1" = --version ] && echo v18.19.0 && exit 0\nexit 1\n');
    const npmCli = fs.realpathSync(execFileSync('sh', ['-c', 'command -v npm'], { encoding: 'utf8' }).trim());
    writeExecutable(path.join(fakeBin, 'npm'), `#!/bin/sh\nexec '${process.execPath}' '${npmCli}' "$@"\n`);
    const nodeDir = path.join(dir, 'node');
    const env = {
      PATH: `${fakeBin}:/usr/bin:/bin`,
      HOME: dir,
      CORVANTIS_NODE_DIR: nodeDir,
      npm_config_registry: registry.url,
      npm_config_cache: path.join(dir, 'npm-cache'),
      npm_config_update_notifier: 'false',
    };
    const first = await run(env);
    assert.equal(first.code, 0, first.out);
    assert.match(first.out, new RegExp(`node on PATH is v18\\.19\\.0, the build needs >= 20: fetching node-linux-${arch}@${pinned}`));
    assert.match(first.out, new RegExp(`node ${process.version.replace(/\./g, '\\.')} at ${nodeDir}/bin/node`));
    assert.equal(
      execFileSync(path.join(nodeDir, 'bin/node'), ['-p', 'process.versions.node.split(".")[0] >= 20'], { encoding: 'utf8' }).trim(),
      'true',
    );
    assert.equal(registry.requests.filter((r) => r.endsWith('.tgz')).length, 1, registry.requests.join(' '));
    const asked = registry.requests.length;

    // A second run finds the fetched node and fetches nothing.
    const second = await run(env);
    assert.equal(second.code, 0, second.out);
    assert.doesNotMatch(second.out, /fetching/);
    assert.equal(registry.requests.length, asked);
  } finally {
    await registry.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a node of 20 or newer on PATH is kept and nothing is fetched', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'corvantis-node-'));
  try {
    const nodeDir = path.join(dir, 'node');
    const result = await run({ PATH: `${path.dirname(process.execPath)}:/usr/bin:/bin`, HOME: dir, CORVANTIS_NODE_DIR: nodeDir });
    assert.equal(result.code, 0, result.out);
    assert.equal(result.out.trim(), `install-deps: node ${process.version} at ${process.execPath}`);
    assert.equal(fs.existsSync(nodeDir), false);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
