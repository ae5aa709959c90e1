// The signature field commands in the program, offscreen, on a sample signed by pdfsig and then
// filled and saved by us (an update appended to the signed bytes): the signed version opens as
// the signed revision's bytes, which pdfsig finds valid; the comparison pairs the signed
// revision's page with the filled one; a byte of the file flipped makes the next check show "Invalid Signature" in
// the signatures pane; an unsigned signature field deleted leaves the form that qpdf reads and
// comes back with its undo.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/objects/base/pdf_core.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/signature_fixture.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/panes/lists/properties_view.h"
#include "main/panes/lists/signatures_view.h"
#include "platform/child_process.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/pdfsig_fixture.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace program_signature_commands_test {
namespace {

namespace fs = std::filesystem;

// The end of the signed bytes: the last range's start plus its length.
std::size_t SignedEnd(const std::string& bytes) {
  std::smatch range;
  const std::regex byteRange(R"(/ByteRange\s*\[\s*(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s*\])");
  if (!std::regex_search(bytes, range, byteRange)) return 0;
  return std::stoul(range[3].str()) + std::stoul(range[4].str());
}

struct SignedProgram {
  // `input` signed by pdfsig as Sig1 and opened; false with the reason in `why` when pdfsig
  // cannot sign.
  bool Make(const fs::path& input = KeloTest::SamplePath(SignatureTest::kSignedSample)) {
    const auto help = KeloTest::RunTool("pdfsig", {"-h"});
    if ((help.output + help.errors).find("-add-signature") == std::string::npos) {
      why = "this pdfsig cannot add signatures";
      return false;
    }
    if (!SignatureTest::MakePdfsigIdentity(program.scratch.Path(), why) ||
        !SignatureTest::PdfsigSign(program.scratch.Path(), input, file, "Sig1", why))
      return false;
    signedBytes = KeloTest::ReadFile(file);
    return Open();
  }
  bool Open() {
    if (!program.Open(file)) return false;
    program.Frame().Window().Resize(1000, 700);
    program.Frame().Window().Show();
    return true;
  }
  // The sample's text field filled and saved by the program.
  bool Fill() {
    const auto text = program.form ? program.form->FindField(L"txtHashStr") : nullptr;
    if (!text) return ADD_FAILURE() << "the sample's text field", false;
    text->SetValue(L"Filled after signing", nullptr);
    program.document->SetModifiedFlag(true);
    if (!program.controller->DoFileSave()) return ADD_FAILURE() << "the save", false;
    return true;
  }
  std::vector<std::wstring> PaneRows() {
    const auto pane = std::dynamic_pointer_cast<Panes::SignaturesView>(program.controller->GetSignaturesView());
    return pane ? pane->ShownTexts() : std::vector<std::wstring>{L"no pane"};
  }
  // The field's on-screen widget made the selected form field.
  bool SelectSignature(const wchar_t* name) {
    const auto field = std::dynamic_pointer_cast<Core::SignatureFormField>(program.form->FindField(name));
    if (!field) return ADD_FAILURE() << "no field", false;
    std::shared_ptr<Annots::GUIAnnotation> shown;
    EXPECT_TRUE(KeloTest::WaitUntil([&] {
      shown = program.binding->GetAnnotationManagers().Find(field->GetFirstWidget().get());
      return shown != nullptr;
    }));
    program.binding->GetAnnotationManagers().widget->SetCurrent(shown.get());
    return shown != nullptr;
  }
  Documents::DocumentViewBinding* Active() {
    return dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
  }

