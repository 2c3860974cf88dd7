#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/downloads.hpp"

using corvantis::shell::safe_file_name;
using corvantis::shell::unique_download_path;

TEST(Downloads, SuggestedNamesBecomePlainFileNames) {
  const struct { const char* in; const char* out; } cases[] = {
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
  EXPECT_EQ(safe_file_name(std::string(500, 'x')).size(), 200u);
}

TEST(Downloads, NeverOverAnExistingFile) {
  std::set<std::string> present = {"/d/team.json", "/d/team (1).json", "/d/notes"};
  const auto exists = [&](const std::string& p) { return present.count(p) > 0; };
  EXPECT_EQ(unique_download_path("/d", "other.json", exists), "/d/other.json");
  EXPECT_EQ(unique_download_path("/d", "team.json", exists), "/d/team (2).json");
  EXPECT_EQ(unique_download_path("/d", "notes", exists), "/d/notes (1)");
}
