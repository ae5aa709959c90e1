#pragma once
// Base of the patch meshes (Coons type 6, tensor-product type 7): the stream is decoded once at
// load into patches of 16 control points and four corner colours; every brush maps the patches
// to device space and subdivides them there (PatchSubdivision), so the brush's points are device
// pixels and its transform is the identity. Brush requests share nothing mutable.
#include <array>
#include <atomic>
#include <vector>

#include "core/content/shadings/mesh_layout.h"
#include "core/content/shadings/shading.h"

namespace Core {

class MeshBitReader;

class ShadingPatch : public Shading {
 public:
  struct Patch {
    // P(i, j) at 4i + j: x, y.
    std::array<std::array<float, 2>, 16> points{};
    // Colour values (or the function parameter) of the corners P(0,0), P(0,3), P(3,3), P(3,0).
    std::array<std::array<float, MeshLayout::kMaxColorValues>, 4> colors{};
  };

  ~ShadingPatch() override;

  const std::vector<Patch>& GetPatches() const { return patches_; }
  const MeshLayout& GetLayout() const { return layout_; }
  // Final cells of the last brush built (for tests and measurements).
  std::size_t GetLastCellCount() const { return lastCells_; }

 protected:
  ShadingPatch() = default;

  // Whether the patches carry their four inner points (tensor) or compute them (Coons).
  virtual bool HasInnerPoints() const = 0;

  // An object that is not a stream loads nothing and paints nothing.
  void DoLoad(const PDFObject& object, Repository* repository) override;
  void DoUnload() override;
  std::shared_ptr<Graphics::Brush> MakeBrush(const DrawContext& context, float smoothness) override;

  // Decodes the next patch into the list; false when it added none (the data ended inside it,
  // or it continues an edge of a patch that does not exist).
  bool DecodeNext(MeshBitReader& reader);

  MeshLayout layout_;
  std::vector<Patch> patches_;

 private:
  std::atomic<std::size_t> lastCells_{0};
};

}  // namespace Core
