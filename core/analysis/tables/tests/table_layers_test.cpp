// The page's table search before and after its cluster search: drawings sorted into layers by what
// is painted over and under them, layers cut into clusters of touching drawings, the anchor of a
// table, and the tables nested in its cells collected without recursion.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/find_tables.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table_layer_finder.h"
#include "core/analysis/tables/vector_image_points_extractor.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"

namespace Core {
namespace table_layers_test {
namespace {

// The left edge of a drawing's box, which names it in the cases.
std::string Name(const VectorImageWrapper& drawing) {
  Math::Rectangle box = drawing.GetElement().GetBoundingRect();
  box.Normalize();
  // Drawn boxes reach half a line width past the path.
  return std::to_string(static_cast<int>(std::lround(box.left + 0.5f)));
}

// "[a b] [c]": each layer (or cluster) with its drawings in painting order.
std::string Layers(const std::vector<TableLayer>& layers) {
  std::string out;
  for (const TableLayer& layer : layers) {
    out += out.empty() ? "[" : " [";
    bool first = true;
    for (const auto& drawing : layer) {
      out += (first ? "" : " ") + Name(*drawing);
      first = false;
    }
    out += "]";
  }
  return out;
}

struct Extracted {
  std::unique_ptr<PageElementSequence> content;
  std::vector<PhraseGroupMap> maps;
  std::vector<std::shared_ptr<ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<PageElement>> created;
  int drawings = 0;
};

class TableLayersTest : public ::testing::Test {
 protected:
  Extracted Extract(const std::string& content) {
    Extracted e;
    e.content = pages_.Parse(content);
    ObjectsForTableExtractor(e.maps, e.wrappers, e.created, e.drawings).VisitSequence(*e.content);
    return e;
  }

  // A drawing wrapped by itself, as the extractor wraps a ruling drawing.
  std::shared_ptr<VectorImageWrapper> Wrap(const std::string& content, int ordinal) {
    kept_.push_back(pages_.Parse(content));
    auto* image = dynamic_cast<VectorImage*>(kept_.back()->GetChild(0));
    EXPECT_NE(image, nullptr) << content;
    VectorImageGeometry geometry;
    VectorImagePointsExtractor(*image, geometry).Extract();
    return std::make_shared<VectorImageWrapper>(ordinal, *image, std::move(geometry));
  }

