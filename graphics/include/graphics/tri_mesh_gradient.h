#pragma once
// A gradient over a triangle strip: every three consecutive vertices make one triangle, and the
// colour inside a triangle is interpolated between its corners.

#include <vector>

#include "graphics/gradient.h"
#include "graphics/vertex.h"

namespace Graphics {

class TriMeshGradient : public Gradient {
 public:
  // Copies the vertices.
  TriMeshGradient(const Vertex* vertices, unsigned int count);
  TriMeshGradient(const TriMeshGradient&) = default;
  TriMeshGradient& operator=(const TriMeshGradient&) = default;
  ~TriMeshGradient() override;

  Type::Enum GetType() const override { return Type::TriMesh; }

  // No bounds test: the index must be below the count.
  const Vertex& GetVertex(unsigned int index) const { return vertices_[index]; }
  // The first vertex; null when there is none.
  const Vertex* GetVertices() const { return vertices_.empty() ? nullptr : vertices_.data(); }
  unsigned int GetVertexCount() const { return static_cast<unsigned int>(vertices_.size()); }
  // The number of triangles of the strip: the count minus 2, and 0 below three vertices.
  unsigned int GetPrimitiveCount() const;

 private:
  std::vector<Vertex> vertices_;
};

}  // namespace Graphics
