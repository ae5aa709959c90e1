/*
 * Supplies the rules by which the base class builds an overlap graph of page objects and peels it
 * into layers, where only vector drawings count as layer items. Peeled ends go straight to
 * `layers_` through `RemoveLayer`, while isolated drawings gather in `pending_` until `OnFinished`
 * adds them as the last layer.
 */
#include "core/analysis/tables/table_layer_finder.h"

#include "core/analysis/text/vector_image_wrapper.h"

namespace Core {

namespace {

std::shared_ptr<VectorImageWrapper> AsDrawing(const std::shared_ptr<ElementWrapper>& item) {
  return std::dynamic_pointer_cast<VectorImageWrapper>(item);
}

}  // namespace

TableLayerFinder::TableLayerFinder(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers,
                                   std::vector<TableLayer>& layers)
    : LayersBuilder(wrappers), layers_(&layers) {
  LimitEdges(kMaxEdges);
}

bool TableLayerFinder::HasEdge(const std::shared_ptr<ElementWrapper>& a, const std::shared_ptr<ElementWrapper>& b) {
  return a->Overlaps(*b);
}

bool TableLayerFinder::IsLayerItem(const std::shared_ptr<ElementWrapper>& item) {
  return dynamic_cast<const VectorImageWrapper*>(item.get()) != nullptr;
}

void TableLayerFinder::ProcessFreeEnd(Vertex& vertex, int side) {
  Vertices work{&vertex};
  while (!work.empty()) {
    Vertex* end = work.back();
    work.pop_back();
    // The neighbours are copied before the vertex is removed, because the walk goes on from them
    // afterwards.
    const Vertices neighbours = GetNeighbours(*end, side == 0 ? 0 : 1);
    RemoveVertex(*end, side);
    // Pushed in reverse so that the neighbours are stripped in edge order.
    for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
      Vertex* next = *it;
      // Tested after the removal: an object with another neighbour left on this side waits until
      // that one is stripped too. A freed drawing is not pushed, so the cascade stops there and
      // leaves it for a layer.
      const bool freed = side == 0 ? !next->HasInEdges() : !next->HasOutEdges();
      if (freed && !IsLayerItem(next->GetItem())) work.push_back(next);
    }
  }
}

// Only the drawings are removed from the graph and recorded, but the list is emptied whatever it
// held. A list without drawings adds no layer.
void TableLayerFinder::RemoveLayer(Vertices& layer, int side) {
  TableLayer drawings;
  for (Vertex* vertex : layer) {
    if (auto drawing = AsDrawing(vertex->GetItem())) {
      drawings.insert(std::move(drawing));
      RemoveVertex(*vertex, side);
    }
  }
  if (!drawings.empty()) layers_->push_back(std::move(drawings));
  layer.clear();
}

void TableLayerFinder::OnIsolated(const std::shared_ptr<ElementWrapper>& item) {
  if (auto drawing = AsDrawing(item)) pending_.insert(std::move(drawing));
}

double TableLayerFinder::GetLayerWeight(const Vertices& layer) {
  // Added up in single precision and widened on return, so weights are compared as rounded to
  // float: 16777216 plus 1 stays 16777216.
  float weight = 0;
  for (const Vertex* vertex : layer) {
    if (const auto* drawing = dynamic_cast<const VectorImageWrapper*>(vertex->GetItem().get()))
      weight += static_cast<float>(drawing->GetWeight());
  }
  return weight;
}

void TableLayerFinder::AddPending(const Vertices& vertices) {
  for (const Vertex* vertex : vertices) OnIsolated(vertex->GetItem());
}

// A drawing that is both a source and a sink is entered once, since the layer keeps one entry per
// ordinal. Clearing after the move leaves `pending_` in a known empty state.
void TableLayerFinder::OnFinished(const Vertices& sources, const Vertices& sinks) {
  AddPending(sources);
  AddPending(sinks);
  if (!pending_.empty()) layers_->push_back(std::move(pending_));
  pending_.clear();
}

}  // namespace Core
