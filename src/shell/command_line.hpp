// The program's command line: what to do (open the window, print the help or the
// version, or refuse) and the options for the test and benchmark tools. No toolkit
// here, so every backend reads the same rules and the tests run without a display.
#pragma once

#include <string>

#include "shell/window.hpp"

namespace corvantis::shell {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kRefuse };
  Action action = Action::kRun;
  ShellOptions options;
  // For kRefuse: the message naming the argument, without the final line break.
  std::string error;
};

// Reads argv. `--help` and `--version` win over anything after them; the first
// argument the program does not know refuses the whole line.
[[nodiscard]] CommandLine parse_command_line(int argc, const char* const* argv);

// The text `--help` prints: usage, every option, the exit codes.
[[nodiscard]] std::string help_text();

// The line `--version` prints: product name and version.
[[nodiscard]] std::string version_text();

// Exit code of a refused command line.
inline constexpr int kUsageExitCode = 2;

}  // namespace corvantis::shell
