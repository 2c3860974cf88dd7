// Round trip through the real embedder: files in, generated table out, bytes back.
#include <brotli/decode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, and a file that cannot be opened comes back as an empty
// string.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

// Reads the generated source back into key -> decompressed bytes.
std::map<std::string, std::string> parse_table(const std::string& cpp) {
  // Arrays are collected by number first, because the rows matched below refer to them by that
  // number.
  std::map<int, std::string> arrays;
  const std::regex array_re(R"(const unsigned char kAsset(\d+)\[\] = \{([^}]*)\};)");
  for (auto it = std::sregex_iterator(cpp.begin(), cpp.end(), array_re); it != std::sregex_iterator(); ++it) {
    std::string bytes;
    std::istringstream nums((*it)[2].str());
    std::string num;
    while (std::getline(nums, num, ',')) {
      // A piece without digits, such as the blank left after a trailing comma, is skipped;
      // std::stoi would throw on it.
      if (num.find_first_of("0123456789") != std::string::npos) bytes.push_back(static_cast<char>(std::stoi(num)));
    }
    arrays[std::stoi((*it)[1].str())] = bytes;
  }
  std::map<std::string, std::string> out;
  const std::regex row_re(R"re(\{"((?:[^"\\]|\\.)*)", "[^"]*", kAsset(\d+), (\d+)u, (\d+)u\})re");
  for (auto it = std::sregex_iterator(cpp.begin(), cpp.end(), row_re); it != std::sregex_iterator(); ++it) {
    const std::string& packed = arrays[std::stoi((*it)[2].str())];
    // The row's last number is the unpacked size. It sets the buffer, and size carries the
    // capacity in and the written length out: too small a number fails the decoding, too large a
    // one fails the size comparison below.
    std::string raw(std::stoul((*it)[4].str()), '\0');
    std::size_t size = raw.size();
    EXPECT_EQ(BrotliDecoderDecompress(packed.size(), reinterpret_cast<const uint8_t*>(packed.data()), &size,
                                      reinterpret_cast<uint8_t*>(raw.data())),
              BROTLI_DECODER_RESULT_SUCCESS);
    EXPECT_EQ(size, raw.size());
    // The key is kept as written in the source, escapes included, which is enough for the plain
    // names used here.
    out[(*it)[1].str()] = raw;
  }
  return out;
}

}  // namespace

TEST(EmbedAssets, RoundTripIsExactAndDeterministic) {
  const fs::path dir = fs::temp_directory_path() / ("corvantis-embed-" + std::to_string(::getpid()));
  // Clears leftovers of an earlier run with the same process id, since any stray input file would
  // end up in the table.
  fs::remove_all(dir);
  fs::create_directories(dir / "in" / "sub" / "deeper");
  std::string big(1 << 20, '\0');
  // Scattered but repeatable bytes: for i = 1, 2654435761 >> 13 is 324027, whose low eight bits
  // are 187.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::map<std::string, std::string> files = {
      {"/empty.txt", ""},
      {"/a.html", "<!doctype html><p>Ä ö ß 😀</p>"},
      {"/sub/b.js", "console.log('x');\n"},
      {"/sub/deeper/big.bin", big},
  };
  // Each temporary stream closes at the end of its statement, so the contents are on file before
  // the embedder starts.
  for (const auto& [key, body] : files) std::ofstream(dir / "in" / key.substr(1), std::ios::binary) << body;

  const std::string cmd = std::string(EMBED_ASSETS_BIN) + " ";
  ASSERT_EQ(std::system((cmd + (dir / "one.cpp").string() + " " + (dir / "in").string() + " >/dev/null").c_str()), 0);
  // A second process rather than a second call, so anything that varies between runs would show in
  // the output.
  ASSERT_EQ(std::system((cmd + (dir / "two.cpp").string() + " " + (dir / "in").string() + " >/dev/null").c_str()), 0);
  const std::string one = slurp(dir / "one.cpp");
  EXPECT_EQ(one, slurp(dir / "two.cpp")) << "same input, same table";

  const auto table = parse_table(one);
  // Comparing whole maps catches missing, extra and altered entries alike.
  EXPECT_EQ(table, files);
  // Keys are listed in ascending order, so the lookup can search them.
  EXPECT_LT(one.find("\"/a.html\""), one.find("\"/empty.txt\""));
  EXPECT_LT(one.find("\"/empty.txt\""), one.find("\"/sub/b.js\""));
  fs::remove_all(dir);
}

TEST(EmbedAssets, MissingFolderFails) {
  const std::string cmd = std::string(EMBED_ASSETS_BIN) + " /tmp/never-written.cpp /nonexistent-folder 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}
