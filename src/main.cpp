// Entry of the desktop program.
#include <iostream>

#include "shell/startup.hpp"

int main(int argc, char** argv) {
  corvantis::shell::StartupEnv env;
  // A command line that does not parse ends with status 2, before the shell starts.
  if (!corvantis::shell::parse_command_line(argc, argv, env.options)) {
    std::cerr << "usage: corvantis\n";
    return 2;
  }
  return corvantis::shell::run_shell(env, std::cerr);
}
