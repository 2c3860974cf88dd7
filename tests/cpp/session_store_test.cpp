/*
 * Checks the bridge that carries session requests to a store, then the platform's own keyring
 * store. The bridge cases send requests through ask() to an in-memory store that answers at once
 * and logs its calls, so a test can tell a refused request from one that got through. The keyring
 * cases, left out on Windows, go through wait_for(), which runs a GLib main loop because the
 * answer may come later. They skip themselves unless CORVANTIS_KEYRING_MODE names a state they are
 * meant for.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <glib.h>
#endif

#include <cstdlib>
#include <map>
#include <string>

#include "shell/session_store.hpp"

using namespace corvantis::shell;

namespace {

// Keeps values in a map and appends each operation to calls before answering, so the log holds the
// order of the calls as well as their number. Each method runs done before it returns, which ask()
// depends on.
class FakeStore final : public SessionStore {
 public:
  void get(const std::string& key, StoreDone done) override {
    calls += "get " + key + ";";
    auto it = items.find(key);
    done(StoreResult{true, it == items.end() ? std::nullopt : std::optional<std::string>(it->second), ""});
  }
  void set(const std::string& key, const std::string& value, StoreDone done) override {
    calls += "set " + key + ";";
    items[key] = value;
    done(StoreResult{true, std::nullopt, ""});
  }
  void remove(const std::string& key, StoreDone done) override {
    calls += "remove " + key + ";";
    items.erase(key);
    done(StoreResult{true, std::nullopt, ""});
  }
  std::map<std::string, std::string> items;
  std::string calls;
};

// Returns what the callback stored, so the answer has to arrive before handle_session_request
// returns; a later one would write to a local that is gone.
StoreResult ask(SessionStore& store, SessionRequest req) {
  StoreResult out;
  handle_session_request(store, req, [&](StoreResult r) { out = std::move(r); });
  return out;
}

#ifndef _WIN32
// Runs the main loop until the store answers (libsecret answers asynchronously).
StoreResult wait_for(const std::function<void(StoreDone)>& call) {
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  StoreResult out;
  bool answered = false;
  call([&](StoreResult r) {
    out = std::move(r);
    answered = true;
    g_main_loop_quit(loop);
  });
  // A store may answer inside call(), before the loop runs, and that quit has no lasting effect.
  // Entering the loop afterwards would sit there until the timer fired.
  if (!answered) {
    const guint timer = g_timeout_add_seconds(
        20,
        [](gpointer l) {
          g_main_loop_quit(static_cast<GMainLoop*>(l));
          return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    // After a time-out the timer has already removed itself by returning G_SOURCE_REMOVE, so its
    // id is removed here only when an answer ended the loop.
    if (answered) g_source_remove(timer);
  }
  g_main_loop_unref(loop);
  EXPECT_TRUE(answered) << "the store answered";
  return out;
}

std::string keyring_mode() {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* mode = std::getenv("CORVANTIS_KEYRING_MODE");
  return mode != nullptr ? mode : "";
}
#endif

constexpr const char* kKey = "sb-127-auth-token";

}  // namespace

TEST(SessionBridge, OnlyTheAccountClientsKeysCross) {
  const struct {
    const char* key;
    bool ok;
  } cases[] = {
      {"sb-127-auth-token", true},
      {"sb-abcdefghijklmnop-auth-token", true},
      {"sb-127-auth-token-code-verifier", true},
      {"sb--auth-token", false},
      {"cvt_remember_login_email_v1", false},
      {"corvantis-saved-teams-v1", false},
      {"sb-127-auth-token-extra", false},
      {"sb-a/b-auth-token", false},
      {"sb-a b-auth-token", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_session_key(c.key), c.ok) << c.key;
  // 3 + 200 + 11 = 214 characters, all of a kind accepted above, so only the length can get this
  // key refused.
  EXPECT_FALSE(is_session_key("sb-" + std::string(200, 'a') + "-auth-token"));
}

TEST(SessionBridge, RefusedRequestsNeverReachTheStore) {
  FakeStore store;
  // Values with a NUL need their explicit length: 6 characters before it, the NUL itself and 7
  // after make 14. Built from a plain literal, the string would end at the NUL and the case would
  // test a harmless shorter value.
  const struct {
    SessionRequest req;
    const char* reason;
  } cases[] = {
      {{"get", "corvantis-saved-teams-v1", std::nullopt}, "not a session key"},
      {{"set", kKey, std::nullopt}, "no value"},
      {{"set", kKey, std::string(kMaxSessionValueBytes + 1, 'x')}, "value too large"},
      {{"drop", kKey, std::nullopt}, "unknown operation"},
      // Stored, the keyring would keep only "{\"a\":1" and report success.
      {{"set", kKey, std::string("{\"a\":1\0,\"b\":2}", 14)}, "value holds a NUL character"},
      {{"set", kKey, std::string(1, '\0')}, "value holds a NUL character"},
      {{"get", std::string(kKey) + std::string(1, '\0') + "x", std::nullopt}, "not a session key"},
  };
  for (const auto& c : cases) {
    const StoreResult r = ask(store, c.req);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, c.reason);
  }
  EXPECT_EQ(store.calls, "");
}

TEST(SessionBridge, ValidRequestsReachTheStore) {
  FakeStore store;
  EXPECT_TRUE(ask(store, {"set", kKey, std::string("{\"access_token\":\"t\"}")}).ok);
  EXPECT_EQ(ask(store, {"get", kKey, std::nullopt}).value, std::optional<std::string>("{\"access_token\":\"t\"}"));
  EXPECT_TRUE(ask(store, {"remove", kKey, std::nullopt}).ok);
  EXPECT_EQ(ask(store, {"get", kKey, std::nullopt}).value, std::nullopt);
  EXPECT_EQ(store.calls, "set sb-127-auth-token;get sb-127-auth-token;remove sb-127-auth-token;get sb-127-auth-token;");
}

#ifndef _WIN32
// The cases below run inside tests/cpp/keyring-env.sh, which makes a private session
// bus and keyring daemon in each of the three states.

TEST(Keyring, RoundTripInTheUnlockedKeyring) {
  if (keyring_mode() != "unlocked") GTEST_SKIP() << "run by keyring-env.sh";
  auto store = make_platform_session_store("app.corvantis.windows.test");
  const std::string session = R"({"access_token":"eyJ.x.y","refresh_token":"r","user":{"email":"ä@example.org"}})";
  EXPECT_TRUE(wait_for([&](StoreDone d) { store->set(kKey, session, d); }).ok);
  const StoreResult got = wait_for([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.value, std::optional<std::string>(session));
  // Another application's identifier does not see it.
  auto other = make_platform_session_store("app.other.windows");
  EXPECT_EQ(wait_for([&](StoreDone d) { other->get(kKey, d); }).value, std::nullopt);
  EXPECT_TRUE(wait_for([&](StoreDone d) { store->remove(kKey, d); }).ok);
  const StoreResult gone = wait_for([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_TRUE(gone.ok);
  EXPECT_EQ(gone.value, std::nullopt);
}

TEST(Keyring, DegradesWithAReasonWhenThereIsNoKeyring) {
  const std::string mode = keyring_mode();
  if (mode != "nobus" && mode != "locked") GTEST_SKIP() << "run by keyring-env.sh";
  auto store = make_platform_session_store("app.corvantis.windows.test");
  const StoreResult set = wait_for([&](StoreDone d) { store->set(kKey, "secret-session", d); });
  EXPECT_FALSE(set.ok);
  EXPECT_FALSE(set.reason.empty());
  // The reason must not carry the session that could not be stored.
  EXPECT_EQ(set.reason.find("secret-session"), std::string::npos);
  // Reading from a missing store is a failure or nothing, never a crash or garbage.
  const StoreResult got = wait_for([&](StoreDone d) { store->get(kKey, d); });
  EXPECT_EQ(got.value, std::nullopt);
}
#endif
