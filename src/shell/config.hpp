// Shell and window settings, fixed when the program is built. Every backend reads
// them from here; none keeps its own copy.
#pragma once

#include <string_view>

#include "shell/build_info.hpp"

namespace corvantis::shell {

struct WindowConfig {
  std::string_view label = "main";
  std::string_view title = kProductName;
  // Key of the start page in the asset table.
  std::string_view start_path = "/index.html";
  int width = 1280;
  int height = 900;
  int min_width = 900;
  int min_height = 650;
  bool centred = true;
  bool resizable = true;
  bool decorations = true;
  bool zoom_shortcuts = false;
  bool private_browsing = false;
};

struct ShellConfig {
  std::string_view product_name = kProductName;
  std::string_view version = kVersion;
  // Reverse-domain identifier of the build profile (app.corvantis.windows for the
  // installed program); the web view's storage folders are named after it, so it must
  // never change once users have data.
  std::string_view app_id = kAppId;
  // The pages live on corvantis://app/. Local storage belongs to that origin, so the
  // scheme and host are as permanent as the identifier.
  std::string_view scheme = "corvantis";
  std::string_view host = "app";
  WindowConfig window;
};

// The one configuration of this build.
[[nodiscard]] constexpr ShellConfig default_config() { return ShellConfig{}; }

}  // namespace corvantis::shell
