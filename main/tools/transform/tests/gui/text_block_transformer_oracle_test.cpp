// Text blocks of a reportlab page edited with the edit tool's text-block frame in a real view: the
// width handle re-flows the text (pdftotext -bbox reads the saved copy), the top and bottom
// handles scale the block about its centre.

#include <map>
#include <set>

#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/text_block_transformer.h"
#include "platform/child_process.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace text_block_transformer_oracle_test {
namespace {

using ContentViewTest::ContentView;

std::filesystem::path MakeFixture(const std::filesystem::path& folder) {
  const auto path = folder / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {script.string(), path.string()});
  EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  return path;
}

struct BlockView {
  // At 200 % a line's block is high enough on screen for its middle handles to show apart.
  BlockView() : view(MakeFixture(scratch.Path()), 200) {
    if (!view.loaded) return;
    // A click on the text selects its block.
    view.Click(100, 703);
    transformer = dynamic_cast<Tools::TextBlockTransformer*>(view.tools->GetTransformer());
    if (transformer) before = transformer->GetBlock().GetBoundingRect();
  }
  Math::IntegerPoint Handle(int kind) {
    for (const auto& anchor : transformer->GetAnchors())
      if (anchor->GetKind() == kind) return view.At(anchor->GetPosition().x, anchor->GetPosition().y);
    ADD_FAILURE() << "no handle " << kind;
    return {};
  }
  Math::Rectangle BlockRect() {
    auto* shown = dynamic_cast<Tools::TextBlockTransformer*>(view.tools->GetTransformer());
    return shown && shown->HasBlock() ? shown->GetBlock().GetBoundingRect() : Math::Rectangle();
  }
  KeloTest::ScratchFolder scratch;
  ContentView view;
  Tools::TextBlockTransformer* transformer = nullptr;
  Math::Rectangle before;
};

// The words of one pdftotext row, by their top.
std::map<long, std::vector<std::string>> Rows(const std::filesystem::path& pdf) {
  std::map<long, std::vector<std::string>> rows;
  const auto pages = KeloTest::PdftotextWords(pdf);
  if (pages.size() != 1) return rows;
  for (const auto& word : pages[0]) rows[std::lround(word.yMin)].push_back(word.text);
  return rows;
}

TEST(TextBlockTransformerOracleTest, TheSideHandlesChangeTheWidthInOneStepAndTheTextFlowsInsideIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  BlockView s;
  ASSERT_TRUE(s.view.loaded);
  ASSERT_NE(s.transformer, nullptr);
  // The text inside the frame is the caret's; the band on the frame moves the block.
  EXPECT_EQ(s.transformer->HitTest(Math::Point(100, 703)), Tools::kNoHit);
  EXPECT_EQ(s.transformer->HitTest(Math::Point(s.before.left + 40, s.before.top)), Tools::kMoveCursor);
  // The block holds the fixture's first line.
  const float width = s.before.GetWidth();
  const float ppu = s.view.PixelsPerUnit();
  // Half the width: the line flows onto more lines, all inside the new width.
  const Math::IntegerPoint right = s.Handle(Tools::Anchor::kRight);
  s.view.DragPixels(right, Math::IntegerPoint{right.x - static_cast<int>(std::lround(width / 2 * ppu)), right.y});
  ASSERT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
  const Math::Rectangle narrow = s.BlockRect();
  EXPECT_NEAR(narrow.GetWidth(), width / 2, 1.0);
  EXPECT_NEAR(narrow.left, s.before.left, 0.01);
  EXPECT_GT(narrow.GetHeight(), s.before.GetHeight());
  const auto narrowFile = s.view.Save("narrow.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(narrowFile));
  const auto pages = KeloTest::PdftotextWords(narrowFile);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 30u);
  for (const auto& word : pages[0]) {
    if (word.yMin > 792 - 705) continue;  // the other lines' blocks
    EXPECT_LE(word.xMax, narrow.right + 0.5) << word.text;
    EXPECT_GE(word.xMin, narrow.left - 0.5) << word.text;
  }
  // The first line's words now stand on more than one row.
  std::set<long> firstLineRows;
  for (const auto& word : pages[0])
    for (const char* first : {"alpha", "bravo", "charlie", "delta", "echo"})
      if (word.text == first) firstLineRows.insert(std::lround(word.yMin));
  EXPECT_GE(firstLineRows.size(), 2u);

  // On a fresh copy: halved, then doubled by the right handle, each one step; the words come
  // back onto one line.
  BlockView t;
  ASSERT_NE(t.transformer, nullptr);
  const Math::IntegerPoint r = t.Handle(Tools::Anchor::kRight);
  t.view.DragPixels(r, Math::IntegerPoint{r.x - static_cast<int>(std::lround(width / 2 * ppu)), r.y});
  const float half = t.BlockRect().GetWidth();
  const Math::IntegerPoint back = t.Handle(Tools::Anchor::kRight);
  // (Two pixels more, so that the rounding of the first drag does not leave the line a hair short.)
  t.view.DragPixels(back, Math::IntegerPoint{back.x + static_cast<int>(std::lround(half * ppu)) + 2, back.y});
  ASSERT_EQ(t.view.document.GetActionHistory().GetLast(), 1);
  const Math::Rectangle wide = t.BlockRect();
  EXPECT_NEAR(wide.GetWidth(), 2 * half, 2.0);
  EXPECT_GE(wide.GetWidth(), width);
  const auto wideRows = Rows(t.view.Save("wide.pdf"));
  ASSERT_FALSE(wideRows.empty());
  EXPECT_EQ(wideRows.begin()->second, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));
}

