// The table interface (/rest/v1/<table>) for the query forms the app uses:
// select of named columns, filters, order, limit/offset, insert, update and
// delete with the returned representation, and the single-object accept type.
// Every statement runs as the request's role with its JWT claims set for the
// transaction, so the table's row-level security decides what is reached.
// Identifiers come only from the table's catalog; values are parameters.
import { bearerToken, readJson, send } from './http.js';
import { verifyJwt } from './jwt.js';

const OBJECT_TYPE = 'application/vnd.pgrst.object+json';
const OPERATORS = { eq: '=', neq: '<>', gt: '>', gte: '>=', lt: '<', lte: '<=' };
const RESERVED = new Set(['select', 'order', 'limit', 'offset', 'columns', 'on_conflict', 'apikey']);
const MAX_IN_VALUES = 1000;
const ROLE_STATEMENTS = {
  anon: 'set local role anon',
  authenticated: 'set local role authenticated',
  service_role: 'set local role service_role',
};

export class RestError extends Error {
  constructor(status, code, message, details = null, hint = null) {
    super(message);
    this.status = status;
    this.body = { code, details, hint, message };
  }
}

const quoteIdent = (name) => `"${name.replace(/"/g, '""')}"`;

/** Reads the columns of the served tables from the catalog. */
export async function loadTables(db, names) {
  const tables = new Map();
  for (const name of names) {
    const rows = await db.query(
      `select a.attname as name, format_type(a.atttypid, a.atttypmod) as type
         from pg_attribute a
        where a.attrelid = to_regclass($1) and a.attnum > 0 and not a.attisdropped
        order by a.attnum`,
      [`public.${name}`],
    );
    if (rows.length) tables.set(name, new Map(rows.map((r) => [r.name, r.type])));
  }
  return tables;
}

function unknownColumn(table, column) {
  return new RestError(400, '42703', `column ${table}.${column} does not exist`);
}

function parseSelect(text, table, columns) {
  if (text === null || text.trim() === '' || text.trim() === '*') return '*';
  return text
    .split(',')
    .map((part) => part.trim())
    .map((part) => {
      if (part === '*') return '*';
      if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(part)) {
        throw new RestError(400, 'PGRST100', `failed to parse select parameter (${text})`);
      }
      if (!columns.has(part)) throw unknownColumn(table, part);
      return quoteIdent(part);
    })
    .join(', ');
}

function parseOrder(text, table, columns) {
  if (text === null || text.trim() === '') return '';
  const terms = text.split(',').map((term) => {
    const [column, ...mods] = term.trim().split('.');
    if (!columns.has(column)) {
      if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(column)) throw new RestError(400, 'PGRST100', `failed to parse order (${text})`);
      throw unknownColumn(table, column);
    }
    let sql = `${quoteIdent(table)}.${quoteIdent(column)}`;
    for (const mod of mods) {
      if (mod === 'asc') sql += ' asc';
      else if (mod === 'desc') sql += ' desc';
      else if (mod === 'nullsfirst') sql += ' nulls first';
      else if (mod === 'nullslast') sql += ' nulls last';
      else throw new RestError(400, 'PGRST100', `failed to parse order (${text})`);
    }
    return sql;
  });
  return ` order by ${terms.join(', ')}`;
}

function parseCount(text, name) {
  if (text === null) return null;
  if (!/^\d{1,9}$/.test(text)) throw new RestError(400, 'PGRST100', `failed to parse ${name} parameter (${text})`);
  return text;
}

// "(a,b,\"c,d\")" → ['a', 'b', 'c,d']
function parseInList(text) {
  if (!text.startsWith('(') || !text.endsWith(')')) return null;
  const inner = text.slice(1, -1);
  const values = [];
  let current = '';
  let quoted = false;
  for (let i = 0; i < inner.length; i += 1) {
    const ch = inner[i];
    if (quoted) {
      if (ch === '\\' && i + 1 < inner.length) current += inner[++i];
      else if (ch === '"') quoted = false;
      else current += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ',') {
      values.push(current);
      current = '';
    } else current += ch;
  }
  if (quoted) return null;
  if (inner !== '') values.push(current);
  return values;
}

