// The asset lookup over the embedded table: whatever the request, serve() answers
// only with a whole entry of the table, and find() only with the entry it was asked for.
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "shell/assets.hpp"

using namespace corvantis::shell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AssetTable table = *embedded_assets();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const AssetEntry* found = table.find(input);
  FUZZ_CHECK(found == nullptr || std::string_view(found->key) == input);

  const Response res = serve(table, input);
  if (res.status == 200) {
    const std::optional<std::string> path = request_path(input);
    FUZZ_CHECK(path.has_value());
    const AssetEntry* entry = table.find(*path);
    FUZZ_CHECK(entry != nullptr);
    FUZZ_CHECK(res.body.size() == entry->raw_size);
    FUZZ_CHECK(res.content_type == entry->content_type);
  } else {
    FUZZ_CHECK(res.status == 404);
    FUZZ_CHECK(res.body == "not found");
  }
  return 0;
}
