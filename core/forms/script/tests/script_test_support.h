#pragma once
// What the script tests share: the engine for the length of a test, a fake of the document's host
// that records what scripts asked of the program, and a small form file: a text field "txt", a
// radio group "radio" of two widgets, a parent "a" with the text field "b", on `pages` pages; and
// a table of scripts with the text each answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/fields/tests/form_documents.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/script_app_host.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_engine.h"
#include "testing/pdf_builder.h"

namespace ScriptTest {

class EngineScope {
 public:
  explicit EngineScope(const JavaScript::EngineLimits& limits = {}) { JavaScript::InitEngine(limits); }
  ~EngineScope() { JavaScript::ReleaseEngine(); }
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;
};

class FakeHost : public JavaScript::ScriptDocumentHost {
 public:
  std::unique_ptr<Core::Document> document;
  std::optional<int> page;
  std::optional<float> zoom;
  bool mayPrint = true;
  int prints = 0;
  int closes = 0;
  std::vector<JavaScript::MailRequest> mails;
  std::vector<int> shownPages;
  std::filesystem::path emptyTemplate;
  // What the file dialog answers (none: cancelled) and how often it was shown.
  std::optional<std::filesystem::path> chosenFile;
  int fileDialogs = 0;
  // What LayersChanged was told, in order.
  std::vector<bool> layerChanges;

  Core::Document* GetDocument() override { return document.get(); }
  std::optional<int> GetCurrentPage() override { return page; }
  void GoToPage(int index) override { page = index; }
  std::optional<float> GetZoom() override { return zoom; }
  void SetZoom(float percent) override { zoom = percent; }
  bool MayPrint() override { return mayPrint; }
  void Print() override { ++prints; }
  void CloseWithPrompt() override { ++closes; }
  void Mail(const JavaScript::MailRequest& request) override { mails.push_back(request); }
  std::optional<std::filesystem::path> BrowseForFile() override {
    ++fileDialogs;
    return chosenFile;
  }
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override {
    if (emptyTemplate.empty()) return nullptr;
    return FormTest::Open(emptyTemplate);
  }
  void ShowInsertedPage(int index) override {
    shownPages.push_back(index);
    page = index;
  }
  void LayersChanged(bool states) override { layerChanges.push_back(states); }
};

// The program as the app object sees it: answers message boxes from a queue (OK when it is empty)
// and records what scripts showed, played and ran. English texts with placeholders stand for the
// interface language. Installed for its lifetime.
class FakeAppHost : public JavaScript::ScriptAppHost {
 public:
  struct Shown {
    std::wstring title;
    std::wstring message;
    std::vector<int> buttons;
  };
  std::vector<int> answers;
  std::vector<Shown> shown;
  std::vector<JavaScript::BeepKind> beeps;
  std::vector<int> commands;
  // Runs while a message box is shown, as the program's event loop would.
  std::function<void()> whileShown;

  FakeAppHost() { JavaScript::SetScriptAppHost(this); }
  ~FakeAppHost() override { JavaScript::SetScriptAppHost(nullptr); }
  FakeAppHost(const FakeAppHost&) = delete;
  FakeAppHost& operator=(const FakeAppHost&) = delete;

