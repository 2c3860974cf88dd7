// The embedded asset table and the one request handler every backend uses.
// serve() knows nothing about GTK, HTTP or COM: a backend turns its request into a
// path, calls serve(), and answers with what it returns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvantis::shell {

struct AssetEntry {
  const char* key;            // absolute path, e.g. "/index.html"
  const char* content_type;   // decided at build time
  const unsigned char* data;  // Brotli stream
  std::size_t size;           // compressed size
  std::size_t raw_size;       // size after decompression
};

class AssetTable {
 public:
  // Fails unless the keys are absolute and strictly ascending (the lookup relies on it).
  [[nodiscard]] static std::optional<AssetTable> create(const AssetEntry* entries, std::size_t count);

  [[nodiscard]] const AssetEntry* find(std::string_view key) const;
  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] const AssetEntry* begin() const { return entries_; }
  [[nodiscard]] const AssetEntry* end() const { return entries_ + count_; }

 private:
  AssetTable(const AssetEntry* entries, std::size_t count) : entries_(entries), count_(count) {}
  const AssetEntry* entries_;
  std::size_t count_;
};

struct Response {
  int status = 404;
  std::string content_type = "text/plain; charset=utf-8";
  std::string body;
};

// Longest request path that is looked up at all; longer ones are not found.
inline constexpr std::size_t kMaxPathLength = 2048;

// Path of a request without query and fragment, percent-decoded. Empty when the
// text cannot name an asset (no leading '/', a bad escape, a NUL byte, too long).
[[nodiscard]] std::optional<std::string> request_path(std::string_view uri);

// Decompresses one entry; empty when the stream is damaged.
[[nodiscard]] std::optional<std::string> decompress(const AssetEntry& entry);

// Answers a request for `uri` (a path, possibly with query and fragment) from the table.
[[nodiscard]] Response serve(const AssetTable& table, std::string_view uri);

// Defined in the file that tools/embed-assets generates.
extern const AssetEntry kEmbeddedAssets[];
extern const std::size_t kEmbeddedAssetCount;
extern const std::size_t kEmbeddedAssetRawBytes;
extern const std::size_t kEmbeddedAssetPackedBytes;

// The table compiled into this program.
[[nodiscard]] std::optional<AssetTable> embedded_assets();

}  // namespace corvantis::shell
