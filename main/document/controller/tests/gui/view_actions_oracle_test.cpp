// Action chains run through the program's document view, one kind after another: page moves,
// fields hidden, addresses opened, files opened through the program's opener (never run), and
// layers switched, as the view draws them beside pdftoppm and as qpdf reads them from the saved
// file; a submission stopped while the server keeps silent.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/objects/wrappers/cpdf_dictionary.h"
#include "core/page/page/page.h"
#include "main/command/frame_port.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/document/controller/document_ui.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/view/layout/page_manager.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_json.h"
#include "testing/qpdf_object_source.h"
#include "testing/silent_server.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace view_actions_oracle_test {
namespace {

// Four pages (objects 3 to 6); page 1 holds the text field a and a square in layer Blue (10);
// layer Other (11) starts off.
std::string FourPages() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [8 0 R] >> "
                "/OCProperties << /OCGs [10 0 R 11 0 R] /D << /Order [10 0 R 11 0 R] /OFF [11 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 7 0 R /Annots [8 0 R] "
                "/Resources << /Properties << /L1 10 0 R >> >> >>");
  for (int page = 4; page <= 6; ++page) pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddStream(7, "", "/OC /L1 BDC 0 0 1 rg 20 20 100 100 re f EMC");
  pdf.AddObject(8, "<< /FT /Tx /T (a) /Type /Annot /Subtype /Widget /Rect [10 150 90 170] /P 3 0 R >>");
  pdf.AddObject(10, "<< /Type /OCG /Name (Blue) >>");
  pdf.AddObject(11, "<< /Type /OCG /Name (Other) >>");
  pdf.AddXrefSection("/Size 12 /Root 1 0 R");
  return pdf.Bytes();
}

std::string ThreePages() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
  for (int page = 3; page <= 5; ++page) pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

class ViewActionsOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousOpener_ = Message::SetLinkOpener([this](const std::wstring& target) { opened.push_back(target); });
    const auto pdf = program.scratch / "four.pdf";
    KeloTest::WriteFile(pdf, FourPages());
    KeloTest::WriteFile(program.scratch / "three.pdf", ThreePages());
    ASSERT_TRUE(program.Open(pdf));
    View::DocumentView& view = program.binding->GetView();
    view.SetFitting(View::PageManager::kFitPage, true);
  }
  void TearDown() override { Message::SetLinkOpener(previousOpener_); }

  // Runs the chain (an action dictionary with its Next entries) in the document's view.
  void Run(const std::string& chain) {
    const auto dictionary = KeloTest::ParsePdfObject(chain);
    ASSERT_TRUE(dictionary) << chain;
    Documents::PDFDocument& document = *program.document;
    Core::PDFActionTree actions(document.GetPDFFile(), document.GetRoot().get());
    actions.Load(Core::CPDF_Dictionary(dictionary.get(), 37, "no action"));
    program.binding->RunActions(actions.GetActions());
    KeloTest::ProcessEvents();
  }
  // The active view's document file and its current page.
  std::pair<std::filesystem::path, int> Shown() {
    auto* shown = dynamic_cast<Documents::DocumentViewBinding*>(program.Frame().GetActiveViewPorts().tools);
    if (!shown || !shown->GetCoreDocument()) return {};
    return {shown->GetCoreDocument()->GetFilePath(), shown->GetView().FindCurrentPage()};
  }

  KeloTest::OpenedProgram program;
  std::vector<std::wstring> opened;

 private:
  Message::LinkOpener previousOpener_;
};

