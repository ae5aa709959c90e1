// The convert dialogs' windows offscreen: the controls follow their controllers, and the folder
// picker answers through the test responder; the page-range panel gives the pages.

#include <gtest/gtest.h>

#include "common/text_conversion.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/dialogs/convert/convert_to_image_dialog_view.h"
#include "main/dialogs/convert/convert_to_txt_dialog_view.h"
#include "main/dialogs/files/browse_for_folder.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace convert_dialog_views_test {
namespace {

using Platform::Ui::DialogResult::Ok;

// Runs the text and image dialogs as windows over their controllers, with the responder clicking
// controls and answering the pickers. A click reaches the controller, and the window then shows
// the controller's new state, such as whether OK is enabled. The page-range panel works from an
// open document and passes its pages to the controller at OK. After DoModal the tests read the
// results from the controller, not from the view.
TEST(ConvertDialogViewsTest, TheTextDialogDisablesOkUntilASpecificPathIsBrowsed) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "four.pdf", {"", "", "", ""}));
  // The controller's path is separate from the scratch document's: the targets shown come from
  // /d/Report.pdf, while the page count comes from four.pdf.
  Dialogs::ConvertToTxtDialog controller(L"/d/Report.pdf", L"Report.pdf", L"", 0,
                                         {L"a", L"b", L"c", L"d", L"e", L"-1-, -2-, -3-"},
                                         Dialogs::ExportPrompts::Program());
  Dialogs::ConvertToTxtDialogView view(*document, 0, controller, nullptr);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Convert to Text Document");
    EXPECT_TRUE(d.IsChecked(Dialogs::ConvertToTxtDialog::SameFolderId));
    EXPECT_EQ(d.ItemText(Dialogs::ConvertToTxtDialog::PathTextId), L"/d/Report.txt");
    EXPECT_EQ(d.ItemText(Dialogs::ConvertToTxtDialog::DividerListId), L"-1-, -2-, -3-");
    EXPECT_FALSE(d.IsItemEnabled(Dialogs::ConvertToTxtDialog::BrowseId));
    d.Click(Dialogs::ConvertToTxtDialog::SpecificPathId);
    EXPECT_FALSE(d.IsItemEnabled(Ok));
    EXPECT_TRUE(d.IsItemEnabled(Dialogs::ConvertToTxtDialog::BrowseId));
    d.Click(Dialogs::ConvertToTxtDialog::BrowseId);
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    // The picker answered with out, and the controller added .txt before the window showed it.
    EXPECT_EQ(d.ItemText(Dialogs::ConvertToTxtDialog::PathTextId), Platform::FromPath(folder / "out.txt"));
    d.Click(Dialogs::ConvertToTxtDialog::DividerCheckId);
    EXPECT_FALSE(d.IsItemEnabled(Dialogs::ConvertToTxtDialog::DividerListId));
    // Moves the range from the current page to the whole document, so the four pages arrive as
    // indices 0 to 3.
    view.RangePanel().Click(Dialogs::PagesRangeDialog::AllPagesId);
    d.Click(Ok);
  });
  // Queued before DoModal, because the picker opens from inside the Browse click and DoModal does
  // not return until the dialog closes.
  responder.FileDialog({folder / "out"});
  EXPECT_EQ(view.DoModal(), Ok);
  EXPECT_EQ(controller.GetTargetPath(), Platform::FromPath(folder / "out.txt"));
  EXPECT_FALSE(controller.GetUseDivider());
  EXPECT_EQ(controller.GetPageIndices(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ConvertDialogViewsTest, TheImageDialogHandsOverTheChosenFormatAndFolder) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "two.pdf", {"", ""}));
  // The current page, 1, goes to both the controller and the view. The range is left alone, so
  // that page is the result.
  Dialogs::ConvertToImageDialog controller(L"/d/Report.pdf", L"Report.pdf", 1, Dialogs::ExportPrompts::Program());
  Dialogs::ConvertToImageDialogView view(*document, 1, controller);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.ItemText(Dialogs::ConvertToImageDialog::FormatListId), L"png");
    EXPECT_EQ(d.ItemText(Dialogs::ConvertToImageDialog::PathTextId), L"/d/Report_pdf");
    // Item 4, counted from zero, is tiff, the last of png, jpeg, gif, bmp and tiff.
    d.SelectItem(Dialogs::ConvertToImageDialog::FormatListId, 4);
    d.Click(Dialogs::ConvertToImageDialog::SpecificPathId);
    d.Click(Dialogs::ConvertToImageDialog::BrowseId);
    d.Click(Ok);
  });
  responder.FileDialog({folder.Path()});
  EXPECT_EQ(view.DoModal(), Ok);
  EXPECT_EQ(controller.GetFormat(), L"tiff");
  // The picked folder is the target as it stands, with no subfolder named after the document. It
  // already exists, and no message box is queued for that.
  EXPECT_EQ(controller.GetTargetPath(), Platform::FromPath(folder.Path()));
  EXPECT_EQ(controller.GetPageIndices(), (std::vector<int>{1}));
}

TEST(ConvertDialogViewsTest, ACancelledFolderPickerGivesNoFolder) {
  KeloTest::ScriptedResponder responder;
  // An empty list of paths plays the part of a cancelled picker, which callers see as an empty
  // string.
  responder.FileDialog({});
  EXPECT_EQ(Dialogs::BrowseForFolder(nullptr), L"");
}

}  // namespace
}  // namespace convert_dialog_views_test
