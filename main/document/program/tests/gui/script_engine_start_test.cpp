// The program starts its script process with the first document that needs it: at the opening of
// one with document-level or field scripts, at the first script of any other (a widget's or a
// link's trigger, an open action), never for a document without scripts that is only read. V8
// runs only in that process: it is never mapped into the program.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/document/actions/pdf_action_java_script.h"
#include "core/document/info/file_info.h"
#include "core/forms/script/script_process.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"

namespace script_engine_start_test {
namespace {

// Whether the program's script process runs.
bool ScriptProcessRuns() { return JavaScript::ScriptProcess::Get().ProcessId() > 0; }

// Whether V8's library (libnode) is mapped into this process.
bool ScriptLibrariesMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libnode.so") != std::string::npos) return true;
  return false;
}

// One page with one text field; `catalogEntries` and `fieldEntries` go into the catalog and the
// field (its widget merged in).
std::string FormFile(const std::string& catalogEntries, const std::string& fieldEntries) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> " + catalogEntries + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /Rect [20 20 180 40] /P 3 0 R "
                "/DA (/Helv 10 Tf 0 g) " +
                    fieldEntries + " >>");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(ScriptEngineStartOracleTest, TheEngineStartsWithTheFirstDocumentThatNeedsIt) {
  const std::string kNoScripts = FormFile("", "");
  const std::string kFieldScript = FormFile("", "/AA << /K << /S /JavaScript /JS (event.rc = true;) >> >>");
  const std::string kDocumentScript =
      FormFile("/Names << /JavaScript << /Names [(Start) << /S /JavaScript /JS (var started = 1;) >>] >> >>", "");
  const struct {
    const char* name;
    const char* sample;  // or the built file's bytes
    const std::string* bytes;
    bool runningAtOpen;
  } kCases[] = {
      {"a page of text", "std14-helloworld-v17.pdf", nullptr, false},
      {"scripts only on buttons' triggers", "form-text-js-qdf.pdf", nullptr, false},
      {"a form without scripts", nullptr, &kNoScripts, false},
      {"a field's keystroke script", nullptr, &kFieldScript, true},
      {"a document-level script", nullptr, &kDocumentScript, true},
  };
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.name);
    KeloTest::OpenedProgram program;
    std::filesystem::path file;
    if (each.sample) {
      file = KeloTest::SamplePath(each.sample);
      KELO_REQUIRE_FILE(file);
    } else {
      file = program.scratch / "Café.pdf";
      std::ofstream(file, std::ios::binary) << *each.bytes;
    }
    ASSERT_TRUE(program.Open(file));
    EXPECT_EQ(ScriptProcessRuns(), each.runningAtOpen);
    // A JavaScript action starts it where it runs, in the document's own context.
    Documents::PDFDocument& document = *program.document;
    program.binding->RunActions({std::make_shared<Core::PDFActionJavaScript>(
        document.GetPDFFile(), document.GetRoot().get(), L"this.title = 'started';")});
    EXPECT_TRUE(ScriptProcessRuns());
    EXPECT_FALSE(ScriptLibrariesMapped());
    ASSERT_TRUE(document.GetFileInfo());
    EXPECT_EQ(document.GetFileInfo()->GetTitle(), L"started");
  }
  EXPECT_FALSE(ScriptProcessRuns());  // each program ended it on its way out
}

// Run in a process of its own (each test is): nothing has mapped V8 before it.
TEST(ScriptEngineStartOracleTest, V8IsNeverMappedAndTheScriptProcessStartsOnceADocumentRunsAScript) {
  ASSERT_FALSE(ScriptLibrariesMapped()) << "the program's test runner maps V8 at start";
  const std::string kNoScripts = FormFile("", "");
  // The title "Документы" in the script's escapes, as the PDF string's backslashes carry them.
  const std::string kTitle = "\\\\u0414\\\\u043e\\\\u043a\\\\u0443\\\\u043c\\\\u0435\\\\u043d\\\\u0442\\\\u044b";
  const std::string kDocumentScript = FormFile(
      "/Names << /JavaScript << /Names [(Start) << /S /JavaScript /JS (this.title = '" + kTitle + "';) >>] >> >>", "");
  {
    KeloTest::OpenedProgram program;
    const auto file = program.scratch / "Café.pdf";
    std::ofstream(file, std::ios::binary) << kNoScripts;
    ASSERT_TRUE(program.Open(file));
    EXPECT_FALSE(ScriptProcessRuns());
    EXPECT_FALSE(ScriptLibrariesMapped());
  }
  EXPECT_FALSE(ScriptLibrariesMapped());
  KeloTest::OpenedProgram program;
  const auto file = program.scratch / "Документы.pdf";
  std::ofstream(file, std::ios::binary) << kDocumentScript;
  ASSERT_TRUE(program.Open(file));
  EXPECT_TRUE(ScriptProcessRuns());
  EXPECT_FALSE(ScriptLibrariesMapped());
  ASSERT_TRUE(program.document->GetFileInfo());
  EXPECT_EQ(program.document->GetFileInfo()->GetTitle(), L"Документы");  // the document-level script ran
}

}  // namespace
}  // namespace script_engine_start_test
