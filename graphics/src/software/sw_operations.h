#pragma once
// The span operations of the software compositing pipeline. Stages: 1 places the pointers and
// the source shape, 2 applies shape masks, 3 produces the source colour, 4 places the backdrop
// and previous pointers, 5 applies the opacity mask, 6 writes the target.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap_base.h"
#include "software/sw_color_source.h"
#include "software/sw_rectangle_clip.h"
#include "software/sw_soft_mask.h"
#include "software/sw_span_context.h"

namespace Graphics {

// Points the target and previous colour pointers at the span; the pipeline locks the bitmap.
class SwTargetColorOp : public SwOperation {
 public:
  explicit SwTargetColorOp(std::shared_ptr<BitmapBase> bitmap) : SwOperation(1), bitmap_(std::move(bitmap)) {}
  void Process(SwSpanContext& context) override;

 private:
  std::shared_ptr<BitmapBase> bitmap_;
};

// A plane of a layer, locked while the operation lives; its first row holds row `firstRow`.
class SwLockedPlaneOp : public SwOperation {
 public:
  SwLockedPlaneOp(std::int32_t stage, std::shared_ptr<BitmapBase> bitmap, LockMode::Enum mode, std::int32_t firstRow);
  ~SwLockedPlaneOp() override;

 protected:
  std::uint8_t* RowAt(const SwSpanContext& context, int bytesPerPixel) const {
    return locked_.data + static_cast<std::ptrdiff_t>(context.row - firstRow_) * locked_.stride +
           static_cast<std::ptrdiff_t>(context.firstColumn) * bytesPerPixel;
  }

 private:
  std::shared_ptr<BitmapBase> bitmap_;
  LockedData locked_;
  std::int32_t firstRow_;
};

class SwTargetShapeOp : public SwLockedPlaneOp {
 public:
  SwTargetShapeOp(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow)
      : SwLockedPlaneOp(1, std::move(bitmap), LockMode::Write, firstRow) {}
  void Process(SwSpanContext& context) override { context.targetShape = RowAt(context, 1); }
};

class SwTargetAlphaOp : public SwLockedPlaneOp {
 public:
  SwTargetAlphaOp(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow)
      : SwLockedPlaneOp(1, std::move(bitmap), LockMode::Write, firstRow) {}
  void Process(SwSpanContext& context) override { context.targetAlpha = RowAt(context, 1); }
};

class SwGetBackdropColorOp : public SwLockedPlaneOp {
 public:
  SwGetBackdropColorOp(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow)
      : SwLockedPlaneOp(4, std::move(bitmap), LockMode::Read, firstRow) {}
  void Process(SwSpanContext& context) override {
    context.backdropColor = reinterpret_cast<std::uint32_t*>(RowAt(context, 4));
  }
};

class SwGetPreviousColorOp : public SwOperation {
 public:
  SwGetPreviousColorOp() : SwOperation(4) {}
  void Process(SwSpanContext& context) override { context.previousColor = context.backdropColor; }
};

class SwSourceShapeOp : public SwOperation {
 public:
  SwSourceShapeOp() : SwOperation(1) {}
  void Process(SwSpanContext& context) override;
};

class SwSourceColorOp : public SwOperation {
 public:
  explicit SwSourceColorOp(std::shared_ptr<SwColorSource> source) : SwOperation(3), source_(std::move(source)) {}
  void Process(SwSpanContext& context) override;

 private:
  std::shared_ptr<SwColorSource> source_;
};

// Raises "Unsupported soft mask type." for a type outside 0..3.
class SwSoftMaskOp : public SwOperation {
 public:
  SwSoftMaskOp(std::int32_t stage, const SwSoftMask& mask);

 protected:
  // The samples of the span's pixels, read in one call: a colour source depends only on the
  // pixel position, so this equals sampling pixel by pixel.
  const std::uint32_t* Samples(const SwSpanContext& context);
  std::uint32_t Value(std::uint32_t sample) const { return value_(sample); }

 private:
  std::shared_ptr<SwColorSource> source_;
  std::uint32_t (*value_)(std::uint32_t sample);
  std::vector<std::uint32_t> samples_;
};

class SwSoftShapeMaskOp : public SwSoftMaskOp {
 public:
  explicit SwSoftShapeMaskOp(const SwSoftMask& mask) : SwSoftMaskOp(2, mask) {}
  void Process(SwSpanContext& context) override;
};

// A clip that is a rectangle along the axes, as a shape mask of its coverage (RectangleCoverage's
// values, as its mask would hold them), worked out for each span rather than read from a mask.
class SwRectangleClipOp : public SwOperation {
 public:
  // `full`: the buffer pixels of full coverage.
  SwRectangleClipOp(const SwRectangleClip& rectangle, const Rect<int>& full)
      : SwOperation(2), rectangle_(rectangle), full_(full) {}
  void Process(SwSpanContext& context) override;

 private:
  const SwRectangleClip rectangle_;
  const Rect<int> full_;
};

class SwSoftOpacityMaskOp : public SwSoftMaskOp {
 public:
  explicit SwSoftOpacityMaskOp(const SwSoftMask& mask) : SwSoftMaskOp(5, mask) {}
  void Process(SwSpanContext& context) override;
};

class SwBasicCompositeNormalOp : public SwOperation {
 public:
  SwBasicCompositeNormalOp() : SwOperation(6) {}
  void Process(SwSpanContext& context) override;
};

// Same results as SwBasicCompositeNormalOp, four pixels at a time.
class SwBasicCompositeNormalSSE2Op : public SwOperation {
 public:
  SwBasicCompositeNormalSSE2Op() : SwOperation(6) {}
  void Process(SwSpanContext& context) override;
};

class SwBasicCompositeOp : public SwOperation {
 public:
  SwBasicCompositeOp() : SwOperation(6) {}
  void Process(SwSpanContext& context) override;
};

class SwLayerCompositeNormalOp : public SwOperation {
 public:
  explicit SwLayerCompositeNormalOp(bool knockout) : SwOperation(6), knockout_(knockout) {}
  void Process(SwSpanContext& context) override;

 private:
  bool knockout_;
};

class SwLayerCompositeOp : public SwOperation {
 public:
  explicit SwLayerCompositeOp(bool knockout) : SwOperation(6), knockout_(knockout) {}
  void Process(SwSpanContext& context) override;

 private:
  bool knockout_;
};

// The blended colour of two premultiplied pixels (alpha byte 0).
std::uint32_t BlendPixel(const SwSpanContext& context, std::uint32_t backdrop, std::uint32_t source);

}  // namespace Graphics
