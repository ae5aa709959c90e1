// The document properties dialog over a real document: what it shows beside pdfinfo's reading of
// the file, and what OK writes, read back by pdfinfo and qpdf from the saved file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/document/info/file_info.h"
#include "core/objects/write/save_context.h"
#include "main/dialogs/document/document_properties_dialog.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"

namespace document_properties_dialog_test {
namespace {

namespace fs = std::filesystem;
using Dialogs::DocumentPropertiesDialog;
namespace Result = Platform::Ui::DialogResult;

// The fixed date, byte count and page size expected below belong to this sample. Another file
// would need new values.
constexpr const char* kSample = "pdftex-outlines-labels.pdf";

// pdfinfo's fields by name, values trimmed; empty when pdfinfo is missing.
std::map<std::string, std::string> PdfInfo(const fs::path& pdf) {
  std::map<std::string, std::string> fields;
  const KeloTest::ToolResult result = KeloTest::RunTool("pdfinfo", {pdf.string()});
  // A tool that fails gives the same empty map as a missing one, and the callers take that as the
  // sign to skip.
  if (!result.Succeeded()) return fields;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    // Only the first colon splits a line, so a value with colons of its own, such as a time, stays
    // whole.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    // Leading spaces are cut. A field with nothing after its colon is kept with an empty value.
    fields[line.substr(0, colon)] = value == std::string::npos ? std::string() : line.substr(value);
  }
  return fields;
}

// A field pdfinfo leaves out when the file has none: empty.
std::string Field(const std::map<std::string, std::string>& info, const std::string& name) {
  // Used where a field may be absent. The tests call at() for fields the sample must have, which
  // throws if one is missing.
  const auto found = info.find(name);
  return found == info.end() ? std::string() : found->second;
}

std::string Utf8(const std::wstring& text) { return Common::WideToUtf8(text); }

TEST(DocumentPropertiesDialogTest, FileSizesShowInBytesKilobytesOrMegabytes) {
  // The cases sit on both sides of each change of unit. The values just below a limit keep the
  // smaller unit and round up to 1024.0, and exactly 1 GB gives an empty text.
  const struct {
    std::uint64_t bytes;
    const wchar_t* shown;
  } cases[] = {
      {0, L"0 bytes"},
      {1023, L"1023 bytes"},
      {1024, L"1.0 Kb (1024 bytes)"},
      {1536, L"1.5 Kb (1536 bytes)"},
      {1048575, L"1024.0 Kb (1048575 bytes)"},
      {3145728, L"3.0 Mb (3145728 bytes)"},
      {1073741823, L"1024.0 Mb (1073741823 bytes)"},
      {1073741824, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentPropertiesDialog::FormatFileSize(c.bytes), c.shown) << c.bytes;
}

TEST(DocumentPropertiesDialogTest, TheFileNameIsTheFilesOrTheTitleAsAPdf) {
  // With a path the title is ignored. Without one the title loses its folders and its old
  // extension, also when it is written as a Windows path.
  const struct {
    fs::path path;
    const wchar_t *title, *shown;
  } cases[] = {
      {Platform::ToPath(L"/home/user/Документы/report.pdf"), L"report", L"report.pdf"},
      {"", L"Untitled1", L"Untitled1.pdf"},
      {"", L"scan.tiff", L"scan.pdf"},
      {"", L"C:\\scans\\page.jpg", L"page.pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentPropertiesDialog::ShownFileName(c.path, c.title), c.shown) << Utf8(c.title);
  }
}

TEST(DocumentPropertiesOracleTest, ShowsWhatPdfinfoReadsFromTheFile) {
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  const auto info = PdfInfo(sample);
  if (info.empty()) GTEST_SKIP() << "pdfinfo is not installed";
  // The caption from the program's own texts, as the program shows it.
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  // The manager is one instance for the whole process, so an earlier test may have initialised it
  // already.
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  ASSERT_TRUE(texts.IsInitialized()) << texts.InitializeError();
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Document Properties");
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kTabs), L"Description");
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kFileName), L"pdftex-outlines-labels.pdf");
    // Field is used because the sample has no title, and both sides are then empty.
    EXPECT_EQ(Utf8(d.ItemText(DocumentPropertiesDialog::kTitle)), Field(info, "Title"));
    EXPECT_EQ(Utf8(d.ItemText(DocumentPropertiesDialog::kApplication)), info.at("Creator"));
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kCreated), L"29.04.2022 17:19:08");
    EXPECT_TRUE(d.IsItemEnabled(DocumentPropertiesDialog::kKeywords));
    // The value is filled in when the dialog opens, but the control stays hidden until its tab is
    // chosen.
    EXPECT_FALSE(d.IsItemVisible(DocumentPropertiesDialog::kProducer)) << "on the second page";
    d.ChooseItem(DocumentPropertiesDialog::kTabs, DocumentPropertiesDialog::kAdvancedPage);
    EXPECT_TRUE(d.IsItemVisible(DocumentPropertiesDialog::kProducer));
    EXPECT_FALSE(d.IsItemVisible(DocumentPropertiesDialog::kTitle));
    EXPECT_EQ(Utf8(d.ItemText(DocumentPropertiesDialog::kProducer)), info.at("Producer"));
    EXPECT_EQ(Utf8(d.ItemText(DocumentPropertiesDialog::kVersion)), info.at("PDF version"));
    EXPECT_EQ(Utf8(d.ItemText(DocumentPropertiesDialog::kPageCount)), info.at("Pages"));
    // 140429 / 1024 is 137.14, shown with one decimal. The next check confirms the byte count
    // against pdfinfo.
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kFileSize), L"137.1 Kb (140429 bytes)");
    EXPECT_EQ(info.at("File size"), "140429 bytes");
    // pdfinfo: "609.714 x 789.041 pts".
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kPageSize), L"609.71 pt x 789.04 pt");
    EXPECT_EQ(d.ItemText(DocumentPropertiesDialog::kLocation), Platform::FromPath(sample));
    d.Click(DocumentPropertiesDialog::kOk);
  });
  // Points are chosen as the unit so that the page size can be compared with pdfinfo's without a
  // conversion.
  DocumentPropertiesDialog dialog(true, document, L"pdftex-outlines-labels", Measurment::Point);
  EXPECT_EQ(dialog.DoModal(), Result::Ok);
  // OK on an untouched dialog writes nothing, and so the sample's own producer survives in the
  // check that follows.
  EXPECT_FALSE(dialog.Applied()) << "nothing changed";
  EXPECT_EQ(document.GetFileInfo()->GetProducer(), L"pdfTeX-1.40.22");
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(DocumentPropertiesOracleTest, OkWritesTheFourTextsAndTheProducer) {
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  if (PdfInfo(sample).empty()) GTEST_SKIP() << "pdfinfo is not installed";
  // An empty title or keywords means that the edit is left alone. An empty qpdfTitle means that
  // the JSON is not searched for a title.
  const struct {
    const char* what;
    std::wstring title, keywords;
    std::string qpdfTitle;  // as qpdf's JSON shows the Info dictionary's; PDFDocEncoding as bytes
  } cases[] = {
      {"only the keywords: no title is written", L"", L"Café, Документы", ""},
      {"a title beyond ASCII", L"Документы", L"", "u:Документы"},
      {"an accented title and two lines of keywords", L"Café", L"one\ntwo", "b:436166e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::OpenDocument document;
    ASSERT_TRUE(document.Load(sample));
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // Setting only the texts of the case covers both a single changed field and several at once.
      if (!c.title.empty()) d.SetItemText(DocumentPropertiesDialog::kTitle, c.title);
      if (!c.keywords.empty()) d.SetItemText(DocumentPropertiesDialog::kKeywords, c.keywords);
      d.Click(DocumentPropertiesDialog::kOk);
    });
    DocumentPropertiesDialog dialog(true, document, L"", Measurment::Inch);
    ASSERT_EQ(dialog.DoModal(), Result::Ok);
    EXPECT_TRUE(dialog.Applied());
    KeloTest::ScratchFolder folder("kelo-properties-");
    const fs::path saved = folder.Path() / "saved.pdf";
    Core::SaveContext context;
    // The document is saved to a new file, so the sample stays as it is and the tools read what
    // was really written.
    ASSERT_EQ(document.Save(saved, false, context), Core::Document::kSaved) << document.GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto info = PdfInfo(saved);
    std::wstring keywords = c.keywords;
    // A line break is stored as a carriage return.
    for (wchar_t& ch : keywords) {
      if (ch == L'\n') ch = L'\r';
    }
    // In the first case the title was empty before and remains so, although all four texts are
    // written.
    EXPECT_EQ(Field(info, "Title"), Utf8(c.title));
    EXPECT_EQ(Field(info, "Producer"), "Kelo PDF 5");
    // The creator is shown in the dialog but not written, so it keeps the sample's value next to
    // the new producer.
    EXPECT_EQ(Field(info, "Creator"), "LaTeX with hyperref");
    // The output is limited to the part with the file's objects, where the strings of the Info
    // dictionary appear.
    const KeloTest::ToolResult json = KeloTest::RunTool("qpdf", {"--json", "--json-key=qpdf", saved.string()});
    ASSERT_TRUE(json.QpdfSucceeded());
    EXPECT_NE(json.output.find("\"/Producer\": \"u:Kelo PDF 5\""), std::string::npos);
    if (!c.qpdfTitle.empty()) {
      EXPECT_NE(json.output.find("\"/Title\": \"" + c.qpdfTitle + "\""), std::string::npos);
    }
    // Keywords on one line can be read from pdfinfo. With a carriage return in them they are
    // looked up in the JSON, which writes it as the two characters \r and so keeps it visible.
    if (keywords.find(L'\r') == std::wstring::npos) {
      EXPECT_EQ(Field(info, "Keywords"), Utf8(keywords));
    } else {
      EXPECT_NE(json.output.find("\"/Keywords\": \"u:one\\rtwo\""), std::string::npos) << "the line break kept";
    }
  }
}

