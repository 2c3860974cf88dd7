/*
 * Checks how command-line arguments become an action, options and an error text. The parse helper
 * supplies the program name, so each case lists only what a user would type after it. The tests
 * then cover accepted arguments, refusals with their exact wording, and the help and version
 * texts.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shell/build_info.hpp"
#include "shell/command_line.hpp"

using namespace corvantis::shell;
using Action = CommandLine::Action;

namespace {

CommandLine parse(std::initializer_list<const char*> args) {
  // The parser expects the program name at index 0, as main receives it. The count includes it, so
  // an empty list arrives as 1.
  std::vector<const char*> argv{"corvantis"};
  argv.insert(argv.end(), args.begin(), args.end());
  return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLine, ActionsAndOptions) {
  struct Case {
    std::initializer_list<const char*> args;
    Action action;
    bool automation;
    bool report_load;
  };
  // Reading goes from left to right and stops at the first help or version request. Options before
  // it stay set, which is why the last case has automation true together with kHelp.
  const Case cases[] = {
      {{}, Action::kRun, false, false},
      {{"--automation"}, Action::kRun, true, false},
      {{"--report-load", "--automation"}, Action::kRun, true, true},
      {{"--help"}, Action::kHelp, false, false},
      {{"-h"}, Action::kHelp, false, false},
      {{"--version"}, Action::kVersion, false, false},
      // What comes after --help or --version is never looked at.
      {{"--version", "--nonsense"}, Action::kVersion, false, false},
      {{"--automation", "--help"}, Action::kHelp, true, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    // An empty list has no first element to read, so the case without arguments gets a name of its
    // own.
    const std::string name = c.args.size() ? *c.args.begin() : "(none)";
    EXPECT_EQ(line.action, c.action) << name;
    EXPECT_EQ(line.options.automation, c.automation) << name;
    EXPECT_EQ(line.options.report_load, c.report_load) << name;
    EXPECT_EQ(line.error, "") << name;
  }
}

TEST(CommandLine, RefusalNamesTheArgument) {
  // The first bad argument ends the reading: a later --help neither replaces the refusal nor
  // changes the text.
  EXPECT_EQ(parse({"--automation", "--frobnicate", "--help"}).error,
            "corvantis: unknown option '--frobnicate'\nTry 'corvantis --help' for the options.");
  EXPECT_EQ(parse({"teams.json"}).error,
            "corvantis: unexpected argument 'teams.json'\nTry 'corvantis --help' for the options.");
  // A lone dash counts as a stray argument, not as an option, and so gets the other wording.
  EXPECT_EQ(parse({"-"}).error, "corvantis: unexpected argument '-'\nTry 'corvantis --help' for the options.");
  EXPECT_EQ(parse({"--Version"}).action, Action::kRefuse);
  EXPECT_EQ(parse({"--automation=1"}).action, Action::kRefuse);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionTheProduct) {
  const std::string help = help_text();
  for (const char* option : {"--help", "--version", "--automation", "--report-load"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(help.rfind("Usage: corvantis", 0), 0u);
  EXPECT_EQ(version_text(), "Corvantis 9.2.6\n");
  EXPECT_EQ(std::string(kVersion), "9.2.6");
}
