// The batch conversion's window offscreen: files come from a folder picked through the test
// responder, the specific-folder choice holds Start back until a folder is browsed, and Start
// hands the rows over in their order.

#include <gtest/gtest.h>

#include <fstream>

#include "main/controls/edits/report_control.h"
#include "main/dialogs/convert/batch_dialog_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace batch_dialog_view_test {
namespace {

using V = Dialogs::BatchDialogView;

TEST(BatchDialogViewTest, AFolderFillsTheListAndStartHandsItOver) {
  KeloTest::TempStoreHome settings;
  KeloTest::ScratchFolder folder;
  std::filesystem::create_directories(folder / "in" / "sub");
  std::ofstream(folder / "in" / "a.cbz") << std::string(1536, 'x');
  std::ofstream(folder / "in" / "sub" / "b.txt") << "x";
  std::ofstream(folder / "in" / "c.pdf") << "x";
  Dialogs::BatchDialog controller(Dialogs::BatchPrompts::Program(), folder / "temp");
  V view(controller);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Batch Convert to PDF");
    EXPECT_FALSE(d.IsItemEnabled(V::StartId));
    EXPECT_FALSE(d.IsItemEnabled(V::BrowseId));
    d.Click(V::AddFolderId);
    ASSERT_EQ(view.List().RowCount(), 2);
    EXPECT_TRUE(d.IsItemEnabled(V::StartId));
    EXPECT_TRUE(d.IsItemEnabled(V::MoveUpId));
    d.SelectItem(V::SaveToId, Dialogs::BatchDialog::SpecificFolder);
    d.Click(V::OpenAfterId);
    EXPECT_FALSE(d.IsItemEnabled(V::StartId));
    EXPECT_TRUE(d.IsItemEnabled(V::BrowseId));
    d.Click(V::BrowseId);
    EXPECT_EQ(d.ItemText(V::FolderId), Platform::FromPath(folder / "out"));
    EXPECT_TRUE(d.IsItemEnabled(V::StartId));
    d.Click(V::StartId);
  });
  responder.FileDialog({folder / "in"});
  responder.FileDialog({folder / "out"});
  EXPECT_EQ(view.DoModal(), Platform::Ui::DialogResult::Ok);
  ASSERT_EQ(controller.GetInputFiles().size(), 2u);
  EXPECT_TRUE(controller.GetOpenAfter());
  EXPECT_EQ(controller.GetSpecificFolder(), Platform::FromPath(folder / "out"));
  // The folder is remembered for the next batch.
  Dialogs::BatchDialog next(Dialogs::BatchPrompts::Program(), folder / "temp");
  next.OnSaveToChanged(Dialogs::BatchDialog::SpecificFolder);
  EXPECT_EQ(next.folderText, Platform::FromPath(folder / "out"));
}

}  // namespace
}  // namespace batch_dialog_view_test
