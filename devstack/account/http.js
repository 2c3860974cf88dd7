// Small HTTP helpers shared by the auth, table and function routes: bounded
// body reading, JSON replies and the cross-origin headers the browser client
// needs (every call from the page is preflighted).

export const MAX_BODY_BYTES = 1024 * 1024;

export const CORS_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
  'Access-Control-Allow-Headers':
    'apikey, authorization, content-type, content-profile, accept-profile, prefer, x-client-info, x-supabase-api-version',
  'Access-Control-Expose-Headers': 'Content-Range, Location, X-Supabase-Api-Version, x-relay-error',
  'Access-Control-Max-Age': '86400',
};

export class BodyError extends Error {
  constructor(kind, message) {
    super(message);
    this.kind = kind; // 'too_large' | 'bad_json'
  }
}

const UTF8 = new TextDecoder('utf-8', { fatal: true });

/** Reads the request body as UTF-8 text, refusing more than MAX_BODY_BYTES and bytes that are no UTF-8. */
export function readBody(req) {
  return new Promise((resolve, reject) => {
    const declared = Number(req.headers['content-length']);
    if (Number.isFinite(declared) && declared > MAX_BODY_BYTES) {
      req.resume();
      reject(new BodyError('too_large', `Request body exceeds ${MAX_BODY_BYTES} bytes`));
      return;
    }
    const chunks = [];
    let size = 0;
    let failed = false;
    req.on('data', (chunk) => {
      if (failed) return;
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        failed = true;
        chunks.length = 0;
        reject(new BodyError('too_large', `Request body exceeds ${MAX_BODY_BYTES} bytes`));
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => {
      if (failed) return;
      try {
        resolve(UTF8.decode(Buffer.concat(chunks)));
      } catch {
        reject(new BodyError('bad_json', 'Request body is not UTF-8 text'));
      }
    });
    req.on('error', (err) => {
      if (!failed) {
        failed = true;
        reject(err);
      }
    });
  });
}

/** Deeper bodies are refused before parsing: nothing the client sends nests past a few levels. */
export const MAX_JSON_DEPTH = 64;

/** The deepest nesting of arrays and objects in a JSON text (strings skipped), in one pass. */
export function jsonDepth(text) {
  let depth = 0;
  let deepest = 0;
  let inString = false;
  for (let i = 0; i < text.length; i += 1) {
    const ch = text.charCodeAt(i);
    if (inString) {
      if (ch === 0x5c)
        i += 1; // backslash: the next character is escaped
      else if (ch === 0x22) inString = false;
    } else if (ch === 0x22) inString = true;
    else if (ch === 0x5b || ch === 0x7b) {
      depth += 1;
      if (depth > deepest) deepest = depth;
    } else if (ch === 0x5d || ch === 0x7d) depth -= 1;
  }
  return deepest;
}

/** Reads a JSON body; an empty body reads as `emptyValue`. */
export async function readJson(req, emptyValue = {}) {
  const text = await readBody(req);
  if (text.trim() === '') return emptyValue;
  if (jsonDepth(text) > MAX_JSON_DEPTH) {
    throw new BodyError('bad_json', `Request body nests deeper than ${MAX_JSON_DEPTH} levels`);
  }
  let value;
  try {
    value = JSON.parse(text);
  } catch (err) {
    throw new BodyError('bad_json', `Could not parse request body as JSON: ${err.message}`);
  }
  const bad = badText(value);
  if (bad) throw new BodyError('bad_json', `Request body holds ${bad}`);
  return value;
}

// PostgreSQL stores no NUL in text or JSON, and a lone UTF-16 surrogate is no character:
// such input is the client's fault (400), never a failure of the service (500).
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

/** What is wrong with a text anywhere in a parsed value (keys included), or ''. @param {unknown} value */
export function badText(value) {
  const stack = [value];
  while (stack.length) {
    const v = stack.pop();
    if (typeof v === 'string') {
      if (v.includes('\u0000')) return 'a NUL character';
      if (LONE_SURROGATE.test(v)) return 'malformed text';
    } else if (v && typeof v === 'object') {
      for (const [k, inner] of Object.entries(v)) stack.push(k, inner);
    }
  }
  return '';
}

export function send(res, status, body, headers = {}, { cors = true } = {}) {
  if (res.headersSent) return;
  const payload = body === undefined || body === null ? '' : typeof body === 'string' ? body : JSON.stringify(body);
  // Header names merge case-insensitively: a function's own CORS headers replace ours.
  const head = {};
  for (const [key, value] of Object.entries(cors ? { ...CORS_HEADERS, ...headers } : headers)) {
    if (key.toLowerCase() !== 'content-length') head[key.toLowerCase()] = value;
  }
  if (payload !== '' && !head['content-type']) head['content-type'] = 'application/json; charset=utf-8';
  head['content-length'] = Buffer.byteLength(payload);
  res.writeHead(status, head);
  res.end(payload);
}

/** The bearer token of the Authorization header, or null. */
export function bearerToken(req) {
  const value = req.headers.authorization;
  if (typeof value !== 'string') return null;
  const match = /^Bearer\s+(\S+)\s*$/i.exec(value);
  return match ? match[1] : null;
}
