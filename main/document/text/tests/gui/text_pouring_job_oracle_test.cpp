// A text file converted on the GUI thread as the program converts it: the pouring runs under the
// progress window while the GUI thread keeps turning; Stop and a close request from outside (as
// SIGTERM makes one) end it with nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/document/text/text_pouring_job.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace text_pouring_job_oracle_test {
namespace {

namespace fs = std::filesystem;

bool Convert(const fs::path& source, const fs::path& target) {
  Converter::Import::TextFileConversion conversion;
  conversion.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  // 64 shifted left by 20 is 67,108,864. The longest text below has 200,000 lines of at most 37
  // bytes, about 7.4 million in all, so the limit plays no part in the results.
  conversion.sizeLimit = std::uintmax_t{64} << 20;
  conversion.pour = [](Core::Document& document, Core::Document& blank, const std::wstring& text) {
    return Documents::PourTextWithProgress(document, blank, text);
  };
  return Converter::Import::ConvertTextFileToPdf(source, target, conversion);
}

TEST(TextPouringJobOracleTest, TheWindowTurnsWhileTextIsPouredAndStopOrACloseRequestEndsIt) {
  // On any other thread PourTextWithProgress pours without a window, and the responder's dialog
  // answer would never be used.
  ASSERT_TRUE(Platform::Ui::GuiThread::IsCurrent());
  struct Row {
    const char* name;
    int lines;
    std::function<void(Platform::Ui::Dialog&)> act;
    bool written;
  };
  const Row rows[] = {
      {"left to finish", 40, [](Platform::Ui::Dialog&) {}, true},
      // Long enough that the pouring is still at its first pages when the answer comes.
      {"Stop", 200000,
       [](Platform::Ui::Dialog& dialog) { dialog.Click(ObserverGUI::Controls::ProgressDialog::StopId); }, false},
      {"a close request", 200000, [](Platform::Ui::Dialog&) { Platform::Ui::Modal::CancelInnermost(); }, false},
  };
  KeloTest::ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text;
    for (int line = 0; line < row.lines; ++line) text += "Příliš žluťoučký kůň " + std::to_string(line) + "\n";
    const fs::path source = folder / "Příliš.txt";
    const fs::path target = folder / "out.pdf";
    KeloTest::WriteFile(source, text);
    // The rows share one target, and the first row writes it: left in place, it would make the
    // later rows look as if they had written a file.
    fs::remove(target);
    bool turned = false;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& dialog) {
      EXPECT_EQ(dialog.Title(), L"Kelo PDF 5 - Converting from text document. Please wait...");
      // The task is only queued here, and runs when the GUI thread next takes up its queue.
      Platform::Ui::GuiThread::Post([&] { turned = true; });
      row.act(dialog);
    });
    EXPECT_EQ(Convert(source, target), row.written);
    EXPECT_EQ(responder.Remaining(), 0u);
    // The posted task writes to this pass's local variable through a reference, so the pass waits
    // for it before the variable goes out of scope.
    KeloTest::WaitUntil([&] { return turned; });
    EXPECT_TRUE(turned) << "the GUI thread ran a task while the text was poured";
    EXPECT_EQ(fs::exists(target), row.written);
    EXPECT_EQ(Documents::TakeStoppedPouring(), !row.written) << "a stop is no failure to report";
    // The first call has cleared the answer, so a second one gives false even after a stop.
    EXPECT_FALSE(Documents::TakeStoppedPouring());
    if (row.written && KeloTest::HaveTool("pdftotext")) {
      const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", target.string(), "-"});
      // Lines are numbered from 0, so 39 is the last of the 40: finding it shows that the text was
      // poured to its end.
      EXPECT_NE(read.output.find("Příliš žluťoučký kůň 39"), std::string::npos) << read.output;
    }
  }
}

}  // namespace
}  // namespace text_pouring_job_oracle_test
