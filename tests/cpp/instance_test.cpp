/*
 * Checks that one data folder has one running window, and what a second start does about it. A
 * claim on the folder yields a role; the first holder also gets a handle on which later starts ask
 * for its window. Some tests use SingleInstance directly, others go through run_shell with a
 * StartupEnv whose folder and backend are replaced, so no real window opens. Claims made within
 * one process compete like those of separate programs, which lets most tests do without a second
 * process.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "shell/instance.hpp"
#include "shell/startup.hpp"

using namespace corvantis::shell;

namespace {

namespace fs = std::filesystem;

// A fresh folder of the test's own, not yet made (the claim makes it).
std::string temp_folder() {
  // The generator lives across calls, so two calls in one test give different folders, while the
  // random seed keeps separate runs apart.
  static std::mt19937_64 rng{std::random_device{}()};
  const fs::path dir = fs::temp_directory_path() / ("corvantis-instance-" + std::to_string(rng()));
  return (dir / "data" / "app").string();
}

// Stands in for the window. It counts how often a backend is made, opens successfully and returns
// from run at once, so run_shell finishes and the count tells whether a start got as far as a
// window.
class CountingBackend final : public WindowBackend {
 public:
  explicit CountingBackend(int* made) { ++*made; }
  bool open(std::string&) override { return true; }
  int run() override { return 0; }
};

}  // namespace

TEST(SingleInstance, OneHolderPerFolderUntilItLetsGo) {
  const std::string folder = temp_folder();
  SingleInstance first = SingleInstance::claim(folder);
  ASSERT_EQ(first.role(), SingleInstance::Role::kFirst);
  EXPECT_GE(first.present_requests(), 0);
  // This claim is a temporary and ends with the statement. first is still holding the folder, so
  // only first.release() below can free it.
  EXPECT_EQ(SingleInstance::claim(folder).role(), SingleInstance::Role::kSecond);
  EXPECT_EQ(SingleInstance::claim(temp_folder()).role(), SingleInstance::Role::kFirst) << "another folder is free";
  first.release();
  EXPECT_EQ(SingleInstance::claim(folder).role(), SingleInstance::Role::kFirst);
  // No folder can be made under a file: the program runs as before, unguarded.
  const fs::path file = fs::temp_directory_path() / ("corvantis-file-" + std::to_string(std::random_device{}()));
  std::ofstream(file) << "x";
  EXPECT_EQ(SingleInstance::claim((file / "corvantis").string()).role(), SingleInstance::Role::kUnknown);
  fs::remove(file);
}

#ifndef _WIN32
// (Windows: the same case in windows_test.cpp, with a process of its own.)
TEST(SingleInstance, AHolderKilledOutrightFreesTheFolder) {
  // The claim is taken after the fork, so it belongs to the child alone. Had the parent claimed
  // first, killing the child would not free the folder.
  const std::string folder = temp_folder();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstance held = SingleInstance::claim(folder);
    const char role = held.role() == SingleInstance::Role::kFirst ? '1' : '0';
    (void)!write(ready[1], &role, 1);
    // Keeps the claim alive until the kill; leaving this block would end the child before the
    // parent has seen it hold the folder.
    pause();
    _exit(0);
  }
  char role = 0;
  // Blocks until the child has written its role, so the parent's own claim cannot come first and
  // win.
  ASSERT_EQ(read(ready[0], &role, 1), 1);
  ASSERT_EQ(role, '1');
  EXPECT_EQ(SingleInstance::claim(folder).role(), SingleInstance::Role::kSecond);
  kill(child, SIGKILL);
  // SIGKILL runs no destructors, so the system itself has to free the lock. Waiting for the child
  // makes sure it has ended before the folder is claimed again.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(SingleInstance::claim(folder).role(), SingleInstance::Role::kFirst);
  close(ready[0]);
  close(ready[1]);
}
#endif

TEST(SingleInstance, ASecondStartAsksTheFirstForItsWindowAndEndsWithZero) {
  const std::string folder = temp_folder();
  SingleInstance first = SingleInstance::claim(folder);
  ASSERT_EQ(first.role(), SingleInstance::Role::kFirst);
  EXPECT_FALSE(accept_present_request(first.present_requests())) << "nobody has asked yet";

  int made = 0;
  StartupEnv env;
  // Both starts must name the same folder, since the folder is what the claim is made on.
  env.data_folder = [&](const ShellConfig&) { return folder; };
  env.make_backend = [&](const ShellConfig&, const AssetTable&, const ShellOptions&) {
    return std::make_unique<CountingBackend>(&made);
  };
  std::ostringstream err;
  EXPECT_EQ(run_shell(env, err), 0);
  EXPECT_EQ(made, 0) << "no second window";
  EXPECT_EQ(err.str(), "Corvantis is already running for " + folder + "; its window was brought to the front.\n");
  // The request waited on the first holder's handle while run_shell ran and returned, so it can be
  // accepted afterwards in the same thread.
  EXPECT_TRUE(accept_present_request(first.present_requests()));

  // Once the first has gone, the next start is the first again and opens its window.
  first.release();
  EXPECT_EQ(run_shell(env, err), 0);
  EXPECT_EQ(made, 1);
}

#ifndef _WIN32
// Failures of the single-instance rule are said, and never let two windows share a folder.
TEST(SingleInstance, ALockThatCannotBeTakenStopsTheStartWithItsReason) {
  const std::string folder = temp_folder();
  fs::create_directories(fs::path(folder) / "instance.lock");  // no file can be opened there
  const SingleInstance claim = SingleInstance::claim(folder);
  EXPECT_EQ(claim.role(), SingleInstance::Role::kUnknown);
  EXPECT_EQ(claim.problem(), "cannot open " + folder + "/instance.lock: Is a directory");
  // The reason goes with the claim when it is handed on.
  SingleInstance handed = SingleInstance::claim(folder);
  // Covers move construction here and move assignment two lines on; both have to carry the reason
  // along.
  SingleInstance taken = std::move(handed);
  EXPECT_EQ(taken.problem(), claim.problem());
  handed = std::move(taken);
  EXPECT_EQ(handed.problem(), claim.problem());

  int made = 0;
  StartupEnv env;
  env.data_folder = [&](const ShellConfig&) { return folder; };
  env.make_backend = [&](const ShellConfig&, const AssetTable&, const ShellOptions&) {
    return std::make_unique<CountingBackend>(&made);
  };
  std::ostringstream err;
  // An unknown role with a reason ends the start with 1 before a backend is made, unlike the
  // second start, which ends with 0 once its request is delivered.
  EXPECT_EQ(run_shell(env, err), 1);
  EXPECT_EQ(made, 0) << "no window without the folder's lock";
  EXPECT_EQ(err.str(), "error while running Corvantis: the data folder " + folder +
                           " cannot be held for this window (cannot open " + folder +
                           "/instance.lock: Is a directory)\n");
}

TEST(SingleInstance, ADataFolderTooDeepForASocketAddressIsStillReached) {
  // A Unix socket address holds only about a hundred bytes of path. Steps of 14 characters take
  // the folder to at least 150, so its plain path cannot fit.
  std::string folder = temp_folder();
  while (folder.size() < 150) folder += "/deeper-folder";
  SingleInstance first = SingleInstance::claim(folder);
  ASSERT_EQ(first.role(), SingleInstance::Role::kFirst);
  EXPECT_EQ(first.problem(), "");
  ASSERT_GE(first.present_requests(), 0);
  EXPECT_TRUE(ask_running_instance_to_present(folder));
  EXPECT_TRUE(accept_present_request(first.present_requests()));
}

TEST(SingleInstance, ASocketPathThatCannotBeUsedIsSaidByBothStarts) {
  const std::string folder = temp_folder();
  // A folder with something in it occupies the socket's name, so it cannot simply be removed like
  // a leftover socket.
  fs::create_directories(fs::path(folder) / "instance.socket" / "inside");
  SingleInstance first = SingleInstance::claim(folder);
  ASSERT_EQ(first.role(), SingleInstance::Role::kFirst);
  // The lock and the socket fail separately: the folder is still held, so the role stays kFirst,
  // but -1 marks that no requests can arrive and problem says why.
  EXPECT_EQ(first.present_requests(), -1);
  EXPECT_EQ(first.problem(),
            "a second start cannot reach this window through " + folder + "/instance.socket: Is a directory");

  int made = 0;
  StartupEnv env;
  env.data_folder = [&](const ShellConfig&) { return folder; };
  env.make_backend = [&](const ShellConfig&, const AssetTable&, const ShellOptions&) {
    return std::make_unique<CountingBackend>(&made);
  };
  std::ostringstream err;
  // The lock shows a running holder, yet the request cannot be delivered. Ending with 0 would tell
  // the user that a window came forward when none did.
  EXPECT_EQ(run_shell(env, err), 1) << "the second start ends with a failure, not silently with 0";
  EXPECT_EQ(made, 0);
  EXPECT_EQ(err.str(), "error while running Corvantis: Corvantis is already running for " + folder +
                           ", but its window could not be reached\n");
}
#endif
