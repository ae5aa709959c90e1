// A document's open action that ends the script engine (the test hook stands for V8 giving up in
// a built-in) runs in the script process: the program goes on with its other document, the stop
// is reported with the document's name, and the document's next script runs.

#include <gtest/gtest.h>

#include <string>

#include "core/forms/script/script_process.h"
#include "main/document/tests/gui/opened_program.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/whole_file.h"

namespace script_process_oracle_test {
namespace {

using JavaScript::ScriptProcess;

constexpr char kAbortMark[] = "endTheScriptEngineForThisTest";

// One page; `catalogEntries` go into the catalog.
std::string OnePage(const std::string& catalogEntries) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R " + catalogEntries + " >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(ScriptProcessOracleTest, AnOpenActionThatEndsTheEngineLeavesTheProgramWithItsOtherDocument) {
  // Set before the program starts its script process, which inherits it.
  KeloTest::ScopedEnv abort(JavaScript::kScriptHostAbortVariable, kAbortMark);
  KeloTest::OpenedProgram program;
  const auto other = program.scratch / "Café.pdf";
  KeloTest::WriteFile(other, OnePage("/OpenAction << /S /JavaScript /JS (var seen = pageNum + 1;) >>"));
  const auto hostile = program.scratch / "Документы.pdf";
  KeloTest::WriteFile(hostile,
                      OnePage(std::string("/OpenAction << /S /JavaScript /JS (var mark = '") + kAbortMark + "';) >>"));
  ASSERT_TRUE(program.Open(other));
  ScriptProcess& process = ScriptProcess::Get();
  const int deaths = process.Deaths();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({hostile});
    KeloTest::PressKeyWith(program.Frame().Window(), KeloTest::ToolkitKeyOfLetter('O'),
                           Platform::Ui::Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return program.Controllers().size() == 2; }));
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return process.Deaths() == deaths + 1; }));
  EXPECT_NE(process.LastReport().find("\"Документы.pdf\" was stopped"), std::string::npos) << process.LastReport();

  // The other document is still open, and the scripts of both run again.
  std::shared_ptr<Documents::DocumentController> stopped;
  for (const auto& controller : program.Controllers())
    if (controller != program.controller) stopped = controller;
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->GetDocument()->GetFilePath(), hostile);
  EXPECT_TRUE(program.controller->IsLoaded());
  EXPECT_EQ(program.document->GetFilePath(), other);
  EXPECT_EQ(program.document->GetPageCount(), 1);
  const auto alertTitle = [](Documents::DocumentController& controller, const std::wstring& script) {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& box) { box.EndDialog(1); });
    controller.RunScript(script);
    return responder.Seen().size() == 1 ? responder.Seen()[0] : std::string("no single dialog");
  };
  // New contexts: what the scripts defined before the stop is gone with the process.
  EXPECT_EQ(alertTitle(*stopped, L"app.alert('again', 0, 0, 'Ran ' + typeof mark + ' ' + numPages)"),
            "dialog: Kelo PDF 5 - Ran undefined 1");
  EXPECT_EQ(alertTitle(*program.controller, L"app.alert('again', 0, 0, 'Other ' + typeof seen)"),
            "dialog: Kelo PDF 5 - Other undefined");
  EXPECT_GT(process.ProcessId(), 0);
  EXPECT_EQ(process.Deaths(), deaths + 1);
  stopped->GetDocument()->SetModifiedFlag(false);
}

}  // namespace
}  // namespace script_process_oracle_test
