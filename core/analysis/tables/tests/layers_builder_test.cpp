// The layers builder: the hooks it calls and in which order, on a small graph given by hand, and
// the cell-text layer builder on text blocks whose boxes overlap or not.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/tables/cell_text_layer_builder.h"
#include "core/analysis/tables/layers_builder.h"
#include "core/analysis/tables/tests/table_blocks.h"
#include "core/analysis/text/element_wrapper.h"

// The builder also serves wrapped page elements, held by shared pointers.
template class Core::LayersBuilder<std::shared_ptr<Core::ElementWrapper>>;

namespace Core {
namespace layers_builder_test {
namespace {

using AnalysisTest::FramedBlock;

// Items are small numbers; edges and weights are given. Every hook writes a line to the log.
class LoggingBuilder : public LayersBuilder<int> {
 public:
  LoggingBuilder(const std::vector<int>& items, std::set<std::pair<int, int>> edges, std::map<int, double> weights,
                 std::set<int> freeItems = {})
      : LayersBuilder(items), edges_(std::move(edges)), weights_(std::move(weights)), free_(std::move(freeItems)) {}

  // Compared as one string, so the order of the calls is tested along with their arguments.
  std::string log;
  // Removes each peeled vertex naming the other side, whose edges the vertex still has.
  bool wrongSide = false;

 protected:
  bool HasEdge(const int& a, const int& b) override {
    // The two numbers are written without a separator, so the items have to be single digits: "21"
    // asks for an edge from 2 to 1. The pairs wait in asked_ until a hook that logs comes along.
    asked_ += std::to_string(a) + std::to_string(b) + " ";
    // The pair is looked up in the order asked. An edge given as (1, 2) would not be found when
    // the builder asks for 2 and 1.
    return edges_.count({a, b}) != 0;
  }
  bool IsLayerItem(const int& item) override { return free_.count(item) == 0; }
  // Side 0 stands for the sources, which have no edge coming in, and side 1 for the sinks, which
  // have none going out.
  void ProcessFreeEnd(Vertex& vertex, int side) override {
    Flush();
    log += "free " + std::to_string(vertex.GetItem()) + " side " + std::to_string(side) + "\n";
  }
  void RemoveLayer(Vertices& layer, int side) override {
    Flush();
    // Written before the removal, while the vertices can still be asked for their items.
    log += "remove side " + std::to_string(side) + " " + Items(layer) + "\n";
    for (Vertex* vertex : layer) RemoveVertex(*vertex, wrongSide ? 1 - side : side);
    // Emptied so that no pointer to a removed vertex stays in the layer.
    layer.clear();
  }
  void OnIsolated(const int& item) override {
    Flush();
    log += "isolated " + std::to_string(item) + "\n";
  }
  double GetLayerWeight(const Vertices& layer) override {
    double weight = 0;
    // An item without a given weight counts as 0. This hook writes no line, so the log shows the
    // outcome of the weighing but not the calls.
    for (const Vertex* vertex : layer) weight += weights_[vertex->GetItem()];
    return weight;
  }
  void OnFinished(const Vertices& sources, const Vertices& sinks) override {
    Flush();
    log += "finished " + Items(sources) + " " + Items(sinks) + " left " + std::to_string(GetVertexCount()) + "\n";
  }

 private:
  static std::string Items(const Vertices& vertices) {
    std::string out = "[";
    for (const Vertex* vertex : vertices) out += std::to_string(vertex->GetItem());
    return out + "]";
  }
  // The pairs HasEdge was asked about, in order, before the next hook's line.
  void Flush() {
    // Hooks that log call this first, so the questions stand before the event they led to; when
    // nothing was asked, no line appears.
    if (asked_.empty()) return;
    log += "edges? " + asked_ + "\n";
    asked_.clear();
  }

