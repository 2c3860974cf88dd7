// The function runtime (/functions/v1/<name>). The functions are the very
// files a deployment runs (supabase/functions/<name>/index.ts): each is
// compiled from TypeScript once at start, given a small stand-in for the Deno
// globals it uses (Deno.env.get, Deno.serve) and the installed client library
// for its npm: import, and then called with a web Request per HTTP request.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { readBody, send } from './http.js';

const FUNCTION_NAMES = ['delete-account'];
const clientModule = import.meta.resolve('@supabase/supabase-js');

let instances = 0;

async function loadFunction(file, env) {
  const { transform } = await import('esbuild');
  const source = await readFile(file, 'utf8');
  const { code } = await transform(source, { loader: 'ts', format: 'esm', target: 'node20', sourcefile: file });
  const rewritten = code.replace(/(["'])npm:@supabase\/supabase-js(@[^"']*)?\1/g, JSON.stringify(clientModule));
  if (/from\s*["'](?:npm|jsr|https?):/.test(rewritten)) throw new Error(`${file}: an import this runtime cannot provide`);
  // Deno has WebSocket built in; Node 20 does not, and the client library
  // looks for it when created (it is used only for realtime, never here).
  globalThis.WebSocket ??= class WebSocketUnavailable {
    constructor() {
      throw new Error('WebSocket is not available in the local function runtime');
    }
  };
  let handler = null;
  const id = `cvtFunction${(instances += 1)}`;
  globalThis.__cvtDeno ??= new Map();
  globalThis.__cvtDeno.set(id, {
    env: { get: (name) => env[name] },
    serve(fn) {
      handler = typeof fn === 'function' ? fn : fn?.handler;
    },
  });
  // `Deno` is bound per module so two services in one process keep their own settings.
  const wrapped = `const Deno = globalThis.__cvtDeno.get(${JSON.stringify(id)});\n${rewritten}`;
  await import(`data:text/javascript;base64,${Buffer.from(wrapped).toString('base64')}`);
  globalThis.__cvtDeno.delete(id);
  if (!handler) throw new Error(`${file} did not call Deno.serve`);
  return handler;
}

export async function createFunctions(ctx, functionsDir) {
  const handlers = new Map();
  const env = () => ({
    SUPABASE_URL: ctx.url,
    SUPABASE_ANON_KEY: ctx.settings.publishableKey,
    SUPABASE_SERVICE_ROLE_KEY: ctx.serviceRoleKey,
  });
  // Loaded on first use: the service's own address is known only after listen().
  const load = (name) => {
    if (!handlers.has(name)) {
      const pending = loadFunction(join(functionsDir, name, 'index.ts'), env());
      pending.catch(() => handlers.delete(name));
      handlers.set(name, pending);
    }
    return handlers.get(name);
  };

  async function route(req, res, name) {
    if (!FUNCTION_NAMES.includes(name)) {
      return send(res, 404, { code: 'NOT_FOUND', message: 'Requested function was not found' });
    }
    const handler = await load(name);
    const body = req.method === 'GET' || req.method === 'HEAD' ? undefined : await readBody(req);
    const headers = new Headers();
    for (const [key, value] of Object.entries(req.headers)) {
      if (typeof value === 'string') headers.set(key, value);
    }
    const request = new Request(`${ctx.url}${req.url}`, { method: req.method, headers, body: body || undefined });
    const response = await handler(request);
    const replyHeaders = {};
    response.headers.forEach((value, key) => {
      replyHeaders[key] = value;
    });
    return send(res, response.status, await response.text(), replyHeaders);
  }

  return { route, preload: () => Promise.all(FUNCTION_NAMES.map(load)) };
}
