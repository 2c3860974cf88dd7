// Where the account client keeps its session. In the desktop program the session
// goes through the native bridge into the operating system's keyring; the web view's
// own storage never holds it. Without the bridge (a plain browser, the tests) or when
// the keyring is unusable, it lives in this tab's session storage (kept in memory by
// the engine, gone when the window closes) or, failing that, in memory only: the
// user then signs in again next time. It is never written to disk in the clear.

// The desktop shell defines it in the top-level document only (never in a frame);
// its answers come from the native side.
const BRIDGE = 'corvantisSession';

/** @returns {{ postMessage: (m: object) => Promise<{ ok: boolean, value: string|null, reason: string }> } | null} */
function nativeBridge(win) {
  const handler = win?.[BRIDGE];
  return handler && typeof handler.postMessage === 'function' ? handler : null;
}

function pageLifeStore(win) {
  try {
    const s = win?.sessionStorage;
    const probe = '__cvt_probe__';
    s.setItem(probe, '1');
    s.removeItem(probe);
    return {
      getItem: (k) => s.getItem(k),
      setItem: (k, v) => s.setItem(k, v),
      removeItem: (k) => s.removeItem(k),
    };
  } catch {
    const mem = new Map();
    return {
      getItem: (k) => (mem.has(k) ? mem.get(k) : null),
      setItem: (k, v) => {
        mem.set(k, String(v));
      },
      removeItem: (k) => {
        mem.delete(k);
      },
    };
  }
}

/**
 * A storage adapter for the account client (`auth.storage`): getItem / setItem /
 * removeItem, asynchronous where the keyring is.
 * @param {Window} [win]
 * @param {{ warn?: (msg: string, detail: unknown) => void }} [opts]
 */
export function createSessionStorage(win = globalThis.window, { warn = (m, d) => console.warn(m, d) } = {}) {
  const fallback = pageLifeStore(win);
  const bridge = nativeBridge(win);
  if (!bridge) return { ...fallback, kind: 'page' };

  let usable = true;
  const degrade = (reason) => {
    if (usable) warn('Protected session storage unavailable:', reason);
    usable = false;
  };
  const call = async (message) => {
    if (!usable) return null;
    try {
      const answer = await bridge.postMessage(message);
      if (answer && answer.ok) return answer;
      degrade(answer?.reason || 'no answer');
    } catch (err) {
      degrade(err?.message || String(err));
    }
    return null;
  };
  return {
    kind: 'keyring',
    async getItem(key) {
      const answer = await call({ op: 'get', key });
      if (answer) return typeof answer.value === 'string' ? answer.value : null;
      return fallback.getItem(key);
    },
    async setItem(key, value) {
      const answer = await call({ op: 'set', key, value: String(value) });
      if (!answer) fallback.setItem(key, value);
    },
    async removeItem(key) {
      await call({ op: 'remove', key });
      fallback.removeItem(key);
    },
  };
}
