#include <gtest/gtest.h>

#include <string>

#include "shell/bridge_message.hpp"

using namespace corvantis::shell;

TEST(BridgeMessage, RequestsAreReadStrictly) {
  const struct {
    std::string json;
    bool read;
    const char* op;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {R"({"corvantisSessionRequest":3,"op":"set","key":"sb-1-auth-token","value":"{\"a\":1}"})", true, "set",
       "sb-1-auth-token", std::string(R"({"a":1})")},
      {R"( { "op" : "get" , "key":"k", "corvantisSessionRequest" : 12 } )", true, "get", "k", std::nullopt},
      // Escapes: a pair of surrogates is one character; \u0000 is kept, so the request's
      // own check refuses it rather than the value being cut short.
      {R"({"corvantisSessionRequest":1,"op":"set","key":"k","value":"\u00e4\ud83d\ude00\n\u0000"})", true, "set", "k",
       std::string("\xc3\xa4\xf0\x9f\x98\x80\n\0", 8)},
      // Fields of another type count as missing; unknown fields, nested ones included, are skipped.
      {R"({"corvantisSessionRequest":2,"op":"set","key":"k","value":5,"extra":{"a":[1,{"b":null}]}})", true, "set", "k",
       std::nullopt},
      {R"({"corvantisSessionRequest":2,"op":["get"],"key":true})", true, "", "", std::nullopt},
      // Not read at all: no id, broken text, half a surrogate pair, trailing text.
      {R"({"op":"get","key":"k"})", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":"1","op":"get"})", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":1,"op":"get")", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":1,"value":"\ud83d"})", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":1,"value":"\ude00x"})", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":1,"value":"\x"})", false, "", "", std::nullopt},
      {"{\"corvantisSessionRequest\":1,\"value\":\"a\nb\"}", false, "", "", std::nullopt},
      {R"({"corvantisSessionRequest":1} {})", false, "", "", std::nullopt},
      {R"([1,2])", false, "", "", std::nullopt},
      {"", false, "", "", std::nullopt},
      {std::string(40, '[') + std::string(40, ']'), false, "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto message = parse_bridge_message(c.json);
    ASSERT_EQ(message.has_value(), c.read) << c.json;
    if (!message) continue;
    EXPECT_EQ(message->request.op, c.op) << c.json;
    EXPECT_EQ(message->request.key, c.key) << c.json;
    EXPECT_EQ(message->request.value, c.value) << c.json;
  }
  EXPECT_EQ(parse_bridge_message(R"({"corvantisSessionRequest":41})")->id, 41);
  const std::string deep = R"({"corvantisSessionRequest":1,"x":)" + std::string(100, '[') + std::string(100, ']') + "}";
  EXPECT_FALSE(parse_bridge_message(deep)) << "nesting is bounded";
  EXPECT_FALSE(parse_bridge_message(std::string(kMaxBridgeMessageBytes + 1, ' ')));
}

TEST(BridgeMessage, RepliesAreJsonThatReadsBack) {
  EXPECT_EQ(bridge_reply_json(7, StoreResult{true, std::nullopt, ""}),
            R"({"corvantisSessionReply":7,"ok":true,"value":null,"reason":""})");
  const std::string value = "{\"t\":\"\xc3\xa4\\\"\"}\n\x01";
  EXPECT_EQ(bridge_reply_json(8, StoreResult{true, value, ""}),
            R"({"corvantisSessionReply":8,"ok":true,"value":"{\"t\":\"ä\\\"\"}\u000a\u0001","reason":""})");
  EXPECT_EQ(bridge_reply_json(9, StoreResult{false, std::nullopt, "refused"}),
            R"({"corvantisSessionReply":9,"ok":false,"value":null,"reason":"refused"})");
  // What the page sent comes back unchanged through a reply (read here as a request's value).
  const std::string reply = bridge_reply_json(1, StoreResult{true, value, ""});
  const std::string as_request = R"({"corvantisSessionRequest":1,)" + reply.substr(reply.find("\"value\""));
  EXPECT_EQ(parse_bridge_message(as_request)->request.value, value);
}
