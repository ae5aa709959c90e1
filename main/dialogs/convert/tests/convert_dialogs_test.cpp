// The controllers of the convert-to-text and convert-to-image dialogs: the paths they offer, when
// OK is usable, and the questions asked before closing.

#include <gtest/gtest.h>

#include <fstream>

#include "common/text_conversion.h"
#include "main/dialogs/convert/convert_to_image_dialog.h"
#include "main/dialogs/convert/convert_to_txt_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace convert_dialogs_test {
namespace {

// Drives the text and image export controllers directly, without a window, by calling their
// handlers and reading the fields a window would show. Script stands in for the user: its
// callbacks feed queued answers to the controllers and log what was asked. Tests that need a name
// clash put real files or folders in a scratch folder, since the clash check looks at the disk.
// The expected results cover target names, the state of OK, and which questions block closing.
std::wstring Wide(const std::filesystem::path& path) { return Platform::FromPath(path); }

// Answers questions from a script (No when it is used up) and keeps their texts; Save As and the
// folder picker answer from their own lists (cancel when used up).
struct Script {
  std::vector<int> answers;
  std::vector<std::wstring> asked;
  std::vector<std::optional<std::wstring>> saved;
  std::vector<std::wstring> folders;
  std::vector<std::wstring> proposed;

