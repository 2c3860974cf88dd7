// The file a download is written to, made in real folders: links, a read-only and a full
// file system (small tmpfs mounts in a mount namespace of a child process of its own).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "shell/downloads.hpp"

using corvantis::shell::download_failure_reason;
using corvantis::shell::reserve_download_file;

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
