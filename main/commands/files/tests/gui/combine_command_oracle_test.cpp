// The combine command in the program: files of a folder with names beyond ASCII (a range of a
// PDF, a PNG, a text, a PDF with attachments) and an open document with a change not saved are
// combined twice, the attachments kept and then converted. Each result opens as a new temporary
// document, "Combine Result 1" and then 2, read with pdfinfo, pdftotext and pdfdetach; nothing
// else is left in the temporary folder, and the first result's file goes when it closes unsaved;
// Ctrl+S on the second asks where to save it.

#include <gtest/gtest.h>
#include "common/text_conversion.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/objects/base/pdf_core.h"
#include "core/page/render/insert_page_context.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/controls/edits/report_control.h"
#include "main/convert/combine/combine_files_dialog.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace combine_command_oracle_test {
namespace {

namespace fs = std::filesystem;
using D = Converter::Combine::CombineFilesDialog;
using State = Converter::Combine::CombineFilesController::State;

std::string Tool(const char* tool, const std::vector<std::string>& arguments) {
  const KeloTest::ToolResult result = KeloTest::RunTool(tool, arguments);
  EXPECT_TRUE(result.Succeeded()) << tool << " " << result;
  return result.output;
}

int Pages(const fs::path& pdf) {
  const std::string info = Tool("pdfinfo", {pdf.string()});
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::set<fs::path> Listing(const fs::path& folder) {
  std::set<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder)) entries.insert(entry.path());
  return entries;
}

Documents::PDFDocument* ActiveDocument(KeloTest::OpenedProgram& program) {
  auto* shown = dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
  return shown ? dynamic_cast<Documents::PDFDocument*>(shown->GetCoreDocument()) : nullptr;
}

