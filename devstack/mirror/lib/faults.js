// Switches of the mirror: fault injection (delay, status, dropped connection,
// malformed body), hostile texts, statistics-service shapes and the regulation
// form. A run sets defaults, the control endpoint changes them at run time,
// rules narrow them to matching paths, and a request's own "__" query
// parameters or x-mirror-* headers win over all of them.

/** Appended to every name and text in hostile mode; it must only ever show up as text. */
export const HOSTILE_PAYLOAD = `<img src=x onerror="window.__mirrorXss=1">"'&</script><script>window.__mirrorXss=1</script>`;

export const hostileText = (s) => `${s}${HOSTILE_PAYLOAD}`;

export function defaultSwitches(overrides = {}) {
  return {
    delay: 0,
    status: 0,
    drop: false,
    malformed: false,
    hostile: false,
    rules: [],
    shapes: {},
    mcForm: null,
    serebiiCors: false,
    ...structuredClone(overrides),
  };
}

class SwitchError extends Error {}

function flag(v) {
  if (typeof v === 'boolean') return v;
  if (v === undefined || v === null) return false;
  return ['1', 'true', 'yes', 'on'].includes(String(v).toLowerCase());
}

function checkDelay(v, where) {
  const n = Number(v);
  if (!Number.isFinite(n) || n < 0 || n > 600000) throw new SwitchError(`${where}: delay must be 0…600000 ms`);
  return n;
}

function checkStatus(v, where) {
  const n = Number(v);
  if (!Number.isInteger(n) || (n !== 0 && (n < 100 || n > 599))) throw new SwitchError(`${where}: status must be 0 or 100…599`);
  return n;
}

function checkRule(rule, i) {
  const where = `rules[${i}]`;
  if (!rule || typeof rule !== 'object' || typeof rule.match !== 'string' || !rule.match) {
    throw new SwitchError(`${where}: needs a "match" text`);
  }
  const out = { match: rule.match };
  if (rule.match.length > 2 && rule.match.startsWith('/') && rule.match.endsWith('/')) {
    try {
      new RegExp(rule.match.slice(1, -1));
    } catch {
      throw new SwitchError(`${where}: "match" is not a valid regular expression`);
    }
  }
  if (rule.delay !== undefined) out.delay = checkDelay(rule.delay, where);
  if (rule.status !== undefined) out.status = checkStatus(rule.status, where);
  for (const k of ['drop', 'malformed', 'hostile']) if (rule[k] !== undefined) out[k] = flag(rule[k]);
  if (rule.times !== undefined) {
    if (!Number.isInteger(rule.times) || rule.times < 1) throw new SwitchError(`${where}: times must be a positive whole number`);
    out.times = rule.times;
  }
  return out;
}

/** Merges a control request's body into the current switches; throws SwitchError on bad input. */
export function mergeSwitches(current, body) {
  if (!body || typeof body !== 'object' || Array.isArray(body)) throw new SwitchError('body must be a JSON object');
  const next = structuredClone(current);
  if (body.delay !== undefined) next.delay = checkDelay(body.delay, 'delay');
  if (body.status !== undefined) next.status = checkStatus(body.status, 'status');
  for (const k of ['drop', 'malformed', 'hostile', 'serebiiCors']) if (body[k] !== undefined) next[k] = flag(body[k]);
  if (body.rules !== undefined) {
    if (!Array.isArray(body.rules)) throw new SwitchError('rules must be a list');
    next.rules = body.rules.map(checkRule);
  }
  if (body.shapes !== undefined) {
    if (!body.shapes || typeof body.shapes !== 'object' || Array.isArray(body.shapes)) throw new SwitchError('shapes must be an object');
    next.shapes = { ...next.shapes, ...body.shapes };
  }
  if (body.mcForm !== undefined) {
    const v = body.mcForm;
    const ok = v === null || typeof v === 'boolean' || typeof v === 'string' || (Array.isArray(v) && v.every((s) => typeof s === 'string'));
    if (!ok) throw new SwitchError('mcForm must be true/false, a slug or a list of slugs');
    next.mcForm = v === false ? null : v;
  }
  return next;
}

