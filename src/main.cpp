// Entry of the desktop program.
#include <iostream>

#include "shell/startup.hpp"

int main() {
  return corvantis::shell::run_shell(corvantis::shell::StartupEnv{}, std::cerr);
}
