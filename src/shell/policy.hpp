// The shell's decisions about addresses, as plain functions of the configuration and
// the text a backend received: where a navigation may go, which frame may call the
// native bridge, which requests of the application scheme are answered. Backends
// translate their toolkit's request into these arguments and act on the answer; none
// keeps a rule of its own.
#pragma once

#include <string>
#include <string_view>

#include "shell/config.hpp"

namespace corvantis::shell {

// "corvantis://app": the one origin the pages live on.
[[nodiscard]] std::string app_origin(const ShellConfig& config);

// True for an address of a document of the application origin ("corvantis://app/…").
[[nodiscard]] bool is_own_document(const ShellConfig& config, std::string_view uri);

enum class Navigation {
  kAllow,           // the view goes there
  kOpenExternally,  // the user's browser or mail program opens it; the view stays
  kRefuse,          // nothing happens
};

// A navigation of the view (`new_window` false) or a request for a new window.
// Own documents and the pages' own blob addresses (how they hand a file to be saved)
// stay in the view; web and mail links go to the desktop's handler; anything else
// (a dropped file, a script's odd navigation) is refused. No own page ever opens a
// second window.
[[nodiscard]] Navigation decide_navigation(const ShellConfig& config, std::string_view uri, bool new_window);

// What the bridge knows of the frame a message came from.
struct BridgeSender {
  std::string_view document_uri;  // the sending frame's document address
  bool top_level = false;         // the sending frame is the view's top-level document
};

// Only the top-level document of the application origin may reach the keyring.
[[nodiscard]] bool bridge_sender_allowed(const ShellConfig& config, const BridgeSender& sender);

// A request of the application scheme is answered from the asset table only when it
// names the configured host exactly ("corvantis://app/…"); any other host, a user
// name or a port gets "not found".
[[nodiscard]] bool scheme_request_allowed(const ShellConfig& config, std::string_view uri);

}  // namespace corvantis::shell
