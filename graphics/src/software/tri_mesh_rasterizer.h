#pragma once
// Draws triangle-mesh gradients into 32-bit premultiplied bitmaps: each triangle's vertex colours
// are interpolated linearly across it (Gouraud shading), and covered pixels are replaced, not
// blended. A pixel belongs to a triangle when its centre lies inside; a centre exactly on a left
// or top edge is drawn, one on a right or bottom edge is not, so triangles that share an edge
// never both draw a pixel on it.

#include <cstdint>
#include <memory>

#include "graphics/bitmap_base.h"
#include "graphics/matrix.h"
#include "graphics/tri_mesh_gradient.h"
#include "graphics/vertex.h"

namespace Graphics {

// Draws every triangle of the strip (vertices i - 2, i - 1, i) with the positions mapped through
// `transform`; pixels no triangle covers keep their value. The target must have 32 bits per pixel
// ("Bad pixel format" otherwise).
void RasterizeTriMesh(const std::shared_ptr<TriMeshGradient>& gradient, const std::shared_ptr<BitmapBase>& target,
                      const Matrix& transform);

// Draws one triangle given in device pixels into the width x height block of 32-bit pixels whose
// first row is at `firstRow`, rows `stride` bytes apart.
void RasterizeGouraudTriangle(const Vertex& a, const Vertex& b, const Vertex& c, int width, int height,
                              std::uint8_t* firstRow, int stride);

}  // namespace Graphics
