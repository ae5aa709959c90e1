// The question before a save of a view shown turned: Yes writes the view's rotation into every
// page as one undo step and turns the view back; No and an unturned view change nothing. The
// saved pages are read back with qpdf.

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/document/history/action_history.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "platform/ui/testing/scripted_responder.h"

namespace rotation_question_oracle_test {
namespace {

using ContentViewTest::ContentView;

// Two pages, the second turned by 90 degrees.
std::filesystem::path TwoPages(const std::filesystem::path& folder) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R >>");
  pdf.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 5 0 R >>");
  pdf.AddStream(5, "", "0 0 1 rg 100 100 200 200 re f");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  const auto path = folder / "two.pdf";
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// The /Rotate of each page as qpdf reads the saved file.
std::vector<int> SavedRotations(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", pdf.string()});
  std::vector<int> rotations;
  const nlohmann::json report = nlohmann::json::parse(shown.output, nullptr, false);
  if (report.is_discarded() || !report.contains("pages")) return rotations;
  const auto objects = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  const nlohmann::json all = nlohmann::json::parse(objects.output, nullptr, false);
  for (const auto& page : report["pages"]) {
    const std::string name = "obj:" + page["object"].get<std::string>();
    const auto& value = all["qpdf"][1][name]["value"];
    rotations.push_back(value.contains("/Rotate") ? value["/Rotate"].get<int>() : 0);
  }
  return rotations;
}

std::vector<int> Rotations(ContentView& s) {
  std::vector<int> rotations;
  for (int i = 0; i < s.document.GetPageCount(); ++i) rotations.push_back(s.document.GetPage(i)->GetLeaf().GetRotate());
  return rotations;
}

TEST(RotationQuestionOracleTest, YesWritesTheViewRotationIntoThePagesAsOneStep) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  ContentView s(TwoPages(scratch.Path()));
  ASSERT_TRUE(s.loaded);
  {
    // Not turned: nothing is asked.
    KeloTest::ScriptedResponder responder;
    EXPECT_FALSE(s.tools->AskSaveRotation());
    EXPECT_TRUE(responder.Seen().empty());
  }
  s.view->SetRotation(90);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Message::Id::No); });
    EXPECT_FALSE(s.tools->AskSaveRotation());
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(Rotations(s), (std::vector<int>{0, 90}));
    EXPECT_EQ(s.view->GetRotation(), 90);
  }
  KeloTest::ScriptedResponder responder;
  std::wstring text;
  responder.Dialog([&text](Platform::Ui::Dialog& d) {
    text = dynamic_cast<Message::Dialog&>(d).Text();
    d.Click(Message::Id::Yes);
  });
  ASSERT_TRUE(s.tools->AskSaveRotation());
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(s.view->GetRotation(), 0);
  EXPECT_EQ(Rotations(s), (std::vector<int>{270, 0}));
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  // One undo gives every page its rotation back; the view stays unturned.
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(Rotations(s), (std::vector<int>{0, 90}));
  EXPECT_EQ(s.view->GetRotation(), 0);
  s.document.GetActionHistory().Redo(&s.document);
  EXPECT_EQ(SavedRotations(s.Save("turned.pdf")), (std::vector<int>{270, 0}));
}

}  // namespace
}  // namespace rotation_question_oracle_test