  std::set<std::pair<int, int>> edges_;
  std::map<int, double> weights_;
  std::set<int> free_;
  std::string asked_;
};

TEST(LayersBuilderTest, HooksAreCalledInTheOrderThePeelingNeedsThem) {
  struct Case {
    const char* name;
    std::vector<int> items;
    std::set<std::pair<int, int>> edges;  // (later, earlier)
    std::map<int, double> weights;
    std::set<int> freeItems;
    // An "edges?" line ends with a space before the line break, because every pair brings its own.
    const char* log;
    bool wrongSide = false;
  };
  // In the case with four items, 5 is the only source with weight 1, and the sinks 2 and 3 weigh 2
  // together, so 5 goes. That leaves 2 without edges, and it comes out as isolated. Now source 4
  // weighs 5 against 1 for sink 3, so 3 goes and 4 is left. Isolated items are not in the final
  // count. In the case without layer items both layers stay empty, yet 2 is handed to
  // ProcessFreeEnd again after the removal, so that hook can meet a vertex more than once.
  const Case cases[] = {
      {"no item", {}, {}, {}, {}, "remove side 0 []\nfinished [] [] left 0\n"},
      {"one item is isolated", {1}, {}, {}, {}, "isolated 1\nremove side 0 []\nfinished [] [] left 0\n"},
      {"two apart, the later first",
       {1, 2},
       {},
       {},
       {},
       "edges? 21 \nisolated 2\nisolated 1\nremove side 0 []\nfinished [] [] left 0\n"},
      {"the heavier source stays",
       {1, 2},
       {{2, 1}},
       {{1, 4}, {2, 10}},
       {},
       "edges? 21 \nremove side 1 [1]\nfinished [2] [] left 1\n"},
      {"the heavier sink stays",
       {1, 2},
       {{2, 1}},
       {{1, 10}, {2, 4}},
       {},
       "edges? 21 \nremove side 0 [2]\nfinished [] [1] left 1\n"},
      {"equal weights take the sources",
       {1, 2},
       {{2, 1}},
       {{1, 5}, {2, 5}},
       {},
       "edges? 21 \nremove side 0 [2]\nfinished [] [1] left 1\n"},
      {"a chain is peeled until only ends are left",
       {1, 2, 3},
       {{3, 2}, {2, 1}},
       {{1, 1}, {2, 1}, {3, 1}},
       {},
       "edges? 32 31 21 \nremove side 0 [3]\nremove side 0 [2]\nfinished [] [1] left 1\n"},
      {"a sink left without edges is output as isolated on the next pass",
       {2, 3, 4, 5},
       {{5, 4}, {4, 3}, {5, 2}},
       {{2, 1}, {3, 1}, {4, 5}, {5, 1}},
       {},
       "edges? 54 53 43 52 42 32 \nremove side 0 [5]\nisolated 2\nremove side 1 [3]\nfinished [4] [] left 1\n"},
      {"items that are no layer items are handed to ProcessFreeEnd and never peeled",
       {1, 2},
       {{2, 1}},
       {},
       {1, 2},
       "edges? 21 \nfree 2 side 0\nfree 1 side 1\nremove side 0 []\nfree 2 side 0\nfinished [] [] left 2\n"},
      {"a vertex removed by the wrong side leaves no edge behind",
       {1, 2, 3},
       {{3, 2}, {2, 1}},
       {{1, 1}, {2, 1}, {3, 1}},
       {},
       "edges? 32 31 21 \nremove side 0 [3]\nremove side 0 [2]\nfinished [] [1] left 1\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoggingBuilder builder(c.items, c.edges, c.weights, c.freeItems);
    // Has to be set before Build, which runs the whole peeling and calls the hooks.
    builder.wrongSide = c.wrongSide;
    builder.Build();
    EXPECT_EQ(builder.log, c.log);
  }
}

// A block whose box is left..right wide and bottom..top high.
TextBlock Boxed(float left, float bottom, float right, float top) {
  // FramedBlock takes the left and top edges, then width and height: 1, 1, 6, 3 becomes left 1,
  // top 3, width 5, height 2, an area of 10.
  return FramedBlock(left, top, right - left, top - bottom);
}

TEST(LayersBuilderTest, ACellKeepsTheBlocksThatOverlapNoneAndTheHeavierSideOfAnOverlap) {
  struct Case {
    const char* name;
    std::vector<TextBlock> blocks;
    // The order counts: isolated blocks come out later first, so two blocks apart give 1, 0.
    std::vector<int> output;  // indices into blocks
  };
  // The weights are areas. In the chain with the heavy middle both ends have area 8, and the tie
  // drops the later one, block 2. Then block 1 with 20 stands against block 0 with 8, and block 0
  // goes. For the turned block the outline decides: its unturned frame would only touch the
  // upright block at y 0, which is no overlap, and both would come out.
  const std::vector<Case> cases = {
      {"no block", {}, {}},
      {"one block", {Boxed(0, 0, 10, 10)}, {0}},
      {"two apart, the later first", {Boxed(0, 0, 10, 10), Boxed(20, 0, 30, 10)}, {1, 0}},
      {"touching edges do not overlap", {Boxed(0, 0, 10, 10), Boxed(10, 0, 20, 10)}, {1, 0}},
      {"the later of area 10 against the earlier of 4", {Boxed(0, 0, 2, 2), Boxed(1, 1, 6, 3)}, {1}},
      {"the earlier of area 10 against the later of 4", {Boxed(1, 1, 6, 3), Boxed(0, 0, 2, 2)}, {0}},
      {"equal weights drop the later", {Boxed(0, 0, 4, 4), Boxed(2, 2, 6, 6)}, {0}},
      {"a chain of equal blocks keeps its first", {Boxed(0, 0, 4, 2), Boxed(3, 0, 7, 2), Boxed(6, 0, 10, 2)}, {0}},
      {"a chain with a heavy middle keeps the middle",
       {Boxed(0, 0, 4, 2), Boxed(3, 0, 13, 2), Boxed(12, 0, 16, 2)},
       {1}},
      {"an isolated block comes out before the ends left over",
       {Boxed(0, 0, 2, 2), Boxed(1, 1, 6, 3), Boxed(50, 50, 60, 60)},
       {2, 1}},
      // Upright at x 5..15, y 0..20 against a frame turned by 90 degrees that lies at x 0..20,
      // y 8..12 on the page (its frame at x 8..12, y -20..0).
      {"a turned block is boxed by its outline on the page", {Boxed(5, 0, 15, 20), FramedBlock(8, 0, 4, 20, 90)}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const and the builder needs pointers to blocks it may change, so it gets a
    // copy. The copy must not grow afterwards, or the pointers in items would dangle.
    std::vector<TextBlock> blocks = c.blocks;
    std::vector<TextBlock*> items;
    for (auto& block : blocks) items.push_back(&block);
    std::vector<TextBlock*> output;
    Converter::CellTextLayerBuilder builder(items, output);
    builder.Build();
    std::vector<int> indices;
    // The output holds the same pointers that went in, so the distance from the start of the array
    // is the block's index in the case.
    for (const TextBlock* block : output) indices.push_back(static_cast<int>(block - blocks.data()));
    EXPECT_EQ(indices, c.output);
  }
}

}  // namespace
}  // namespace layers_builder_test
}  // namespace Core