TEST(TextBlockTransformerOracleTest, TheTopHandleScalesAboutTheCentreAndTheBottomOnePastTheTopStaysPositive) {
  struct Case {
    const char* name;
    int kind;
    float heights;  // the drag upward, in block heights
    float newBottomFromOldTop;  // the scaled block's bottom, in old heights above the old top (NaN: old bottom kept)
  };
  const Case cases[] = {
      {"top handle up by a height", Tools::Anchor::kTop, 1, -1},
      {"bottom handle up past the top by two heights", Tools::Anchor::kBottom, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockView s;
    ASSERT_TRUE(s.view.loaded);
    ASSERT_NE(s.transformer, nullptr);
    const Math::Rectangle b = s.before;
    const float h = b.GetHeight();
    const Math::IntegerPoint handle = s.Handle(c.kind);
    const Math::IntegerPoint to{handle.x,
                                handle.y - static_cast<int>(std::lround(c.heights * h * s.view.PixelsPerUnit()))};
    s.view.DragPixels(handle, to);
    ASSERT_EQ(s.view.document.GetActionHistory().GetLast(), 0);
    // The scale the pointer asked for: its height over the fixed edge, over the block's height.
    const float travel = s.view.PagePoint(to).y - s.view.PagePoint(handle).y;
    const float edge = c.kind == Tools::Anchor::kTop ? b.top : b.bottom;
    const float fixed = c.kind == Tools::Anchor::kTop ? b.bottom : b.top;
    const float scale = std::fabs(edge + travel - fixed) / h;
    EXPECT_NEAR(scale, 2, 0.15);
    const Math::Rectangle after = s.BlockRect();
    // Wider by the same factor about the same centre: the text was scaled, never mirrored.
    EXPECT_NEAR(after.GetWidth(), scale * b.GetWidth(), 1.0);
    EXPECT_NEAR((after.left + after.right) / 2, (b.left + b.right) / 2, 1.0);
    EXPECT_NEAR(after.bottom, c.newBottomFromOldTop < 0 ? b.bottom : b.top, 1.0);
    s.view.document.GetActionHistory().Undo(&s.view.document);
    s.view.tools->RefreshTransformer();
    EXPECT_NEAR(s.BlockRect().GetWidth(), b.GetWidth(), 0.5);
  }
}

}  // namespace
}  // namespace text_block_transformer_oracle_test
