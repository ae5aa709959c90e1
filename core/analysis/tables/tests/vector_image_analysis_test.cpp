// The analysis of drawings for table detection on content parsed from operators: each drawing's
// class, the runs a mixed stroke splits into, the line and rectangle parts of filled drawings, the
// segments, points and rectangles a drawing reduces to, and the walk that wraps a page for table
// detection (text runs, phrases split at spaces, drawings replaced by their pieces).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/tables/vector_image_part_factory.h"
#include "core/analysis/tables/vector_image_points_extractor.h"
#include "core/analysis/tables/vector_image_splitter.h"
#include "core/analysis/text/page_element_wrapper.h"
#include "core/analysis/text/phrases_store_wrapper.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/color/color_space_pattern.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"

namespace Core {
namespace vector_image_analysis_test {
namespace {

using AnalysisTest::Number;

std::string Pt(const Math::Point& p) { return Number(p.x) + " " + Number(p.y); }

// "s(x y,x y) p(x y) f(l b r t) k(l b r t)" in geometry order.
std::string Describe(const VectorImageGeometry& g) {
  std::string out;
  const auto add = [&out](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
  for (const auto& [a, b] : g.segments) add("s(" + Pt(a) + "," + Pt(b) + ")");
  for (const auto& p : g.points) add("p(" + Pt(p) + ")");
  for (const auto& r : g.fillRects) add("f(" + AnalysisTest::Box(r) + ")");
  for (const auto& r : g.strokeRects) add("k(" + AnalysisTest::Box(r) + ")");
  return out;
}

std::string GeometryOf(const VectorImage& image) {
  VectorImageGeometry geometry;
  VectorImagePointsExtractor(image, geometry).Extract();
  return Describe(geometry);
}

// The content's path operators written back, one element per word group.
std::string PathText(const VectorImage& image) {
  std::string out;
  const CPE_Subpath* path = image.GetPath();
  for (std::size_t i = 0; path && i < path->GetCount(); ++i) {
    std::vector<Math::Point> points;
    path->GetElement(i).CollectPoints(points);
    std::string element;
    for (const auto& p : points) element += (element.empty() ? "" : ",") + Pt(p);
    out += (out.empty() ? "" : " ") + std::string("[") + element + "]";
  }
  return out;
}

class VectorImageAnalysisTest : public ::testing::Test {
 protected:
  VectorImage& Drawing(const std::string& content) {
    page_ = pages_.Parse(content);
    for (std::size_t i = 0; i < page_->GetCount(); ++i) {
      if (auto* image = dynamic_cast<VectorImage*>(page_->GetChild(i))) return *image;
    }
    ADD_FAILURE() << "no drawing in " << content;
    throw std::runtime_error("no drawing");
  }

  AnalysisTest::TextPages pages_;
  std::unique_ptr<PageElementSequence> page_;
};

TEST_F(VectorImageAnalysisTest, DrawingsClassifyByTheirPiecesInPageSpace) {
  struct Case {
    const char* name;
    std::string content;
    VectorImageClass expected;
  };
  const Case cases[] = {
      {"a stroked rectangle of lines and a close-path", "10 10 m 110 10 l 110 60 l 10 60 l h S", PureGrid},
      {"the same with a diagonal", "10 10 m 110 10 l 110 60 l 10 60 l h 10 10 m 110 60 l S", MixedStroke},
      {"stroked rectangles", "10 10 100 50 re 10 10 50 25 re S", PureGrid},
      {"a turned stroked rectangle", "q 0.8 0.6 -0.6 0.8 0 0 cm 10 10 100 50 re S Q", WholeElement},
      {"a curve alone", "10 10 m 20 30 40 30 50 10 c S", WholeElement},
      {"a rectangle turned a quarter", "q 0 1 -1 0 200 0 cm 10 10 100 50 re S Q", PureGrid},
      // Each close-path returns to its own subpath's move-to: both squares stay axis-aligned.
      {"two squares closed by close-paths",
       "10 10 m 50 10 l 50 50 l 10 50 l h 100 100 m 140 100 l 140 140 l 100 140 l h S", PureGrid},
      {"a path that also clips", "10 10 m 110 10 l 110 60 l W S", WholeElement},
      {"drawn inside a clip", "0 0 200 200 re W n 10 10 m 110 10 l S", WholeElement},
      {"a filled rule", "10 10 200 0.8 re f", PureGrid},
      {"filled rules apart from a triangle", "10 10 200 1 re 10 100 200 1 re 300 300 m 350 310 l 320 340 l h f",
       RectsInFill},
      {"a filled background with lines in it", "0 0 600 800 re 100 100 m 500 100 l 100 100 m 100 700 l f", LinesInFill},
      {"lines and a free rectangle in a fill", "0 0 m 100 0 l 50 80 l h 300 300 50 50 re f", LinesAndRectsInFill},
      {"a filled disc", "50 0 m 80 0 100 20 100 50 c 100 80 80 100 50 100 c f", WholeElement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VectorImageChecker(Drawing(c.content)).Classify(), c.expected);
  }
  // Content parsing keeps no path painted with "n" unless it clips.
  VectorImage& unpainted = Drawing("10 10 m 110 10 l S");
  unpainted.SetPaintKind(EPK_None);
  EXPECT_EQ(VectorImageChecker(unpainted).Classify(), WholeElement);
  // A rule filled with a pattern is a picture, not a ruling line.
  VectorImage& patterned = Drawing("10 10 200 0.8 re f");
  ASSERT_EQ(VectorImageChecker(patterned).Classify(), PureGrid);
  patterned.EditParams().fillColor = std::make_shared<Color>(ColorSpacePattern::Instance());
  EXPECT_EQ(VectorImageChecker(patterned).Classify(), WholeElement);
}

TEST_F(VectorImageAnalysisTest, MixedStrokesSplitIntoRunsThatStartWhereThePreviousEnded) {
  struct Case {
    const char* name;
    std::string content;
    // Per run: "+" analysed or "-" not, then its elements' points.
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"a rectangle and a diagonal",
       "10 10 m 110 10 l 110 60 l 10 60 l h 110 60 l S",
       {"+[10 10] [110 10] [110 60] [10 60] [10 10]", "-[10 10] [110 60]"}},
      // The run flag starts as axis: the move-to before the curve is a run of its own.
      {"a move-to before a curve",
       "10 10 m 20 30 40 30 50 10 c 50 80 l S",
       {"+[10 10]", "-[10 10] [20 30,40 30,50 10]", "+[50 10] [50 80]"}},
      // The close of the second square returns to (100 100), its own move-to.
      {"a close-path after a later move-to",
       "10 10 m 20 20 l 100 100 m 140 100 l h S",
       {"+[10 10]", "-[10 10] [20 20] [100 100]", "+[100 100] [140 100] [100 100]"}},
      // A rectangle flushes without a restart: it starts a subpath of its own.
      {"a rectangle after a diagonal",
       "10 10 m 20 20 l 30 30 40 40 re S",
       {"+[10 10]", "-[10 10] [20 20]", "+[30 30,70 30,70 70,30 70]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<VectorImagePiece> pieces;
    VectorImageSplitter(Drawing(c.content), pieces).Split();
    std::vector<std::string> runs;
    for (const auto& piece : pieces) {
      EXPECT_EQ(piece.image->GetPaintKind(), EPK_Stroke);
      EXPECT_FALSE(piece.isLinePart);
      runs.push_back((piece.analyse ? "+" : "-") + PathText(*piece.image));
    }
    EXPECT_EQ(runs, c.runs);
  }
}

TEST_F(VectorImageAnalysisTest, FilledDrawingsGiveLinePartsAndRectangleParts) {
  VectorImage& drawing = Drawing("q 2 0 0 2 0 0 cm 0 0 m 100 0 l 50 80 l h 300 300 50 50 re f Q");
  VectorImageChecker checker(drawing);
  ASSERT_EQ(checker.Classify(), LinesAndRectsInFill);
  std::vector<VectorImagePiece> lines;
  VectorImagePartFactory(drawing, lines).MakeParts();
  // The base, and no part for the sloped sides; the parts are in the drawing's own space.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].analyse && lines[0].isLinePart);
  EXPECT_EQ(PathText(*lines[0].image), "[0 0] [100 0]");
  EXPECT_EQ(GeometryOf(*lines[0].image), "s(0 0,200 0)");

  std::vector<VectorImagePiece> rects;
  const auto reduced = ExtractRectangleParts(drawing, checker, rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].image->GetPaintKind(), EPK_Fill);
  EXPECT_EQ(GeometryOf(*rects[0].image), "f(600,600,700,700)");
  EXPECT_EQ(PathText(*reduced), "[0 0] [100 0] [50 80] []");
  EXPECT_EQ(reduced->GetPaintKind(), EPK_Fill);
}

TEST_F(VectorImageAnalysisTest, DrawingsReduceToSegmentsPointsAndRectangles) {
  struct Case {
    const char* name;
    std::string content;
    std::string geometry;
  };
  const Case cases[] = {
      {"a fill 0.8 high", "10 10 200 0.8 re f", "s(10 10.8,210 10.8)"},
      {"a fill 0.8 wide", "10 10 0.8 200 re f", "s(10 210,10 10)"},
      {"a fill 0.8 by 0.8", "10 10 0.8 0.8 re f", "p(10 10.8)"},
      {"a larger fill", "10 10 200 100 re f", "f(10,10,210,110)"},
      {"a stroked rectangle", "10 10 200 100 re S",
       "s(10 110,10 10) s(10 110,210 110) s(210 110,210 10) s(10 10,210 10)"},
      {"a stroke of width 0.5", "0.5 w 10 10 m 110 10 l S", "s(10 10,110 10)"},
      {"a stroke of width 4", "4 w 10 10 m 110 10 l S", "k(8,8,112,12)"},
      {"a short stroke", "0.5 w 10 10 m 10 10.5 l 10.5 10.5 l S", "p(10 10.5) p(10 10.5)"},
      {"a sloped stroke and a curve", "0.5 w 10 10 m 11 60 l 10 10 20 20 30 30 c S", ""},
      {"a sloped stroke with a box over 3 both ways", "0.5 w 10 10 m 110 60 l S", "k(9.75,9.75,110.25,60.25)"},
      {"a scaled stroke", "q 2 0 0 2 0 0 cm 0.5 w 10 10 m 10 110 l S Q", "s(20 20,20 220)"},
      // The close goes back to (100 100), not to the first move-to.
      {"a close-path after a later move-to", "0.5 w 10 10 m 20 10 l 100 100 m 140 100 l 140 140 l 100 140 l h S",
       "s(10 10,20 10) s(100 100,140 100) s(140 100,140 140) s(140 140,100 140) s(100 140,100 100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GeometryOf(Drawing(c.content)), c.geometry);
  }
}

// The wrappers of a walk over the page: "T[text]" for phrase groups, "E" for a whole element,
// "V" or "L" (a line part) with the geometry for a reduced drawing; the ordinal before each.
std::string Wrappers(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers) {
  std::string out;
  for (const auto& wrapper : wrappers) {
    out += (out.empty() ? "" : " ") + std::to_string(wrapper->ordinal);
    if (const auto* text = dynamic_cast<const PhrasesStoreWrapper*>(wrapper.get())) {
      out += "T[" + AnalysisTest::Narrow(text->GetText()) + "]";
    } else if (const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get())) {
      out += std::string(drawing->IsLinePart() ? "L" : "V") + "{" + Describe(drawing->GetGeometry()) + "}";
    } else {
      out += "E";
    }
  }
  return out;
}

TEST_F(VectorImageAnalysisTest, TheWalkWrapsTextRunsAndDrawingPieces) {
  struct Case {
    const char* name;
    std::string content;
    std::string wrappers;
    std::size_t maps;
    // The page's top-level children after the walk.
    std::size_t children;
  };
  const Case cases[] = {
      {"text across marked content is one run",
       "BT /F1 10 Tf 10 100 Td (ab) Tj ET /P BMC BT /F1 10 Tf 10 200 Td (cd) Tj ET EMC", "0T[ab] 1T[cd]", 1, 2},
      {"a drawing between two text objects starts a run; a second drawing adds no empty map",
       "BT /F1 10 Tf 10 100 Td (ab) Tj ET 10 10 m 30 40 l S 10 10 m 30 40 l S BT /F1 10 Tf 10 200 Td (cd) Tj ET",
       "0T[ab] 1E 2E 3T[cd]", 2, 4},
      // At size 10 a glyph is 5 wide: "a b" and "  x" give words and lone spaces.
      {"phrases split at spaces", "BT /F1 10 Tf 10 100 Td (a b) Tj 0 50 Td (  x) Tj ET", "0T[a b] 0T[  ] 0T[x]", 1, 1},
      {"a phrase clipped away",
       "q 500 500 10 10 re W n BT /F1 10 Tf 10 100 Td (ab) Tj ET Q BT /F1 10 Tf 10 200 Td (cd) Tj ET", "1T[cd]", 1, 2},
      {"phrases without characters use up an ordinal", "BT /F1 10 Tf 10 100 Td () Tj ET 10 10 m 30 10 l S",
       "1V{s(10 10,30 10)}", 1, 2},
      {"a mixed stroke is replaced by its pieces, which are not visited again",
       "0.5 w 10 10 m 110 10 l 110 60 l 10 110 l S BT /F1 10 Tf 10 200 Td (ab) Tj ET",
       "0V{s(10 10,110 10) s(110 10,110 60)} 1E 2T[ab]", 1, 3},
      {"lines in a fill come as line parts, then the drawing whole",
       "0 0 600 800 re 100 100 m 500 100 l 100 100 m 100 700 l f", "0L{s(100 100,500 100)} 1L{s(100 100,100 700)} 2E",
       1, 1},
      {"lines and a free rectangle in a fill: line parts, rectangle parts, the reduced drawing",
       "0 0 m 100 0 l 50 80 l h 300 300 50 50 re f", "0L{s(0 0,100 0)} 1V{f(300,300,350,350)} 2E", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_ = pages_.Parse(c.content);
    std::vector<PhraseGroupMap> maps;
    std::vector<std::shared_ptr<ElementWrapper>> wrappers;
    std::vector<std::unique_ptr<PageElement>> created;
    int vectorWrappers = 0;
    ObjectsForTableExtractor extractor(maps, wrappers, created, vectorWrappers);
    extractor.VisitSequence(*page_);
    EXPECT_EQ(Wrappers(wrappers), c.wrappers);
    EXPECT_EQ(maps.size(), c.maps);
    EXPECT_EQ(page_->GetCount(), c.children);
    int expectedVectors = 0;
    for (const auto& w : wrappers) expectedVectors += dynamic_cast<const VectorImageWrapper*>(w.get()) != nullptr;
    EXPECT_EQ(vectorWrappers, expectedVectors);
  }
}

TEST_F(VectorImageAnalysisTest, PhrasesSplitIntoWordsAndLoneSpaces) {
  page_ = pages_.Parse("BT /F1 10 Tf 10 100 Td (a b) Tj 0 50 Td (  xy z) Tj ET");
  std::vector<PhraseGroupMap> maps;
  std::vector<std::shared_ptr<ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<PageElement>> created;
  int vectorWrappers = 0;
  ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(*page_);
  auto* text = dynamic_cast<TextObject*>(page_->GetChild(0));
  ASSERT_NE(text, nullptr);
  std::vector<std::string> phrases;
  for (const auto& phrase : text->GetPhrases()) phrases.push_back(AnalysisTest::Narrow(phrase->GetText()));
  EXPECT_EQ(phrases, (std::vector<std::string>{"a", " ", "b", " ", " ", "xy", " ", "z"}));
}

// A space is 2.5 wide at size 10: character spacing past it draws each character as a word.
TEST_F(VectorImageAnalysisTest, RunsSpacedWiderThanAWordSpaceGroupByCharacter) {
  struct Case {
    const char* name;
    const char* content;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {"spaced wider than a space", "BT /F1 10 Tf 3 Tc 10 100 Td (ab) Tj ET", {"a", "b"}},
      {"letter-spaced within a space", "BT /F1 10 Tf 2 Tc 10 100 Td (ab) Tj ET", {"ab"}},
      {"the next run at the pen", "BT /F1 10 Tf 3 Tc 10 100 Td (ab) Tj 0 Tc (cd) Tj ET", {"a", "bcd"}},
      {"tightened", "BT /F1 10 Tf -3 Tc 10 100 Td (ab) Tj ET", {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_ = pages_.Parse(c.content);
    std::vector<PhraseGroupMap> maps;
    std::vector<std::shared_ptr<ElementWrapper>> wrappers;
    std::vector<std::unique_ptr<PageElement>> created;
    int vectorWrappers = 0;
    ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(*page_);
    std::vector<std::string> groups;
    for (const auto& wrapper : wrappers) {
      if (const auto* group = dynamic_cast<const PhrasesStoreWrapper*>(wrapper.get())) {
        groups.push_back(AnalysisTest::Narrow(group->GetText()));
      }
    }
    EXPECT_EQ(groups, c.groups);
  }
}

}  // namespace
}  // namespace vector_image_analysis_test
}  // namespace Core
