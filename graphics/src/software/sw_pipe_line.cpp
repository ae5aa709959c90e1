#include "software/sw_pipe_line.h"

#include <algorithm>
#include <cmath>

#include "base/new_shared.h"
#include "geometry/rasterize_geometry.h"
#include "pixels/rounding_mode_guard.h"
#include "software/sw_blend_functions.h"
#include "software/sw_clipping.h"
#include "software/sw_glyph_masks.h"
#include "startup/runtime_state.h"

namespace Graphics {
namespace {
// A fine fill is rasterised this many times wider and taller: 32 x 32 samples per pixel.
constexpr std::int32_t kFine = 4;
}  // namespace

SwPipeLine::SwPipeLine(std::shared_ptr<Geometry> geometry, const Rect<int>& bounds)
    : width_(std::max(0, bounds.GetWidth())), height_(std::max(0, bounds.GetHeight())), geometry_(std::move(geometry)) {
  context_.blendFunction = GetSwBlendFunction(0);
  fine_ = geometry_ && geometry_->GetFineCoverage();
  if (fine_) fineSums_.assign(static_cast<std::size_t>(width_), 0);
  fineFirst_ = width_;
  rowBottom_ = height_;
}

void SwPipeLine::SetRows(std::int32_t top, std::int32_t bottom) {
  rowTop_ = std::clamp(top, 0, height_);
  rowBottom_ = std::clamp(bottom, rowTop_, height_);
}

void SwPipeLine::SizeSpanBuffers(std::int32_t longest) {
  const auto size = static_cast<std::size_t>(std::max(longest, 0));
  shapeBuffer_.resize(size);
  colorBuffer_.resize(size);
  context_.shapeBuffer = shapeBuffer_.data();
  context_.colorBuffer = colorBuffer_.data();
}

void SwPipeLine::SetBlendMode(std::int32_t mode) {
  blendMode_ = mode;
  context_.blendFunction = GetSwBlendFunction(mode);
}

void SwPipeLine::Insert(std::shared_ptr<SwOperation> operation) {
  const std::int32_t stage = operation->GetStage();
  // After the operations of the same stage already there. A pipeline holds a handful: room for
  // them is made once rather than node by node.
  if (operations_.empty()) {
    operations_.reserve(8);
    ordered_.reserve(8);
  }
  const auto at = std::upper_bound(operations_.begin(), operations_.end(), stage,
                                   [](std::int32_t s, const auto& entry) { return s < entry.first; });
  ordered_.insert(ordered_.begin() + (at - operations_.begin()), operation.get());
  operations_.emplace(at, stage, std::move(operation));
}

void SwPipeLine::AddTargetColor(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow) {
  targetColor_ = bitmap;
  context_.targetFirstRow = firstRow;
  Insert(NewShared<SwTargetColorOp>(std::move(bitmap)));
}

void SwPipeLine::AddTargetShape(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow) {
  targetShape_ = bitmap;
  Insert(NewShared<SwTargetShapeOp>(std::move(bitmap), firstRow));
}

void SwPipeLine::AddTargetAlpha(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow) {
  targetAlpha_ = bitmap;
  Insert(NewShared<SwTargetAlphaOp>(std::move(bitmap), firstRow));
}

void SwPipeLine::AddBackdrop(std::shared_ptr<BitmapBase> bitmap, std::int32_t firstRow) {
  backdrop_ = bitmap;
  Insert(NewShared<SwGetBackdropColorOp>(std::move(bitmap), firstRow));
}

void SwPipeLine::AddSourceColor(std::shared_ptr<SwColorSource> source) {
  Insert(NewShared<SwSourceColorOp>(std::move(source)));
}

void SwPipeLine::AddPreviousFromBackdrop() { Insert(NewShared<SwGetPreviousColorOp>()); }

void SwPipeLine::AddShapeMask(const std::shared_ptr<SwSoftMask>& mask) {
  if (mask) Insert(NewShared<SwSoftShapeMaskOp>(*mask));
}

void SwPipeLine::AddOpacityMask(const std::shared_ptr<SwSoftMask>& mask) {
  if (mask) Insert(NewShared<SwSoftOpacityMaskOp>(*mask));
}

void SwPipeLine::AddClipMask(const std::shared_ptr<SwClipping>& clipping) {
  if (!clipping) return;
  if (const SwRectangleClip* rectangle = clipping->GetRectangle()) {
    clipRectangle_ = *rectangle;
    Insert(NewShared<SwRectangleClipOp>(*rectangle, clipping->GetOpaqueArea()));
    return;
  }
  if (!clipping->HasMask()) return;
  Insert(NewShared<SwSoftShapeMaskOp>(SwSoftMask{clipping->GetMaskSource(), SoftMaskType::Alpha}));
}

void SwPipeLine::AddShapeFill() { Insert(NewShared<ShapeFilleOp>()); }

void SwPipeLine::AddBasicComposite() {
  Insert(NewShared<SwSourceShapeOp>());
  if (blendMode_ != 0) {
    Insert(NewShared<SwBasicCompositeOp>());
  } else if (IsSSE2Available()) {
    Insert(NewShared<SwBasicCompositeNormalSSE2Op>());
  } else {
    Insert(NewShared<SwBasicCompositeNormalOp>());
  }
}

void SwPipeLine::AddLayerComposite(bool knockout) {
  // A layer's shape and alpha take every span, covered or not.
  layerComposite_ = true;
  Insert(NewShared<SwSourceShapeOp>());
  if (blendMode_ != 0) {
    Insert(NewShared<SwLayerCompositeOp>(knockout));
  } else {
    Insert(NewShared<SwLayerCompositeNormalOp>(knockout));
  }
}

namespace {
// Unlocks the target colour bitmap however the pass ends.
struct TargetLock {
  BitmapBase* bitmap = nullptr;
  ~TargetLock() {
    if (bitmap) bitmap->Unlock();
  }
};
}  // namespace

void SwPipeLine::Run() {
  if (!geometry_ || width_ <= 0 || rowBottom_ <= rowTop_) return;
  // The target is locked once for the whole pass rather than around every span: the pixels and
  // their addresses are the same either way.
  TargetLock lock;
  if (targetColor_) {
    const LockedData data = targetColor_->Lock(nullptr, static_cast<LockMode::Enum>(LockMode::Read | LockMode::Write));
    lock.bitmap = targetColor_.get();
    context_.targetBase = data.data;
    context_.targetStride = data.stride;
  }
  if (clipRectangle_ && !layerComposite_) {
    // Outside the rectangle every shape comes out 0, which composites to nothing: only its rows
    // are rasterised (as written rows are) and only its columns composited.
    const Rect<std::int32_t> area = clipRectangle_->GetArea();
    if (!(area.left < area.right && area.top < area.bottom)) return;
    SetRows(std::max(rowTop_, area.top), std::min(rowBottom_, area.bottom));
    if (rowBottom_ <= rowTop_) return;
    spanLeft_ = area.left;
    spanRight_ = area.right;
    trimSpans_ = true;
  }
  RoundingModeGuard rounding;
  if (geometry_->GetStableId() != 0 && RunCached()) return;
  if (fine_) {
    // The rasteriser's rows are exact integers whatever its first row: limiting them to the
    // written ones leaves those as they are.
    RasterizeGeometry(Matrix(kFine, 0, 0, kFine, 0, 0) * transform_,
                      Rect<float>(0.0f, static_cast<float>(rowTop_ * kFine), static_cast<float>(width_ * kFine),
                                  static_cast<float>(rowBottom_ * kFine)),
                      geometry_, shared_from_this(), pool_);
    FlushFineRow();
    return;
  }
  RasterizeGeometry(
      transform_,
      Rect<float>(0.0f, static_cast<float>(rowTop_), static_cast<float>(width_), static_cast<float>(rowBottom_)),
      geometry_, shared_from_this(), pool_);
}

bool SwPipeLine::RunCached() {
  SwGlyphMasks::Placed placed;
  std::shared_ptr<const SwCoverageMask> own;
  if (!SwGlyphMasks::Place(*geometry_, transform_, placed) &&
      !SwGlyphMasks::PlaceUncached(*geometry_, transform_, Rect<int>(0, rowTop_, width_, rowBottom_), placed, own)) {
    return false;
  }
  const SwCoverageMask& mask = *placed.mask;
  const std::int64_t left = placed.left, top = placed.top;
  // No span is longer than the mask: a glyph needs no buffers as wide as the page.
  SizeSpanBuffers(std::min(mask.width, width_));
  for (std::int32_t r = 0; r < mask.height; ++r) {
    const std::int64_t row = top + r;
    if (row < rowTop_ || row >= rowBottom_) continue;
    const std::uint8_t* paint = mask.paint.data() + static_cast<std::size_t>(r) * mask.width;
    const std::int32_t first = static_cast<std::int32_t>(std::clamp<std::int64_t>(-left, 0, mask.width));
    const std::int32_t end = static_cast<std::int32_t>(std::clamp<std::int64_t>(width_ - left, 0, mask.width));
    for (std::int32_t x = first; x < end;) {
      const std::uint8_t value = paint[x];
      std::int32_t next = x + 1;
      while (next < end && paint[next] == value) ++next;
      if (value != 0) {
        ProcessSpan(static_cast<std::int32_t>(row), static_cast<std::int32_t>(left + x),
                    static_cast<std::int32_t>(left + next), value);
      }
      x = next;
    }
  }
  return true;
}

void SwPipeLine::AddCoverageRow(std::int32_t row, const std::shared_ptr<CoverageBuffer>& coverage) {
  if (fine_) {
    // The rasteriser also hands the sample row just above its first row: it stays unwritten.
    if (row >= rowTop_ * kFine && row < rowBottom_ * kFine && coverage) AddFineCoverageRow(row, *coverage);
    return;
  }
  if (row < rowTop_ || row >= rowBottom_ || !coverage) return;
  coverage->ForEachRun([&](std::int32_t x, std::int32_t nextX, std::int32_t count) {
    if (nextX <= 0 || x >= width_) return;
    ProcessSpan(row, std::max(x, 0), std::min(nextX, width_), (count * 256 / 64 - 1) & 0xFF);
  });
}

void SwPipeLine::ExpectPixels(std::int32_t firstRow, std::int32_t endRow, std::int32_t firstColumn,
                              std::int32_t endColumn) {
  // A large pass has its rows' memory fetched in order anyway; its prefetches would only add up.
  constexpr std::int64_t kMostLines = 512;
  if (fine_ || context_.targetBase == nullptr) return;
  const std::int32_t top = std::max(firstRow, rowTop_);
  const std::int32_t bottom = std::min(endRow, rowBottom_);
  const std::int32_t left = std::max(firstColumn, 0);
  const std::int32_t right = std::min(endColumn, width_);
  if (bottom <= top || right <= left) return;
  const std::int64_t bytes = static_cast<std::int64_t>(right - left) * 4;
  const std::int64_t lines = bytes / 64 + 2;
  if (lines * (bottom - top) > kMostLines) return;
  for (std::int32_t row = top; row < bottom; ++row) {
    const std::uint8_t* first = context_.targetBase +
                                static_cast<std::ptrdiff_t>(row - context_.targetFirstRow) * context_.targetStride +
                                static_cast<std::ptrdiff_t>(left) * 4;
    for (std::int64_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(first + offset, 1, 3);
    __builtin_prefetch(first + bytes - 1, 1, 3);
  }
}

void SwPipeLine::AddFineCoverageRow(std::int32_t row, const CoverageBuffer& coverage) {
  // Rows come top down; the sums belong to one pixel row until a row of the next one arrives.
  if (row / kFine != fineRow_) {
    FlushFineRow();
    fineRow_ = row / kFine;
  }
  const std::int32_t end = width_ * kFine;
  coverage.ForEachRun([&](std::int32_t x, std::int32_t nextX, std::int32_t count) {
    x = std::max(x, 0);
    nextX = std::min(nextX, end);
    if (nextX <= x) return;
    fineFirst_ = std::min(fineFirst_, x / kFine);
    fineLast_ = std::max(fineLast_, (nextX - 1) / kFine);
    for (std::int32_t sx = x; sx < nextX;) {
      const std::int32_t pixel = sx / kFine;
      const std::int32_t stop = std::min(nextX, (pixel + 1) * kFine);
      fineSums_[static_cast<std::size_t>(pixel)] += count * (stop - sx);
      sx = stop;
    }
  });
}

void SwPipeLine::FlushFineRow() {
  // Runs of equal paint; a full pixel (1024 samples) paints 255, as a full coarse one does.
  const auto paintAt = [this](std::int32_t x) { return std::min(fineSums_[static_cast<std::size_t>(x)] / 4, 255); };
  for (std::int32_t x = fineFirst_; x <= fineLast_;) {
    const std::int32_t paint = paintAt(x);
    std::int32_t next = x + 1;
    while (next <= fineLast_ && paintAt(next) == paint) ++next;
    if (paint > 0) ProcessSpan(fineRow_, x, next, paint);
    x = next;
  }
  if (fineLast_ >= fineFirst_) std::fill(fineSums_.begin() + fineFirst_, fineSums_.begin() + fineLast_ + 1, 0);
  fineFirst_ = width_;
  fineLast_ = -1;
}

void SwPipeLine::ProcessSpan(std::int32_t row, std::int32_t x0, std::int32_t x1, std::int32_t coverage) {
  if (trimSpans_) {
    x0 = std::max(x0, spanLeft_);
    x1 = std::min(x1, spanRight_);
    if (x1 <= x0) return;
  }
  // The buffers grow with the spans, by doubling up to the width: a small shape's pipeline
  // neither allocates nor clears buffers as wide as the page.
  const auto length = static_cast<std::size_t>(x1 - x0);
  if (length > shapeBuffer_.size()) {
    SizeSpanBuffers(static_cast<std::int32_t>(
        std::min(static_cast<std::size_t>(width_), std::max({length, 2 * shapeBuffer_.size(), std::size_t{64}}))));
  }
  context_.row = row;
  context_.firstColumn = x0;
  context_.endColumn = x1;
  context_.coverage = coverage;
  for (SwOperation* operation : ordered_) operation->Process(context_);
}

}  // namespace Graphics
