// The account session kept in the operating system's protected store, and the rules
// of the one native bridge the pages may call (get / set / remove of that session).
// Backends map their toolkit's message channel onto handle_session_request().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvantis::shell {

struct StoreResult {
  bool ok = false;
  std::optional<std::string> value;  // get: the stored text, or nothing when there is none
  std::string reason;                // why it failed; never contains the session itself
};

using StoreDone = std::function<void(StoreResult)>;

// Asynchronous, so that a slow keyring never blocks the window. `done` runs on the
// thread of the event loop that called.
class SessionStore {
 public:
  SessionStore() = default;
  SessionStore(const SessionStore&) = delete;
  SessionStore& operator=(const SessionStore&) = delete;
  virtual ~SessionStore() = default;
  virtual void get(const std::string& key, StoreDone done) = 0;
  virtual void set(const std::string& key, const std::string& value, StoreDone done) = 0;
  virtual void remove(const std::string& key, StoreDone done) = 0;
};

// The platform's protected store: the login keyring through libsecret on Linux, one
// item per application identifier and key; on Windows files sealed by DPAPI for the
// current user in the data folder.
[[nodiscard]] std::unique_ptr<SessionStore> make_platform_session_store(std::string_view app_id);

#ifdef _WIN32
// The Windows store in `folder` (the platform's is the data folder's "session").
[[nodiscard]] std::unique_ptr<SessionStore> make_sealed_session_store(const std::string& folder);
#endif

// Name of the page-side message channel: window.webkit.messageHandlers.corvantisSession.
inline constexpr const char* kSessionBridgeName = "corvantisSession";
// Longest session text accepted; the account client's session is a few KiB.
inline constexpr std::size_t kMaxSessionValueBytes = 64 * 1024;

struct SessionRequest {
  std::string op;  // "get", "set" or "remove"
  std::string key;
  std::optional<std::string> value;
};

// Only the account client's own storage entries may cross the bridge
// ("sb-<project>-auth-token" and its "-code-verifier").
[[nodiscard]] bool is_session_key(std::string_view key);

// Checks a request from the page and passes it on to the store; a refused request is
// answered at once with its reason and never reaches the store.
void handle_session_request(SessionStore& store, const SessionRequest& request, StoreDone done);

}  // namespace corvantis::shell
