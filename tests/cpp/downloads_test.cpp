#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "shell/downloads.hpp"

using corvantis::shell::download_failure_reason;
using corvantis::shell::reserve_download_file;
using corvantis::shell::safe_file_name;
using corvantis::shell::unique_download_path;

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

// The file a download is written to, made in real folders: links, a read-only and a full
// file system (small tmpfs mounts in a mount namespace of a child process of its own).
namespace {

struct TempFolder {
  std::string path;
  TempFolder() {
    char tmpl[] = "/tmp/cvt-downloads-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

// Runs `body` in a child with a private mount namespace and a tmpfs of `size_kib` at
// `folder` (read-only when asked); its lines come back. Empty with `skipped` when the
// system allows no such namespace.
std::string in_tmpfs(const std::string& folder, int size_kib, bool read_only, const std::function<std::string()>& body,
                     bool& skipped) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string out;
    const bool own = ::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
    if (!own || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(size_kib) + "k").c_str()) != 0) {
      out = "SKIP";
    } else {
      if (read_only) ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
      out = body();
    }
    (void)!::write(fds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  skipped = out == "SKIP";
  return out;
}

}  // namespace

TEST(Downloads, TheFileIsMadeNewAndNeverThroughALink) {
  TempFolder folder;
  TempFolder outside;
  const std::string target = outside.path + "/written-through";
  ASSERT_EQ(::symlink(target.c_str(), (folder.path + "/team.json").c_str()), 0);  // a link that points nowhere
  const auto file = reserve_download_file(folder.path, "team.json", 100);
  EXPECT_EQ(file.error, "");
  EXPECT_EQ(file.path, folder.path + "/team (1).json");
  EXPECT_FALSE(std::filesystem::exists(target));
  struct stat st {};
  ASSERT_EQ(::lstat(file.path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(reserve_download_file(folder.path, "team.json", 0).path, folder.path + "/team (2).json");
  EXPECT_EQ(reserve_download_file(folder.path + "/missing", "team.json", 0).error, "No such file or directory");
}

TEST(Downloads, AFullOrReadOnlyFolderIsNamedAsSuch) {
  TempFolder folder;
  bool skipped = false;
  const std::string lines = in_tmpfs(
      folder.path, 64, false,
      [&] {
        std::string out;
        out += "full:" + reserve_download_file(folder.path, "big.json", 1 << 20).error + "\n";
        // Partly full: room for a small file, not for this one.
        { std::ofstream(folder.path + "/filler").write(std::string(40 * 1024, 'x').data(), 40 * 1024); }
        out += "partly:" + reserve_download_file(folder.path, "team.json", 40 * 1024).error + "\n";
        out += "fits:" + reserve_download_file(folder.path, "small.json", 1024).error + "\n";
        out += "after:" + download_failure_reason(folder.path, 40 * 1024, "Load request cancelled") + "\n";
        out += "roomy:" + download_failure_reason(folder.path, 1024, "Load request cancelled") + "\n";
        return out;
      },
      skipped);
  if (skipped) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(lines,
            "full:No space left on device\npartly:No space left on device\nfits:\n"
            "after:No space left on device\nroomy:Load request cancelled\n");

  const std::string ro = in_tmpfs(
      folder.path, 64, true,
      [&] {
        return reserve_download_file(folder.path, "team.json", 10).error + "\n" +
               download_failure_reason(folder.path, 10, "Load request cancelled");
      },
      skipped);
  EXPECT_EQ(ro, "Read-only file system\nRead-only file system");
}
