// The bridge's request checks and the address rules behind them. Input: the sending
// frame's address, then op, key and value, separated by 0xff bytes (a byte no UTF-8
// text holds). Properties: a request reaches the store only from the top-level own
// document, with a session key, and for "set" with a value the keyring stores whole;
// every request is answered exactly once, a refusal with a fixed reason. The whole
// input is also read as a web message of WebView2 (JSON): a value read from it comes
// back unchanged through a reply.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "shell/bridge_message.hpp"
#include "shell/policy.hpp"
#include "shell/session_store.hpp"

using namespace corvantis::shell;

namespace {

class CountingStore final : public SessionStore {
 public:
  void get(const std::string& key, StoreDone done) override { reach(key, nullptr, std::move(done)); }
  void set(const std::string& key, const std::string& value, StoreDone done) override {
    reach(key, &value, std::move(done));
  }
  void remove(const std::string& key, StoreDone done) override { reach(key, nullptr, std::move(done)); }
  int calls = 0;

 private:
  void reach(const std::string& key, const std::string* value, StoreDone done) {
    ++calls;
    FUZZ_CHECK(is_session_key(key));
    if (value != nullptr) {
      FUZZ_CHECK(value->find('\0') == std::string::npos);
      FUZZ_CHECK(value->size() <= kMaxSessionValueBytes);
    }
    done(StoreResult{true, std::nullopt, ""});
  }
};

std::vector<std::string> split(std::string_view input) {
  std::vector<std::string> parts(1);
  for (const char c : input) {
    if (static_cast<unsigned char>(c) == 0xff && parts.size() < 5) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  parts.resize(5);
  return parts;
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr ShellConfig config = default_config();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parts = split(input);
  const std::string& uri = parts[0];
  const bool top_level = !parts[4].empty() && (parts[4][0] & 1) != 0;

  // The address rules on their own.
  const bool own = starts_with(uri, "corvantis://app/");
  FUZZ_CHECK(is_own_document(config, uri) == own);
  const Navigation nav = decide_navigation(config, uri, false);
  FUZZ_CHECK(nav != Navigation::kAllow || own || starts_with(uri, "blob:corvantis://app/"));
  FUZZ_CHECK(decide_navigation(config, uri, true) != Navigation::kAllow);
  if (nav == Navigation::kOpenExternally) {
    FUZZ_CHECK(starts_with(uri, "https://") || starts_with(uri, "http://") || starts_with(uri, "mailto:"));
  }
  if (scheme_request_allowed(config, uri)) {
    FUZZ_CHECK(uri == "corvantis://app" || starts_with(uri, "corvantis://app/") ||
               starts_with(uri, "corvantis://app?") || starts_with(uri, "corvantis://app#"));
  }

  // A request as the backend would pass it on.
  const bool sender_ok = bridge_sender_allowed(config, BridgeSender{uri, top_level});
  FUZZ_CHECK(!sender_ok || (own && top_level));
  SessionRequest request;
  request.op = parts[1];
  request.key = parts[2];
  if (!parts[3].empty() || parts[4].size() > 1) request.value = parts[3];
  CountingStore store;
  int answers = 0;
  StoreResult last;
  if (sender_ok) {
    handle_session_request(store, request, [&](StoreResult r) {
      ++answers;
      last = std::move(r);
    });
    FUZZ_CHECK(answers == 1);
    FUZZ_CHECK(store.calls <= 1);
    // A refusal gives one of the fixed reasons, never anything of the request (which may
    // hold the session itself).
    if (store.calls == 0) {
      static const std::set<std::string> reasons = {"not a session key", "no value", "value too large",
                                                    "value holds a NUL character", "unknown operation"};
      FUZZ_CHECK(!last.ok && reasons.count(last.reason) == 1);
    }
  }

  if (const auto message = parse_bridge_message(input); message && message->request.value) {
    const std::string reply = bridge_reply_json(message->id, StoreResult{true, message->request.value, ""});
    const auto again = parse_bridge_message("{\"corvantisSessionRequest\":1," + reply.substr(reply.find("\"value\"")));
    FUZZ_CHECK(again && again->request.value == message->request.value);
  }
  return 0;
}
