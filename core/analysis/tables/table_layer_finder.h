#pragma once
// Sorts the wrapped objects of a page into stacking layers of drawings. Objects that overlap are
// linked, later over earlier; the graph is then peeled from whichever end of the stack weighs
// less, text and other objects that are not drawings stripped off the ends first, and the drawings
// of each peeled end kept together as one layer. Drawings left isolated on the way, and the two
// ends left at the end, form the last layer.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/analysis/tables/layers_builder.h"
#include "core/analysis/tables/vector_image_cluster.h"
#include "core/analysis/text/element_wrapper.h"

namespace Core {

// Drawings of one layer, in painting order; equal ordinals are one entry.
using TableLayer = VectorImageCluster;

class TableLayerFinder : public LayersBuilder<std::shared_ptr<ElementWrapper>> {
 public:
  // Beyond this many overlaps Build gives up (and makes no layer): table search is skipped.
  static constexpr std::size_t kMaxEdges = 100000;

  // The wrappers stay the caller's; the layers are appended to `layers`.
  TableLayerFinder(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers, std::vector<TableLayer>& layers);

 protected:
  bool HasEdge(const std::shared_ptr<ElementWrapper>& a, const std::shared_ptr<ElementWrapper>& b) override;
  bool IsLayerItem(const std::shared_ptr<ElementWrapper>& item) override;
  // Strips the end and every object that is no drawing and had no other neighbour on that side,
  // with a work list (the cascade can run as deep as the stack is high).
  void ProcessFreeEnd(Vertex& vertex, int side) override;
  void RemoveLayer(Vertices& layer, int side) override;
  void OnIsolated(const std::shared_ptr<ElementWrapper>& item) override;
  double GetLayerWeight(const Vertices& layer) override;
  void OnFinished(const Vertices& sources, const Vertices& sinks) override;

 private:
  void AddPending(const Vertices& vertices);

  TableLayer pending_;
  std::vector<TableLayer>* layers_;
};

}  // namespace Core
