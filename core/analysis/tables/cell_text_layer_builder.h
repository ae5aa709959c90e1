#pragma once
// Keeps the text blocks of one table cell that do not overlap one another. The graph is the
// overlap graph of the blocks' boxes on the page; of a group of overlapping blocks the side with
// the smaller total box area is dropped, pass by pass. A block that stops overlapping anything is
// output at once, and the two sides left at the end are output last (sources, then sinks).
//
// The table analysis of the converters uses it, hence their namespace.

#include <unordered_map>
#include <vector>

#include "common/math/rectangle.h"
#include "core/analysis/tables/layers_builder.h"
#include "core/textmodel/text_block.h"

namespace Converter {

class CellTextLayerBuilder : public Core::LayersBuilder<Core::TextBlock*> {
 public:
  // The blocks stay the caller's; the kept ones are appended to `output`.
  CellTextLayerBuilder(const std::vector<Core::TextBlock*>& blocks, std::vector<Core::TextBlock*>& output);

 protected:
  bool HasEdge(Core::TextBlock* const& a, Core::TextBlock* const& b) override;
  bool IsLayerItem(Core::TextBlock* const& /*block*/) override { return true; }
  void ProcessFreeEnds(int /*side*/) override {}
  void ProcessFreeEnd(Vertex& /*vertex*/, int /*side*/) override {}
  void RemoveLayer(Vertices& layer, int side) override;
  void OnIsolated(Core::TextBlock* const& block) override { output_->push_back(block); }
  double GetLayerWeight(const Vertices& layer) override;
  void OnFinished(const Vertices& sources, const Vertices& sinks) override;

 private:
  const Math::Rectangle& BoxOf(const Core::TextBlock* block) const { return boxes_.at(block); }

  std::vector<Core::TextBlock*>* output_;
  // The bound of each block's outline on the page, measured once: the graph asks for every pair.
  std::unordered_map<const Core::TextBlock*, Math::Rectangle> boxes_;
};

}  // namespace Converter
