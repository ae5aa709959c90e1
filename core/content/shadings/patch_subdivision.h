#pragma once
// Turns patches in device space into a triangle strip: each patch starts as one cell that is
// halved in u and in v (forced twice each way, so at least 16 cells) and further while a second
// difference or twist term exceeds the tolerance (0.5 device pixel), depth first, so the final
// cells stay in patch order. Each final cell adds C1, C1, C0, C2, C3, C3: the triangles
// (C1, C0, C2) and (C0, C2, C3) joined by zero-area ones.
//
// Cells come from a memory pool made for one call and released as a whole at its end; nothing
// is shared between calls, so several threads may subdivide the patches of one shading at once.
// A cell stops splitting past kMaxDepth halvings, and once kMaxCells cells are final every
// cell still pending is taken as it is (at most one a level), so patches that map to enormous
// device areas stay bounded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/content/shadings/mesh_layout.h"
#include "graphics/vertex.h"

namespace Core {

struct DevicePatch {
  // P(i, j) at 4i + j, in device pixels.
  std::array<double, 32> points{};
  // Colour values of the corners P(0,0), P(0,3), P(3,3), P(3,0).
  std::array<std::array<float, MeshLayout::kMaxColorValues>, 4> colors{};
};

class PatchSubdivision {
 public:
  static constexpr double kTolerance = 0.5;
  static constexpr int kForcedSplits = 2;
  static constexpr int kMaxDepth = 24;
  static constexpr std::size_t kMaxCells = 200000;

  // `colorOf` turns a corner's colour values into an opaque 0xFFRRGGBB.
  PatchSubdivision(std::int32_t valuesPerVertex, std::function<std::uint32_t(const float*)> colorOf);

  // Appends the strip of one patch; a patch with a coordinate that is not finite adds nothing.
  void Add(const DevicePatch& patch, std::vector<Graphics::Vertex>& strip);
  std::size_t GetFinalCells() const { return finalCells_; }

 private:
  std::int32_t valuesPerVertex_;
  std::function<std::uint32_t(const float*)> colorOf_;
  std::size_t finalCells_ = 0;
};

}  // namespace Core
