#pragma once
// Decides for one Word page which objects stay in the main text flow and which float behind or in
// front of it. Overlapping objects are linked, later (painted on top) over earlier; what is not
// flowing text is peeled off the top and the bottom of each stack, climbing through whatever the
// removal exposes; where flowing text still overlaps, the lighter of its exposed sides (by area)
// floats and the rest flows. The flow keeps the page's order; both floating lists run from the
// lowest object to the highest.

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/analysis/tables/layers_builder.h"
#include "main/convert/word/objects/extracted_object.h"

namespace Converter::WordConverter {

class TextLayersBuilder : public Core::LayersBuilder<std::shared_ptr<ExtractedObject>> {
 public:
  using Object = std::shared_ptr<ExtractedObject>;
  using Objects = std::vector<Object>;
  // Objects closer than this (centimetres) in either direction do not overlap.
  static constexpr float kMinOverlap = 0.0001f;
  // A page whose objects overlap one another more often than this is not layered: its text flows
  // and the rest floats behind it, so that the graph never grows with the square of the page.
  static constexpr std::size_t kMaxEdges = 1000000;

  // The output vectors are borrowed and must outlive the builder.
  TextLayersBuilder(const Objects& objects, Objects& mainFlow, Objects& behindText, Objects& inFront);

  // Places every object in exactly one of the three lists.
  void Run();

  static bool IsConnected(const ExtractedObject& a, const ExtractedObject& b);

 protected:
  bool HasEdge(const Object& a, const Object& b) override;
  bool IsLayerItem(const Object& item) override;
  void ProcessFreeEnd(Vertex& vertex, int side) override;
  void RemoveLayer(Vertices& layer, int side) override;
  void OnIsolated(const Object& item) override;
  double GetLayerWeight(const Vertices& layer) override;
  void OnFinished(const Vertices& sources, const Vertices& sinks) override;

 private:
  void Float(const Object& object, int side);

  const Objects* objects_;
  Objects* mainFlow_;
  Objects* behindText_;
  Objects* inFront_;
  // Floating objects taken at the top, highest first: they go to the in-front list's front in
  // reverse, as if each had been inserted there in turn.
  Objects topDown_;
  std::unordered_set<const ExtractedObject*> placed_;
};

}  // namespace Converter::WordConverter
