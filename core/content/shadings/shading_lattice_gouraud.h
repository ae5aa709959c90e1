#pragma once
// Lattice-form triangle mesh (ShadingType 5): rows of VerticesPerRow vertices (at least 2);
// each pair of rows a and b becomes the strip a(0), a(0), b(0), a(1), b(1), ..., a(k), b(k),
// b(k), whose triangles are (a(i), b(i), a(i+1)) and (b(i), a(i+1), b(i+1)). No flags.
#include <vector>

#include "core/content/shadings/shading_gouraud.h"

namespace Core {

class ShadingLatticeGouraud : public ShadingGouraud {
 public:
  ShadingLatticeGouraud() = default;
  ~ShadingLatticeGouraud() override;

  std::int32_t GetShadingType() const override { return 5; }
  std::int32_t GetVerticesPerRow() const { return verticesPerRow_; }

 protected:
  // Raises "Error while loading shading" for a missing VerticesPerRow or one below 2.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;
  bool DecodeNext(MeshBitReader& reader) override;

 private:
  std::int32_t verticesPerRow_ = 0;
  std::vector<Graphics::Vertex> previousRow_;
};

}  // namespace Core
