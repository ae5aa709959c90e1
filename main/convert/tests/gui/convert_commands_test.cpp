// The export commands end to end: the dialog answered as a user would, the conversion under its
// progress window, and the files it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/text_conversion.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/convert/convert_commands.h"
#include "main/convert/document_statistics.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "main/dialogs/convert/convert_to_image_dialog.h"
#include "main/dialogs/convert/convert_to_txt_dialog.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace convert_commands_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// Both pages through the panel, the result not opened.
auto ChooseAllPages(int openId) {
  return [openId](Platform::Ui::Dialog& d) {
    dynamic_cast<Dialogs::RangeDialogOwner&>(d).RangePanel().Click(Dialogs::PagesRangeDialog::AllPagesId);
    d.Click(openId);
    EXPECT_FALSE(d.IsChecked(openId));
    d.Click(Ok);
  };
}

TEST(ConvertCommandsTest, TheTextAndImageCommandsConvertThePagesChosenInTheirDialogs) {
  KeloTest::ScratchFolder folder;
  auto document = TextFixtures::Open(
      TextFixtures::WritePages(folder / "two.pdf", {{TextFixtures::Text(10, 50, "Alpha"), "/MediaBox [0 0 200 100]"},
                                                    {TextFixtures::Text(10, 50, "Beta"), "/MediaBox [0 0 200 100]"}}));
  ASSERT_TRUE(document);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(ChooseAllPages(Dialogs::ConvertToTxtDialog::OpenAfterId));
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress window ends by itself
    EXPECT_TRUE(Converter::RunConvertToTxt(*document, L"two.pdf", 0));
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(TextFixtures::Words(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(folder / "two.txt"))),
              (std::vector<std::wstring>{L"Alpha", L"-1-", L"Beta", L"-2-"}));  // with the default divider
  }
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog(ChooseAllPages(Dialogs::ConvertToImageDialog::OpenFolderId));
    responder.Dialog([](Platform::Ui::Dialog&) {});
    EXPECT_TRUE(Converter::RunConvertToImage(*document, L"two.pdf", 0));
    EXPECT_TRUE(std::filesystem::exists(folder / "two_pdf" / "two_Page_1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "two_pdf" / "two_Page_2.png"));
  }
  // Cancelled dialogs convert nothing; the Word dialog's choices come back for its converter.
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Cancel); });
  EXPECT_FALSE(Converter::RunConvertToImage(*document, L"two.pdf", 0));
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Ok); });
  const auto choices = Converter::AskConvertToWord(*document, L"two.pdf", 1);
  ASSERT_TRUE(choices);
  EXPECT_EQ(choices->pageIndices, (std::vector<int>{1}));
  EXPECT_EQ(choices->output.substr(choices->output.size() - 9), L"/two.docx");
  ASSERT_TRUE(choices->statistics);
  EXPECT_TRUE(choices->statistics->ocr);  // "Use OCR" starts checked
}

TEST(ConvertCommandsTest, TheHtmlCommandWritesTheSiteUnderItsProgressWindow) {
  KeloTest::ScratchFolder folder;
  auto document = TextFixtures::Open(
      TextFixtures::WritePages(folder / "two.pdf", {{TextFixtures::Text(10, 50, "Alpha"), "/MediaBox [0 0 200 100]"},
                                                    {TextFixtures::Text(10, 50, "Beta"), "/MediaBox [0 0 200 100]"}}));
  ASSERT_TRUE(document);
  const std::filesystem::path site = folder / "site";
  std::filesystem::create_directories(site);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress window ends by itself
  // Not opened: no browser starts in a test.
  Converter::ConvertToHtml(*document, {1, 0}, Platform::FromPath(site), false, false, nullptr);
  EXPECT_EQ(responder.Remaining(), 0u);
  for (const char* name : {"index.htm", "pg_index.htm", "pg_0001.htm", "pg_0002.htm", "style.css"}) {
    EXPECT_TRUE(std::filesystem::exists(site / name)) << name;
  }
  const std::wstring index = TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(site / "index.htm"));
  EXPECT_NE(index.find(L"<frame name=\"contents\" src=\"pg_0002.htm\">"), std::wstring::npos);
}

