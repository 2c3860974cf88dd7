/*
 * Filters what a page may ask of the protected store. handle_session_request checks the key first,
 * then the operation, and for a set also the value. A refusal calls done before the function
 * returns, while an accepted request hands done over to the store, which answers in its own time.
 */
#include "shell/session_store.hpp"

namespace corvantis::shell {

bool is_session_key(std::string_view key) {
  constexpr std::string_view prefix = "sb-";
  constexpr std::string_view token = "-auth-token";
  constexpr std::string_view verifier = "-auth-token-code-verifier";
  if (key.size() > 128 || key.substr(0, prefix.size()) != prefix) return false;
  std::string_view project;
  // The strict comparison leaves at least one character for the project. In "sb-abc-auth-token",
  // 17 characters long, the branch below takes 17 - 3 - 11 = 3 of them, "abc".
  if (key.size() > prefix.size() + verifier.size() && key.substr(key.size() - verifier.size()) == verifier) {
    project = key.substr(prefix.size(), key.size() - prefix.size() - verifier.size());
  } else if (key.size() > prefix.size() + token.size() && key.substr(key.size() - token.size()) == token) {
    project = key.substr(prefix.size(), key.size() - prefix.size() - token.size());
  } else {
    return false;
  }
  for (char c : project) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return !project.empty();
}

void handle_session_request(SessionStore& store, const SessionRequest& request, StoreDone done) {
  const auto refuse = [&](std::string reason) { done(StoreResult{false, std::nullopt, std::move(reason)}); };
  if (!is_session_key(request.key)) return refuse("not a session key");
  if (request.op == "get") return store.get(request.key, std::move(done));
  if (request.op == "remove") return store.remove(request.key, std::move(done));
  if (request.op == "set") {
    if (!request.value) return refuse("no value");
    // The limit counts bytes, not characters: 65536 pass, 65537 do not.
    if (request.value->size() > kMaxSessionValueBytes) return refuse("value too large");
    // The keyring takes C strings: a NUL would cut the value short behind our back.
    if (request.value->find('\0') != std::string::npos) return refuse("value holds a NUL character");
    return store.set(request.key, *request.value, std::move(done));
  }
  refuse("unknown operation");
}

}  // namespace corvantis::shell