TEST_F(ViewActionsOracleTest, PageMovesRunInChainOrderAndNamesCountExactly) {
  struct Case {
    const char* chain;
    int page;  // where the view stands afterwards, from page 1
  };
  const Case cases[] = {
      {"<< /S /GoTo /D [5 0 R /Fit] /Next << /S /Named /N /NextPage >> >>", 4},
      {"<< /S /Named /N /nextpage >>", 1},
      {"<< /S /Named /N /LastPage /Next << /S /Named /N /PrevPage >> >>", 3},
      {"<< /S /GoTo /D [6 0 R /Fit] /Next [<< /S /Named /N /FirstPage >> << /S /Named /N /NextPage >>] >>", 2},
      // A Hide of a field that is not there changes nothing and the chain goes on.
      {"<< /S /Hide /T (missing) /Next << /S /GoTo /D [4 0 R /Fit] >> >>", 2},
      // Kinds without a meaning in the view are passed over.
      {"<< /S /Thread /D 0 /Next << /S /Named /N /LastPage >> >>", 4},
  };
  View::DocumentView& view = program.binding->GetView();
  for (const Case& c : cases) {
    view.GoToPage(1);
    KeloTest::ProcessEvents();
    Run(c.chain);
    EXPECT_EQ(view.FindCurrentPage(), c.page) << c.chain;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(ViewActionsOracleTest, HideShowsAndHidesTheWidgetsOfAField) {
  ASSERT_NE(program.form, nullptr);
  const auto widgets = program.form->FindWidgetsOfField(L"a");
  ASSERT_EQ(widgets.size(), 1u);
  Run("<< /S /Hide /T [(missing) (a)] >>");
  EXPECT_FALSE(widgets[0]->IsVisible());
  Run("<< /S /Hide /T (a) /H false >>");
  EXPECT_TRUE(widgets[0]->IsVisible());
}

TEST_F(ViewActionsOracleTest, AnAddressReachesTheLinkOpenerOnce) {
  Run("<< /S /URI /URI (https://example.org/a%20b) /Next << /S /Named /N /NextPage >> >>");
  EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://example.org/a%20b"}));
  EXPECT_EQ(program.binding->GetView().FindCurrentPage(), 2);
}

TEST_F(ViewActionsOracleTest, LaunchAndRemoteGoToOpenDocumentsAndRunNothing) {
  const auto& scratch = program.scratch;
  // A script that would leave a file behind if it ran, executable and not.
  const auto ran = scratch / "ran";
  for (const char* name : {"run.sh", "run"}) {
    KeloTest::WriteFile(scratch / name, "#!/bin/sh\ntouch '" + ran.string() + "'\n");
    std::filesystem::permissions(scratch / name, std::filesystem::perms::owner_all);
  }
  for (const char* launch : {"<< /S /Launch /F (run.sh) >>", "<< /S /Launch /F (run) >>"}) {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& dialog) { dialog.Click(Platform::Ui::DialogResult::Ok); });
    Run(launch);
    EXPECT_EQ(responder.Remaining(), 0u) << launch << ": the refusal is shown";
  }
  {
    // A program's command line of another system names no file here.
    KeloTest::ScriptedResponder responder;
    Run("<< /S /Launch /Win << /F (run.sh) >> >>");
    EXPECT_TRUE(responder.Seen().empty());
  }
  EXPECT_FALSE(std::filesystem::exists(ran));
  {
    // A file that is not there is named to the user and nothing opens.
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& dialog) { dialog.Click(Platform::Ui::DialogResult::Ok); });
    Run("<< /S /GoToR /F (absent.pdf) /D [0 /Fit] >>");
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(Shown(), std::make_pair(program.document->GetFilePath(), 1));

  // A relative path is taken from the document's folder; the opened document goes to the page.
  Run("<< /S /GoToR /F (sub/../three.pdf) /D [1 /Fit] >>");
  EXPECT_EQ(Shown(), std::make_pair(scratch / "three.pdf", 2));
  Run("<< /S /Launch /F (three.pdf) >>");
  EXPECT_EQ(Shown().first, scratch / "three.pdf");
  EXPECT_TRUE(opened.empty());
}

TEST_F(ViewActionsOracleTest, StopInTheProgressDialogEndsASubmissionTheServerNeverAnswers) {
  KeloTest::SilentServer server;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& dialog) { dialog.Click(Documents::DocumentUi::kYes); });
  // The responder holds the dialog to ending within a second of the answer.
  responder.Dialog([&](Platform::Ui::Dialog& dialog) {
    EXPECT_TRUE(server.WaitForConnection());
    dialog.Click(ObserverGUI::Controls::ProgressDialog::StopId);
  });
  Run("<< /S /SubmitForm /Flags 4 /F (" + server.Url() + ") /Next << /S /Named /N /NextPage >> >>");
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(responder.Seen().size(), 2u) << "a stopped submission is no failure to report";
  EXPECT_EQ(program.binding->GetView().FindCurrentPage(), 2);
}

TEST_F(ViewActionsOracleTest, ALaunchOfAnotherSystemsCommandLineOpensOnlyTheDocumentItNames) {
  struct Case {
    const char* launch;
    const char* opens;  // the file then shown; null for the first document still
  };
  // Those that open nothing first: the one shown is the last opened.
  const Case cases[] = {
      {"<< /S /Launch /Win << /F (three.pdf) /O (print) >> >>", nullptr},
      {"<< /S /Launch /Win << /F (three.txt) >> >>", nullptr},
      {"<< /S /Launch /Win << /F () >> >>", nullptr},
      {"<< /S /Launch /Win << /F (three.pdf) >> >>", "three.pdf"},
      {"<< /S /Launch /Win << /F (..\\\\copy.pdf) /D (sub) >> >>", "copy.pdf"},
  };
  KeloTest::WriteFile(program.scratch / "three.txt", "text\n");
  KeloTest::WriteFile(program.scratch / "copy.pdf", ThreePages());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch);
    KeloTest::ScriptedResponder responder;
    Run(c.launch);
    EXPECT_TRUE(responder.Seen().empty()) << "nothing is asked or refused";
    EXPECT_EQ(Shown().first, c.opens ? program.scratch / c.opens : program.document->GetFilePath());
  }
  EXPECT_TRUE(opened.empty());
}

