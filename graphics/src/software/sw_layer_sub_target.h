#pragma once
// A transparency group of the software back end: drawing between BeginLayer and EndLayer goes
// into the group's own colour, shape and alpha buffers over a copy of its initial backdrop (or
// transparent black when isolated); EndLayer composites the result into the parent as one object.
// The buffers hold only the rows written while the group is open (a band's rows), not its whole area.

#include <memory>

#include "bitmaps/sys_mem_bitmap.h"
#include "software/sw_sub_target.h"

namespace Graphics {

class SwLayerSubTarget : public SwSubTarget {
 public:
  SwLayerSubTarget(const Rect<int>& parentRect, const LayerParameters& parameters, const Matrix& parentTransform,
                   float dpiX, float dpiY, std::shared_ptr<RasterizerPool> pool);

  void Clear(const Color& color) override;
  // Composes the group result in place in the colour buffer.
  std::shared_ptr<BitmapBase> GetResultBitmap() override;
  std::shared_ptr<BitmapBase> GetShapeBitmap() override { return shapeBuffer_; }
  // After GetResultBitmap, putting the group down needs only its colour and shape: the alpha and
  // the backdrop's copy are given back first, so that they are not held while it is put down.
  void ReleaseComposedPlanes();
  // While the group is put down: its colour and shape above absolute device row `row` are read no
  // more, and the pages among them go back to the system.
  void GiveBackRowsAbove(std::int64_t row);
  // Whether its colour is large enough to be mapped from the system, so that rows given back lower
  // what the group holds while it is put down.
  bool GivesBackRows() const;
  // Takes the backdrop from the parent's bitmap, whose first row is the parent's row `top` (set
  // before SetTargetBitmap); the rows it does not hold start transparent.
  void SetBackdropTop(std::int32_t top) { backdropTop_ = top; }
  void SetTargetBitmap(std::shared_ptr<BitmapBase> bitmap) override;
  void FillWithColorSource(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<SwColorSource>& source,
                           const Matrix& transform) override;
  float GetOpacity() const override { return opacity_; }
  // The row of the group's area that the first row of its planes holds.
  std::int32_t GetHeldTop() const { return bufferTop_; }

  std::shared_ptr<BitmapBase> GetBackdropBitmap() const { return backdropBuffer_; }
  const Matrix& GetResidualTransform() const { return residual_; }
  const LayerParameters& GetParameters() const { return parameters_; }

 private:
  // The planes, over the group's columns and the written rows.
  void MakePlanes();

  float opacity_;
  std::int32_t backdropTop_ = 0;
  // The rows of the colour and shape already given back, from the top.
  std::int32_t givenBack_ = 0;
  // Taken at their first write: rows the group never paints stay pages not yet written (which
  // read as zero without being held), and a backdrop that is transparent throughout is no copy.
  std::shared_ptr<SysMemBitmap> backdropBuffer_;
  std::shared_ptr<SysMemBitmap> alphaBuffer_;
  std::shared_ptr<SysMemBitmap> shapeBuffer_;
};

}  // namespace Graphics