TEST(ConvertCommandsTest, TheWordCommandWritesTheDocumentUnderItsProgressWindow) {
  KeloTest::ScratchFolder folder;
  auto document = TextFixtures::Open(
      TextFixtures::WritePages(folder / "two.pdf", {{TextFixtures::Text(10, 50, "Alpha"), "/MediaBox [0 0 200 100]"},
                                                    {TextFixtures::Text(10, 50, "Beta"), "/MediaBox [0 0 200 100]"}}));
  ASSERT_TRUE(document);
  const std::filesystem::path target = folder / "two.docx";
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress window ends by itself
  // Word is taken as installed: none can be driven, so the converter writes its own package.
  Converter::ConvertToWord(*document, {1, 0}, Platform::FromPath(target), false, true, nullptr);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(TextFixtures::ReadBytes(target).substr(0, 4), std::string("PK\x03\x04", 4));
}

// The program's own text command on a document opened in its frame, beside pdftotext.
TEST(ConvertCommandsOracleTest, TheTextCommandOfTheProgramWritesWhatPdftotextReads) {
  const auto pdftotext = Platform::FindProgram("pdftotext");
  if (!pdftotext) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  KeloTest::OpenedProgram program;
  const std::filesystem::path pdf = program.scratch / "hello.pdf";
  std::filesystem::copy_file(KeloTest::SamplePath("std14-helloworld-v17.pdf"), pdf);
  ASSERT_TRUE(program.Open(pdf));
  KeloTest::ScriptedResponder responder;
  responder.Dialog(ChooseAllPages(Dialogs::ConvertToTxtDialog::OpenAfterId));
  responder.Dialog([](Platform::Ui::Dialog&) {});
  Command::ActionRegistry::Run(CommandId::kConvertToTxt);
  EXPECT_EQ(responder.Remaining(), 0u);
  std::vector<std::wstring> ours =
      TextFixtures::Words(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(program.scratch / "hello.txt")));
  std::erase(ours, L"-1-");  // the page divider
  const Platform::ProgramResult theirs = Platform::RunProgram(pdftotext->string(), {pdf.string(), "-"});
  ASSERT_EQ(theirs.exitStatus, 0) << theirs.errors;
  EXPECT_EQ(ours, TextFixtures::Words(Common::Utf8ToWide(theirs.output)));
  EXPECT_FALSE(ours.empty());
  EXPECT_EQ(program.messages.shown, 0);
}

// Images and text files opened in the program become new documents converted into PDF.
TEST(ConvertCommandsOracleTest, FilesOpenedInTheProgramAreConvertedIntoNewDocuments) {
  KeloTest::ScratchFolder images;
  const auto generator = KeloTest::SourcePath("main/convert/import/tests/data/make_input_images.py");
  if (Platform::RunProgram("/usr/bin/python3", {generator.string(), images.Path().string()}).exitStatus != 0) {
    GTEST_SKIP() << "the images were not made: /usr/bin/python3 with python3-pil is missing";
  }
  { std::ofstream(images / "empty.txt"); }
  struct Case {
    const char* file;
    const wchar_t* title;
    const char* pageSize;  // as pdfinfo gives it
    std::size_t imageRows;  // pdfimages -list rows of the converted file: the image and its mask
  };
  for (const Case c : {Case{"rgba.png", L"rgba", "Page size:       144 x 72 pts", 2},
                       Case{"photo.jpg", L"photo", "Page size:       144 x 72 pts", 1},
                       Case{"empty.txt", L"empty", "Page size:       612 x 792 pts", 0}}) {
    SCOPED_TRACE(c.file);
    KeloTest::ScriptedResponder closing;  // outlives the program, whose close asks about the new document
    KeloTest::OpenedProgram program;
    ASSERT_TRUE(program.Open(images / c.file));
    closing.Dialog([](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::No); });
    EXPECT_EQ(program.document->GetTitle(), c.title);
    ASSERT_EQ(program.document->GetPageCount(), 1);
    const std::filesystem::path converted = Platform::ToPath(program.document->GetFileName());
    ASSERT_TRUE(std::filesystem::exists(converted));
    const std::string info = Platform::RunProgram("/usr/bin/pdfinfo", {converted.string()}).output;
    EXPECT_NE(info.find(c.pageSize), std::string::npos) << info;
    const std::string list = Platform::RunProgram("/usr/bin/pdfimages", {"-list", converted.string()}).output;
    EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.end(), '\n')), c.imageRows + 2) << list;
    if (c.imageRows == 2) {
      EXPECT_NE(list.find("smask"), std::string::npos) << list;
    }
    EXPECT_EQ(program.messages.shown, 0);
  }
}

}  // namespace
}  // namespace convert_commands_test
