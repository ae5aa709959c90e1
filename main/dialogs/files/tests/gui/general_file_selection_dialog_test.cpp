// The batch recognition's file list offscreen, its pickers answered by the test responder: the
// buttons' states, files added twice, the output settings, Start's ordered result, the folder
// search over a nested tree (capitals found, other names not), Stop, and rows dragged through
// the clipboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "main/controls/edits/report_control.h"
#include "main/dialogs/files/general_file_selection_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace general_file_selection_dialog_test {
namespace {

namespace fs = std::filesystem;
using D = Dialogs::GeneralFileSelectionDialog;
using Paths = std::vector<std::wstring>;

std::wstring W(const fs::path& path) { return Platform::FromPath(path); }

void Write(const fs::path& path, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

struct Buttons {
  bool move, remove, start;
  bool operator==(const Buttons&) const = default;
};
Buttons Shown(const Platform::Ui::Dialog& d) {
  EXPECT_EQ(d.IsItemEnabled(D::MoveUpId), d.IsItemEnabled(D::MoveDownId));
  EXPECT_EQ(d.IsItemEnabled(D::RemoveId), d.IsItemEnabled(D::RemoveAllId));
  return {d.IsItemEnabled(D::MoveUpId), d.IsItemEnabled(D::RemoveId), d.IsItemEnabled(D::StartId)};
}

class GeneralFileSelectionDialogTest : public ::testing::Test {
 protected:
  KeloTest::ScratchFolder folder_{"kelo-batch-list-"};
  KeloTest::ScriptedResponder responder_;
};

TEST_F(GeneralFileSelectionDialogTest, ButtonsOutputSettingsAndStartInListOrder) {
  const fs::path a = folder_ / "a.pdf", b = folder_ / "b.pdf";
  Write(a, 1536);
  Write(b, 3 << 20);
  D dialog;
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Batch Recognize to PDF");
    EXPECT_EQ(Shown(d), (Buttons{false, false, false}));
    EXPECT_EQ(d.SelectedItem(D::SaveToId), 2);
    EXPECT_FALSE(d.IsItemEnabled(D::BrowseId));
    d.Click(D::AddFilesId);
    EXPECT_EQ(Shown(d), (Buttons{false, true, true}));
    d.Click(D::AddFilesId);  // the same file again, and another
    EXPECT_EQ(Shown(d), (Buttons{true, true, true}));
    ASSERT_EQ(dialog.List().RowCount(), 3);
    EXPECT_EQ(dialog.List().GetItem(0, 0).text, L"a.pdf");
    EXPECT_EQ(dialog.List().GetItem(0, 0).tooltip, W(a));
    EXPECT_EQ(dialog.List().GetItem(0, 1).text, L"1.50 Kb");
    EXPECT_EQ(dialog.List().GetItem(2, 1).text, L"3.00 Mb");

    d.SelectItem(D::SaveToId, 1);
    dialog.OnSaveToChanged();
    EXPECT_TRUE(d.IsItemEnabled(D::BrowseId));
    d.Click(D::BrowseId);  // chosen
    d.Click(D::BrowseId);  // cancelled: the folder stays
    d.SelectItem(D::SaveToId, 2);
    dialog.OnSaveToChanged();
    EXPECT_FALSE(d.IsItemEnabled(D::BrowseId));

    // b to the top: rows a, a, b with the last selected.
    dialog.List().SelectRows({2});
    d.Click(D::MoveUpId);
    d.Click(D::MoveUpId);
    d.Click(D::MoveUpId);  // at the top already
    d.Click(D::OpenAfterId);
    d.Click(D::StartId);
  });
  responder_.FileDialog({a});
  responder_.FileDialog({a, b});
  responder_.FileDialog({folder_ / "out"});
  responder_.FileDialog({});
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Ok);
  const Dialogs::BatchFileSelection& selection = dialog.GetSelection();
  EXPECT_EQ(selection.files, (Paths{W(b), W(a), W(a)}));
  EXPECT_EQ(selection.outputMode, 2);
  EXPECT_EQ(selection.outputFolder, W(folder_ / "out"));
  EXPECT_TRUE(selection.openAfter);
}

