/*
 * Runs the shell's start-up with its outside parts replaced and checks the exit code and the exact
 * error text of each way it can stop. A test takes a StartupEnv from test_env() or env_with(),
 * overrides the one hook it wants to fail, and passes it to run_shell with a string stream for the
 * errors. Further cases check the start-up thread's stack and the window table.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "shell/startup.hpp"

using namespace corvantis::shell;

namespace {

class FakeBackend final : public WindowBackend {
 public:
  // The text in why is handed to open's caller even when opens is true, so a success case leaves
  // it at the default.
  FakeBackend(bool opens, int code, const char* why) : opens_(opens), code_(code), why_(why) {}
  bool open(std::string& error) override {
    error = why_;
    return opens_;
  }
  int run() override { return code_; }

 private:
  bool opens_;
  int code_;
  const char* why_;
};

// A data folder of the test's own, never the user's.
StartupEnv test_env() {
  StartupEnv env;
  // Named once per process, so all tests here share one folder. Being static, it is reachable from
  // the lambda without a capture and outlives every StartupEnv.
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("corvantis-startup-" + std::to_string(std::random_device{}())))
          .string();
  env.data_folder = [](const ShellConfig&) { return folder; };
  return env;
}

StartupEnv env_with(bool opens, int code, const char* why = "") {
  StartupEnv env = test_env();
  // Captured by value because the hook runs after env_with has returned. For why only the pointer
  // is copied, so pass a literal or text that lives as long.
  env.make_backend = [=](const ShellConfig&, const AssetTable&, const ShellOptions&) {
    return std::make_unique<FakeBackend>(opens, code, why);
  };
  return env;
}

// The calling thread's whole stack, as the system sees it.
std::size_t this_thread_stack_bytes() {
#ifdef _WIN32
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return high - low;
#else
  std::size_t stack = 0;
  pthread_attr_t attr;
  // A failure gives 0, which fails the caller's lower bound instead of passing unnoticed.
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  pthread_attr_getstacksize(&attr, &stack);
  pthread_attr_destroy(&attr);
  return stack;
#endif
}

}  // namespace

TEST(Startup, ThreadFailureStopsWithItsText) {
  StartupEnv env = env_with(true, 0);
  // Reports failure without running the function it was given.
  env.spawn = [](std::size_t, const std::function<void()>&) { return false; };
  std::ostringstream err;
  EXPECT_EQ(run_shell(env, err), 1);
  EXPECT_EQ(err.str(), "unable to create thread with 8MiB stack\n");
}

TEST(Startup, InvalidAssetTableStops) {
  StartupEnv env = env_with(true, 0);
  env.load_assets = [] { return std::optional<AssetTable>{}; };
  std::ostringstream err;
  EXPECT_EQ(run_shell(env, err), 1);
  EXPECT_EQ(err.str(), "error while running Corvantis: the embedded asset table is invalid\n");
}

TEST(Startup, WindowFailureStopsWithItsText) {
  std::ostringstream err;
  EXPECT_EQ(run_shell(env_with(false, 0, "cannot open the display"), err), 1);
  EXPECT_EQ(err.str(), "error while running Corvantis: cannot open the display\n");
}

TEST(Startup, ThrowingBackendIsCaught) {
  StartupEnv env = test_env();
  env.make_backend = [](const ShellConfig&, const AssetTable&, const ShellOptions&) -> std::unique_ptr<WindowBackend> {
    throw std::runtime_error("boom");
  };
  std::ostringstream err;
  EXPECT_EQ(run_shell(env, err), 1);
  EXPECT_EQ(err.str(), "error while running Corvantis: boom\n");
}

TEST(Startup, EventLoopExitCodeIsTheProgramsExitCode) {
  std::ostringstream err;
  EXPECT_EQ(run_shell(env_with(true, 0), err), 0);
  EXPECT_EQ(err.str(), "");
}

TEST(Startup, ConfigurationIsBuiltOnAThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  const pthread_t main_thread = pthread_self();
  // The lambda writes to locals of this test, which are read right after the call, so
  // run_on_thread has to finish the thread before it returns.
  ASSERT_TRUE(run_on_thread(kStartupStackBytes, [&] {
    stack = this_thread_stack_bytes();
    other_thread = !pthread_equal(pthread_self(), main_thread);
  }));
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack, 8u * 1024u * 1024u);
}

TEST(Startup, ImpossibleStackIsReportedNotCrashed) {
  bool ran = false;
  EXPECT_FALSE(run_on_thread(std::numeric_limits<std::size_t>::max(), [&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(ShellConfig, WindowTable) {
  constexpr ShellConfig c = default_config();
  EXPECT_EQ(c.product_name, "Corvantis");
  EXPECT_EQ(c.version, "9.2.6");
  EXPECT_EQ(c.window.label, "main");
  EXPECT_EQ(c.window.title, "Corvantis");
  EXPECT_EQ(c.window.width, 1280);
  EXPECT_EQ(c.window.height, 900);
  EXPECT_EQ(c.window.min_width, 900);
  EXPECT_EQ(c.window.min_height, 650);
  // The size test comes first: for an id shorter than the 8 characters of ".windows" the
  // subtraction would wrap round and substr would throw.
  EXPECT_TRUE(c.app_id.size() > 8 && c.app_id.substr(c.app_id.size() - 8) == ".windows");
}