// The first page as the view shows it once drawn.
KeloTest::PageImage ShownFirstPage(KeloTest::OpenedProgram& program) {
  View::DocumentView& view = program.binding->GetView();
  const auto& page = dynamic_cast<const Core::Page&>(*program.document->GetPage(0));
  EXPECT_TRUE(KeloTest::WaitUntil(
      [&] {
        KeloTest::ProcessEvents();
        return page.IsRendered();
      },
      std::chrono::seconds(20)));
  view.Paint();
  const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
  const auto placed = view.GetPageManager().GetVisiblePage(0);
  if (!placed) return ADD_FAILURE() << "page 1 is not shown", KeloTest::PageImage{};
  const Math::Rectangle rect = placed->GetPageRect();
  const int left = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
  const int top = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
  const int width = static_cast<int>(std::lround(rect.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));
  if (left < 0 || top < 0 || left + width > shown.width || top + height > shown.height)
    return ADD_FAILURE() << "page 1 is not shown whole", KeloTest::PageImage{};
  KeloTest::PageImage ours;
  ours.width = width;
  ours.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      ours.pixels.push_back(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]);
  return ours;
}

// pdftoppm's drawing of the file's first page at the size of `shown`.
KeloTest::PageImage PdftoppmFirstPage(const std::filesystem::path& file, const KeloTest::PageImage& shown) {
  const auto reference = file.parent_path() / ("reference-" + file.stem().string());
  EXPECT_TRUE(KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-hide-annotations",
                                             "-scale-to-x", std::to_string(shown.width), "-scale-to-y",
                                             std::to_string(shown.height), file.string(), reference.string()})
                  .Succeeded());
  return KeloTest::LoadPageImage(reference.string() + ".png");
}

TEST_F(ViewActionsOracleTest, LayerActionsSwitchTheLayersTheViewAndTheSavedFileShow) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(program.document->GetOCProperties());
  ASSERT_TRUE(properties);
  // Drawn with the square first.
  const KeloTest::PageImage before = ShownFirstPage(program);
  const KeloTest::PageImage original = PdftoppmFirstPage(program.scratch / "four.pdf", before);
  EXPECT_TRUE(KeloTest::ComparePages(original, before).Matches());

  Run("<< /S /SetOCGState /State [/Toggle 10 0 R 11 0 R /ON 99 0 R] >>");
  const Core::OCConfig& config = *properties->GetDefaultConfig();
  EXPECT_FALSE(config.GetState(properties->FindOCG(Core::PDFObjectReference(10, 0)).get()));
  EXPECT_TRUE(config.GetState(properties->FindOCG(Core::PDFObjectReference(11, 0)).get()));
  // Drawn again without it, as pdftoppm draws a saved copy (saved after the look: a save draws
  // the pages anew by itself).
  const KeloTest::PageImage after = ShownFirstPage(program);
  const auto saved = program.scratch / "saved.pdf";
  ASSERT_TRUE(program.controller->Save(saved, true));
  const KeloTest::PageImage switched = PdftoppmFirstPage(saved, after);
  EXPECT_FALSE(KeloTest::ComparePages(original, switched).Matches()) << "the square is gone";
  const auto comparison = KeloTest::ComparePages(switched, after);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();

  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(saved);
  ASSERT_FALSE(objects.is_null());
  const auto value = [&](const KeloTest::Json& entry) -> const KeloTest::Json& {
    if (entry.is_string()) {
      const auto found = objects.find("obj:" + entry.get<std::string>());
      if (found != objects.end()) return (*found)["value"];
    }
    return entry;
  };
  const auto& catalog = value(objects["trailer"]["value"]["/Root"]);
  const auto& defaults = value(value(catalog["/OCProperties"])["/D"]);
  EXPECT_EQ(defaults.value("/OFF", KeloTest::Json::array()), KeloTest::Json::array({"10 0 R"})) << defaults.dump();
  EXPECT_EQ(defaults.value("/ON", KeloTest::Json::array()), KeloTest::Json::array({"11 0 R"})) << defaults.dump();
}

}  // namespace
}  // namespace view_actions_oracle_test
