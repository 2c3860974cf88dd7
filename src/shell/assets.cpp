/*
 * Turns a request target into the bytes of an embedded asset. serve() gets a path from
 * request_path(), looks it up by binary search and unpacks the entry it finds, so each request
 * decompresses its asset afresh. AssetTable holds only a pointer to the entries it was given, so
 * they must outlive it.
 */
#include "shell/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cstring>

namespace corvantis::shell {

std::optional<AssetTable> AssetTable::create(const AssetEntry* entries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (entries[i].key == nullptr || entries[i].key[0] != '/') return std::nullopt;
    // Checking neighbours proves the whole order, and >= also refuses duplicates. strcmp compares
    // bytes as unsigned, as string_view does in find(), so both agree on the order.
    if (i > 0 && std::strcmp(entries[i - 1].key, entries[i].key) >= 0) return std::nullopt;
  }
  return AssetTable(entries, count);
}

const AssetEntry* AssetTable::find(std::string_view key) const {
  const AssetEntry* last = entries_ + count_;
  const AssetEntry* it = std::lower_bound(
      entries_, last, key, [](const AssetEntry& e, std::string_view k) { return std::string_view(e.key) < k; });
  // lower_bound stops at the first key not less than the wanted one, which may simply be the next
  // key.
  if (it == last || std::string_view(it->key) != key) return nullptr;
  return it;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> request_path(std::string_view uri) {
  // Cut before decoding, so an escaped mark stays in the path: "/a%3Fb?x" gives "/a?b".
  const std::size_t cut = uri.find_first_of("?#");
  if (cut != std::string_view::npos) uri = uri.substr(0, cut);
  if (uri.empty() || uri.front() != '/' || uri.size() > kMaxPathLength) return std::nullopt;
  std::string path;
  path.reserve(uri.size());
  for (std::size_t i = 0; i < uri.size(); ++i) {
    char c = uri[i];
    if (c == '%') {
      if (i + 2 >= uri.size()) return std::nullopt;
      const int hi = hex_value(uri[i + 1]);
      const int lo = hex_value(uri[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    if (c == '\0') return std::nullopt;
    path.push_back(c);
  }
  return path;
}

std::optional<std::string> decompress(const AssetEntry& entry) {
  std::string out(entry.raw_size, '\0');
  std::size_t decoded = entry.raw_size;
  auto* dest = reinterpret_cast<std::uint8_t*>(out.data());
  // `decoded` goes in as the room in `out` and comes back as the bytes written; a stream shorter
  // than raw_size is refused too.
  if (BrotliDecoderDecompress(entry.size, entry.data, &decoded, dest) != BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != entry.raw_size) {
    return std::nullopt;
  }
  return out;
}

Response serve(const AssetTable& table, std::string_view uri) {
  Response res;
  const std::optional<std::string> path = request_path(uri);
  const AssetEntry* entry = path ? table.find(*path) : nullptr;
  // `res` already starts as a plain-text 404, so only the body is needed.
  if (entry == nullptr) {
    res.body = "not found";
    return res;
  }
  std::optional<std::string> body = decompress(*entry);
  if (!body) {
    res.status = 500;
    res.body = "damaged asset";
    return res;
  }
  res.status = 200;
  res.content_type = entry->content_type;
  res.body = std::move(*body);
  return res;
}

std::optional<AssetTable> embedded_assets() { return AssetTable::create(kEmbeddedAssets, kEmbeddedAssetCount); }

}  // namespace corvantis::shell
