// The custom-stamp dialog through the test responder, over files made here: an imported PDF names
// the stamp and offers its pages, OK keeps exactly the chosen page (pdftotext reads it back), a
// file the converters refuse leaves nothing imported, and an empty name keeps the dialog open.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/dialogs/stamps/custom_stamp_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace custom_stamp_dialog_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// Pages that say "Page one", "Page two" and so on.
std::filesystem::path PagesPdf(const std::filesystem::path& path, int count) {
  static const char* const kWords[] = {"one", "two", "three"};
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < count; ++i) kids += std::to_string(10 + 2 * i) + " 0 R ";
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
  pdf.AddObject(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int i = 0; i < count; ++i) {
    pdf.AddObject(10 + 2 * i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Contents " +
                                  std::to_string(11 + 2 * i) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
    pdf.AddStream(11 + 2 * i, "", std::string("BT /F1 12 Tf 20 25 Td (Page ") + kWords[i] + ") Tj ET");
  }
  pdf.AddXrefSection("/Size " + std::to_string(11 + 2 * count) + " /Root 1 0 R");
  KeloTest::WriteFile(path, pdf.Bytes());
  return path;
}

struct StampFiles {
  KeloTest::ScratchFolder folder;
  // The program's temporary folder is made inside the test's.
  bool madeTemp = std::filesystem::create_directory(folder.Path() / "tmp");
  KeloTest::ScopedEnv tmpdir{"TMPDIR", (folder.Path() / "tmp").string()};
  std::vector<std::wstring> reports;
  std::filesystem::path chosen;
  Dialogs::CustomStampDialog::Services Services() {
    Dialogs::CustomStampDialog::Services services;
    services.chooseFile = [this] { return std::optional<std::filesystem::path>(chosen); };
    // The "converter" makes a one-page PDF of a .png and refuses everything else.
    services.convertToPdf = [](const std::filesystem::path& source, const std::filesystem::path& target) {
      if (source.extension() != ".png") return false;
      PagesPdf(target, 1);
      return true;
    };
    services.openDocument = [](const std::filesystem::path& path) -> std::shared_ptr<Core::Document> {
      auto document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
      return document->Load(path) ? document : nullptr;
    };
    services.emptyTemplate = [] { return KeloTest::SourcePath("main/document/resources/Templates/Empty.template"); };
    services.report = [this](const std::wstring& text) { reports.push_back(text); };
    return services;
  }
};

TEST(CustomStampDialogOracleTest, OkKeepsTheChosenPageOfTheImportedFileUnderItsName) {
  KELO_REQUIRE_TOOL("pdftotext");
  StampFiles s;
  s.chosen = PagesPdf(s.folder.Path() / "three.pdf", 3);
  auto stamp = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"", L"", L"");
  Dialogs::CustomStampDialog dialog(stamp, s.Services());
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Custom Stamp Dialog");
    EXPECT_FALSE(d.IsItemEnabled(Ok));
    EXPECT_FALSE(d.IsItemEnabled(Dialogs::CustomStampDialog::kPage));
    d.Click(Dialogs::CustomStampDialog::kImport);
    EXPECT_EQ(d.ItemText(Dialogs::CustomStampDialog::kName), L"three");
    EXPECT_EQ(d.ItemText(Dialogs::CustomStampDialog::kFile), Platform::FromPath(s.chosen));
    EXPECT_EQ(d.ItemText(Dialogs::CustomStampDialog::kPage), L"1");
    EXPECT_TRUE(d.IsItemEnabled(Dialogs::CustomStampDialog::kPage));
    EXPECT_EQ(dialog.GetPageCount(), 3);
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    // No name, no OK; a name brings it back while the file stays imported.
    d.SetItemText(Dialogs::CustomStampDialog::kName, L"");
    EXPECT_FALSE(d.IsItemEnabled(Ok));
    d.SetItemText(Dialogs::CustomStampDialog::kName, L"Second");
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    d.SetItemText(Dialogs::CustomStampDialog::kPage, L"2");
    d.Click(Ok);
  });
  ASSERT_EQ(dialog.DoModal(), Ok);
  ASSERT_EQ(dialog.GetStamp(), stamp);
  EXPECT_EQ(stamp->name, L"Second");
  ASSERT_TRUE(stamp->document);
  ASSERT_EQ(stamp->document->GetPageCount(), 1);
  const auto saved = s.folder.Path() / "stamp.pdf";
  Core::SaveContext context;
  ASSERT_EQ(stamp->document->SaveTo(saved, false, context), Core::Document::kSaved);
  const auto text = KeloTest::RunTool("pdftotext", std::vector<std::string>{saved.string(), "-"});
  EXPECT_NE(text.output.find("Page two"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("Page one"), std::string::npos) << text.output;
  EXPECT_TRUE(s.reports.empty());
}

TEST(CustomStampDialogOracleTest, AFileNoConverterTakesLeavesNothingImportedAndAnEmptyNameKeepsTheDialogOpen) {
  StampFiles s;
  const auto pdf = PagesPdf(s.folder.Path() / "one.pdf", 1);
  const auto picture = s.folder.Path() / "picture.png";
  KeloTest::WriteFile(picture, "not really a picture");
  const auto other = s.folder.Path() / "notes.xyz";
  KeloTest::WriteFile(other, "x");
  auto stamp = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"", L"", L"");
  Dialogs::CustomStampDialog dialog(stamp, s.Services());
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // A converted file names the stamp as a PDF does.
    dialog.Import(picture);
    EXPECT_TRUE(dialog.HasIconDocument());
    EXPECT_EQ(d.ItemText(Dialogs::CustomStampDialog::kName), L"picture");
    // Refused after a good import: nothing stays imported.
    dialog.Import(other);
    EXPECT_FALSE(dialog.HasIconDocument());
    EXPECT_FALSE(d.IsItemEnabled(Ok));
    EXPECT_EQ(s.reports.size(), 1u);
    // A missing file changes nothing and says nothing.
    dialog.Import(s.folder.Path() / "gone.pdf");
    EXPECT_EQ(s.reports.size(), 1u);
    dialog.Import(pdf);
    EXPECT_TRUE(d.IsItemEnabled(Ok));
    d.SetItemText(Dialogs::CustomStampDialog::kName, L"");
    d.Click(Ok);
    EXPECT_TRUE(d.IsVisible()) << "an empty name keeps the dialog open";
    d.Click(Cancel);
  });
  EXPECT_EQ(dialog.DoModal(), Cancel);
  EXPECT_FALSE(stamp->document);
  // The converted picture stays in the temporary folder; the refused file left nothing there.
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(s.folder.Path() / "tmp"))
    if (entry.is_regular_file()) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_GT(std::filesystem::file_size(left[0]), 0u);
}

}  // namespace
}  // namespace custom_stamp_dialog_test
