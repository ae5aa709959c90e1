// One page resized in the program through its view: the question offers Yes and No only, No
// changes nothing, Yes gives the page both A4 boxes in one undo step, as qpdf reads the saved file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/document/history/action_history.h"
#include "core/page/page/page.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/tests/gui/opened_program.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace page_size_program_oracle_test {
namespace {

using Json = nlohmann::json;

TEST(PageSizeProgramOracleTest, OnePageAsksYesOrNoAndYesGivesBothA4Boxes) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::OpenedProgram program;
  const auto source = program.scratch / "Документы Café.pdf";
  std::filesystem::copy_file(sample, source);
  ASSERT_TRUE(program.Open(source));
  Core::Document& document = *program.document;
  // Page indexes start at 0, so this is the second page, the same one that `{1}` names in the
  // resize calls and that index 1 picks from qpdf's list below.
  auto& page = *dynamic_cast<Core::Page*>(document.GetPage(1));
  const Math::Point before = page.GetSize();
  const int steps = document.GetActionHistory().GetLast();
  std::vector<int> offered;
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      // The ids are collected before the click answers the box. The cast to a reference throws if
      // the box is not a `Message::Dialog`, and the later vector comparison also fixes the order,
      // Yes before No.
      for (const auto& button : dynamic_cast<Message::Dialog&>(box).GetButtons().Entries())
        offered.push_back(button.id);
      box.Click(Message::Id::No);
    });
    program.binding->ApplyPageSize({1}, 595, 842);
    // Nothing left in the script proves the question was asked. Without this check, a resize that
    // silently did nothing would also leave size and history unchanged.
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(offered, (std::vector<int>{Message::Id::Yes, Message::Id::No}));
  EXPECT_EQ(page.GetSize(), before);
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });
    program.binding->ApplyPageSize({1}, 595, 842);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_EQ(page.GetSize(), Math::Point(595, 842));
  EXPECT_EQ(document.GetActionHistory().GetLast(), steps + 1);
  const auto saved = program.scratch / "Café A4.pdf";
  ASSERT_TRUE(program.controller->SaveToPath(saved, true));
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=pages", "--json-key=qpdf", saved.string()});
  // With exceptions turned off, output that is not JSON gives a discarded value, which the next
  // line turns into a test failure.
  const Json report = Json::parse(shown.output, nullptr, false);
  ASSERT_FALSE(report.is_discarded());
  // In qpdf's version 2 JSON, element 1 of "qpdf" maps objects by keys such as "obj:4 0 R", and a
  // page's "object" holds the "4 0 R" part.
  const Json& value = report["qpdf"][1]["obj:" + report["pages"][1]["object"].get<std::string>()]["value"];
  EXPECT_EQ(value["/MediaBox"], Json::array({0, 0, 595, 842}));
  EXPECT_EQ(value["/CropBox"], Json::array({0, 0, 595, 842}));
}

}  // namespace
}  // namespace page_size_program_oracle_test
