// The Word, spreadsheet and HTML conversion dialogs offscreen: the targets they propose, when OK is
// usable, the names Browse gives, and the questions before an existing target is used.

#include <gtest/gtest.h>

#include <fstream>

#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/dialogs/convert/convert_to_excel_dialog.h"
#include "main/dialogs/convert/convert_to_html_dialog.h"
#include "main/dialogs/convert/convert_to_word_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace conversion_dialogs_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using W = Dialogs::ConvertToWordDialog;
using H = Dialogs::ConvertToHtmlDialog;
using FileType = Dialogs::OfficeConvertDialog::FileType;

// Runs the Word, Excel and HTML conversion dialogs modally with a scripted responder in place of
// the user. Each test queues one handler per window in the order the windows open: the dialog
// itself, then the message boxes and file pickers its clicks bring up. The handlers click and
// check while DoModal runs, and the chosen path, pages and flags are read from the dialog after it
// returns. Files and folders in a scratch folder decide which questions appear, and blocks within
// one test build on what earlier blocks left there.
std::wstring Wide(const std::filesystem::path& path) { return Platform::FromPath(path); }

// The default extension comes first, then the extensions accepted as they are, then the file
// picker's filter text.
const FileType kDocx{L"docx", {L"docx"}, L"MS Word Files (*.docx)|*.docx||"};
// Accepts doc as well, so a .doc name is kept here, while kDocx turns it into .doc.docx.
const FileType kDocxDoc{L"docx", {L"docx", L"doc"}, L"MS Word Files (*.docx, *.doc)|*.docx;*.doc||"};

// A message box's text, answered with button `id`.
auto Answer(int id, std::vector<std::wstring>& texts) {
  // The id is copied but texts is held by reference, so the vector must outlive the responder that
  // runs this handler.
  return [id, &texts](Platform::Ui::Dialog& d) {
    // The cast to a reference throws if the window that opened is not a message box, so a handler
    // that meets the wrong window cannot pass unnoticed.
    texts.push_back(dynamic_cast<Message::Dialog&>(d).Text());
    d.Click(id);
  };
}

TEST(ConversionDialogsTest, TheTargetsBesideTheDocument) {
  // A document without a path has no folder of its own, so its targets are expected in the
  // documents folder under its title.
  const std::wstring documents = Wide(Core::PDFCore::GetDocumentsFolder());
  const struct {
    const wchar_t* path;
    const wchar_t* title;
    FileType type;
    std::wstring word;
    std::wstring html;
  } cases[] = {
      {L"", L"Document1", kDocx, documents + L"/Document1.docx", documents + L"/Document1_pdf"},
      {L"/x/Report.PDF", L"Report.PDF", kDocx, L"/x/Report.docx", L"/x/Report.PDF_pdf"},
      {L"/x/b.pdf", L"b.pdf", kDocx, L"/x/b.docx", L"/x/b_pdf"},
      {L"/x/b.wwf", L"b.wwf", kDocx, L"/x/b.wwf.docx", L"/x/b.wwf_pdf"},
      {L"/x/notes.DOC", L"notes.DOC", kDocxDoc, L"/x/notes.DOC", L"/x/notes.DOC_pdf"},
      {L"/x/notes.doc", L"notes.doc", kDocx, L"/x/notes.doc.docx", L"/x/notes.doc_pdf"},
      {L"/x.y/name", L"name", kDocx, L"/x.y/name.docx", L"/x.y/name_pdf"},
  };
  for (const auto& c : cases) {
    // The Word target drops pdf in any case: Report.PDF gives Report.docx. An accepted extension
    // is kept with its case, as in notes.DOC, and any other gets the default added. In /x.y/name
    // the dot belongs to the folder and is not taken for an extension.
    EXPECT_EQ(Dialogs::OfficeConvertDialog::SameFolderPath(c.path, c.title, c.type), c.word)
        << Common::WideToUtf8(c.path);
    // Here the match is case sensitive: b.pdf gives b_pdf, but Report.PDF keeps its ending and
    // gives Report.PDF_pdf.
    EXPECT_EQ(H::SameFolderFolder(c.path, c.title), c.html) << Common::WideToUtf8(c.path);
  }
  const struct {
    const wchar_t* chosen;
    FileType type;
    const wchar_t* kept;
  } chosen[] = {{L"/o/notes.txt", kDocx, L"/o/notes.txt.docx"},
                {L"/o/notes.doc", kDocxDoc, L"/o/notes.doc"},
                {L"/o/notes.doc", kDocx, L"/o/notes.doc.docx"},
                {L"/o/NOTES.DOCX", kDocx, L"/o/NOTES.DOCX"},
                {L"/o/notes", kDocx, L"/o/notes.docx"}};
  // Unlike the target beside the document, a chosen name loses nothing: notes.txt becomes
  // notes.txt.docx, and NOTES.DOCX stays because the comparison ignores case.
  for (const auto& c : chosen) EXPECT_EQ(Dialogs::OfficeConvertDialog::WithExtension(c.chosen, c.type), c.kept);
}