  KeloTest::OpenedProgram program;
  fs::path file = program.scratch / "signed.pdf";
  std::string signedBytes;
  std::string why;
};

TEST(ProgramSignatureCommandsOracleTest, TheSignedVersionOpensAsTheSignedBytesAndComparesWithTheFilledDocument) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("qpdf");
  // Declared first, it outlives the program: closing asks whether to save the new documents.
  std::optional<KeloTest::ScriptedResponder> closing;
  SignedProgram s;
  if (!s.Make()) {
    if (!s.why.empty()) GTEST_SKIP() << s.why;
    return;
  }
  ASSERT_TRUE(s.Fill());
  const std::string saved = KeloTest::ReadFile(s.file);
  const std::size_t signedEnd = SignedEnd(s.signedBytes);
  ASSERT_GT(signedEnd, 0u);
  ASSERT_GT(saved.size(), s.signedBytes.size()) << "the fill is appended";
  EXPECT_EQ(saved.substr(0, s.signedBytes.size()), s.signedBytes);

  ASSERT_TRUE(s.SelectSignature(L"Sig1"));
  Command::ActionRegistry::Run(CommandId::kViewSignedVersion);
  Documents::DocumentViewBinding* version = s.Active();
  ASSERT_NE(version, nullptr);
  ASSERT_NE(version->GetCoreDocument(), s.program.document) << "the signed version opened";
  EXPECT_NE(version->GetDocumentTitle().find(L"Revision 1 of 2"), std::wstring::npos) << version->GetDocumentTitle();
  const fs::path versionFile = version->GetCoreDocument()->GetFilePath();
  EXPECT_EQ(KeloTest::ReadFile(versionFile), s.signedBytes.substr(0, signedEnd));
  const auto checked = KeloTest::RunTool("pdfsig", {"-nocert", versionFile.string()});
  EXPECT_NE(checked.output.find("Signature is Valid."), std::string::npos) << checked;

