#pragma once
// Base of the triangle meshes (free-form type 4, lattice type 5): the stream is decoded once at
// load into one triangle strip whose vertices carry RGB; separate triangles are joined by
// repeated vertices (zero-area triangles). The brush is a triangle-mesh gradient of the strip
// under the render target's transform; brushes only read the strip.
#include <vector>

#include "core/content/shadings/mesh_layout.h"
#include "core/content/shadings/shading.h"
#include "graphics/vertex.h"

namespace Core {

class MeshBitReader;

class ShadingGouraud : public Shading {
 public:
  ~ShadingGouraud() override;

  const std::vector<Graphics::Vertex>& GetStrip() const { return strip_; }
  const MeshLayout& GetLayout() const { return layout_; }

 protected:
  ShadingGouraud() = default;

  // Decodes the next triangle or row; false when it decoded nothing.
  virtual bool DecodeNext(MeshBitReader& reader) = 0;

  // The common load: the stream (else "Error while loading shading" naming `loader`), the base
  // entries, the layout and the decoding of the whole data.
  void LoadMesh(const PDFObject& object, Repository* repository, bool readFlag, const char* loader);
  void DoUnload() override;
  std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) override;

  // Position and colour of the next vertex; false when the data ends first.
  bool ReadVertex(MeshBitReader& reader, Graphics::Vertex& vertex) const;
  // Appends the triangle, joined to what is there by zero-area triangles.
  void AppendTriangle(const Graphics::Vertex& p, const Graphics::Vertex& q, const Graphics::Vertex& r);

  MeshLayout layout_;
  std::vector<Graphics::Vertex> strip_;
};

}  // namespace Core