TEST(ConversionDialogsTest, TheWordDialogOffersItsChoicesAndBrowseNamesTheFile) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "Report.PDF", {"", "", ""}));
  // The flag governs the open-result box alone: when it is false the box is unchecked and
  // disabled, and the rest behaves the same.
  for (bool installed : {true, false}) {
    // The 1 is the zero-based current page, which the range panel hands back as the default range
    // at the end of the loop.
    W dialog(*document, L"Report.PDF", L"", 1, installed, nullptr, nullptr, kDocx);
    KeloTest::ScriptedResponder responder;
    Platform::Ui::FileDialogRequest asked;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Convert to Microsoft Word Document");
      EXPECT_TRUE(d.IsChecked(W::Ids.sameFolder));
      EXPECT_EQ(d.ItemText(W::Ids.pathLabel), Wide(folder / "Report.docx"));
      EXPECT_FALSE(d.IsItemEnabled(W::Ids.browse));
      EXPECT_TRUE(d.IsItemVisible(W::Ids.useOcr));
      EXPECT_TRUE(d.IsChecked(W::Ids.useOcr));
      EXPECT_EQ(d.IsChecked(W::Ids.openResult), installed);
      EXPECT_EQ(d.IsItemEnabled(W::Ids.openResult), installed);
      // Every control moved down by the OCR group's height to make room for the page-range panel.
      const Math::RECT group = d.ItemRect(W::Ids.convertGroup);
      EXPECT_EQ(group.top, d.MapDialogRect({0, 63, 0, 0}).top + (group.bottom - group.top));
      EXPECT_EQ(d.ItemRect(Dialogs::PagesRangeDialog::TemplateId).top, 0);
      d.Click(W::Ids.specificPath);
      EXPECT_FALSE(d.IsItemEnabled(Ok));
      EXPECT_TRUE(d.IsItemEnabled(W::Ids.browse));
      d.Click(W::Ids.browse);
      // The picker returned notes.txt, and the dialog added its own extension before showing the
      // path.
      EXPECT_EQ(d.ItemText(W::Ids.pathLabel), Wide(folder / "notes.txt.docx"));
      EXPECT_TRUE(d.IsItemEnabled(Ok));
      d.Click(W::Ids.sameFolder);
      EXPECT_EQ(d.ItemText(W::Ids.pathLabel), Wide(folder / "Report.docx"));
      // Going back to the specific path needs no second browse, as the earlier pick is remembered.
      // OK closes with it.
      d.Click(W::Ids.specificPath);
      d.Click(Ok);
    });
    // The request is copied out so that the proposed name and filters can be checked after the
    // dialog has closed.
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      asked = request;
      return Platform::Ui::FileDialogResult{true, {folder / "notes.txt"}};
    });
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(asked.fileName, L"Report");
    ASSERT_EQ(asked.filters.size(), 1u);
    // The filter text is split at its bars into pairs of label and pattern, and the closing double
    // bar adds no empty pair.
    EXPECT_EQ(asked.filters[0].second, L"*.docx");
    EXPECT_EQ(dialog.GetOutputPath(), Wide(folder / "notes.txt.docx"));
    EXPECT_EQ(dialog.GetOpenAfterConversion(), installed);
    EXPECT_EQ(dialog.GetPageRange(), (std::vector<unsigned>{1}));
  }
}

