/*
 * Checks that requests are answered from the table of embedded files and from nothing else. Most
 * tests send a URI through serve against one shared table and compare status, type and body, with
 * the web folder on disk as the reference for the contents. The last ones build small tables by
 * hand to reach what the real table should not contain: bad key order and a stream that cannot be
 * decompressed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "shell/assets.hpp"
#include "shell/content_type.hpp"

namespace fs = std::filesystem;
using corvantis::shell::AssetEntry;
using corvantis::shell::AssetTable;
using corvantis::shell::embedded_assets;
using corvantis::shell::serve;

namespace {

std::string read_source(const std::string& key) {
  // Keys start with a slash, which has to go: joining a path with an absolute one would drop the
  // web folder. Binary mode keeps line ends as they are, so the comparison is byte for byte.
  std::ifstream in(fs::path(CORVANTIS_WEB_DIR) / key.substr(1), std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

const AssetTable& table() {
  // Built on first use and then shared. The dereference needs a valid embedded table, which the
  // first test asserts before it calls this.
  static const AssetTable t = *embedded_assets();
  return t;
}

}  // namespace

TEST(AssetTable, EmbeddedTableIsValidAndHoldsThePages) {
  ASSERT_TRUE(embedded_assets().has_value());
  for (const char* key : {"/index.html", "/style.css", "/app.js", "/vendor/supabase.js"}) {
    EXPECT_NE(table().find(key), nullptr) << key;
  }
}

struct LookupCase {
  const char* uri;
  int status;
  const char* content_type;  // nullptr: not checked
};

TEST(Serve, LookupTable) {
  // With the slash this is 100001 characters, a path far longer than a key, which must end as a
  // plain 404.
  const std::string long_path = "/" + std::string(100000, 'a');
  const LookupCase cases[] = {
      {"/index.html", 200, "text/html; charset=utf-8"},
      {"/index.html?page=calc", 200, "text/html; charset=utf-8"},
      {"/index.html#share-team=abc", 200, "text/html; charset=utf-8"},
      {"/style.css", 200, "text/css; charset=utf-8"},
      {"/style.css?v=9.0", 200, "text/css; charset=utf-8"},
      {"/style.css?v=1.2#x", 200, "text/css; charset=utf-8"},
      {"/app.js?v=9.0", 200, "text/javascript; charset=utf-8"},
      {"/vendor/supabase.js", 200, "text/javascript; charset=utf-8"},
      {"/inde%78.html", 200, "text/html; charset=utf-8"},
      {"/missing.html", 404, nullptr},
      {"/", 404, nullptr},
      {"", 404, nullptr},
      {"index.html", 404, nullptr},
      {"?/index.html", 404, nullptr},
      {"//index.html", 404, nullptr},
      {"/./index.html", 404, nullptr},
      {"/../etc/passwd", 404, nullptr},
      {"/%2e%2e/x", 404, nullptr},
      {"/%2e%2e%2fetc%2fpasswd", 404, nullptr},
      {"/index.html%00.png", 404, nullptr},
      {"/%", 404, nullptr},
      {"/%4", 404, nullptr},
      {"/%zz", 404, nullptr},
      {"/INDEX.HTML", 404, nullptr},
      {"/index.html/", 404, nullptr},
      {long_path.c_str(), 404, nullptr},
  };
  // The cases fix the order of work: query and fragment are cut off, then escapes are decoded,
  // then the key must match exactly. So /inde%78.html finds /index.html because %78 is x, while a
  // different case, a doubled slash or a dot segment is not normalised into a match.
  for (const LookupCase& c : cases) {
    const auto res = serve(table(), c.uri);
    // Only the first 60 characters are printed, so that a failure of the long path stays readable.
    EXPECT_EQ(res.status, c.status) << "uri: " << std::string(c.uri).substr(0, 60);
    if (c.content_type != nullptr) {
      EXPECT_EQ(res.content_type, c.content_type) << c.uri;
    }
    if (c.status != 200) {
      EXPECT_EQ(res.body, "not found") << c.uri;
    }
  }
}

TEST(Serve, QueryPlaysNoPartInTheLookup) {
  EXPECT_EQ(serve(table(), "/style.css?v=9.0").body, serve(table(), "/style.css").body);
  EXPECT_EQ(serve(table(), "/style.css?v=9.1").body, serve(table(), "/style.css").body);
}

TEST(Serve, EveryEntryDecompressesToItsSourceFile) {
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CORVANTIS_WEB_DIR)) {
    if (entry.is_regular_file()) ++files;
  }
  // The count finds files missing from the table, which the loop below cannot notice because it
  // visits only entries that exist.
  EXPECT_EQ(table().size(), files) << "every assembled file is embedded";
  for (const AssetEntry& e : table()) {
    const auto res = serve(table(), e.key);
    ASSERT_EQ(res.status, 200) << e.key;
    EXPECT_EQ(res.body, read_source(e.key)) << e.key;
    EXPECT_EQ(res.content_type, corvantis::shell::content_type_for(e.key)) << e.key;
    // Compression may enlarge a tiny or dense file a little: an entry of 100 raw bytes may take up
    // to 115 stored ones.
    EXPECT_LT(e.size, e.raw_size + 16) << e.key;
  }
}

TEST(Serve, NeverReadsFromDisk) {
  // A working folder full of tempting files changes nothing: answers come from the table.
  const fs::path dir = fs::temp_directory_path() / ("corvantis-disk-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir / "etc");
  // Has the name of a real key but other contents, so a read from the working folder would show in
  // the body. extra.html and etc/passwd exist only here and would turn a 404 into a 200.
  std::ofstream(dir / "index.html") << "from disk";
  std::ofstream(dir / "extra.html") << "from disk";
  std::ofstream(dir / "etc" / "passwd") << "root:x:0:0";
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const auto index = serve(table(), "/index.html");
  const auto extra = serve(table(), "/extra.html");
  const auto passwd = serve(table(), "/etc/passwd");
  // The old working folder comes back before the checks, since read_source may depend on it if the
  // web folder is a relative path, and before the temporary folder is removed.
  fs::current_path(before);
  fs::remove_all(dir);
  EXPECT_EQ(index.body, read_source("/index.html"));
  EXPECT_EQ(extra.status, 404);
  EXPECT_EQ(passwd.status, 404);
}

TEST(Serve, ArbitraryBytesNeverCrashAndOnlyKeysAreFound) {
  // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
  std::mt19937 rng(20261219);
  std::uniform_int_distribution<int> len(0, 300);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 20000; ++i) {
    std::string uri(static_cast<std::size_t>(len(rng)), '\0');
    for (char& c : uri) c = static_cast<char>(byte(rng));
    // Half of the inputs get a leading slash. Without it nearly all would miss for that reason
    // alone and the decoding behind it would hardly be tried.
    if (i % 2 == 0) uri.insert(0, "/");
    const auto res = serve(table(), uri);
    if (res.status == 200) {
      // A random hit is allowed, but only if the decoded path is itself a key. Any status besides
      // 200 and 404 fails the test.
      const auto path = corvantis::shell::request_path(uri);
      ASSERT_TRUE(path && table().find(*path) != nullptr);
    } else {
      ASSERT_EQ(res.status, 404);
    }
  }
}

TEST(AssetTable, CreateRefusesTablesTheLookupCannotSearch) {
  static const unsigned char no_data[] = {0};
  // Keys must rise strictly and begin with a slash: /b before /a, /a twice and a bare a each break
  // one of these rules.
  const AssetEntry unsorted[] = {{"/b", "x", no_data, 1, 0}, {"/a", "x", no_data, 1, 0}};
  const AssetEntry duplicate[] = {{"/a", "x", no_data, 1, 0}, {"/a", "x", no_data, 1, 0}};
  const AssetEntry relative[] = {{"a", "x", no_data, 1, 0}};
  const AssetEntry sorted[] = {{"/a", "x", no_data, 1, 0}, {"/b", "x", no_data, 1, 0}};
  EXPECT_FALSE(AssetTable::create(unsorted, 2));
  EXPECT_FALSE(AssetTable::create(duplicate, 2));
  EXPECT_FALSE(AssetTable::create(relative, 1));
  ASSERT_TRUE(AssetTable::create(sorted, 2));
  EXPECT_NE(AssetTable::create(sorted, 2)->find("/b"), nullptr);
  // /c sorts after the last key, so the search has to end at the table's end without a match.
  EXPECT_EQ(AssetTable::create(sorted, 2)->find("/c"), nullptr);
}

TEST(Serve, DamagedStreamIsAnErrorNotGarbage) {
  static const unsigned char garbage[] = {0xff, 0x13, 0x37, 0x00, 0x42};
  // create accepts this entry because its key is in order; the 5 bytes are only found to be bad
  // when serve unpacks them. The key exists, so the answer is 500 and not 404.
  const AssetEntry entries[] = {{"/x.js", "text/javascript; charset=utf-8", garbage, sizeof garbage, 100}};
  const auto damaged = AssetTable::create(entries, 1);
  ASSERT_TRUE(damaged);
  const auto res = serve(*damaged, "/x.js");
  EXPECT_EQ(res.status, 500);
  EXPECT_EQ(res.body, "damaged asset");
}

TEST(ContentType, DecidedByExtension) {
  using corvantis::shell::content_type_for;
  EXPECT_EQ(content_type_for("/a.html"), "text/html; charset=utf-8");
  EXPECT_EQ(content_type_for("/a.css"), "text/css; charset=utf-8");
  EXPECT_EQ(content_type_for("/a.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(content_type_for("/a.png"), "image/png");
  EXPECT_EQ(content_type_for("/a.svg"), "image/svg+xml");
  EXPECT_EQ(content_type_for("/a.json"), "application/json");
  EXPECT_EQ(content_type_for("/a"), "application/octet-stream");
  // Only the last extension counts, so .bak decides here and the .html before it is ignored.
  EXPECT_EQ(content_type_for("/a.html.bak"), "application/octet-stream");
}
