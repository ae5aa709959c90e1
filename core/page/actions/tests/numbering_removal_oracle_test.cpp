// Stamped page numbers taken out of a page written by pikepdf: the numbering finder's results
// removed last to first, one inlaid-element removal each in one compound; pdftotext no longer
// shows them, and undo puts each back at its index.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/numbering_finder.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/actions/inlaid_page_element_action.h"
#include "core/page/page/page.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace numbering_removal_oracle_test {
namespace {

// Body text, a page number inside a group and one at the top level, as the numbering tool
// stamps them.
const char* const kWriter = R"(
import sys
import pikepdf
from pikepdf import Array, Dictionary, Name, Operator, String

def text(letters, x):
    return [([], Operator('BT')), ([Name('/F1'), 10], Operator('Tf')), ([x, 40], Operator('Td')),
            ([String(letters)], Operator('Tj')), ([], Operator('ET'))]

def number(letters, x):
    properties = Dictionary({'/Type': Name('/Pagination'), '/Subtype': Name('/Page numbering')})
    return [([Name('/Artifact'), properties], Operator('BDC'))] + text(letters, x) + [([], Operator('EMC'))]

ops = text('Body', 10) + [([Name('/Group')], Operator('BMC'))] + number('Seven', 60) + [([], Operator('EMC'))]
ops += number('Eight', 120) + text('Tail', 10)[:3] + [([String('Tail')], Operator('Tj')), ([], Operator('ET'))]

pdf = pikepdf.new()
font = Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica)
page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 100]),
                               Resources=Dictionary(Font=Dictionary(F1=font))))
pdf.pages.append(page)
pdf.pages[0].Contents = pdf.make_stream(pikepdf.unparse_content_stream(ops))
pdf.save(sys.argv[1])
)";

// Lists the kinds of the direct children only, so a change inside a group does not show in the
// string. It takes the content lock itself, and the test calls it outside its own locked blocks.
std::string Content(Page& page) {
  Page::ContentLock hold(page);
  std::string shape;
  const PageElementSequence& content = hold.GetContent();
  for (std::size_t index = 0; index < content.GetCount(); ++index)
    shape += std::to_string(content.GetChild(index)->GetKind()) + " ";
  return shape;
}

// The page has four top-level elements: the Body text at 0, the group at 1, the number Eight at 2
// and the Tail text at 3. The number Seven is child 0 of the group, so the test covers a removal
// from a nested sequence as well as from the page's own.
TEST(NumberingRemovalOracleTest, StampedNumbersGoLastFirstAndComeBackAtTheirIndex) {
  KELO_REQUIRE_FILE(std::filesystem::path("/usr/bin/python3"));
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "numbers.pdf";
  // With -c the path after the script arrives as sys.argv[1], where the script saves the page. A
  // missing pikepdf makes the import fail, and the nonzero exit status ends the test here.
  const auto written = Platform::RunProgram("/usr/bin/python3", {"-c", kWriter, path.string()});
  ASSERT_EQ(written.exitStatus, 0) << written.errors << " (python3-pikepdf is needed)";
  KeloTest::OpenDocument document(EngineServices());
  ASSERT_TRUE(document.Load(path));
  auto& page = dynamic_cast<Page&>(*document.GetPage(0));
  page.EnsureLoaded();
  const std::string before = Content(page);

  // Kept for the whole test: its list drives the removals and is compared again after the undo.
  NumberingFinder finder;
  std::vector<long> indices;
  auto removal = std::make_unique<MultipleAction>();
  {
    // The lock covers the walk alone and is released before any step is applied.
    Page::ContentLock hold(page);
    finder.VisitSequence(hold.GetContent());
  }
  ASSERT_EQ(finder.GetFound().size(), 2u);
  // Last to first: a removal never moves the index of one still to come.
  for (auto it = finder.GetFound().rbegin(); it != finder.GetFound().rend(); ++it) {
    auto* parent = dynamic_cast<PageElementSequence*>(it->first);
    ASSERT_NE(parent, nullptr);
    auto step = std::make_unique<InlaidPageElementAction>(0, *parent, *it->second, page);
    // Each step is carried out before it joins the compound, so the history later receives
    // removals already done.
    step->Apply(&document);
    // Read before the move below, which leaves the pointer empty.
    indices.push_back(step->GetIndex());
    removal->Add(std::move(step));
  }
  // The finder lists Seven before Eight, so the reverse walk takes Eight from top-level index 2
  // first and then Seven from index 0 of the group.
  EXPECT_EQ(indices, (std::vector<long>{2, 0})) << "the top-level number, then the one in its group";
  document.GetActionHistory().Push(std::move(removal));
  // Only Eight's removal shows here, as four top-level kinds become three; Seven's group stays in
  // place.
  EXPECT_NE(Content(page), before);

  // A single undo reverts both removals, since they were pushed as one compound.
  document.GetActionHistory().Undo(&document);
  EXPECT_EQ(Content(page), before) << "each number back at its index";
  {
    NumberingFinder again;
    Page::ContentLock hold(page);
    again.VisitSequence(hold.GetContent());
    // Compares the recorded pointers, so the same elements must be back under the same parents in
    // the same order. This also covers Seven, which the string of kinds cannot show.
    EXPECT_EQ(again.GetFound(), finder.GetFound());
  }
  // Takes both numbers out again, so that the save below writes the page without them.
  document.GetActionHistory().Redo(&document);

  const auto saved = scratch / "saved.pdf";
  SaveContext context;
  ASSERT_EQ(document.SaveTo(saved, false, context), Document::kSaved) << document.GetLastSaveError();
  const auto text = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  // The body texts must survive, which also shows that pdftotext did read text from the page when
  // the numbers are missing below.
  EXPECT_NE(text.output.find("Body"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Tail"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("Seven"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("Eight"), std::string::npos) << text.output;
  // The original shows both, so the check above is not empty.
  const auto original = KeloTest::RunTool("pdftotext", {path.string(), "-"});
  EXPECT_NE(original.output.find("Seven"), std::string::npos) << original.output;
}

}  // namespace
}  // namespace numbering_removal_oracle_test
}  // namespace Core
