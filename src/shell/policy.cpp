/*
 * Sorts addresses by comparing text prefixes, without parsing or normalising them. The navigation
 * and bridge checks both rest on is_own_document, while a request of the application scheme has
 * its host cut out and compared whole.
 */
#include "shell/policy.hpp"

namespace corvantis::shell {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string app_origin(const ShellConfig& config) {
  return std::string(config.scheme) + "://" + std::string(config.host);
}

bool is_own_document(const ShellConfig& config, std::string_view uri) {
  return starts_with(uri, app_origin(config) + "/");
}

Navigation decide_navigation(const ShellConfig& config, std::string_view uri, bool new_window) {
  const bool own =
      is_own_document(config, uri) || (starts_with(uri, "blob:") && is_own_document(config, uri.substr(5)));
  if (own) return new_window ? Navigation::kRefuse : Navigation::kAllow;
  if (starts_with(uri, "https://") || starts_with(uri, "http://") || starts_with(uri, "mailto:")) {
    return Navigation::kOpenExternally;
  }
  return Navigation::kRefuse;
}

bool bridge_sender_allowed(const ShellConfig& config, const BridgeSender& sender) {
  return sender.top_level && is_own_document(config, sender.document_uri);
}

bool scheme_request_allowed(const ShellConfig& config, std::string_view uri) {
  const std::string prefix = std::string(config.scheme) + "://";
  if (!starts_with(uri, prefix)) return false;
  const std::string_view rest = uri.substr(prefix.size());
  // The host runs to the first delimiter, or to the end when there is none. "app:80/x" gives
  // "app:80", which differs from "app".
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return host == config.host;
}

}  // namespace corvantis::shell
