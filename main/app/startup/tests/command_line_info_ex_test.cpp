#include "main/app/startup/command_line_info_ex.h"

#include <gtest/gtest.h>

namespace command_line_info_ex_test {
namespace {

struct Expected {
  bool close = false, hide = false, empty = false, newInstance = false, pipe = false, cc = false, std = false;
  std::wstring pipeName = {};
  App::ShellCommand shell = App::ShellCommand::FileNew;
  std::wstring file = {};
};

struct Case {
  const char* what;
  std::vector<std::wstring> arguments;
  Expected expected;
};

TEST(CommandLineInfoExTest, SwitchesFilesAndPipeNames) {
  const Case cases[] = {
      {"nothing", {}, {}},
      {"a file opens", {L"a.pdf"}, {.shell = App::ShellCommand::FileOpen, .file = L"a.pdf"}},
      {"an absolute path is a file, not a flag",
       {L"/home/u/a.pdf"},
       {.shell = App::ShellCommand::FileOpen, .file = L"/home/u/a.pdf"}},
      {"the previewers' line",
       {L"-hideMode", L"-empty", L"-newInstance", L"-startServerPipe", L"\\\\.\\pipe\\kelo"},
       {.hide = true, .empty = true, .newInstance = true, .pipe = true, .pipeName = L"\\\\.\\pipe\\kelo"}},
      {"flags between the pipe switch and its name",
       {L"-startServerPipe", L"-hideMode", L"\\pipe"},
       {.hide = true, .pipe = true, .pipeName = L"\\pipe"}},
      {"the pipe switch last leaves no name", {L"-startServerPipe"}, {.pipe = true}},
      {"the conversion server's line",
       {L"C:/t/x.pdf", L"-cc"},
       {.cc = true, .shell = App::ShellCommand::FileOpen, .file = L"C:/t/x.pdf"}},
      {"a file before a switch still opens",
       {L"a.pdf", L"-hideMode"},
       {.hide = true, .shell = App::ShellCommand::FileOpen, .file = L"a.pdf"}},
      {"the word alone, after a dash or a slash",
       {L"hideMode", L"/newInstance", L"-std"},
       {.hide = true, .newInstance = true, .std = true}},
      {"another case is no switch: ignored as a flag", {L"-HideMode"}, {}},
      {"another case is no switch: a file without a dash",
       {L"HideMode"},
       {.shell = App::ShellCommand::FileOpen, .file = L"HideMode"}},
      {"the long spelling needs one more dash", {L"-close-previous-instance"}, {}},
      {"the long spelling with two dashes", {L"--close-previous-instance"}, {.close = true}},
      {"the long spelling after a slash", {L"/-close-previous-instance"}, {.close = true}},
      {"the short spelling", {L"-ClosePreviousInstance"}, {.close = true}},
      {"the second plain argument is no file",
       {L"a.pdf", L"b.pdf"},
       {.shell = App::ShellCommand::FileOpen, .file = L"a.pdf"}},
      {"cc as a plain word is a switch and a name",
       {L"cc"},
       {.cc = true, .shell = App::ShellCommand::FileOpen, .file = L"cc"}},
  };
  for (const Case& c : cases) {
    App::CommandLineInfoEx info;
    info.Parse(c.arguments);
    const Expected& e = c.expected;
    EXPECT_EQ(info.closePreviousInstance, e.close) << c.what;
    EXPECT_EQ(info.hideMode, e.hide) << c.what;
    EXPECT_EQ(info.empty, e.empty) << c.what;
    EXPECT_EQ(info.newInstance, e.newInstance) << c.what;
    EXPECT_EQ(info.startServerPipe, e.pipe) << c.what;
    EXPECT_EQ(info.cc, e.cc) << c.what;
    EXPECT_EQ(info.std, e.std) << c.what;
    EXPECT_EQ(info.pipeName, e.pipeName) << c.what;
    EXPECT_EQ(info.shellCommand, e.shell) << c.what;
    EXPECT_EQ(info.fileName, e.file) << c.what;
  }
}

}  // namespace
}  // namespace command_line_info_ex_test
