// kelo-bench's help: the program's and every command's, those it hands to programs of their own
// included, on standard output with status 0; a command line it cannot read still gets the
// command's one usage line and status 2.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/child_process.h"

namespace kelo_bench_help_test {
namespace {

struct HelpCase {
  std::vector<std::string> arguments;
  int status;
  std::string outputHas;  // a part of standard output
  std::string errors = {};  // standard error, exactly
};

TEST(KeloBenchHelpTest, HelpAndBadOptions) {
  const HelpCase cases[] = {
      {{"--help"}, 0, "render"},
      {{"render", "--help"}, 0, "--dpi"},
      {{"analyse", "--help"}, 0, "--analyser"},
      {{"layers", "-h"}, 0, "--set"},
      {{"layout", "--help"}, 0, "--client"},
      {{"convert", "--help"}, 0, "--to"},
      {{"script", "--help"}, 0, "--run"},
      {{"extract", "--help"}, 0, "--password"},
      // Named first, a command is built alone: each name builds its own command.
      {{"compare", "--help"}, 0, "Compares two files"},
      {{"edit", "--help"}, 0, "Types text at a point"},
      {{"find", "--help"}, 0, "Finds a word"},
      {{"info", "--help"}, 0, "Loads the file as a document"},
      {{"objects", "--help"}, 0, "Runs the conversion driver"},
      {{"parse", "--help"}, 0, "Loads every object"},
      {{"print", "--help"}, 0, "Prints pages to a PDF"},
      {{"resave", "--help"}, 0, "Loads IN as a document"},
      {{"text", "--help"}, 0, "Prints the text of every page"},
      {{"thumbnail", "--help"}, 0, "Draws page 1"},
      {{"verify", "--help"}, 0, "Prints each signature's status"},
      {{"renderx", "file.pdf"},
       2,
       "",
       "kelo-bench: usage: kelo-bench analyse|compare|convert|edit|extract|find|info|layers|layout|objects|parse|print|"
       "render|resave|script|text|thumbnail|verify FILE... [--password P] [--quiet]\n"},
      {{"render", "file.pdf", "--page", "1", "--dpi", "72", "--bogus"},
       2,
       "",
       "kelo-bench: usage: kelo-bench render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] "
       "[--annots] [--backend software|hardware] [--password P] [--quiet]\n"},
      {{"layout", "--pages", "612x792", "--client"},
       2,
       "",
       "kelo-bench: usage: kelo-bench layout --pages WxH[,WxH...] [--repeat N] --client WxH [--zoom Z] "
       "[--scroll X,Y] [--layout L] [--rotation R] [--fitting F] [--rulers] [--password P] [--quiet]\n"},
  };
  for (const HelpCase& c : cases) {
    std::string line;
    for (const std::string& argument : c.arguments) line += " " + argument;
    SCOPED_TRACE(line);
    const Platform::ProgramResult result = Platform::RunProgram(KELO_BENCH_PROGRAM, c.arguments);
    ASSERT_EQ(result.error, Platform::Error::Success);
    EXPECT_EQ(result.exitStatus, c.status);
    EXPECT_NE(result.output.find(c.outputHas), std::string::npos) << result.output;
    EXPECT_EQ(result.errors, c.errors);
  }
}

}  // namespace
}  // namespace kelo_bench_help_test
