// Process start-up: configuration and asset table on a thread with an 8 MiB stack,
// then the window, then the event loop.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "shell/assets.hpp"
#include "shell/config.hpp"
#include "shell/window.hpp"

namespace corvantis::shell {

inline constexpr std::size_t kStartupStackBytes = 8u * 1024u * 1024u;
inline constexpr const char* kThreadFailureText = "unable to create thread with 8MiB stack";
inline constexpr const char* kRunFailureText = "error while running Corvantis";

// Runs `work` on a new thread with a stack of `stack_bytes` and waits for it.
// Returns false when the thread cannot be created.
[[nodiscard]] bool run_on_thread(std::size_t stack_bytes, const std::function<void()>& work);

// The line that says the program could not run: kRunFailureText, then ": " and `why`
// when there is a reason.
[[nodiscard]] std::string run_failure_text(const std::string& why);

// What a second start prints once the running program has raised its window.
[[nodiscard]] std::string already_running_text(const std::string& folder);

// The seams of start-up; the defaults are the real program's.
struct StartupEnv {
  std::size_t stack_bytes = kStartupStackBytes;
  std::function<bool(std::size_t, const std::function<void()>&)> spawn = run_on_thread;
  std::function<std::optional<AssetTable>()> load_assets = embedded_assets;
  std::function<std::unique_ptr<WindowBackend>(const ShellConfig&, const AssetTable&, const ShellOptions&)>
      make_backend = make_platform_backend;
  std::function<std::string(const ShellConfig&)> data_folder = platform_data_folder;
  ShellOptions options;
};

// Start-up, event loop, end. Returns the exit code; failures are written to `err`.
// When another process runs for the same data folder, asks it to bring its window to
// the front, says so on `err` and returns 0 without opening a window.
[[nodiscard]] int run_shell(const StartupEnv& env, std::ostream& err);

}  // namespace corvantis::shell
