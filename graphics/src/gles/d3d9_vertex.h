#pragma once
// One strip vertex: a render-target position in pixels minus 0.5 (pixel centres on integers) and
// a 0xAARRGGBB colour that carries the coverage.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <cstdint>

namespace Graphics {

struct D3D9Vertex {
  float x;
  float y;
  std::uint32_t color;
};
static_assert(sizeof(D3D9Vertex) == 12, "the vertex layout has a stride of 12 bytes");

}  // namespace Graphics