  // Back to the filled document, its signature field still selected.
  ASSERT_TRUE(s.program.Frame().SwitchDocument(1));
  ASSERT_EQ(s.Active(), s.program.binding);
  {
    KeloTest::ScriptedResponder responder;
    // The progress dialog closes itself once the comparison is done.
    responder.Dialog([](Platform::Ui::Dialog&) {});
    Command::ActionRegistry::Run(CommandId::kCompareSignedVersion);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  Documents::DocumentViewBinding* result = s.Active();
  ASSERT_NE(result, nullptr);
  ASSERT_NE(result, s.program.binding) << "the comparison opened";
  ASSERT_NE(result, version);
  EXPECT_NE(result->GetDocumentTitle().find(L"Revision 1 of 2"), std::wstring::npos) << result->GetDocumentTitle();
  // The pair: the signed revision's page, then the page as it is now, the filled field on it.
  const std::string resultFile = result->GetCoreDocument()->GetFilePath().string();
  const auto info = KeloTest::RunTool("pdfinfo", {resultFile});
  EXPECT_NE(info.output.find("Pages:           2"), std::string::npos) << info;
  const auto older = KeloTest::RunTool("pdftotext", {"-f", "1", "-l", "1", resultFile, "-"});
  const auto newer = KeloTest::RunTool("pdftotext", {"-f", "2", "-l", "2", resultFile, "-"});
  ASSERT_TRUE(older.Succeeded() && newer.Succeeded()) << older << newer;
  EXPECT_EQ(older.output.find("Filled after signing"), std::string::npos) << older.output;
  EXPECT_NE(newer.output.find("Filled after signing"), std::string::npos) << newer.output;
  EXPECT_FALSE(s.program.document->IsModified());
  closing.emplace();
  closing->Dialog([](Platform::Ui::Dialog& question) { question.Click(Message::Id::No); });
  closing->Dialog([](Platform::Ui::Dialog& question) { question.Click(Message::Id::No); });
}

// The reportlab fixture's fields: two unsigned signature fields, approval and witness.
fs::path WriteFixture(const fs::path& folder) {
  const fs::path fixture = folder / "fixture.pdf";
  KeloTest::WriteFile(fixture, WidgetsTest::SignatureFixture());
  return fixture;
}

TEST(ProgramSignatureCommandsOracleTest, CheckingAgainAfterAByteOfTheFileFlippedShowsItInvalidInThePane) {
  KELO_REQUIRE_TOOL("pdfsig");
  SignedProgram s;
  if (!s.Make(WriteFixture(s.program.scratch.Path()))) {
    if (!s.why.empty()) GTEST_SKIP() << s.why;
    return;
  }
  const std::wstring unsigned_ = L"Unsigned Signature";
  EXPECT_EQ(s.PaneRows(),
            (std::vector<std::wstring>{unsigned_, unsigned_, L"Revision 1 of 1: Signed by Fixture Signer"}));
  {
    // In place: the open document reads the same file.
    std::fstream file(s.file, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(10);  // in the header's binary comment, inside the first signed range
    file.put(static_cast<char>(s.signedBytes[10] ^ 1));
  }
  ASSERT_TRUE(s.SelectSignature(L"Sig1"));
  Command::ActionRegistry::Run(CommandId::kValidateSignature);
  EXPECT_EQ(s.PaneRows(), (std::vector<std::wstring>{unsigned_, unsigned_, L"Invalid Signature"}));
}

std::vector<std::string> SavedFieldNames(const fs::path& pdf) {
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", pdf.string()});
  EXPECT_TRUE(report.Succeeded()) << report;
  std::vector<std::string> names;
  const KeloTest::Json json = KeloTest::Json::parse(report.output, nullptr, false);
  if (json.is_discarded()) return names;
  for (const auto& field : json["acroform"]["fields"]) names.push_back(field.value("fullname", std::string()));
  return names;
}

TEST(ProgramSignatureCommandsOracleTest, AnUnsignedSignatureFieldDeletedLeavesTheSavedFormUntilItsUndo) {
  KELO_REQUIRE_TOOL("qpdf");
  SignedProgram s;
  s.file = WriteFixture(s.program.scratch.Path());
  ASSERT_TRUE(s.Open());
  s.program.binding->GetView().SetTool(View::DocumentView::kEdit);
  ASSERT_TRUE(s.SelectSignature(L"approval"));
  Command::ActionRegistry::Run(CommandId::kDeleteSignature);
  EXPECT_EQ(s.PaneRows(), std::vector<std::wstring>{L"Unsigned Signature"});
  // A save ends the history: undone before it, the field is written again.
  Command::ActionRegistry::Run(CommandId::kUndo);
  EXPECT_EQ(s.PaneRows().size(), 2u);
  ASSERT_TRUE(s.program.controller->DoFileSave());
  EXPECT_EQ(SavedFieldNames(s.file), (std::vector<std::string>{"approval", "witness"}));
  ASSERT_TRUE(s.SelectSignature(L"approval"));
  Command::ActionRegistry::Run(CommandId::kDeleteSignature);
  ASSERT_TRUE(s.program.controller->DoFileSave());
  EXPECT_EQ(SavedFieldNames(s.file), std::vector<std::string>{"witness"});
}

// Each command is offered with a view whatever the field; one run on a signed field, on an
// unsigned one or on none changes only what it names.
TEST(ProgramSignatureCommandsOracleTest, TheCommandsAreEnabledWithAViewAndActOnlyOnASelectedField) {
  KELO_REQUIRE_TOOL("pdfsig");
  // Declared first, it outlives the program: closing asks whether to save the signed version.
  std::optional<KeloTest::ScriptedResponder> closing;
  SignedProgram s;
  if (!s.Make(WriteFixture(s.program.scratch.Path()))) {
    if (!s.why.empty()) GTEST_SKIP() << s.why;
    return;
  }
  s.program.binding->GetView().SetTool(View::DocumentView::kEdit);
  const int commands[] = {CommandId::kValidateSignature, CommandId::kViewSignedVersion,
                          CommandId::kCompareSignedVersion, CommandId::kShowSignatureProperties,
                          CommandId::kDeleteSignature};
  struct Case {
    const char* selected;
    const wchar_t* field;
    // After a run of view signed version: a new document opened.
    bool opens;
  };
  const Case cases[] = {{"signed", L"Sig1", true}, {"unsigned", L"approval", false}, {"none", nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    ASSERT_EQ(s.Active(), s.program.binding);
    if (c.field)
      ASSERT_TRUE(s.SelectSignature(c.field));
    else
      s.program.binding->GetAnnotationManagers().widget->SetCurrent(nullptr);
    for (const int id : commands) {
      Command::ActionRegistry::Refresh(id);
      EXPECT_TRUE(Command::ActionRegistry::Get(id)->IsEnabled()) << id;
    }
    Command::ActionRegistry::Run(CommandId::kViewSignedVersion);
    EXPECT_EQ(s.Active() != s.program.binding, c.opens);
    if (c.opens) {
      ASSERT_TRUE(s.program.Frame().SwitchDocument(1));
    }
  }
  // The signed field's properties: its Status rows shown in the properties pane.
  ASSERT_TRUE(s.SelectSignature(L"Sig1"));
  s.program.controller->ClearPropertiesView();
  Command::ActionRegistry::Run(CommandId::kShowSignatureProperties);
  const auto properties = std::dynamic_pointer_cast<Panes::PropertiesView>(s.program.controller->GetPropertiesView());
  ASSERT_NE(properties, nullptr);
  std::vector<std::wstring> categories;
  for (const int group : properties->Grid().Categories()) categories.push_back(properties->Grid().GetCaption(group));
  EXPECT_NE(std::find(categories.begin(), categories.end(), L"Status"), categories.end());
  s.program.binding->GetAnnotationManagers().widget->SetCurrent(nullptr);
  // Without a selected field deleting keeps every field.
  Command::ActionRegistry::Run(CommandId::kDeleteSignature);
  EXPECT_EQ(s.PaneRows().size(), 3u);
  closing.emplace();
  closing->Dialog([](Platform::Ui::Dialog& question) { question.Click(Message::Id::No); });
}

// A page with one unsigned signature field "Подпись" whose widget draws a blue square.
std::string LookFieldFile(const std::string& mediaBox = "[0 0 300 300]") {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Annots [5 0 R] >>");
  pdf.AddObject(5,
                "<< /FT /Sig /T <FEFF041F043E0434043F04380441044C> /Type /Annot /Subtype /Widget "
                "/Rect [20 20 120 70] /P 3 0 R /AP << /N 6 0 R >> >>");
  pdf.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 100 50]", "0 0 1 rg 10 10 30 30 re f");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

// Keeping a signature: offered for a framed unsigned field under the edit tool only; kept, the
// field's look is NAME.pdf and NAME.png in the private data folder and the gallery shows it;
// picked there, the next signature field placed draws that look (pdftoppm on both).
TEST(ProgramSignatureCommandsOracleTest, AKeptSignatureIsStoredUnderItsNameAndPlacedFromTheGallery) {
  KELO_REQUIRE_TOOL("pdfinfo");
  KELO_REQUIRE_TOOL("pdftoppm");
  SignedProgram s;
  s.file = s.program.scratch / "look.pdf";
  KeloTest::WriteFile(s.file, LookFieldFile());
  ASSERT_TRUE(s.Open());
  const auto field = s.program.form->FindField(L"Подпись");
  ASSERT_NE(field, nullptr);
  std::shared_ptr<Annots::GUIAnnotation> shown;
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    shown = s.program.binding->GetAnnotationManagers().Find(field->GetFirstWidget().get());
    return shown != nullptr;
  }));
  const auto keep = Command::ActionRegistry::Get(CommandId::kImportSignature);
  struct Case {
    const char* what;
    int tool;
    bool framed;
    bool enabled;
  };
  const Case cases[] = {{"nothing framed", View::DocumentView::kEdit, false, false},
                        {"the hand tool", View::DocumentView::kHand, true, false},
                        {"framed under the edit tool", View::DocumentView::kEdit, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.program.binding->GetView().SetTool(c.tool);
    s.program.binding->ClearSelection();
    if (c.framed) s.program.binding->SelectWidget(shown, 0);
    Command::ActionRegistry::Refresh(CommandId::kImportSignature);
    EXPECT_EQ(keep->IsEnabled(), c.enabled);
  }
  s.program.binding->GetAnnotationManagers().widget->SetCurrent(shown.get());
  const auto gallery = s.program.Frame().Gallery(CommandId::kSignatureGallery);
  ASSERT_NE(gallery, nullptr);
  const std::size_t before = gallery->Count();
  Command::ActionRegistry::Run(CommandId::kImportSignature);
  const fs::path folder = Core::PDFCore::GetImportedSignaturesFolder();
  EXPECT_EQ(folder.string().rfind((s.program.scratch / "data").string(), 0), 0u) << folder;
  const fs::path pdf = folder / Platform::ToPath(L"Подпись.pdf");
  EXPECT_TRUE(fs::exists(folder / Platform::ToPath(L"Подпись.png")));
  // One page the size of the widget's look.
  const auto info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  ASSERT_TRUE(info.Succeeded()) << info;
  EXPECT_NE(info.output.find("Page size:       100 x 50 pts"), std::string::npos) << info.output;
  EXPECT_EQ(gallery->Count(), before + 1);

  // Picked from the gallery, the signature tool comes on and the next field shows the kept look:
  // its box the look's size and the edge of 1 around it, at (150, 150) to (250, 200).
  Command::ActionRegistry::RunWith(CommandId::kSignature, Command::Params<fs::path>(pdf));
  EXPECT_EQ(s.program.binding->GetTool(), Command::Tool::kSignatureField);
  Annots::GUIWidgetAnnotationsManager::NewField request;
  request.kind = Annots::GUIWidgetAnnotationsManager::kNewSignature;
  request.point = Math::Point(149, 149);
  request.size = Math::Point(102, 52);
  ASSERT_NE(s.program.binding->GetAnnotationManagers().widget->CreateField(request), nullptr);
  ASSERT_TRUE(s.program.controller->DoFileSave());
  const auto render = [&s](const fs::path& file, const std::string& name, std::vector<std::string> crop) {
    std::vector<std::string> arguments = {"-png", "-r", "144", "-singlefile"};
    arguments.insert(arguments.end(), crop.begin(), crop.end());
    arguments.insert(arguments.end(), {file.string(), (s.program.scratch / name).string()});
    const auto made = KeloTest::RunTool("pdftoppm", arguments);
    EXPECT_TRUE(made.Succeeded()) << made;
    return s.program.scratch / (name + ".png");
  };
  const KeloTest::PageComparison compared = KeloTest::ComparePages(
      render(pdf, "kept", {}), render(s.file, "placed", {"-x", "300", "-y", "200", "-W", "200", "-H", "100"}));
  EXPECT_TRUE(compared.Matches()) << compared.differing << " of " << compared.compared << " differ, ink missing "
                                  << compared.referenceInkMissing << " / " << compared.candidateInkMissing;
}

// New signature fields signed at the save with the default identity show "Signed by:" with its
// name and "Date:" (pdftotext in each box), and pdfsig finds each signature valid: the signature
// tool's own field under the template's picture, and a kept look placed in a box taller or wider
// than the look, which stays whole beside its caption (pdftoppm of the look's place beside the
// kept page).
TEST(ProgramSignatureCommandsOracleTest, FieldsSignedWithTheDefaultIdentityShowTheSignerAndDate) {
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  SignedProgram s;
  s.file = s.program.scratch / "looks.pdf";
  KeloTest::WriteFile(s.file, LookFieldFile("[0 0 600 400]"));
  ASSERT_TRUE(s.Open());
  const auto kept = s.program.form->FindField(L"Подпись");
  ASSERT_NE(kept, nullptr);
  std::shared_ptr<Annots::GUIAnnotation> shown;
  ASSERT_TRUE(KeloTest::WaitUntil([&] {
    shown = s.program.binding->GetAnnotationManagers().Find(kept->GetFirstWidget().get());
    return shown != nullptr;
  }));
  s.program.binding->GetView().SetTool(View::DocumentView::kEdit);
  s.program.binding->SelectWidget(shown, 0);
  s.program.binding->GetAnnotationManagers().widget->SetCurrent(shown.get());
  Command::ActionRegistry::Refresh(CommandId::kImportSignature);
  Command::ActionRegistry::Run(CommandId::kImportSignature);
  const fs::path pdf = Core::PDFCore::GetImportedSignaturesFolder() / Platform::ToPath(L"Подпись.pdf");
  ASSERT_TRUE(fs::exists(pdf));

  // Boxes in points from the page's bottom-left; crops in pixels at 144 dpi from its top-left.
  struct Case {
    const char* what;
    bool stored;
    Math::Point point, size;
    std::vector<std::string> captionCrop, lookCrop;
  };
  const Case cases[] = {
      {"the tool's own field", false, {20, 250}, {240, 110}, {"40", "80", "480", "220"}, {}},
      {"a kept look, taller", true, {300, 250}, {102, 102}, {"600", "196", "204", "104"}, {"602", "98", "200", "100"}},
      {"a kept look, wider", true, {20, 100}, {352, 52}, {"244", "496", "504", "104"}, {"42", "498", "200", "100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.program.binding->SetSignatureImagePath(c.stored ? pdf : fs::path());
    Annots::GUIWidgetAnnotationsManager::NewField request;
    request.kind = Annots::GUIWidgetAnnotationsManager::kNewSignature;
    request.point = c.point;
    request.size = c.size;
    ASSERT_NE(s.program.binding->GetAnnotationManagers().widget->CreateField(request), nullptr);
  }
  ASSERT_TRUE(s.program.controller->DoFileSave());

  const auto checked = KeloTest::RunTool("pdfsig", {s.file.string()});
  std::size_t valid = 0;
  for (std::size_t at = checked.output.find("Signature is Valid."); at != std::string::npos;
       at = checked.output.find("Signature is Valid.", at + 1))
    ++valid;
  EXPECT_EQ(valid, 3u) << checked;
  const auto render = [&s](const fs::path& file, const std::string& name, std::vector<std::string> crop) {
    std::vector<std::string> arguments = {"-png", "-r", "144", "-singlefile"};
    if (!crop.empty()) arguments.insert(arguments.end(), {"-x", crop[0], "-y", crop[1], "-W", crop[2], "-H", crop[3]});
    arguments.insert(arguments.end(), {file.string(), (s.program.scratch / name).string()});
    const auto made = KeloTest::RunTool("pdftoppm", arguments);
    EXPECT_TRUE(made.Succeeded()) << made;
    return s.program.scratch / (name + ".png");
  };
  const fs::path look = render(pdf, "kept", {});
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& crop = c.captionCrop;
    const auto text = KeloTest::RunTool(
        "pdftotext", {"-r", "144", "-x", crop[0], "-y", crop[1], "-W", crop[2], "-H", crop[3], s.file.string(), "-"});
    ASSERT_TRUE(text.Succeeded()) << text;
    EXPECT_NE(text.output.find("Signed by: Test Certificate"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Date: 20"), std::string::npos) << text.output;
    if (c.lookCrop.empty()) continue;
    const KeloTest::PageComparison compared =
        KeloTest::ComparePages(look, render(s.file, "placed" + std::to_string(++index), c.lookCrop));
    EXPECT_TRUE(compared.Matches()) << compared.Describe();
  }
}

}  // namespace
}  // namespace program_signature_commands_test
