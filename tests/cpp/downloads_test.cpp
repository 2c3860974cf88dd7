#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/downloads.hpp"

using corvantis::shell::safe_file_name;
using corvantis::shell::unique_download_path;
using corvantis::shell::windows_file_name;

TEST(Downloads, SuggestedNamesBecomePlainFileNames) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Mein Team.json", "Mein Team.json"},
      {"Team Ä ß 😀.json", "Team Ä ß 😀.json"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"a\\b\\c.json", "c.json"},
      {"a\nb\t.json", "a_b_.json"},
      {"...", "download"},
      {"", "download"},
      {"team?.json", "team_.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_file_name(c.in), c.out) << c.in;
}

std::string repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

// Long names from links, files and account rows: the extension stays, the cut falls
// between characters, at most 120 of them, and the name is valid UTF-8 whatever came in.
TEST(Downloads, LongAndBrokenNamesKeepTheirExtensionAndWholeCharacters) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a" + repeat("ä", 150) + ".json", "a" + repeat("ä", 119) + ".json"},
      {repeat("x", 500) + ".json", repeat("x", 120) + ".json"},
      {repeat("x", 500), repeat("x", 120)},
      {repeat("x", 120) + ".json", repeat("x", 120) + ".json"},
      // Four-byte characters: the byte bound (room for " (N)" in 255 bytes) comes first.
      {repeat("😀", 100) + ".json", repeat("😀", 60) + ".json"},
      {repeat("ä", 119) + " " + repeat("b", 10) + ".json", repeat("ä", 119) + ".json"},
      {"Team \xff\xfe.json", "Team __.json"},
      {"abc\xc3.json", "abc_.json"},
      {"\xc0\xaf\xed\xa0\x80.json", "_____.json"},
      {"\xf4\x90\x80\x80x", "____x"},
      {"name.with a space in it", "name.with a space in it"},
      // The cut leaves "._" at the end, which reads as an extension: cleaned again at once
      // (found by fuzz_download_name), so a cleaned name is its own clean form.
      {repeat("a", 117) + "..:" + repeat("b", 30), repeat("a", 117) + "._"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(safe_file_name(c.in), c.out) << c.in;
    EXPECT_EQ(safe_file_name(c.out), c.out) << c.out;
  }
}

TEST(Downloads, NeverOverAnExistingFile) {
  std::set<std::string> present = {"/d/team.json", "/d/team (1).json", "/d/notes"};
  const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
  EXPECT_EQ(unique_download_path("/d", "other.json", exists), "/d/other.json");
  EXPECT_EQ(unique_download_path("/d", "team.json", exists), "/d/team (2).json");
  EXPECT_EQ(unique_download_path("/d", "notes", exists), "/d/notes (1)");
}

TEST(Downloads, WindowsDeviceNamesAreNeverTheFileName) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"CON", "_CON"},
      {"con.json", "_con.json"},
      {"Nul.tar.gz", "_Nul.tar.gz"},
      {"com1.txt", "_com1.txt"},
      {"LPT9", "_LPT9"},
      {"aux .json", "_aux .json"},
      {"COM0.json", "COM0.json"},
      {"console.json", "console.json"},
      {"CONTEAM.json", "CONTEAM.json"},
      {"Team CON.json", "Team CON.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(windows_file_name(c.in), c.out) << c.in;
}
