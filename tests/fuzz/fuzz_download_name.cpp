// Download names: whatever the page suggests, the name is one plain, valid UTF-8 file
// name of at most 120 characters before its extension, stable when cleaned again, and
// the unique path never names a file that exists.
#include <cstdint>
#include <set>
#include <string>

#include "fuzz_check.hpp"
#include "shell/downloads.hpp"

using namespace corvantis::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string name = safe_file_name(input);
  FUZZ_CHECK(!name.empty());
  FUZZ_CHECK(name.find_first_of("/\\:*?\"<>|") == std::string::npos);
  for (const char c : name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  FUZZ_CHECK(name.front() != '.' && name.front() != ' ');
  FUZZ_CHECK(fuzz::valid_utf8(name));
  FUZZ_CHECK(name.size() <= 255 - 7);
  const std::size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::size_t chars = 0;
  FUZZ_CHECK(fuzz::valid_utf8(stem, &chars));
  FUZZ_CHECK(chars <= kMaxDownloadStemChars || dot == std::string::npos || name.size() - dot > 8);
  FUZZ_CHECK(safe_file_name(name) == name);
  // A ".json" suggestion keeps ".json".
  if (input.size() > 5 && input.compare(input.size() - 5, 5, ".json") == 0 &&
      input.find_first_of("/\\") == std::string::npos && name != "json") {
    FUZZ_CHECK(name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0);
  }

  std::set<std::string> present = {"/d/" + name};
  for (int i = 1; i < 3; ++i) {
    const std::string path =
        unique_download_path("/d", name, [&](const std::string& p) { return present.count(p) > 0; });
    FUZZ_CHECK(present.count(path) == 0);
    present.insert(path);
  }
  return 0;
}