TEST_F(GeneralFileSelectionDialogTest, CancelGivesNoFilesAndRemoveTakesTheFirstSelectedRow) {
  const fs::path a = folder_ / "a.pdf", b = folder_ / "b.pdf", c = folder_ / "c.pdf";
  for (const auto& path : {a, b, c}) Write(path, 10);
  D dialog;
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(D::AddFilesId);
    dialog.List().SelectRows({2, 1});
    d.Click(D::RemoveId);
    EXPECT_EQ(dialog.Paths(), (Paths{W(a), W(c)}));
    d.Click(D::RemoveAllId);
    EXPECT_EQ(Shown(d), (Buttons{false, false, false}));
    d.Click(D::CancelId);
  });
  responder_.FileDialog({a, b, c});
  EXPECT_EQ(dialog.DoModal(), Platform::Ui::DialogResult::Cancel);
  EXPECT_TRUE(dialog.GetSelection().files.empty());
}

TEST_F(GeneralFileSelectionDialogTest, AddFolderListsThePdfFilesOfTheWholeTree) {
  const fs::path root = folder_ / "tree";
  Write(root / "x.pdf", 1);
  Write(root / "sub" / "Y.PDF", 1);
  Write(root / "sub" / "deep" / "z.Pdf", 1);
  Write(root / "sub" / "notes.pdf.txt", 1);
  Write(root / "image.png", 1);
  Write(root / "a.pdf.bak", 1);
  D dialog;
  std::vector<std::wstring> progressTitles;
  const auto progress = [&](Platform::Ui::Dialog& d) { progressTitles.push_back(d.Title()); };
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(D::AddFolderId);
    Paths names;
    for (const auto& path : dialog.Paths()) names.push_back(W(Platform::ToPath(path).filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Paths{L"Y.PDF", L"x.pdf", L"z.Pdf"}));
    EXPECT_EQ(Shown(d), (Buttons{true, true, true}));
    d.Click(D::AddFolderId);  // the same folder again: listed twice
    EXPECT_EQ(dialog.List().RowCount(), 6);
    d.Click(D::AddFolderId);  // the picker cancelled: nothing changes
    EXPECT_EQ(dialog.List().RowCount(), 6);
    d.Click(D::CancelId);
  });
  responder_.FileDialog({root}).Dialog(progress);
  responder_.FileDialog({root}).Dialog(progress);
  responder_.FileDialog({});
  dialog.DoModal();
  EXPECT_EQ(progressTitles, (Paths{L"Kelo PDF 5 - Batch Recognize to PDF", L"Kelo PDF 5 - Batch Recognize to PDF"}));
}

TEST_F(GeneralFileSelectionDialogTest, StopEndsTheSearchWithTheFilesFoundSoFar) {
  const fs::path root = folder_ / "big";
  for (int i = 0; i < 3000; ++i) {
    const fs::path file = root / std::to_string(i % 30) / std::to_string(i / 30) / ("f" + std::to_string(i) + ".pdf");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }
  D dialog;
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(D::AddFolderId);
    EXPECT_LE(dialog.List().RowCount(), 3000);
    for (const auto& path : dialog.Paths()) {
      EXPECT_EQ(Platform::ToPath(path).extension(), ".pdf");
      EXPECT_TRUE(fs::exists(Common::WideToUtf8(path)));
    }
    d.Click(D::CancelId);
  });
  responder_.FileDialog({root}).Dialog(
      [](Platform::Ui::Dialog& d) { d.Click(ObserverGUI::Controls::ProgressDialog::StopId); });
  dialog.DoModal();
}

TEST_F(GeneralFileSelectionDialogTest, RowsDraggedThroughTheClipboardKeepTheirPaths) {
  const fs::path a = folder_ / "a.pdf", b = folder_ / "b b.pdf", c = folder_ / "\u00e9t\u00e9.pdf";
  for (const auto& path : {a, b, c}) Write(path, 2048);
  D dialog;
  responder_.Dialog([&](Platform::Ui::Dialog& d) {
    d.Click(D::AddFilesId);
    dialog.CopyRows({0, 2});
    dialog.PasteRows(1);
    EXPECT_EQ(dialog.Paths(), (Paths{W(a), W(a), W(c), W(b), W(c)}));
    EXPECT_EQ(dialog.List().GetItem(2, 0).text, L"\u00e9t\u00e9.pdf");
    EXPECT_EQ(dialog.List().GetItem(2, 1).text, L"2.00 Kb");
    dialog.PasteRows(-1);  // at the end
    EXPECT_EQ(dialog.List().RowCount(), 7);
    d.Click(D::StartId);
  });
  responder_.FileDialog({a, b, c});
  dialog.DoModal();
  EXPECT_EQ(dialog.GetSelection().files, (Paths{W(a), W(a), W(c), W(b), W(c), W(a), W(c)}));
}

}  // namespace
}  // namespace general_file_selection_dialog_test
