#pragma once
// One fill of the software back end: the receiver of the rasteriser's coverage rows and an
// ordered chain of span operations run on every span of equal coverage. Built, filled with
// operations, run once and dropped, on one thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/rasterization_sink.h"
#include "geometry/rasterizer_pool.h"
#include "graphics/bitmap_base.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "software/sw_color_source.h"
#include "software/sw_coverage_cache.h"
#include "software/sw_operations.h"
#include "software/sw_rectangle_clip.h"
#include "software/sw_soft_mask.h"

namespace Graphics {

class SwClipping;

class SwPipeLine : public std::enable_shared_from_this<SwPipeLine>, public RasterizationSink {
 public:
  // Span coordinates are pixels of the target bitmaps, whose origin is the top-left corner of
  // `bounds`; only its width and height matter.
  SwPipeLine(std::shared_ptr<Geometry> geometry, const Rect<int>& bounds);

  void SetTransform(const Matrix& transform) { transform_ = transform; }
  // Only rows [top, bottom) of the bounds are written; every other row is left as it is, and the
  // written ones come out as a fill of all rows gives them.
  void SetRows(std::int32_t top, std::int32_t bottom);
  void SetBlendMode(std::int32_t mode);
  std::int32_t GetBlendMode() const { return blendMode_; }
  // Working memory of the rasteriser, reused from fill to fill by the owner.
  void SetRasterizerPool(std::shared_ptr<RasterizerPool> pool) { pool_ = std::move(pool); }

  // `firstRow` is the row of the bitmap's first row: rows above it and below its last are never
  // read or written, as the rows set (SetRows) lie within it.
  void AddTargetColor(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow = 0);
  void AddTargetShape(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow = 0);
  void AddTargetAlpha(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow = 0);
  void AddBackdrop(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow = 0);
  void AddSourceColor(std::shared_ptr<SwColorSource> source);
  void AddPreviousFromBackdrop();
  void AddShapeMask(const std::shared_ptr<SwSoftMask>& mask);
  void AddOpacityMask(const std::shared_ptr<SwSoftMask>& mask);
  // The clip's mask as a shape mask; a rectangle's coverage worked out span by span instead, and
  // in a basic composite nothing done outside the rectangle.
  void AddClipMask(const std::shared_ptr<SwClipping>& clipping);
  void AddShapeFill();
  void AddBasicComposite();
  void AddLayerComposite(bool knockout);

  // Rasterises the geometry under the transform and runs the operations on every span, with
  // truncating rounding in force. A geometry with a stable id whose pixels fit a small mask (a
  // glyph) takes its coverage from SwCoverageCache instead: exact areas, its origin moved down to a
  // quarter pixel across and to a whole pixel row.
  void Run();

  void AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) override;
  // Prefetches the target's pixels of a small pass: scattered small shapes otherwise wait on
  // memory at every row they composite.
  void ExpectPixels(std::int32_t firstRow, std::int32_t endRow, std::int32_t firstColumn,
                    std::int32_t endColumn) override;
  bool AcceptsTrapezoids() override { return false; }
  void AddTrapezoid(float, float, float, float, float, float, float, float) override {}

 private:
  void Insert(std::shared_ptr<SwOperation> operation);
  void ProcessSpan(std::int32_t row, std::int32_t x0, std::int32_t x1, std::int32_t coverage);
  // A fine fill is rasterised four times wider and taller: four by four of its pixels sum into
  // one of the target's, sent when its last row is in.
  void AddFineCoverageRow(std::int32_t row, const CoverageBuffer& coverage);
  void FlushFineRow();
  // The span operations' buffers, for spans up to `longest` pixels.
  void SizeSpanBuffers(std::int32_t longest);
  // The cached path of Run (SwGlyphMasks); false when the fill does not fit a mask.
  bool RunCached();

  SwSpanContext context_;
  std::int32_t width_;
  std::int32_t height_;
  Matrix transform_;
  std::int32_t blendMode_ = 0;
  std::shared_ptr<Geometry> geometry_;
  // By stage, in the order added within a stage.
  std::vector<std::pair<std::int32_t, std::shared_ptr<SwOperation>>> operations_;
  std::vector<SwOperation*> ordered_;
  std::shared_ptr<BitmapBase> targetColor_;
  std::shared_ptr<BitmapBase> targetShape_;
  std::shared_ptr<BitmapBase> targetAlpha_;
  std::shared_ptr<BitmapBase> backdrop_;
  std::shared_ptr<RasterizerPool> pool_;
  std::vector<std::uint8_t> shapeBuffer_;
  std::vector<std::uint32_t> colorBuffer_;
  bool fine_ = false;
  std::vector<std::int32_t> fineSums_;  // per pixel of the row: covered samples, 0 to 1024
  std::int32_t fineRow_ = -1;
  std::int32_t fineFirst_ = 0;  // the columns with sums
  std::int32_t fineLast_ = -1;
  std::int32_t rowTop_ = 0;  // the written rows
  std::int32_t rowBottom_;
  // The pixels of a rectangle clip's coverage, when spans outside it may be left out.
  std::optional<SwRectangleClip> clipRectangle_;
  bool layerComposite_ = false;
  std::int32_t spanLeft_ = 0;
  std::int32_t spanRight_ = 0;
  bool trimSpans_ = false;
};

}  // namespace Graphics
