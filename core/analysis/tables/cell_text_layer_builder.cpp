/*
 * Fits text blocks into the generic layer builder: boxes that intersect make an edge, and summed
 * box area is a layer's weight. Surviving blocks are appended to the caller's list.
 */
#include "core/analysis/tables/cell_text_layer_builder.h"

namespace Converter {

CellTextLayerBuilder::CellTextLayerBuilder(const std::vector<Core::TextBlock*>& blocks,
                                           std::vector<Core::TextBlock*>& output)
    : LayersBuilder(blocks), output_(&output) {
  boxes_.reserve(blocks.size());
  // Must hold each block the graph asks about, because the lookup throws for an unknown one.
  for (const Core::TextBlock* block : blocks) boxes_.emplace(block, block->GetOutline().GetBound());
}

bool CellTextLayerBuilder::HasEdge(Core::TextBlock* const& a, Core::TextBlock* const& b) {
  return BoxOf(a).IntersectsWith(BoxOf(b));
}

void CellTextLayerBuilder::RemoveLayer(Vertices& layer, int side) {
  // Vertices are taken out one by one before the list is emptied, since the loop still reads it.
  for (Vertex* vertex : layer) RemoveVertex(*vertex, side);
  layer.clear();
}

double CellTextLayerBuilder::GetLayerWeight(const Vertices& layer) {
  float weight = 0;
  for (const Vertex* vertex : layer) {
    const Math::Rectangle& box = BoxOf(vertex->GetItem());
    weight += box.GetWidth() * box.GetHeight();
  }
  return weight;
}

void CellTextLayerBuilder::OnFinished(const Vertices& sources, const Vertices& sinks) {
  for (const Vertex* vertex : sources) output_->push_back(vertex->GetItem());
  for (const Vertex* vertex : sinks) output_->push_back(vertex->GetItem());
}

}  // namespace Converter
