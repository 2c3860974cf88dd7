// A mirror on a free port per test file, and small fetch helpers.
import { before, after } from 'node:test';
import { startMirror } from '../../../devstack/mirror/index.js';

export function useMirror(switches = {}) {
  const ctx = { url: '', api: '' };
  let mirror;
  before(async () => {
    mirror = await startMirror({ port: 0, ...switches });
    ctx.url = mirror.url;
    ctx.api = `${mirror.url}/pokeapi/api/v2`;
  });
  after(() => mirror?.close());
  return ctx;
}

export async function getJson(url, init) {
  const res = await fetch(url, init);
  if (!res.ok) throw new Error(`${res.status} for ${url}`);
  return res.json();
}

export async function getText(url, init) {
  const res = await fetch(url, init);
  if (!res.ok) throw new Error(`${res.status} for ${url}`);
  return res.text();
}

export async function control(ctx, method, body) {
  const res = await fetch(`${ctx.url}/__control`, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: res.status, body: await res.json() };
}