export { SwitchError };

function ruleMatches(rule, path) {
  const m = rule.match;
  if (m.length > 2 && m.startsWith('/') && m.endsWith('/')) return new RegExp(m.slice(1, -1)).test(path);
  return path.includes(m);
}

const HEADER_OF = {
  delay: 'x-mirror-delay',
  status: 'x-mirror-status',
  drop: 'x-mirror-drop',
  malformed: 'x-mirror-malformed',
  hostile: 'x-mirror-hostile',
};

/**
 * The faults that apply to one request. Matching rules with a "times" budget
 * use one of it up.
 */
export function faultsFor(switches, path, query, headers) {
  const f = {
    delay: switches.delay,
    status: switches.status,
    drop: switches.drop,
    malformed: switches.malformed,
    hostile: switches.hostile,
  };
  for (const rule of switches.rules) {
    if (rule.times === 0 || !ruleMatches(rule, path)) continue;
    if (rule.times) rule.times -= 1;
    for (const k of Object.keys(f)) if (rule[k] !== undefined) f[k] = rule[k];
  }
  for (const k of Object.keys(f)) {
    const v = query.get(`__${k}`) ?? headers[HEADER_OF[k]];
    if (v === undefined || v === null) continue;
    if (k === 'delay') f.delay = checkDelay(v, `__${k}`);
    else if (k === 'status') f.status = checkStatus(v, `__${k}`);
    else f[k] = flag(v);
  }
  return f;
}

/**
 * Statistics-service shapes from KEY[=VALUE] texts (a bare KEY is true), as the
 * run's --shape flags, a request's __shape parameters and x-mirror-shape header
 * (comma-separated) write them.
 */
export function parseShapes(texts) {
  const out = {};
  for (const text of texts) {
    const [k, v] = String(text).split('=');
    if (!k.trim()) continue;
    out[k.trim()] = v === undefined ? true : v === 'true' ? true : v === 'false' ? false : v;
  }
  return out;
}

/** The shapes that apply to one request: the switches' shapes, then its own. */
export function shapesFor(switches, query, headers) {
  const own = [
    ...query.getAll('__shape'),
    ...String(headers['x-mirror-shape'] ?? '')
      .split(',')
      .filter((t) => t.trim()),
  ];
  return own.length ? { ...switches.shapes, ...parseShapes(own) } : (switches.shapes ?? {});
}

// Object keys whose text is a display name or text, and reference kinds whose
// names are vocabulary the app matches on (languages, stats, methods), which
// stay clean so that the marked texts still reach the page.
const TEXT_KEYS = new Set([
  'flavor_text',
  'effect',
  'short_effect',
  'genus',
  'text',
  'description',
  'form_name',
  'pokemon_name',
  'title',
  'label',
  'showdownName',
  'base_name',
  'saved_name',
  'season',
]);
const NAME_LISTS = new Set(['teammates', 'moves']);
const VOCABULARY =
  /\/(language|version|version-group|stat|move-learn-method|move-damage-class|move-target|generation|evolution-trigger|pokedex|move-ailment|move-category|item-category|item-attribute|growth-rate|pokemon-color|egg-group|contest-type)\/\d+\/$/;

/** Marks every name and text of a JSON document with the hostile payload. */
export function hostileJson(value, key = '') {
  if (typeof value === 'string') {
    return TEXT_KEYS.has(key) || NAME_LISTS.has(key) ? hostileText(value) : value;
  }
  if (Array.isArray(value)) return value.map((v) => hostileJson(v, NAME_LISTS.has(key) ? key : ''));
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) {
      if (k === 'name' && typeof v === 'string') {
        out[k] = typeof value.url === 'string' && VOCABULARY.test(value.url) ? v : hostileText(v);
      } else {
        out[k] = hostileJson(v, k);
      }
    }
    return out;
  }
  return value;
}
