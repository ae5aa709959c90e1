// A document's open action that ends the script engine (the test hook stands for V8 giving up in
// a built-in) runs in the script process: the program goes on with its other document, the stop
// is reported with the document's name, and the document's next script runs.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/document/info/file_info.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/script_process.h"
#include "core/objects/model/pdf_object_reference.h"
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

// A document with a form field named beyond ASCII and a layer: its open action reads and writes
// both in the script process, and the program's document holds what it wrote, with V8 never
// started in the program.
TEST(ScriptProcessOracleTest, AnOpenActionReachesTheDocumentsFieldAndLayerFromTheProcess) {
  KeloTest::OpenedProgram program;
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> /OCProperties << /OCGs [5 0 R] "
                "/D << >> >> /OpenAction << /S /JavaScript /JS (var f = getField('Caf' + String.fromCharCode(233)); "
                "f.value = f.value + '!'; getOCGs()[0].state = false; this.title = [f.value, f.name, "
                "getOCGs()[0].name, getOCGs()[0].state, numFields].join('|');) >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>");
  pdf.AddObject(4,
                "<< /Type /Annot /Subtype /Widget /Rect [10 10 90 30] /P 3 0 R /FT /Tx /T <FEFF00430061006600E9> "
                "/V <FEFF041F04400438043204350442> /DA (/Helv 10 Tf 0 g) >>");
  pdf.AddObject(5, "<< /Type /OCG /Name <FEFF0421043B043E0439> >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  const auto file = program.scratch / "Документы.pdf";
  KeloTest::WriteFile(file, pdf.Bytes());
  ASSERT_TRUE(program.Open(file));
  ASSERT_TRUE(program.document->GetFileInfo());
  EXPECT_EQ(program.document->GetFileInfo()->GetTitle(), L"Привет!|Café|Слой|false|1");
  auto* form = dynamic_cast<Core::AcroForm*>(program.document->GetAcroForm());
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->FindField(L"Café"));
  EXPECT_EQ(form->FindField(L"Café")->GetValue(), L"Привет!");
  const auto layers = std::dynamic_pointer_cast<Core::OCProperties>(program.document->GetOCProperties());
  ASSERT_TRUE(layers);
  EXPECT_FALSE(layers->GetDefaultConfig()->GetState(layers->FindOCG(Core::PDFObjectReference(5, 0)).get()));
  // V8 ran only in the script process.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find("libnode.so"), std::string::npos) << line;
  program.document->SetModifiedFlag(false);
}

}  // namespace
}  // namespace script_process_oracle_test