TEST(ConversionDialogsTest, AnExistingFileIsReplacedOnlyAfterAskingUnlessTheCallerClearedIt) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "Report.pdf", {""}));
  std::ofstream(folder / "Report.docx") << "old";
  std::ofstream(folder / "Other.docx") << "old";
  std::vector<std::wstring> asked;
  {
    // Handed over from Save As: no question for that file.
    W dialog(*document, L"Report.pdf", Wide(folder / "Other.docx"), 0, true, nullptr, nullptr, kDocx);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_TRUE(d.IsChecked(W::Ids.specificPath));
      EXPECT_EQ(d.ItemText(W::Ids.pathLabel), Wide(folder / "Other.docx"));
      // Leaving the handed-over path and returning to it must not lose its clearance. No answer is
      // queued for a message box here.
      d.Click(W::Ids.sameFolder);
      d.Click(W::Ids.specificPath);
      d.Click(Ok);
    });
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.GetOutputPath(), Wide(folder / "Other.docx"));
  }
  {
    Dialogs::ConvertToExcelDialog dialog(*document, L"Report.pdf", L"", 0, nullptr, nullptr,
                                         {L"xlsx", {L"xlsx"}, L"MS Excel Files (*.xlsx)|*.xlsx||"});
    // Written after the dialog was built, so the replace question below shows that the check
    // happens at OK and not at construction.
    std::ofstream(folder / "Report.xlsx") << "old";
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Convert to Microsoft Excel Document");
      // This click returns after the message box has been answered No, with the dialog still
      // running. The next click brings up the same question, gets Yes and closes it.
      d.Click(Ok);
      EXPECT_TRUE(d.IsRunning());
      d.Click(Ok);
    });
    responder.Dialog(Answer(Message::Id::No, asked));
    responder.Dialog(Answer(Message::Id::Yes, asked));
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(dialog.GetOutputPath(), Wide(folder / "Report.xlsx"));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], Wide(folder / "Report.xlsx") + L" already exists. Do you want to replace it?");
  }
  // An empty page range is refused before anything else.
  W dialog(*document, L"Report.pdf", L"", 0, true, nullptr, nullptr, kDocx);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // Switches to a typed range while the range text is still empty, which makes the page
    // selection invalid.
    dialog.RangePanel().Click(Dialogs::PagesRangeDialog::RangeChoiceId);
    d.Click(Ok);
    EXPECT_TRUE(d.IsRunning());
    d.Click(Cancel);
  });
  // The vector still holds the two replace questions from the Excel block.
  asked.clear();
  responder.Dialog(Answer(Message::Id::Ok, asked));
  EXPECT_EQ(dialog.DoModal(), Cancel);
  // Report.docx exists beside the document, yet no replace question was logged, so the range is
  // checked first.
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"Invalid page range"}));
  // A cancelled dialog reports no output path, even though it was showing one.
  EXPECT_EQ(dialog.GetOutputPath(), L"");
}

