// Rate limits of the auth endpoints: a token bucket per endpoint and key, holding
// `limit` requests and refilling `limit` per `seconds`. An empty bucket answers 429 with
// Retry-After. Buckets live in memory only.
//
// `perClient` counts every request of a client address, as the hosted service does (it
// limits sign-ins and sign-ups per IP address, 30 per 5 minutes by default, and keeps no
// lockout per account). `perAddress` is this service's own second brake; for sign-in and
// the current-password check it counts failures only, and a sign-in's per account and
// client together: guesses from elsewhere never make the owner's right password answer 429.
//   signIn.perAddress          failed sign-ins per (e-mail address, client address)
//   signUp/recover.perAddress  requests per e-mail address (each sends a mail)
//   currentPassword            checks of `current_password` on PUT /user: all of them per
//                              client, the wrong ones per user

/** Defaults: the hosted service's per-client budgets, plus the second brakes above. */
export const DEFAULT_RATE_LIMITS = Object.freeze({
  signIn: { perClient: { limit: 30, seconds: 300 }, perAddress: { limit: 10, seconds: 300 } },
  signUp: { perClient: { limit: 30, seconds: 300 }, perAddress: { limit: 1, seconds: 60 } },
  recover: { perClient: { limit: 30, seconds: 300 }, perAddress: { limit: 1, seconds: 60 } },
  token: { perClient: { limit: 150, seconds: 300 }, perAddress: null },
  currentPassword: { perClient: { limit: 30, seconds: 300 }, perAddress: { limit: 10, seconds: 300 } },
});

const ENDPOINTS = Object.keys(DEFAULT_RATE_LIMITS);
const SCOPES = ['perClient', 'perAddress'];
// Buckets that have filled up again carry no state; they are swept when the map grows.
const SWEEP_AT = 10000;

function validBudget(value) {
  return (
    value === null ||
    (value &&
      typeof value === 'object' &&
      Number.isInteger(value.limit) &&
      value.limit >= 1 &&
      Number.isFinite(value.seconds) &&
      value.seconds > 0)
  );
}

/**
 * Merges a partial table ({ signIn: { perAddress: { limit, seconds } | null }, … }) over
 * `base`; throws on an unknown name or a malformed budget, so a typo never turns a limit off.
 */
export function mergeRateLimits(base, patch) {
  if (!patch || typeof patch !== 'object' || Array.isArray(patch)) throw new Error('rateLimits must be an object');
  const out = structuredClone(base);
  for (const [endpoint, scopes] of Object.entries(patch)) {
    if (!ENDPOINTS.includes(endpoint)) throw new Error(`unknown rate limit "${endpoint}" (${ENDPOINTS.join(', ')})`);
    if (!scopes || typeof scopes !== 'object') throw new Error(`rateLimits.${endpoint} must be an object`);
    for (const [scope, budget] of Object.entries(scopes)) {
      if (!SCOPES.includes(scope)) throw new Error(`unknown rate limit scope "${endpoint}.${scope}" (${SCOPES.join(', ')})`);
      if (!validBudget(budget)) throw new Error(`rateLimits.${endpoint}.${scope} must be null or { limit: 1.., seconds: >0 }`);
      out[endpoint][scope] = budget === null ? null : { limit: budget.limit, seconds: budget.seconds };
    }
  }
  return out;
}

/** The client's address: the socket's, or the first entry of a configured forwarding header. */
export function clientAddress(req, settings) {
  const header = settings.clientAddressHeader;
  if (header) {
    const value = req.headers[header.toLowerCase()];
    const first = typeof value === 'string' ? value.split(',')[0].trim() : '';
    if (first) return first;
  }
  return req.socket?.remoteAddress ?? 'unknown';
}

/**
 * @param {{ rateLimits: object }} settings read on every call, so changes apply at once
 * @param {() => number} [now] milliseconds
 */
export function createLimiter(settings, now = Date.now) {
  const buckets = new Map();

  function sweep(t) {
    for (const [key, b] of buckets) if (b.tokens + ((t - b.at) / 1000) * b.rate >= b.limit) buckets.delete(key);
  }

  /**
   * Takes one request from the bucket of (endpoint, scope, key).
   * @returns {number} 0 when allowed, else the seconds to wait (Retry-After)
   */
  function take(endpoint, scope, key) {
    return use(endpoint, scope, key, 1);
  }

  /** The seconds until (endpoint, scope, key) has a request left, taking nothing (0: one is left). */
  function wait(endpoint, scope, key) {
    return use(endpoint, scope, key, 0);
  }

  function use(endpoint, scope, key, cost) {
    const budget = settings.rateLimits?.[endpoint]?.[scope];
    if (!budget) return 0;
    const t = now();
    const id = `${endpoint}\u0000${scope}\u0000${key}`;
    const rate = budget.limit / budget.seconds;
    let b = buckets.get(id);
    if (!b || b.limit !== budget.limit || b.rate !== rate) {
      if (buckets.size >= SWEEP_AT) sweep(t);
      b = { tokens: budget.limit, at: t, limit: budget.limit, rate };
      buckets.set(id, b);
    }
    b.tokens = Math.min(b.limit, b.tokens + ((t - b.at) / 1000) * rate);
    b.at = t;
    if (b.tokens >= 1) {
      b.tokens -= cost;
      return 0;
    }
    return Math.max(1, Math.ceil((1 - b.tokens) / rate));
  }

  return { take, wait, reset: () => buckets.clear() };
}