  // The three callbacks capture this, so the Script must stay in place and outlive the dialog
  // built from them. In return, answers queued after the dialog exists still reach it.
  Dialogs::ExportPrompts Prompts() {
    Dialogs::ExportPrompts prompts;
    prompts.ask = [this](const std::wstring&, const std::wstring& text, const std::vector<int>&, unsigned) {
      // The text is logged before the answer is picked, so asked also counts questions that fell
      // back to No.
      asked.push_back(text);
      if (answers.empty()) return Message::Id::No;
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
    prompts.saveText = [this](const std::wstring& name) {
      // Logged even when the pick is then cancelled, which is why two browses leave two proposed
      // names.
      proposed.push_back(name);
      if (saved.empty()) return std::optional<std::wstring>();
      auto next = saved.front();
      saved.erase(saved.begin());
      return next;
    };
    prompts.browseFolder = [this] {
      if (folders.empty()) return std::wstring();
      auto next = folders.front();
      folders.erase(folders.begin());
      return next;
    };
    return prompts;
  }
};

// The dialog starts with the last of these six entries as its divider text.
const std::vector<std::wstring> kDividers{L"Line break", L"Double line break", L"a", L"b", L"c", L"-1-, -2-, -3-"};

TEST(ConvertDialogsTest, TheTextTargetBesideTheDocumentAndTheNamesChosenInstead) {
  const struct {
    const char* path;
    const char* same;
  } beside[] = {
      {"/d/Report.PDF", "/d/Report.txt"},
      {"/d/notes.txt", "/d/notes.txt"},
      {"/d/a.b.docx", "/d/a.b.docx.txt"},
      {"/d/plain", "/d/plain.txt"},
  };
  // A pdf extension is swapped whatever its case, and a txt one is kept. Another extension stays
  // and gets .txt added, so a.b.docx becomes a.b.docx.txt.
  for (const auto& c : beside) {
    EXPECT_EQ(Dialogs::ConvertToTxtDialog::SameFolderTarget(Common::Utf8ToWide(c.path)), Common::Utf8ToWide(c.same))
        << c.path;
  }
  EXPECT_EQ(Dialogs::ConvertToTxtDialog::WithTxtExtension(L"/d/x"), L"/d/x.txt");
  EXPECT_EQ(Dialogs::ConvertToTxtDialog::WithTxtExtension(L"/d/x.TxT"), L"/d/x.TxT");
  EXPECT_EQ(Dialogs::ConvertToTxtDialog::WithTxtExtension(L"/d/x.doc"), L"/d/x.doc.txt");
}

TEST(ConvertDialogsTest, OkWaitsForASpecificPathAndBrowseProposesTheNameWithoutPdf) {
  Script script;
  Dialogs::ConvertToTxtDialog dialog(L"/d/Report.pdf", L"Report.pdf", L"", 0, kDividers, script.Prompts());
  EXPECT_TRUE(dialog.sameFolderChecked);
  EXPECT_FALSE(dialog.browseEnabled);
  EXPECT_EQ(dialog.ShownPath(), L"/d/Report.txt");
  EXPECT_EQ(dialog.dividerText, L"-1-, -2-, -3-");
  // No specific path has been chosen yet, so this choice has nothing to convert to and OK goes
  // off.
  dialog.OnOutputRadio(Dialogs::ConvertToTxtDialog::SpecificPathId);
  EXPECT_FALSE(dialog.okEnabled);
  EXPECT_TRUE(dialog.browseEnabled);
  dialog.OnBrowse();  // cancelled
  EXPECT_FALSE(dialog.okEnabled);
  // The name has no extension, so the shown path below proves that the dialog adds .txt itself.
  script.saved = {L"/e/chosen"};
  dialog.OnBrowse();
  EXPECT_EQ(script.proposed, (std::vector<std::wstring>{L"Report", L"Report"}));
  EXPECT_TRUE(dialog.okEnabled);
  EXPECT_EQ(dialog.ShownPath(), L"/e/chosen.txt");
  dialog.OnOutputRadio(Dialogs::ConvertToTxtDialog::SameFolderId);
  EXPECT_TRUE(dialog.okEnabled);
  EXPECT_EQ(dialog.ShownPath(), L"/d/Report.txt");
}

TEST(ConvertDialogsTest, TheTextDialogAsksBeforeReplacingAndAgainAfterANo) {
  KeloTest::ScratchFolder folder;
  std::ofstream(folder / "Report.txt") << "old";
  Script script;
  Dialogs::ConvertToTxtDialog dialog(Wide(folder / "Report.pdf"), L"Report.pdf", L"", 0, kDividers, script.Prompts());
  // With no pages OK stops at the range message. Report.txt already exists, yet just one question
  // is logged, so the range is checked before the target.
  dialog.pages.clear();
  EXPECT_FALSE(dialog.OnOK());
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_EQ(script.asked[0], L"Invalid page range");
  dialog.pages = {1, 2, 0};
  // The script has no answers left, so the replace question gets No and the dialog stays open.
  EXPECT_FALSE(dialog.OnOK());
  script.answers = {Message::Id::Yes};
  dialog.dividerChecked = false;
  dialog.OnUseDividerClicked();
  EXPECT_FALSE(dialog.dividerListEnabled);
  EXPECT_TRUE(dialog.OnOK());
  // One range message, one replace question answered No and one answered Yes.
  ASSERT_EQ(script.asked.size(), 3u);
  EXPECT_EQ(script.asked[2], Wide(folder / "Report.txt") + L" already exists. Do you want to replace it?");
  // The pages come back in the order given, not sorted.
  EXPECT_EQ(dialog.GetPageIndices(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(dialog.GetTargetPath(), Wide(folder / "Report.txt"));
  EXPECT_FALSE(dialog.GetUseDivider());
}

TEST(ConvertDialogsTest, TheImageFolderIsNamedAfterTheDocumentWithUnderscores) {
  EXPECT_EQ(Dialogs::ConvertToImageDialog::SameFolderPath(L"/d/my.report.pdf", L"my.report.pdf"), L"/d/my_report_pdf");
  EXPECT_EQ(Dialogs::ConvertToImageDialog::ImageFormatNames(),
            (std::vector<std::wstring>{L"png", L"jpeg", L"gif", L"bmp", L"tiff"}));
}

TEST(ConvertDialogsTest, AnExistingFolderIsNoClashButAFileOfItsNameIs) {
  KeloTest::ScratchFolder folder;
  Script script;
  std::filesystem::create_directory(folder / "Report_pdf");
  Dialogs::ConvertToImageDialog dialog(Wide(folder / "Report.pdf"), L"Report.pdf", 0, script.Prompts());
  // Index 2 counts from zero through png, jpeg, gif.
  dialog.formatIndex = 2;
  EXPECT_TRUE(dialog.OnOK());
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(dialog.GetFormat(), L"gif");
  EXPECT_EQ(dialog.GetTargetPath(), Wide(folder / "Report_pdf"));

  // The folder has to go first, because a file cannot be created under a name a directory holds.
  // The same dialog then gives a different result, so the disk is looked at on each OK.
  std::filesystem::remove(folder / "Report_pdf");
  std::ofstream(folder / "Report_pdf") << "a file";
  EXPECT_FALSE(dialog.OnOK());
  EXPECT_EQ(script.asked.size(), 1u);
}

TEST(ConvertDialogsTest, ThePickedFolderEnablesOkAndACancelledPickDisablesIt) {
  KeloTest::ScratchFolder folder;
  Script script;
  Dialogs::ConvertToImageDialog dialog(L"/d/Report.pdf", L"Report.pdf", 0, script.Prompts());
  dialog.OnOutputRadio(Dialogs::ConvertToImageDialog::SpecificPathId);
  EXPECT_FALSE(dialog.okEnabled);
  script.folders = {Wide(folder.Path())};
  dialog.OnBrowse();
  EXPECT_TRUE(dialog.okEnabled);
  EXPECT_EQ(dialog.ShownPath(), Wide(folder.Path()));
  dialog.OnBrowse();  // cancelled: the folder stays, OK waits for a radio click
  EXPECT_FALSE(dialog.okEnabled);
  EXPECT_EQ(dialog.GetSpecificPath(), Wide(folder.Path()));
  // Clicking the radio that is already chosen evaluates OK again, and the folder kept from the
  // first pick is enough to enable it.
  dialog.OnOutputRadio(Dialogs::ConvertToImageDialog::SpecificPathId);
  EXPECT_TRUE(dialog.okEnabled);
}

}  // namespace
}  // namespace convert_dialogs_test
