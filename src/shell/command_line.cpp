/*
 * Turns argv into one CommandLine value and builds the help and version texts. The parser walks
 * the arguments from left to right over a default result, so a bare start means a plain run. Flags
 * for the test tools set a field and let the walk go on, while help, version and refusal return at
 * once, keeping flags already read. Nothing is printed here; the texts go back as strings.
 */
#include "shell/command_line.hpp"

#include <string_view>

#include "shell/build_info.hpp"

namespace corvantis::shell {

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    // A string_view must not be built from a null pointer, so a null entry reads as an empty
    // argument, which is then refused.
    const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    if (arg == "--automation") {
      line.options.automation = true;
    } else if (arg == "--report-load") {
      line.options.report_load = true;
    } else {
      line.action = CommandLine::Action::kRefuse;
      // A lone "-" counts as an argument; "-x" counts as an option.
      const bool option = arg.size() > 1 && arg[0] == '-';
      line.error = std::string("corvantis: ") + (option ? "unknown option '" : "unexpected argument '") +
                   std::string(arg) + "'\nTry 'corvantis --help' for the options.";
      return line;
    }
  }
  return line;
}

std::string help_text() {
  return "Usage: corvantis [OPTION]...\n"
         "Opens the Corvantis window: Pokédex, level-50 damage calculator, team builder,\n"
         "randomizer and live meta page for Pokémon Champions players.\n"
         "\n"
         "  -h, --help       print this help and exit\n"
         "      --version    print the version and exit\n"
         "      --automation let a WebDriver (WebKitWebDriver) drive the window; for test tools\n"
         "      --report-load\n"
         "                   print when the start page has loaded, its first paint, its\n"
         "                   first Pokédex grid and each start-up step; for the start-up\n"
         "                   benchmark\n"
         "\n"
         "Exit status: 0 when the window was closed or an earlier start raised its window,\n"
         "1 when the window could not be opened, 2 for an unknown argument.\n";
}

std::string version_text() { return std::string(kProductName) + " " + std::string(kVersion) + "\n"; }

}  // namespace corvantis::shell
