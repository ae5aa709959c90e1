#pragma once
// The clip of one drawing state of a software sub target. Clip operations are only recorded;
// before a fill the list is folded into one geometry and rasterised into an 8-bit coverage mask
// that fills apply as a soft shape mask. A clip without operations has no mask and clips nothing.
// Rectangles along the axes, by far the most common clips (pages, forms, annotations, cells),
// are folded into their common rectangle and make no mask at all: a fill works out their coverage
// as it goes, with the numbers the general combination and the rasteriser would give.

#include <list>
#include <memory>
#include <optional>

#include "graphics/bitmap_base.h"
#include "graphics/enumerations.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "graphics/size.h"
#include "software/sw_color_source.h"
#include "software/sw_rectangle_clip.h"

namespace Graphics {

class SwClipping {
 public:
  SwClipping(const Size<int>& size, float dpiX, float dpiY);
  // A copy for a pushed state: same operations (geometries shared), same mask.
  SwClipping(const SwClipping& other);
  SwClipping& operator=(const SwClipping&) = delete;
  virtual ~SwClipping() = default;

  virtual Size<int> GetSize() const { return size_; }

  void AddOperation(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode, const Matrix& transform);
  // Same operations in the same order: combine modes, transforms (exactly) and equal geometries.
  bool IsEqual(const SwClipping& other) const;
  // Folds the operations and rasterises the mask when it is missing or out of date; rectangles
  // along the axes only become the rectangle's coverage instead.
  void Rasterise();

  bool HasOperations() const { return !operations_.empty(); }
  // Folded for fills: a mask, or a rectangle's coverage whose mask is made only when asked for.
  bool HasMask() const { return mask_ != nullptr || rectangle_.has_value(); }
  // The clip's coverage when it is a rectangle along the axes; fills use it instead of a mask.
  const SwRectangleClip* GetRectangle() const { return rectangle_ ? &*rectangle_ : nullptr; }
  // A rectangle's mask is made on this call.
  const std::shared_ptr<BitmapBase>& GetMask() const;
  // The mask laid over the buffer pixels, 0 outside it.
  std::shared_ptr<SwColorSource> GetMaskSource() const;
  // Where the mask lies over the buffer pixels: a translation by whole pixels.
  const Matrix& GetMaskTransform() const { return maskTransform_; }
  // Buffer pixels where the mask is known to be 255 (a rectangle's inside; empty when not
  // known): a fill there is not clipped at all.
  const Rect<int>& GetOpaqueArea() const { return opaque_; }

 private:
  struct Operation {
    Matrix transform;
    std::shared_ptr<Geometry> geometry;
    CombineMode::Enum mode;
  };

  // The common part of the buffer and the operations when every one intersects with a rectangle
  // along the axes (`empty` when they leave nothing); false for any other clip.
  bool IntersectRectangles(Rect<float>& box, bool& empty) const;

  std::list<Operation> operations_;
  // Made when asked for only, for a rectangle.
  mutable std::shared_ptr<BitmapBase> mask_;
  std::optional<SwRectangleClip> rectangle_;
  std::shared_ptr<Geometry> combined_;
  Matrix maskTransform_;
  Size<int> maskSize_;  // of a rectangle's mask
  Rect<int> opaque_;
  bool copied_ = false;
  bool geometryChanged_ = false;
  Size<int> size_;
  float dpiX_;
  float dpiY_;
};

}  // namespace Graphics
