// Request-path decoding: a decoded path starts with "/", holds no NUL, is never longer
// than its request, stops at the query or fragment, and survives encoding again.
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "shell/assets.hpp"

using namespace corvantis::shell;

namespace {

std::string percent_encode(std::string_view path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '%' || b == '?' || b == '#' || b < 0x21 || b >= 0x7f) {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> path = request_path(input);
  const std::string_view bare = input.substr(0, input.find_first_of("?#"));
  if (!path) return 0;
  FUZZ_CHECK(!path->empty() && path->front() == '/');
  FUZZ_CHECK(path->find('\0') == std::string::npos);
  FUZZ_CHECK(path->size() <= bare.size());
  FUZZ_CHECK(bare.size() <= kMaxPathLength);
  // The query and fragment never matter.
  FUZZ_CHECK(request_path(std::string(bare) + "?v=9.0#x") == path);
  const std::string again = percent_encode(*path);
  if (again.size() <= kMaxPathLength) FUZZ_CHECK(request_path(again) == path);
  return 0;
}
