// The combine dialog offscreen: keys, the controls of the idle states, and a combine of two
// samples whose result pdfinfo reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/controls/edits/report_control.h"
#include "main/convert/combine/combine_files_dialog.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace combine_files_dialog_test {
namespace {

namespace fs = std::filesystem;
using D = Converter::Combine::CombineFilesDialog;

// The same loader serves the list and the combine, and gives null for a file that does not load.
std::shared_ptr<Core::Document> Load(const fs::path& path) {
  auto document = std::make_shared<Converter::Import::NewPdfDocument>();
  return document->LoadTemplate(path) ? document : nullptr;
}

class CombineFilesDialogOracleTest : public ::testing::Test {
 protected:
  Converter::Combine::CombineFilesController::Ports Ports() {
    Converter::Combine::CombineFilesController::Ports ports;
    ports.hasOpenDocuments = [] { return false; };
    ports.load = Load;
    // The template comes from the source tree, so the dialog test needs no installed program
    // files.
    ports.job.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
    ports.job.load = Load;
    ports.job.resultName = [this] { return folder_ / "Combine Café.pdf"; };
    ports.workParent = folder_ / "work";
    return ports;
  }
  KeloTest::ScratchFolder folder_{"kelo-combine-"};
  // Holds one callback for each dialog expected to open and runs them in the order they were
  // added, so they must all be registered before DoModal.
  KeloTest::ScriptedResponder responder_;
};

TEST_F(CombineFilesDialogOracleTest, KeysDoNotEndItWhileBusyAndCombineOpensNothingItself) {
  const fs::path hello = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  const fs::path tex = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(hello);
  KELO_REQUIRE_FILE(tex);
  D dialog(Ports());
  // This first callback drives the combine dialog. The message boxes that open while it runs take
  // the two callbacks registered after it.
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Combine Files");
    for (const int id : {D::AddFilesId, D::AddFolderId}) EXPECT_TRUE(d.IsItemEnabled(id)) << id;
    for (const int id : {D::AddOpenedFilesId, D::MoveUpId, D::MoveDownId, D::RemoveId, D::RemoveAllId, D::AttachmentsId,
                         D::CombineId, D::StopId})
      EXPECT_FALSE(d.IsItemEnabled(id)) << id;
    EXPECT_FALSE(d.IsItemVisible(D::ProgressId));
    // Escape does nothing.
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x1B));
    EXPECT_TRUE(d.IsRunning());

    // The middle path names a file that does not exist and makes no row, so two of the three paths
    // are waited for.
    dialog.AddPaths({hello, folder_ / "Документы.wwf", tex});
    // Loading runs in the background. The row count is part of the condition because the state is
    // idle before loading has begun as well. A failed ASSERT leaves this callback, not the whole
    // test.
    ASSERT_TRUE(KeloTest::WaitUntil([&] {
      return dialog.Controller().GetState() == Converter::Combine::CombineFilesController::State::Idle &&
             dialog.List().RowCount() == 2;
    }));
    for (const int id : {D::MoveUpId, D::MoveDownId, D::RemoveId, D::RemoveAllId, D::AttachmentsId, D::CombineId})
      EXPECT_TRUE(d.IsItemEnabled(id)) << id;
    // Row 1 is the second sample with its full range of 17 pages.
    EXPECT_EQ(dialog.List().GetItem(1, D::RangeColumn).text, L"1-17");
    // The range runs backwards, so it is refused and the cell keeps its former text.
    dialog.CommitRange(1, L"3-1");  // answered by the message box below
    EXPECT_EQ(dialog.List().GetItem(1, D::RangeColumn).text, L"1-17");
    dialog.CommitRange(1, L"3-4");
    EXPECT_EQ(dialog.List().GetItem(1, D::RangeColumn).text, L"3-4");
    d.Click(D::CombineId);
    // The worker may be done before this check: either Stop is enabled because the combine still
    // runs, or the dialog has already ended.
    EXPECT_TRUE(d.IsItemEnabled(D::StopId) || !d.IsRunning());
  });
  std::vector<std::wstring> messages;
  // Two boxes are expected: one for the refused range and one for the finished combine.
  for (int answer = 0; answer < 2; ++answer) {
    responder_.Dialog([&](Platform::Ui::Dialog& d) {
      // The cast to a reference throws if some other dialog opens here, so an unexpected one does
      // not pass as a message.
      messages.push_back(dynamic_cast<Message::Dialog&>(d).Text());
      d.EndDialog(Message::Id::Ok);
    });
  }
  dialog.DoModal();
  EXPECT_EQ(dialog.Controller().GetState(), Converter::Combine::CombineFilesController::State::Ended);
  ASSERT_TRUE(fs::exists(dialog.Controller().ResultPath()));
  const std::string info = KeloTest::RunTool("pdfinfo", {dialog.Controller().ResultPath().string()}).output;
  // One page of the first sample and pages 3-4 of the second make 3. The line end in the pattern
  // keeps a count such as 30 from matching.
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_EQ(messages, (std::vector<std::wstring>{L"Invalid page range", L"Combine is complete"}));
}

// Enter acts on the default button, Cancel: idle, the dialog ends at once with no result.
TEST_F(CombineFilesDialogOracleTest, EnterEndsItThroughCancelWhenIdle) {
  D dialog(Ports());
  bool wasRunning = false;
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    // Read before the key press, since Enter ends the dialog and the flag would then be false.
    wasRunning = d.IsRunning();
    KeloTest::PressKey(d, KeloTest::ToolkitKeyOfVirtualKey(0x0D));
  });
  dialog.DoModal();
  EXPECT_TRUE(wasRunning);
  // Nothing left in the script shows that the dialog did open and took its callback.
  EXPECT_EQ(responder_.Remaining(), 0u);
  EXPECT_EQ(dialog.Controller().GetState(), Converter::Combine::CombineFilesController::State::Ended);
  EXPECT_TRUE(dialog.Controller().ResultPath().empty());
}

}  // namespace
}  // namespace combine_files_dialog_test
