#pragma once
// The clip of one hardware drawing state: the list of clip geometries as they were made, and the
// mask that the batches apply. The mask is the clip region rendered once into an anti-aliased
// alpha texture over the region's bounds; it is kept for one target size and resolution and made
// again when the list changes or a target of another size asks for it.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <list>
#include <memory>

#include "gles/d3d9_mask_source.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"
#include "graphics/size.h"

namespace Graphics {

class D3D9Device;
class Geometry;

class D3D9Clipping {
 public:
  explicit D3D9Clipping(std::shared_ptr<D3D9Device> device) : device_(std::move(device)) {}

  // The transform maps the geometry to pixels of the colour texture being drawn.
  void AddClip(const Matrix& transform, std::shared_ptr<Geometry> geometry, CombineMode::Enum mode);
  // The same list (geometries shared) and the same cached mask.
  std::shared_ptr<D3D9Clipping> Clone() const;
  // Same modes, the same transform coefficients and the same or equal geometries, in list order.
  bool IsEqual(const D3D9Clipping& other) const;
  // The mask for a target of width x height pixels; empty when the list is. A clip region that
  // covers no pixel of the target gives a mask that masks everything out. Raises
  // Graphics::Exception when the texture cannot be made or drawn; nothing is cached then.
  std::shared_ptr<D3D9MaskSource> GetMask(int width, int height, float dpiX, float dpiY);
  std::size_t GetClipCount() const { return entries_.size(); }

 private:
  struct Entry {
    Matrix transform;
    std::shared_ptr<Geometry> geometry;
    CombineMode::Enum mode;
  };

  // The clip region in target pixels: the full target combined with every entry in order.
  std::shared_ptr<Geometry> BuildGeometry(int width, int height) const;
  std::shared_ptr<D3D9MaskSource> RenderMask(const std::shared_ptr<Geometry>& region, int width, int height, float dpiX,
                                             float dpiY);

  std::shared_ptr<D3D9Device> device_;
  std::list<Entry> entries_;
  Size<int> size_{0, 0};
  float dpiX_ = 0.0f;
  float dpiY_ = 0.0f;
  std::shared_ptr<D3D9MaskSource> mask_;
};

}  // namespace Graphics