/** Builds the WHERE clause from the filter parameters; values go to `params`. */
function parseFilters(searchParams, table, columns, params) {
  const conditions = [];
  for (const [key, raw] of searchParams) {
    if (RESERVED.has(key)) continue;
    if (!columns.has(key)) {
      if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(key)) throw new RestError(400, 'PGRST100', `failed to parse filter (${key})`);
      throw unknownColumn(table, key);
    }
    const column = `${quoteIdent(table)}.${quoteIdent(key)}`;
    const type = columns.get(key);
    const dot = raw.indexOf('.');
    const op = dot > 0 ? raw.slice(0, dot) : '';
    const value = dot > 0 ? raw.slice(dot + 1) : '';
    if (OPERATORS[op]) {
      params.push(value);
      conditions.push(`${column} ${OPERATORS[op]} $${params.length}::${type}`);
    } else if (op === 'is') {
      const tests = { null: 'is null', true: 'is true', false: 'is false', unknown: 'is unknown' };
      if (!tests[value]) throw new RestError(400, 'PGRST100', `failed to parse filter (${raw})`);
      conditions.push(`${column} ${tests[value]}`);
    } else if (op === 'in') {
      const values = parseInList(value);
      if (!values || values.length > MAX_IN_VALUES) throw new RestError(400, 'PGRST100', `failed to parse filter (${raw})`);
      if (!values.length) {
        conditions.push('false');
        continue;
      }
      const slots = values.map((v) => {
        params.push(v);
        return `$${params.length}::${type}`;
      });
      conditions.push(`${column} in (${slots.join(', ')})`);
    } else {
      throw new RestError(400, 'PGRST100', `failed to parse filter (${raw})`);
    }
  }
  return conditions.length ? ` where ${conditions.join(' and ')}` : '';
}

function parsePrefer(header) {
  const prefer = {};
  for (const part of String(header ?? '').split(',')) {
    const [key, value] = part.trim().split('=');
    if (key) prefer[key] = value ?? '';
  }
  return prefer;
}

function checkProfile(req) {
  for (const name of ['accept-profile', 'content-profile']) {
    const value = req.headers[name];
    if (value !== undefined && value !== 'public') {
      throw new RestError(406, 'PGRST106', 'The schema must be one of the following: public', null, null);
    }
  }
}

/** The role and claims the request runs with, from its bearer token. */
function requestRole(req, ctx) {
  const token = bearerToken(req);
  if (!token || token === ctx.settings.publishableKey) return { role: 'anon', claims: { role: 'anon' } };
  const checked = verifyJwt(token, ctx.secret);
  if (checked.error === 'expired') throw new RestError(401, 'PGRST303', 'JWT expired');
  if (checked.error) throw new RestError(401, 'PGRST301', 'JWT could not be decoded or its signature is invalid');
  const { claims } = checked;
  if (!['authenticated', 'anon', 'service_role'].includes(claims.role)) {
    throw new RestError(401, 'PGRST301', 'JWT claims a role this service does not know');
  }
  return { role: claims.role, claims };
}

function pgErrorStatus(code, role) {
  if (code === '42501') return role === 'anon' ? 401 : 403;
  if (code === '23505' || code === '23503') return 409;
  if (code === '42703' || code === '42883') return 400;
  if (typeof code === 'string' && (code.startsWith('22') || code.startsWith('23'))) return 400;
  return 500;
}