TEST(CombineCommandOracleTest, FilesAndAChangedOpenDocumentBecomeNumberedTemporaryResults) {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdfdetach", "pdftoppm"}) KELO_REQUIRE_TOOL(tool);
  for (const char* sample : {"pdftex-outlines-labels.pdf", "std14-helloworld-v17.pdf", "fpdf-embedded-files.pdf"})
    KELO_REQUIRE_FILE(KeloTest::SamplePath(sample));
  KeloTest::OpenedProgram program;
  const fs::path folder = program.scratch / fs::path(u8"Документы");
  fs::create_directories(folder);
  const fs::path tex = folder / fs::path(u8"Café.pdf");
  const fs::path opened = folder / fs::path(u8"Привет.pdf");
  const fs::path attached = folder / fs::path(u8"Вложения Café.pdf");
  const fs::path png = folder / fs::path(u8"Картинка.png");
  const fs::path text = folder / fs::path(u8"Café.txt");
  fs::copy_file(KeloTest::SamplePath("pdftex-outlines-labels.pdf"), tex);
  fs::copy_file(KeloTest::SamplePath("std14-helloworld-v17.pdf"), opened);
  fs::copy_file(KeloTest::SamplePath("fpdf-embedded-files.pdf"), attached);
  Tool("pdftoppm", {"-png", "-r", "20", "-singlefile", opened.string(), (folder / fs::path(u8"Картинка")).string()});
  std::ofstream(text, std::ios::binary) << "Text poured\n";
  ASSERT_TRUE(program.Open(opened));
  // A change not saved: a blank page in front of the text.
  Converter::Import::NewPdfDocument blank;
  ASSERT_TRUE(blank.LoadTemplate(Converter::Import::EmptyTemplatePath()));
  Core::InsertPageContext context(-1);
  ASSERT_TRUE(program.document->InsertPages(blank, -1, {0}, context));
  program.document->SetModifiedFlag(true);

  const fs::path temporary = Core::PDFCore::GetTempDirectory();
  std::set<fs::path> before = Listing(temporary);
  const std::string third = Tool("pdftotext", {"-f", "3", "-l", "3", "-eol", "unix", tex.string(), "-"}).substr(0, 20);
  struct Case {
    bool convertAttachments;
    const char* attachments;  // pdfdetach -list's first line
    const wchar_t* title;
  };
  for (const Case& c :
       {Case{false, "2 embedded files", L"Combine Result 1"}, Case{true, "0 embedded files", L"Combine Result 2"}}) {
    SCOPED_TRACE(c.convertAttachments);
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      auto& dialog = dynamic_cast<D&>(d);
      const auto idleWith = [&](int rows) {
        return KeloTest::WaitUntil(
            [&] { return dialog.Controller().GetState() == State::Idle && dialog.List().RowCount() == rows; },
            std::chrono::seconds(20));
      };
      EXPECT_TRUE(d.IsItemEnabled(D::AddOpenedFilesId));
      dialog.AddPaths({tex});
      ASSERT_TRUE(idleWith(1));
      dialog.CommitRange(0, L"3-4");
      d.Click(D::AddOpenedFilesId);
      dialog.AddPaths({png, text, attached});
      ASSERT_TRUE(idleWith(5));
      EXPECT_EQ(dialog.List().GetItem(1, D::NameColumn).text, L"Привет.pdf");
      d.SetChecked(D::AttachmentsId, c.convertAttachments);
      d.Click(D::CombineId);
    });
    std::wstring told;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      told = dynamic_cast<Message::Dialog&>(d).Text();
      d.EndDialog(Message::Id::Ok);
    });
    Command::ActionRegistry::Run(CommandId::kCombine);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(told, L"Combine is complete");

    Documents::PDFDocument* result = ActiveDocument(program);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result, program.document) << "the result opened";
    EXPECT_EQ(result->GetTitle(), c.title);
    EXPECT_TRUE(result->IsUnsavedNew());
    const fs::path file = result->GetFilePath();
    // The result alone is left in the temporary folder: no work folder, converted file or copy.
    std::set<fs::path> after = Listing(temporary);
    for (const fs::path& entry : before) after.erase(entry);
    EXPECT_EQ(after, std::set<fs::path>{file});
    before.insert(file);

    EXPECT_EQ(Pages(file), 2 + 2 + 1 + 1 + 1);
    const std::string combined = Tool("pdftotext", {file.string(), "-"});
    const std::size_t texAt = combined.find(third);
    const std::size_t helloAt = combined.find("Hello, world!");
    const std::size_t pouredAt = combined.find("Text poured");
    EXPECT_NE(texAt, std::string::npos);
    EXPECT_LT(texAt, helloAt);
    EXPECT_LT(helloAt, pouredAt);
    EXPECT_NE(pouredAt, std::string::npos);
    EXPECT_EQ(Tool("pdfdetach", {"-list", file.string()}).rfind(c.attachments, 0), 0u);
    // The open document keeps its change, and its file does not have it.
    EXPECT_TRUE(program.document->IsModified());
    EXPECT_EQ(Pages(opened), 1);
    if (!c.convertAttachments) {
      // The result's file stays while it is open and goes with it when it closes unsaved.
      KeloTest::ScriptedResponder closing;
      closing.Dialog([](Platform::Ui::Dialog& question) { question.Click(Message::Id::No); });
      Command::ActionRegistry::Run(CommandId::kCloseFile);
      EXPECT_EQ(closing.Remaining(), 0u);
      EXPECT_TRUE(KeloTest::WaitUntil([&] { return !fs::exists(file); }));
      before.erase(file);
    }
  }

  // A result has no file of the user's yet: Ctrl+S asks where to save it.
  const fs::path target = folder / fs::path(u8"Итог Café.pdf");
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      EXPECT_TRUE(request.save);
      Platform::Ui::FileDialogResult result;
      result.accepted = true;
      result.paths = {target};
      result.filterIndex = 1;
      return result;
    });
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('S'),
                           Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(Pages(target), 7);
}

}  // namespace
}  // namespace combine_command_oracle_test
