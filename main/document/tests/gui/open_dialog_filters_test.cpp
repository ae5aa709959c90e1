// Ctrl+O as a user presses it: the open dialog offers every kind the program opens, "All
// supported" first and "All files" last, and a picture or a text file chosen there opens as a
// document of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "main/document/tests/gui/opened_program.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/whole_file.h"

namespace open_dialog_filters_test {
namespace {

namespace fs = std::filesystem;

TEST(OpenDialogFiltersOracleTest, CtrlOOffersEveryKindItOpensAndOpensAPictureAndAText) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  // The two converted documents are new: closing the program asks about each, and No is the answer.
  KeloTest::ScriptedResponder closing;
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  const fs::path picture = program.scratch / "Bild Café.png";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/tools/tests/gui/make_png.py").string(), "120", "60", "96", picture.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  const fs::path text = program.scratch / "Notes Café.txt";
  KeloTest::WriteFile(text, "First line of the notes\nSecond line\n");
  for (const fs::path& file : {picture, text}) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::pair<std::wstring, std::wstring>> offered;
    const auto* binding = program.Frame().GetActiveViewPorts().tools;
    {
      KeloTest::ScriptedResponder responder;
      responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
        offered = request.filters;
        Platform::Ui::FileDialogResult result;
        result.accepted = true;
        result.paths = {file};
        return result;
      });
      // A text file is poured onto pages under a progress window, which closes itself when done.
      if (file == text) responder.Dialog([](Platform::Ui::Dialog&) {});
      KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('O'),
                             Platform::Ui::Modifier::Control);
      EXPECT_TRUE(KeloTest::WaitUntil([&] { return program.Frame().GetActiveViewPorts().tools != binding; },
                                      std::chrono::seconds(60)))
          << "no document opened";
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    ASSERT_GE(offered.size(), 3u);
    EXPECT_NE(offered.front().second.find(L"*.pdf"), std::wstring::npos) << "all supported first";
    EXPECT_NE(offered.front().second.find(L"*.png"), std::wstring::npos);
    EXPECT_NE(offered.front().second.find(L"*.txt"), std::wstring::npos);
    EXPECT_EQ(offered.back().second, L"*.*") << "all files last";
  }
  for (int i = 0; i < 2; ++i) closing.Dialog([](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::No); });
}

}  // namespace
}  // namespace open_dialog_filters_test