TEST(ConversionDialogsTest, TheHtmlFolderIsAskedAboutCreatedOrReplaced) {
  KeloTest::ScratchFolder folder;
  auto document = ConverterFixtures::Open(ConverterFixtures::WritePages(folder / "Report.PDF", {""}));
  // The capital PDF is not stripped, so the folder name has both endings.
  const std::filesystem::path beside = folder / "Report.PDF_pdf";
  std::vector<std::wstring> asked;
  {
    // Missing: made at OK, and the converter learns it.
    H dialog(*document, L"Report.PDF", L"", 0, nullptr);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.ItemText(H::Ids.pathLabel), Wide(beside));
      EXPECT_EQ(d.ItemText(H::Ids.specificPath), L"Specific path:");
      EXPECT_TRUE(d.IsChecked(H::Ids.openResult));
      d.Click(Ok);
    });
    EXPECT_EQ(dialog.DoModal(), Ok);
    // The dialog itself makes the folder, before any converter runs.
    EXPECT_TRUE(std::filesystem::is_directory(beside));
    EXPECT_TRUE(dialog.GetFolderCreated());
    EXPECT_EQ(dialog.GetOutputFolder(), Wide(beside));
  }
  {
    // Existing: No keeps the dialog open, Yes takes it as it is.
    H dialog(*document, L"Report.PDF", L"", 0, nullptr);
    // The folder made by the block above is still there, and that is what raises the question.
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(Ok);
      EXPECT_TRUE(d.IsRunning());
      d.Click(Ok);
    });
    responder.Dialog(Answer(Message::Id::No, asked));
    responder.Dialog(Answer(Message::Id::Yes, asked));
    EXPECT_EQ(dialog.DoModal(), Ok);
    // False although the folder is in use, because it was there before OK. This tells the caller
    // whether the folder is new.
    EXPECT_FALSE(dialog.GetFolderCreated());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], Wide(beside) + L" already exists. Do you want to replace it?");
  }
  {
    // A file in the way: another folder is picked and checked again from the start; the picked
    // folder gets the document's title with its dots made underscores.
    std::filesystem::remove_all(beside);
    std::ofstream(beside) << "file";
    KeloTest::ScratchFolder picked;
    H dialog(*document, L"Report.PDF", L"", 0, nullptr);
    KeloTest::ScriptedResponder responder;
    // One click is enough: the clash is answered Yes, the picker supplies a new parent, and the
    // check on the new path passes and closes the dialog.
    responder.Dialog([&](Platform::Ui::Dialog& d) { d.Click(Ok); });
    asked.clear();
    responder.Dialog(Answer(Message::Id::Yes, asked));
    responder.FileDialog({picked.Path()});
    EXPECT_EQ(dialog.DoModal(), Ok);
    EXPECT_EQ(
        asked,
        (std::vector<std::wstring>{L"File with such name already exists. Do you want to select another folder name?"}));
    // A picked folder is a parent: the output goes into a subfolder where Report.PDF has become
    // Report_PDF, not the Report.PDF_pdf used beside the document.
    EXPECT_EQ(dialog.GetOutputFolder(), Wide(picked / "Report_PDF"));
    EXPECT_TRUE(std::filesystem::is_directory(picked / "Report_PDF"));
    EXPECT_TRUE(dialog.GetFolderCreated());
  }
  {
    // A folder that cannot be made: the system's reason, and the dialog stays open.
    H dialog(*document, L"Report.PDF", L"", 0, nullptr);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      d.Click(H::Ids.specificPath);
      EXPECT_FALSE(d.IsItemEnabled(Ok));
      d.Click(H::Ids.browse);
      // The path is shown and OK enabled although it cannot exist, since beside is still the plain
      // file from the previous block. The failure comes at OK, when the folder has to be made.
      EXPECT_EQ(d.ItemText(H::Ids.pathLabel), Wide(beside / "inner" / "Report_PDF"));
      EXPECT_TRUE(d.IsItemEnabled(Ok));
      d.Click(Ok);
      EXPECT_TRUE(d.IsRunning());
      d.Click(Cancel);
    });
    responder.FileDialog({beside / "inner"});
    asked.clear();
    responder.Dialog(Answer(Message::Id::Ok, asked));
    EXPECT_EQ(dialog.DoModal(), Cancel);
    ASSERT_EQ(asked.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The system's own wording after the line break varies and is just printed on failure.
    EXPECT_EQ(asked[0].rfind(Wide(beside / "inner" / "Report_PDF") + L"\n", 0), 0u) << Common::WideToUtf8(asked[0]);
    EXPECT_FALSE(dialog.GetFolderCreated());
  }
}

}  // namespace
}  // namespace conversion_dialogs_test