  int ShowButtons(const std::wstring& title, const std::wstring& message, const std::vector<int>& buttons) override {
    shown.push_back({title, message, buttons});
    if (whileShown) whileShown();
    if (answers.empty()) return kOk;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void Beep(JavaScript::BeepKind kind) override { beeps.push_back(kind); }
  void RunCommand(int id) override { commands.push_back(id); }
  std::wstring GetText(const std::wstring& key) override {
    if (key == L"IDS_GT_AND_LT")
      return L"Invalid value: must be greater than or equal to %1% and less than or equal to %2%.";
    if (key == L"IDS_GREATER_THAN") return L"Invalid value: must be greater than or equal to %1%.";
    if (key == L"IDS_LESS_THAN") return L"Invalid value: must be less than or equal to %1%.";
    if (key == L"IDS_INVALID_VALUE") return L"The value entered does not match the format of the field [ %1% ]";
    if (key == L"IDS_INVALID_DATE") return L"Invalid date/time: field [ %1% ] should match format %2%";
    if (key == L"IDS_AM") return L"AM";
    if (key == L"IDS_PM") return L"PM";
    if (key == L"IDS_MONTH_INFO")
      return L"January 1 February 2 March 3 April 4 May 5 June 6 July 7 August 8 September 9 October 10 "
             L"November 11 December 12";
    return L"";
  }
};

// One blank page of 200 x 300 points: the empty template of newPage.
inline std::string BlankPage() {
  return KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>"},
                            "");
}

// The form file; page i (from 1) shows the text "Page i", the form sits on page 1.
inline std::string FormDocument(int pages = 1, const std::string& info = {}) {
  KeloTest::PdfBuilder pdf;
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(20 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm 4 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  pdf.AddObject(4,
                "<< /Fields [5 0 R 6 0 R 9 0 R] /DA (/Helv 12 Tf 0 g) /DR << /Font << /Helv << /Type /Font "
                "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  pdf.AddObject(5, FormTest::Widget("/FT /Tx /T (txt) /V (hello) /DV (start) /DA (/Helv 10 Tf 0 0 1 rg) "
                                    "/BS << /W 1 /S /D >> /MK << /BC [0 0 0] >>"));
  pdf.AddObject(6, "<< /FT /Btn /Ff 49152 /T (radio) /Kids [7 0 R 8 0 R] /V /Off >>");
  pdf.AddObject(7, FormTest::CheckWidget("one", "/Parent 6 0 R /AS /Off"));
  pdf.AddObject(8, FormTest::CheckWidget("two", "/Parent 6 0 R /AS /Off"));
  pdf.AddObject(9, "<< /T (a) /Kids [10 0 R] >>");
  pdf.AddObject(10, FormTest::Widget("/FT /Tx /T (b) /Parent 9 0 R /V (bee)"));
  pdf.AddObject(99, FormTest::kAppearance);
  int size = 100;
  for (int i = 0; i < pages; ++i) {
    const int page = 20 + 2 * i;
    const std::string annots = i == 0 ? " /Annots [5 0 R 7 0 R 8 0 R 10 0 R]" : "";
    pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " + std::to_string(page + 1) +
                            " 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont "
                            "/Helvetica >> >> >>" +
                            annots + " >>");
    pdf.AddStream(page + 1, "", "BT /F1 12 Tf 20 150 Td (Page " + std::to_string(i + 1) + ") Tj ET");
    size = std::max(size, page + 2);
  }
  std::string trailer = "/Size " + std::to_string(size) + " /Root 1 0 R";
  if (!info.empty()) {
    pdf.AddObject(size, "<< " + info + " >>");
    trailer = "/Size " + std::to_string(size + 1) + " /Root 1 0 R /Info " + std::to_string(size) + " 0 R";
  }
  pdf.AddXrefSection(trailer);
  return pdf.Bytes();
}

// The host of a form document written to `path`, every widget bound to its field.
inline std::unique_ptr<FakeHost> FormHost(const std::filesystem::path& path, int pages = 1,
                                          const std::string& info = {}) {
  auto host = std::make_unique<FakeHost>();
  host->document = FormTest::OpenBytes(path, FormDocument(pages, info));
  if (host->document) FormTest::LoadAllAnnotations(*host->document);
  host->page = 0;
  host->zoom = 100.0f;
  return host;
}

// A script and the text its run answers.
struct ScriptCase {
  const wchar_t* script;
  const wchar_t* text;
};

inline void ExpectAll(JavaScript::DocumentScriptContext& context, std::initializer_list<ScriptCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(context.RunScript(c.script).text, c.text) << c.script;
}

}  // namespace ScriptTest