export function createRest(ctx) {
  async function run(role, claims, sql, params) {
    return ctx.db.tx(async (q) => {
      // Fixed text per role: the role name never comes from the request.
      await q(ROLE_STATEMENTS[role]);
      await q("select set_config('request.jwt.claims', $1, true)", [JSON.stringify(claims)]);
      const [row] = await q(sql, params);
      const count = Number(row.n);
      if (row.single && count !== 1) {
        // Undo a mutation whose single-object answer cannot be given.
        throw Object.assign(new Error('single'), { singleCount: count });
      }
      return { count, body: row.body };
    });
  }

  async function handle(req, res, url, tableName) {
    const columns = ctx.tables.get(tableName);
    if (!columns) {
      throw new RestError(404, 'PGRST205', `Could not find the table 'public.${tableName}' in the schema cache`);
    }
    checkProfile(req);
    const { role, claims } = requestRole(req, ctx);
    const single = String(req.headers.accept ?? '').includes(OBJECT_TYPE);
    const prefer = parsePrefer(req.headers.prefer);
    const representation = prefer.return === 'representation';
    const table = quoteIdent(tableName);
    const qualified = `public.${table}`;
    const params = [];
    const select = parseSelect(url.searchParams.get('select'), tableName, columns);
    const method = req.method;
    if (method === 'POST' && [...url.searchParams.keys()].some((k) => !RESERVED.has(k))) {
      throw new RestError(400, 'PGRST100', 'filters cannot be applied to an insert');
    }
    const where = parseFilters(url.searchParams, tableName, columns, params);
    let sql;
    let wantsBody;
    let status = 200;
    if (method === 'GET' || method === 'HEAD') {
      const order = parseOrder(url.searchParams.get('order'), tableName, columns);
      const limit = parseCount(url.searchParams.get('limit'), 'limit');
      const offset = parseCount(url.searchParams.get('offset'), 'offset');
      let page = '';
      if (limit !== null) {
        params.push(limit);
        page += ` limit $${params.length}::bigint`;
      }
      if (offset !== null) {
        params.push(offset);
        page += ` offset $${params.length}::bigint`;
      }
      sql = `select ${select} from ${qualified}${where}${order}${page}`;
      wantsBody = method === 'GET';
    } else if (method === 'POST') {
      if (url.searchParams.has('on_conflict') || prefer.resolution) {
        throw new RestError(400, 'PGRST100', 'upsert is not supported by this service');
      }
      const body = await readJson(req, null);
      const rows = Array.isArray(body) ? body : [body];
      if (!rows.length || rows.some((r) => !r || typeof r !== 'object' || Array.isArray(r))) {
        throw new RestError(400, 'PGRST102', 'Empty or invalid json');
      }
      const keys = [...new Set(rows.flatMap((r) => Object.keys(r)))];
      for (const key of keys) {
        if (!columns.has(key)) {
          throw new RestError(400, 'PGRST204', `Could not find the '${key}' column of '${tableName}' in the schema cache`);
        }
      }
      if (!keys.length) throw new RestError(400, 'PGRST102', 'Empty or invalid json');
      const cols = keys.map(quoteIdent).join(', ');
      params.push(JSON.stringify(rows));
      sql = `insert into ${qualified} (${cols}) select ${cols} from json_populate_recordset(null::${qualified}, $1::json) returning ${qualified}.*`;
      wantsBody = representation;
      status = 201;
    } else if (method === 'PATCH') {
      const body = await readJson(req, null);
      if (!body || typeof body !== 'object' || Array.isArray(body)) {
        throw new RestError(400, 'PGRST102', 'Empty or invalid json');
      }
      const keys = Object.keys(body);
      for (const key of keys) {
        if (!columns.has(key)) {
          throw new RestError(400, 'PGRST204', `Could not find the '${key}' column of '${tableName}' in the schema cache`);
        }
      }
      params.push(JSON.stringify(body));
      const bodyParam = params.length;
      const sets = keys.map((k) => `${quoteIdent(k)} = pgrst_body.${quoteIdent(k)}`).join(', ');
      sql = keys.length
        ? `update ${qualified} set ${sets} from json_populate_record(null::${qualified}, $${bodyParam}::json) pgrst_body${where} returning ${qualified}.*`
        : `select * from ${qualified} where false and $${bodyParam}::json is not null`;
      wantsBody = representation;
      status = representation ? 200 : 204;
    } else if (method === 'DELETE') {
      sql = `delete from ${qualified}${where} returning ${qualified}.*`;
      wantsBody = representation;
      status = representation ? 200 : 204;
    } else {
      throw new RestError(405, 'PGRST117', `Unsupported HTTP method: ${method}`);
    }
    const isMutation = method !== 'GET' && method !== 'HEAD';
    const outputCols = method === 'GET' || method === 'HEAD' ? '*' : select;
    const wrapped = isMutation
      ? `with pgrst_source as (${sql}) select count(*)::int as n, ${single && representation ? 'true' : 'false'} as single,
           coalesce(json_agg(pgrst_out), '[]'::json)::text as body
           from (select ${outputCols} from pgrst_source) pgrst_out`
      : `select count(*)::int as n, ${single ? 'true' : 'false'} as single,
           coalesce(json_agg(pgrst_out), '[]'::json)::text as body from (${sql}) pgrst_out`;
    let result;
    try {
      result = await run(role, claims, wrapped, params);
    } catch (err) {
      if (err.singleCount !== undefined) {
        throw new RestError(
          406,
          'PGRST116',
          'JSON object requested, multiple (or no) rows returned',
          `The result contains ${err.singleCount} rows`,
        );
      }
      if (err && typeof err.code === 'string' && /^[0-9A-Z]{5}$/.test(err.code)) {
        throw new RestError(pgErrorStatus(err.code, role), err.code, err.message, err.detail ?? null, err.hint ?? null);
      }
      throw err;
    }
    const range = result.count ? `0-${result.count - 1}/*` : '*/0';
    const headers = { 'Content-Range': range };
    if (!wantsBody) return send(res, method === 'HEAD' ? 200 : status, null, headers);
    let text = result.body;
    if (single) {
      const rows = JSON.parse(text);
      text = JSON.stringify(rows[0]);
      headers['Content-Type'] = `${OBJECT_TYPE}; charset=utf-8`;
    }
    return send(res, status, text, headers);
  }

  return { handle };
}
