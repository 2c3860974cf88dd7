// The session bridge's messages as text, for backends whose message channel carries
// JSON (WebView2's web messages): a request {"corvantisSessionRequest": id, "op",
// "key", "value"} from the page, and the reply {"corvantisSessionReply": id, "ok",
// "value", "reason"} to it. Toolkit-free, so that both sides are tested everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/session_store.hpp"

namespace corvantis::shell {

struct BridgeMessage {
  double id = 0;  // the page's number for the request, sent back with the reply
  SessionRequest request;
};

// Longest message read at all: a session value at its limit, escaped, and some room.
inline constexpr std::size_t kMaxBridgeMessageBytes = 8 * kMaxSessionValueBytes;

// Reads one request. Nothing when the text is not one JSON object with a numeric id;
// fields of the wrong type count as missing (the request's own checks then refuse
// it), and a string escape naming half a UTF-16 surrogate pair makes the whole
// message unreadable rather than altering the value.
[[nodiscard]] std::optional<BridgeMessage> parse_bridge_message(std::string_view json);

// `text` as a JSON string literal (quotes, backslashes and control characters escaped).
[[nodiscard]] std::string json_string(std::string_view text);

// The reply to request `id` as one JSON object; `value` is null when there is none.
[[nodiscard]] std::string bridge_reply_json(double id, const StoreResult& result);

}  // namespace corvantis::shell
