// The page side of the native session bridge in WebKitGTK, as two user scripts that
// the web view injects into the top-level document only.
//
// WebKitGTK's script messages carry no sender, and a handler of the page's own world
// would be reachable from every frame. So the handler is registered in a world of its
// own, which only the relay below ever enters: frames (a srcdoc iframe included) find
// no handler at all. The relay takes requests from the page's window by postMessage,
// refuses any posted by another window or while the document holds a frame, and adds
// what it knows of its own frame (address, top-level or not) for the native check
// (bridge_sender_allowed). The page's content security policy keeps frames and inline
// scripts from running at all; this is the second wall.
#pragma once

namespace corvantis::shell {

inline constexpr const char* kBridgeWorld = "corvantis-bridge";

// In the bridge's world of the top-level document.
inline constexpr const char* kBridgeRelayScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.corvantisSession;
  window.addEventListener('message', (event) => {
    const data = event.data;
    if (!data || typeof data !== 'object' || typeof data.corvantisSessionRequest !== 'number') return;
    const id = data.corvantisSessionRequest;
    const source = event.source;
    const answer = (reply) => {
      try { source.postMessage({ corvantisSessionReply: id, answer: reply }, '*'); } catch (err) { /* gone */ }
    };
    // A frame's script can call the page's own functions (same origin), so while the
    // document holds any frame at all (the program has none), nothing is answered.
    if (source !== window || window.length > 0) {
      answer({ ok: false, value: null, reason: 'refused' });
      return;
    }
    const frame = { url: String(window.location.href), top: window.top === window };
    handler.postMessage({ frame, request: data.message }).then(answer,
      (err) => answer({ ok: false, value: null, reason: String((err && err.message) || err) }));
  });
})();
)JS";

// In the page's world of the top-level document: window.corvantisSession.postMessage(
// {op, key, value}) answers a promise of {ok, value, reason}.
inline constexpr const char* kBridgePageScript = R"JS((() => {
  const pending = new Map();
  let next = 0;
  window.addEventListener('message', (event) => {
    const data = event.data;
    if (event.source !== window || !data || typeof data !== 'object') return;
    const resolve = pending.get(data.corvantisSessionReply);
    if (typeof data.corvantisSessionReply !== 'number' || !resolve) return;
    pending.delete(data.corvantisSessionReply);
    resolve(data.answer);
  });
  const bridge = Object.freeze({
    postMessage: (message) => new Promise((resolve) => {
      next += 1;
      pending.set(next, resolve);
      window.postMessage({ corvantisSessionRequest: next, message }, '*');
    }),
  });
  Object.defineProperty(window, 'corvantisSession', { value: bridge });
})();
)JS";

}  // namespace corvantis::shell
