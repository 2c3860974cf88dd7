// Content type of an asset, decided from its name when the asset table is built.
#pragma once

#include <string_view>

namespace corvantis::shell {

[[nodiscard]] constexpr std::string_view content_type_for(std::string_view path) {
  struct Kind {
    std::string_view ext;
    std::string_view type;
  };
  constexpr Kind kKinds[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".webp", "image/webp"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  for (const Kind& k : kKinds) {
    if (path.size() >= k.ext.size() && path.substr(path.size() - k.ext.size()) == k.ext) return k.type;
  }
  return "application/octet-stream";
}

// Text kinds compress better with Brotli's text mode.
[[nodiscard]] constexpr bool is_text_type(std::string_view type) {
  return type.substr(0, 5) == "text/" || type == "application/json" || type == "image/svg+xml";
}

}  // namespace corvantis::shell