  AnalysisTest::TextPages pages_;
  std::vector<std::unique_ptr<PageElementSequence>> kept_;
};

// Text is the test font's. A path of two rectangles is one drawing of weight 8, one rectangle weighs 4.
TEST_F(TableLayersTest, DrawingsArePeeledFromTheLighterEndOfTheStack) {
  struct Case {
    const char* name;
    const char* content;
    const char* layers;
  };
  const Case cases[] = {
      {"drawings and no text: all isolated, one last layer", "0 0 m 100 0 l S 0 20 m 100 20 l S 200 0 m 200 50 l S",
       "[0 0 200]"},
      {"nothing drawn", "BT /F1 10 Tf 10 10 Td (text) Tj ET", ""},
      // A (one rectangle, weight 4) under the text, B (two, weight 8) over it: A is the lighter
      // end and goes first; the text is then an end, stripped; B is the last layer.
      {"a drawing under and a heavier one over the text",
       "0 0 100 100 re f BT /F1 10 Tf 10 10 Td (text) Tj ET 5 5 60 20 re 5 30 60 20 re f", "[0] [5]"},
      // The same weights the other way round: B over the text is the lighter end.
      {"a heavier drawing under and a lighter one over the text",
       "0 0 100 40 re 0 50 100 40 re f BT /F1 10 Tf 10 10 Td (text) Tj ET 5 5 60 20 re f", "[5] [0]"},
      // Equal weights: the top of the stack (the sources) goes first.
      {"equal weights over and under the text", "0 0 100 100 re f BT /F1 10 Tf 10 10 Td (text) Tj ET 5 5 60 20 re f",
       "[5] [0]"},
      // Text painted over a drawing, with nothing over it, is stripped first: the drawing is then
      // isolated and joins the other drawings in the last layer.
      {"text on top of the stack is stripped", "0 0 100 100 re f 200 0 m 300 0 l S BT /F1 10 Tf 10 10 Td (text) Tj ET",
       "[0 200]"},
      // Stroked lines never cover text: a grid and its cells' text do not overlap.
      {"stroked grid under its text", "0 0 m 100 0 l 0 20 m 100 20 l S BT /F1 10 Tf 10 5 Td (cell) Tj ET", "[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Extracted e = Extract(c.content);
    std::vector<TableLayer> layers;
    EXPECT_TRUE(TableLayerFinder(e.wrappers, layers).Build());
    EXPECT_EQ(Layers(layers), c.layers);
  }
}

TEST_F(TableLayersTest, AChainOfOverlappingTextIsStrippedDownToTheDrawingUnderIt) {
  // A filled bar under the first of 3,000 lines of text, each line overlapping only the lines
  // next to it: stripping the top line frees the one under it, and so on down to the bar, which
  // ends isolated.
  std::string content = "0 0 100 3 re f\n";
  for (int i = 0; i < 3000; ++i) content += "BT /F1 10 Tf 10 " + std::to_string(i * 5) + " Td (t) Tj ET\n";
  Extracted e = Extract(content);
  std::vector<TableLayer> layers;
  ASSERT_TRUE(TableLayerFinder(e.wrappers, layers).Build());
  EXPECT_EQ(Layers(layers), "[0]");
}

TEST_F(TableLayersTest, AGraphOfTooManyOverlapsMakesNoLayers) {
  // 20,000 text objects over one band all overlap one another.
  std::string content = "0 0 100 100 re f BT /F1 10 Tf\n";
  for (int i = 0; i < 20000; ++i) content += "1 0 0 1 10 " + std::to_string(10 + (i % 2)) + " Tm (t) Tj\n";
  content += "ET";
  Extracted e = Extract(content);
  std::vector<TableLayer> layers;
  EXPECT_FALSE(TableLayerFinder(e.wrappers, layers).Build());
  EXPECT_TRUE(layers.empty());
}

TEST_F(TableLayersTest, LayersSplitIntoClustersOfTouchingDrawings) {
  struct Case {
    const char* name;
    std::vector<std::string> drawings;  // in painting order
    const char* clusters;
  };
  const Case cases[] = {
      {"rule sets 10 apart", {"0 0 m 100 0 l S", "0 10 m 100 10 l S"}, "[0] [0]"},
      {"rule sets 3 apart: the grown boxes meet", {"0 0 m 100 0 l S", "0 3 m 100 3 l S"}, "[0 0]"},
      {"a chain", {"0 0 m 0 100 l S", "300 0 m 300 100 l S", "3 50 m 297 50 l S"}, "[0 300 3]"},
      // The box at 80 meets neither line's grown box, only the union of the two lines joined.
      // Clusters come in the order of their first drawing.
      {"a box inside the union of a corner",
       {"200 0 m 300 0 l S", "80 40 m 90 40 l 90 45 l S", "0 0 m 100 0 l S", "0 0 m 0 50 l S", "200 3 m 300 3 l S"},
       "[200 200] [80 0 0]"},
      {"one drawing", {"5 5 m 50 5 l S"}, "[5]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableLayer layer;
    for (std::size_t i = 0; i < c.drawings.size(); ++i) layer.insert(Wrap(c.drawings[i], static_cast<int>(i)));
    std::vector<TableLayer> clusters;
    SplitLayer(layer, clusters);
    EXPECT_EQ(Layers(clusters), c.clusters);
  }
}

TEST_F(TableLayersTest, ATableIsAnchoredToTheLastPaintedOfItsDrawings) {
  std::vector<std::shared_ptr<ElementWrapper>> wrappers;
  for (int i = 0; i < 4; ++i) {
    const std::string y = std::to_string(i * 20);
    wrappers.push_back(Wrap("0 " + y + " m 100 " + y + " l S", i));
  }
  const auto id = [&wrappers](int i) {
    return ElementIdOf(&static_cast<const VectorImageWrapper&>(*wrappers[i]).GetElement());
  };
  const auto table = [](const ElementIds& ids) {
    auto made = std::make_shared<Table>(Math::Point(0, 0));
    made->GetElementIds() = ids;
    return made;
  };
  // All the table's drawings among the wrappers: the last painted.
  EXPECT_EQ(FindAnchor(*table({id(0), id(2), id(1)}), wrappers), id(2));
  EXPECT_EQ(FindAnchor(*table({}), wrappers), 0u);
  // One drawing that is not among the wrappers (a piece made by the search): the first found
  // drawing, by identifier, whose box the earliest wrapper that meets one touches. Drawing 0 lies
  // at y 0, drawing 3 at y 60; only the earliest wrapper meets drawing 0.
  const ElementId missing = 1;
  const ElementId chosen = FindAnchor(*table({id(0), id(3), missing}), wrappers);
  EXPECT_EQ(chosen, id(0));
  // No drawing of the table among the wrappers.
  EXPECT_EQ(FindAnchor(*table({missing}), wrappers), 0u);
}

TEST_F(TableLayersTest, FoundTablesAndTheTablesNestedInThemAreAnchoredToTheirLastPaintedLine) {
  // An outer table of two cells, a 2 x 2 table inside its right cell, every line a drawing.
  std::string content;
  const auto line = [&content](int x1, int y1, int x2, int y2) {
    content += std::to_string(x1) + " " + std::to_string(y1) + " m " + std::to_string(x2) + " " + std::to_string(y2) +
               " l S\n";
  };
  for (const int x : {100, 200, 400}) line(x, 500, x, 600);
  for (const int y : {500, 600}) line(100, y, 400, y);
  for (const int x : {220, 300, 380}) line(x, 520, x, 580);
  for (const int y : {520, 550, 580}) line(220, y, 380, y);
  Extracted e = Extract(content);
  std::vector<std::shared_ptr<Table>> tables;
  FindTables(e.wrappers, tables, *e.content, e.maps);
  ASSERT_EQ(tables.size(), 1u) << "the nested table stays in its cell";
  std::vector<std::shared_ptr<Item>> nested;
  CollectNestedTables(*tables[0], nested);
  ASSERT_EQ(nested.size(), 1u);
  // The last painted of each table's own lines, by the wrappers' painting order.
  const auto lastPainted = [&e](const Item& table) {
    ElementIds own;
    table.CollectElementIds(own, false);
    ElementId last = 0;
    for (const auto& wrapper : e.wrappers) {
      const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get());
      if (drawing && own.count(ElementIdOf(&drawing->GetElement()))) last = ElementIdOf(&drawing->GetElement());
    }
    return last;
  };
  EXPECT_NE(tables[0]->GetAnchor(), 0u);
  EXPECT_EQ(tables[0]->GetAnchor(), lastPainted(*tables[0]));
  const auto* inner = dynamic_cast<const Table*>(nested[0].get());
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->GetAnchor(), 0u);
  EXPECT_EQ(inner->GetAnchor(), lastPainted(*inner));
  EXPECT_NE(inner->GetAnchor(), tables[0]->GetAnchor());
}

TEST_F(TableLayersTest, NestedTablesAreCollectedDepthFirstWithoutRecursion) {
  // Tables nested 100,000 deep, one cell each, and a second cell beside the first at the top.
  const auto cell = [] {
    return std::make_shared<Cell>(Math::Rectangle(0, 10, 10, 0), ElementIds{}, nullptr, CellBackground{});
  };
  auto top = std::make_shared<Table>(Math::Point(0, 0));
  auto row = std::make_shared<Row>(Math::Rectangle(0, 10, 20, 0));
  auto first = cell();
  auto second = cell();
  row->AddChild(first);
  row->AddChild(second);
  top->AddChild(row);
  Cell* at = first.get();
  std::vector<Item*> order;
  for (int depth = 0; depth < 100000; ++depth) {
    auto nested = std::make_shared<Table>(Math::Point(0, 0));
    auto inner = cell();
    nested->AddChild(inner);
    at->GetNested().push_back(nested);
    order.push_back(nested.get());
    at = inner.get();
  }
  auto beside = std::make_shared<Table>(Math::Point(0, 0));
  second->GetNested().push_back(beside);
  order.push_back(beside.get());
  std::vector<std::shared_ptr<Item>> nested;
  CollectNestedTables(*top, nested);
  ASSERT_EQ(nested.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(nested[i].get(), order[i]) << i;
  // The chain's destruction recurses through the shared pointers; undo it from the bottom.
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    std::vector<Cell*> cells;
    order[i]->CollectCells(cells);
    cells.front()->GetNested().clear();
  }
}

}  // namespace
}  // namespace table_layers_test
}  // namespace Core