TEST(DocumentPropertiesOracleTest, WithoutPermissionTheEditsOnlyShow) {
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    for (const int id : {DocumentPropertiesDialog::kTitle, DocumentPropertiesDialog::kAuthor,
                         DocumentPropertiesDialog::kSubject, DocumentPropertiesDialog::kKeywords}) {
      EXPECT_FALSE(d.IsItemEnabled(id)) << id;
    }
    // The text is set from code although the edit is disabled. This makes the dialog differ from
    // its snapshot, so only the check of the permission in Apply can prevent the write.
    d.SetItemText(DocumentPropertiesDialog::kTitle, L"changed anyway");
    d.Click(DocumentPropertiesDialog::kOk);
  });
  DocumentPropertiesDialog dialog(false, document, L"", Measurment::Inch);
  // Without permission OK still closes the dialog with Ok, and only Applied() tells that nothing
  // was written.
  EXPECT_EQ(dialog.DoModal(), Result::Ok);
  EXPECT_FALSE(dialog.Applied());
  EXPECT_EQ(document.GetFileInfo()->GetTitle(), L"");
}

TEST(DocumentPropertiesOracleTest, CancelWritesNothing) {
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenDocument document;
  ASSERT_TRUE(document.Load(sample));
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    // A real change is made first, as cancelling an untouched dialog would prove nothing.
    d.SetItemText(DocumentPropertiesDialog::kAuthor, L"someone");
    d.Click(DocumentPropertiesDialog::kCancel);
  });
  DocumentPropertiesDialog dialog(true, document, L"", Measurment::Inch);
  EXPECT_EQ(dialog.DoModal(), Result::Cancel);
  EXPECT_FALSE(dialog.Applied());
  // The sample has no author, so an empty one shows that the typed text did not reach the
  // document.
  EXPECT_EQ(document.GetFileInfo()->GetAuthor(), L"");
}

}  // namespace
}  // namespace document_properties_dialog_test
