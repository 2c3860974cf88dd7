// Entry of the desktop program.
#include <iostream>

#include "shell/command_line.hpp"
#include "shell/startup.hpp"
#ifdef _WIN32
#include "shell/windows_platform.hpp"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // A windowed program has no console of its own: started from one, it writes there.
  corvantis::shell::attach_parent_console();
#endif
  using corvantis::shell::CommandLine;
  const CommandLine line = corvantis::shell::parse_command_line(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::cout << corvantis::shell::help_text();
      return 0;
    case CommandLine::Action::kVersion:
      std::cout << corvantis::shell::version_text();
      return 0;
    case CommandLine::Action::kRefuse:
      std::cerr << line.error << '\n';
      return corvantis::shell::kUsageExitCode;
    case CommandLine::Action::kRun:
      break;
  }
  corvantis::shell::StartupEnv env;
  env.options = line.options;
  return corvantis::shell::run_shell(env, std::cerr);
}
