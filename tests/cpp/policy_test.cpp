/*
 * Pins the shell's address rules with tables of addresses: where a navigation may go, which sender
 * may use the bridge, and which requests the custom scheme answers. Each test runs its rows
 * through one policy function with the default configuration and names the failing address. The
 * three rules differ on purpose in how strictly they read the same address, so a row's result in
 * one table does not carry over to another.
 */
#include <gtest/gtest.h>

#include "shell/policy.hpp"

using namespace corvantis::shell;

namespace {

// Turns a decision into text so that a failed comparison prints "allow" or "refuse" instead of a
// bare enum value. The switch has no default, which lets compiler warnings point out an enumerator
// added later.
const char* name_of(Navigation n) {
  switch (n) {
    case Navigation::kAllow:
      return "allow";
    case Navigation::kOpenExternally:
      return "external";
    case Navigation::kRefuse:
      return "refuse";
  }
  // Reached only by a value outside the three enumerators.
  return "?";
}

}  // namespace

TEST(Policy, NavigationDecisions) {
  // Being constexpr, this also makes the build fail if the default configuration can no longer be
  // computed at compile time.
  constexpr ShellConfig config = default_config();
  const struct {
    const char* uri;
    bool new_window;
    Navigation expected;
  } cases[] = {
      {"corvantis://app/index.html", false, Navigation::kAllow},
      {"corvantis://app/index.html?page=calc#share-team=abc", false, Navigation::kAllow},
      {"blob:corvantis://app/6f1c2a", false, Navigation::kAllow},
      // No own page opens a second window, a blob one neither.
      {"corvantis://app/index.html", true, Navigation::kRefuse},
      {"blob:corvantis://app/6f1c2a", true, Navigation::kRefuse},
      {"https://pokeapi.co/", false, Navigation::kOpenExternally},
      {"https://pokeapi.co/", true, Navigation::kOpenExternally},
      {"http://127.0.0.1:17800/index.html", false, Navigation::kOpenExternally},
      {"mailto:someone@example.org", true, Navigation::kOpenExternally},
      // Look-alikes of the origin, local files and script addresses go nowhere.
      {"corvantis://app.evil/index.html", false, Navigation::kRefuse},
      {"corvantis://application/index.html", false, Navigation::kRefuse},
      {"corvantis://app", false, Navigation::kRefuse},
      {"blob:https://evil.example/1", false, Navigation::kRefuse},
      {"file:///etc/passwd", false, Navigation::kRefuse},
      {"javascript:alert(1)", false, Navigation::kRefuse},
      {"data:text/html,<b>x</b>", false, Navigation::kRefuse},
      {"about:blank", false, Navigation::kRefuse},
      {"", false, Navigation::kRefuse},
  };
  for (const auto& c : cases) {
    // The names are compared as C strings by content; the address and the window flag are added
    // because the rows share this one line.
    EXPECT_STREQ(name_of(decide_navigation(config, c.uri, c.new_window)), name_of(c.expected))
        << c.uri << (c.new_window ? " (new window)" : "");
  }
}

TEST(Policy, OnlyTheTopLevelOwnDocumentReachesTheBridge) {
  constexpr ShellConfig config = default_config();
  const struct {
    const char* uri;
    bool top_level;
    bool allowed;
  } cases[] = {
      {"corvantis://app/index.html", true, true},
      {"corvantis://app/index.html?page=teams#share-team=x", true, true},
      // A frame inside the page (a srcdoc one reports about:srcdoc) or of the origin.
      {"corvantis://app/index.html", false, false},
      {"about:srcdoc", false, false},
      {"about:srcdoc", true, false},
      {"about:blank", true, false},
      {"https://evil.example/corvantis://app/", true, false},
      {"corvantis://app.evil/", true, false},
      {"http://127.0.0.1:17800/index.html", true, false},
      {"", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge_sender_allowed(config, BridgeSender{c.uri, c.top_level}), c.allowed)
        << c.uri << (c.top_level ? " (top)" : " (frame)");
  }
}

TEST(Policy, SchemeRequestsNameTheConfiguredHostExactly) {
  constexpr ShellConfig config = default_config();
  const struct {
    const char* uri;
    bool allowed;
  } cases[] = {
      {"corvantis://app/index.html", true},
      {"corvantis://app/style.css?v=9.0", true},
      {"corvantis://app?x", true},
      {"corvantis://app#x", true},
      {"corvantis://app", true},
      {"corvantis://other/index.html", false},
      {"corvantis://APP/index.html", false},
      {"corvantis://app.evil/index.html", false},
      {"corvantis://user@app/index.html", false},
      {"corvantis://app:80/index.html", false},
      {"corvantis:///index.html", false},
      {"https://app/index.html", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scheme_request_allowed(config, c.uri), c.allowed) << c.uri;
}
