/*
 * Draws into one pixel buffer and into the layers opened above it, which form a chain through
 * child_. State calls and fills go to the innermost target of that chain; ending a layer removes
 * the last link and draws its result into the target below. A fill brings the cached clip up to
 * date, then takes either the glyph compositor or the full pipeline. The written rows, kept in
 * device rows, limit what a fill changes, so a drawing can be made band by band.
 */
#include "software/sw_sub_target.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/new_shared.h"
#include "software/sw_bitmap_color_source.h"
#include "software/sw_color_source_factory.h"
#include "software/sw_layer_sub_target.h"
#include "software/sw_pipe_line.h"

namespace Graphics {

namespace {
Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

bool IsFinite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e) &&
         std::isfinite(m.f);
}
}  // namespace

// parentRect is in device pixels, while rect_ is relative to its corner: a parent at left 100 and
// a bound starting at 20 give an absolute left of 120, which a nested layer then gets as its
// origin.
SwSubTarget::SwSubTarget(const Rect<int>& parentRect, const LayerParameters& parameters, const Matrix& parentTransform,
                         float dpiX, float dpiY, std::shared_ptr<RasterizerPool> pool)
    : dpiX_(dpiX),
      dpiY_(dpiY),
      parameters_(parameters),
      originX_(parentRect.left),
      originY_(parentRect.top),
      pool_(std::move(pool)) {
  const PixelArea area =
      parameters.bound.GetPixelBound(Size<int>(parentRect.GetWidth(), parentRect.GetHeight()), parentTransform);
  rect_ = area.pixels;
  residual_ = area.transform;
  nonEmpty_ = rect_.right != rect_.left && rect_.bottom != rect_.top;
  DrawingState first;
  first.clip = std::make_shared<SwClipping>(GetSize(), dpiX, dpiY);
  states_.push_back(std::move(first));
}

SwSubTarget::~SwSubTarget() = default;

void SwSubTarget::SetWrittenRows(std::int32_t top, std::int32_t bottom) {
  for (SwSubTarget* target = this; target; target = target->child_.get()) {
    target->writtenTop_ = top;
    target->writtenBottom_ = bottom;
  }
}

// From device rows to rows of this target: written top 100, origin 20 and rect_.top 30 give 50,
// cut to 40 if the target is 40 rows high. 64 bits keep extreme rows from overflowing.
std::int32_t SwSubTarget::LocalTop() const {
  const std::int64_t top = static_cast<std::int64_t>(writtenTop_) - originY_ - rect_.top;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(top, 0, rect_.GetHeight()));
}

std::int32_t SwSubTarget::LocalBottom() const {
  const std::int64_t bottom = static_cast<std::int64_t>(writtenBottom_) - originY_ - rect_.top;
  // Clamping from LocalTop() keeps bottom >= top, so rows wholly outside the target give an empty
  // range, not a reversed one.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, LocalTop(), rect_.GetHeight()));
}

SwSubTarget& SwSubTarget::Innermost() {
  SwSubTarget* target = this;
  while (target->child_) target = target->child_.get();
  return *target;
}

Matrix SwSubTarget::GetDrawingTransform() const {
  const Matrix& state = states_.back().transform;
  return residual_.IsIdentity() ? state : residual_ * state;
}

Matrix SwSubTarget::GetPlacement() const {
  return Translation(static_cast<float>(originX_ + rect_.left), static_cast<float>(originY_ + rect_.top));
}

Rect<int> SwSubTarget::GetAbsoluteRect() const {
  return Rect<int>(rect_.left + originX_, rect_.top + originY_, rect_.right + originX_, rect_.bottom + originY_);
}

void SwSubTarget::PushState() {
  SwSubTarget& target = Innermost();
  DrawingState copy = target.states_.back();
  // The state copy shares its clip by pointer; without a clip of its own, ClipGeometry in the new
  // state would also change the saved one. The masks can stay shared, as they are replaced whole.
  copy.clip = std::make_shared<SwClipping>(*copy.clip);
  target.states_.push_back(std::move(copy));
}

void SwSubTarget::PopState() {
  SwSubTarget& target = Innermost();
  if (target.states_.size() > 1) target.states_.pop_back();
}

std::int32_t SwSubTarget::GetBlendMode() { return Innermost().Current().blendMode; }
void SwSubTarget::SetBlendMode(std::int32_t mode) { Innermost().Current().blendMode = mode; }
std::int32_t SwSubTarget::GetInterpolationMode() { return Innermost().Current().interpolationMode; }

void SwSubTarget::SetInterpolationMode(std::int32_t mode) {
  // Unlike the blend mode, this is set in the current state of every target in the chain, so it
  // still holds once the layer ends.
  for (SwSubTarget* target = this; target; target = target->child_.get()) target->Current().interpolationMode = mode;
}

Matrix SwSubTarget::GetDeviceTransform() {
  SwSubTarget& target = Innermost();
  const Matrix d = target.GetPlacement() * target.residual_;
  return d * target.Current().transform;
}

void SwSubTarget::SetDeviceTransform(const Matrix& transform) {
  SwSubTarget& target = Innermost();
  const Matrix d = target.GetPlacement() * target.residual_;
  // The stored transform leaves out placement and residual, so they are divided out here;
  // GetDeviceTransform multiplies them back in and returns the given matrix, up to rounding.
  target.Current().transform = d.IsIdentity() ? transform : d.GetInverse() * transform;
}

void SwSubTarget::OpenLayer(const LayerParameters& parameters) {
  SwSubTarget& target = Innermost();
  auto child = NewShared<SwLayerSubTarget>(target.GetAbsoluteRect(), parameters, target.GetDrawingTransform(),
                                           target.dpiX_, target.dpiY_, target.pool_);
  // A layer normally gets the colour buffer below it as backdrop. Inside a knockout layer it takes
  // that layer's own backdrop instead, so it does not build on what the layer has drawn so far.
  std::shared_ptr<BitmapBase> backdrop = target.colorBuffer_;
  if (auto* layer = dynamic_cast<SwLayerSubTarget*>(&target)) {
    if (layer->GetParameters().knockout) backdrop = layer->GetBackdropBitmap();
  }
  child->SetBackdropTop(target.bufferTop_);
  // Before its planes are made: they hold the written rows only.
  child->SetWrittenRows(target.writtenTop_, target.writtenBottom_);
  child->SetTargetBitmap(target.nonEmpty_ ? backdrop : nullptr);
  target.child_ = std::move(child);
}

void SwSubTarget::EndLayer() {
  if (!child_) return;
  if (child_->HasLayer()) {
    child_->EndLayer();
    return;
  }
  auto* child = static_cast<SwLayerSubTarget*>(child_.get());
  if (nonEmpty_ && child->IsNonEmpty()) {
    SyncClip();
    // The transform setter reaches only the innermost target, so this is still the transform the
    // layer was opened with.
    const Matrix m = GetDrawingTransform();
    // Taking out the residual's translation leaves the group's offset in this target: m.f 50,
    // residual 10 and held top 16 put the first held row at row 56.
    const Matrix& childResidual = child->GetResidualTransform();
    // The group's planes start at its row GetHeldTop().
    const Matrix t =
        Translation(m.e - childResidual.e, m.f - childResidual.f + static_cast<float>(child->GetHeldTop()));
    auto geometry = NewShared<Geometry>();
    geometry->Rectangle(child->GetParameters().bound);
    auto source = std::make_shared<SwBitmapColorSource>(child->GetResultBitmap(), t, child->GetOpacity());
    child->ReleaseComposedPlanes();
    // The group's shape limits the fill as one more shape mask. It must be gone before the next
    // fill, or later drawing would be masked by a layer that has ended, hence the reset on both
    // paths.
    extraShapeMask_ = std::make_shared<SwSoftMask>(
        SwSoftMask{std::make_shared<SwBitmapColorSource>(child->GetShapeBitmap(), t, 1.0f), SoftMaskType::Alpha});
    try {
      PutDownLayer(*child, geometry, source, m);
    } catch (...) {
      extraShapeMask_.reset();
      child_.reset();
      throw;
    }
    extraShapeMask_.reset();
  }
  child_.reset();
}

void SwSubTarget::PutDownLayer(SwLayerSubTarget& child, const std::shared_ptr<Geometry>& geometry,
                               const std::shared_ptr<SwColorSource>& source, const Matrix& transform) {
  const Rect<int> area = child.GetAbsoluteRect();
  if (!child.GivesBackRows() || area.GetHeight() <= kLayerRowsPutDown) {
    FillWithColorSource(geometry, source, transform);
    return;
  }
  // A large group goes down a few rows at a time, each row as in one pass (only the written rows
  // change), and the rows of its colour and shape that lie above are given back as it goes. The
  // group is read by nearest neighbour along a translation: a few rows of margin are ample.
  constexpr std::int64_t kMargin = 4;
  const std::int32_t top = writtenTop_;
  const std::int32_t bottom = writtenBottom_;
  // Puts the written rows back even when a fill throws, since later fills depend on them.
  struct Restore {
    SwSubTarget& target;
    std::int32_t top, bottom;
    ~Restore() {
      target.writtenTop_ = top;
      target.writtenBottom_ = bottom;
    }
  } restore{*this, top, bottom};
  std::int64_t from = top;
  std::int64_t next = static_cast<std::int64_t>(area.top) + kLayerRowsPutDown;
  // If a step were 128 rows, area rows 100 to 400 and written rows 0 to 1000 would give the bands
  // 0 to 228, 228 to 356 and 356 to 1000: the last runs to bottom because next has passed
  // area.bottom. Steps ending at or above from are skipped.
  while (from < bottom) {
    const std::int64_t to = next < bottom && next < area.bottom ? next : bottom;
    if (to > from) {
      writtenTop_ = static_cast<std::int32_t>(from);
      writtenBottom_ = static_cast<std::int32_t>(to);
      FillWithColorSource(geometry, source, transform);
      // Rows given back are gone for later bands, so the bands must run from top to bottom.
      child.GiveBackRowsAbove(to - kMargin);
      from = to;
    }
    next += kLayerRowsPutDown;
  }
}

void SwSubTarget::Clear(const Color& color) {
  if (child_) {
    child_->Clear(color);
    return;
  }
  if (!nonEmpty_ || !colorBuffer_) return;
  if (bufferTop_ == 0 && LocalTop() == 0 && LocalBottom() == rect_.GetHeight() &&
      colorBuffer_->GetSize().height == rect_.GetHeight()) {
    colorBuffer_->ColorFill(nullptr, color);
    return;
  }
  // Buffer rows count from bufferTop_: local rows 40 to 60 with bufferTop_ 32 become 8 to 28.
  const Rect<int> rows(0, LocalTop() - bufferTop_, colorBuffer_->GetSize().width, LocalBottom() - bufferTop_);
  if (rows.bottom > rows.top) colorBuffer_->ColorFill(&rows, color);
}

// The mask covers the whole target, since later fills anywhere in it may read it, and it is placed
// without the state's transform.
std::shared_ptr<SwSoftMask> SwSubTarget::MakeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  const Rect<float> area(0.0f, 0.0f, static_cast<float>(rect_.GetWidth()), static_cast<float>(rect_.GetHeight()));
  return std::make_shared<SwSoftMask>(SwSoftMask{CreateSwColorSource(brush, GetPlacement(), area), type});
}

void SwSubTarget::SetOpacityMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  SwSubTarget& target = Innermost();
  if (!target.nonEmpty_ || !brush) return;
  target.Current().opacityMask = target.MakeMask(brush, type);
}

void SwSubTarget::SetShapeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type) {
  SwSubTarget& target = Innermost();
  if (!target.nonEmpty_ || !brush) return;
  target.Current().shapeMask = target.MakeMask(brush, type);
}

void SwSubTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  SwSubTarget& target = Innermost();
  if (!target.nonEmpty_ || !geometry) return;
  // The transform is taken now, so later transform changes do not move this clip.
  target.Current().clip->AddOperation(std::move(geometry), mode, target.GetDrawingTransform());
}

// Must run before a fill, as the fills read cachedClip_. Keeping the old object when the clips are
// equal keeps its mask too, which saves rasterising again after a push or pop.
void SwSubTarget::SyncClip() {
  if (!nonEmpty_) return;
  const std::shared_ptr<SwClipping>& clip = Current().clip;
  if (!(cachedClip_ && clip && cachedClip_->IsEqual(*clip))) cachedClip_ = clip;
  if (cachedClip_ && !cachedClip_->HasMask()) cachedClip_->Rasterise();
}

void SwSubTarget::FillGeometry(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Brush>& brush) {
  SwSubTarget& target = Innermost();
  if (!target.nonEmpty_ || !geometry || !brush) return;
  const Matrix m = target.GetDrawingTransform();
  // A transform that is not finite leaves the drawing out.
  if (!IsFinite(m) || !IsFinite(brush->GetTransform())) return;
  // A glyph's mask is placed and cut to the buffer and the written rows as it is composited, so
  // it needs no bound of its own (reckoning one cost about as much as compositing a small glyph).
  if (brush->GetType() == Brush::Type::Solid && geometry->GetStableId() != 0) {
    target.SyncClip();
    if (target.FillGlyph(*geometry, static_cast<const SolidBrush&>(*brush), m)) return;
  }
  const Rect<float> buffer(0.0f, 0.0f, static_cast<float>(target.rect_.GetWidth()),
                           static_cast<float>(target.rect_.GetHeight()));
  // For the margin test below: with LocalTop() 20, a bound ending at 19.5 is kept (20.5 > 20) and
  // one ending at 18.9 is dropped.
  const Rect<float> bound = geometry->GetBound(m);
  if (!Rect<float>::Overlaps(bound, buffer)) return;
  // A fill wholly outside the written rows (a pixel of margin for the bound's rounding) writes
  // nothing: nor is its clip's mask made, which a band of rows above or below it would make anew.
  if (!(bound.bottom + 1.0f > static_cast<float>(target.LocalTop()) &&
        bound.top - 1.0f < static_cast<float>(target.LocalBottom())))
    return;
  target.SyncClip();
  auto source = CreateSwColorSource(brush, target.GetPlacement(), Rect<float>::Intersect(bound, buffer));
  target.FillWithColorSource(geometry, source, m);
}

void SwBasicSubTarget::FillWithColorSource(const std::shared_ptr<Geometry>& geometry,
                                           const std::shared_ptr<SwColorSource>& source, const Matrix& transform) {
  if (!geometry || geometry->IsEmpty() || !colorBuffer_) return;
  auto pipeline = NewShared<SwPipeLine>(geometry, rect_);
  pipeline->SetRows(LocalTop(), LocalBottom());
  pipeline->SetTransform(transform);
  pipeline->SetBlendMode(Current().blendMode);
  pipeline->SetRasterizerPool(pool_);
  pipeline->AddTargetColor(colorBuffer_, bufferTop_);
  pipeline->AddShapeMask(Current().shapeMask);
  pipeline->AddOpacityMask(Current().opacityMask);
  // Set only while EndLayer draws a group; null for ordinary fills.
  pipeline->AddShapeMask(extraShapeMask_);
  pipeline->AddClipMask(cachedClip_);
  pipeline->AddSourceColor(source);
  pipeline->AddBasicComposite();
  pipeline->Run();
}

// Returns whether the mask has been dealt with: true with nothing drawn for an empty target, false
// when the caller must draw the glyph another way.
bool SwSubTarget::FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) {
  SwSubTarget& target = Innermost();
  if (!brush || brush->GetType() != Brush::Type::Solid) return false;
  if (!target.nonEmpty_) return true;
  // Device pixels to this buffer's: only a buffer placed on whole pixels takes the mask as it is.
  if (!target.residual_.IsIdentity()) return false;
  SwGlyphMasks::Placed placed;
  placed.mask = &mask;
  // Device x 150, origin 100, rect_.left 20 and mask.left -2 give 28. 64 bits keep far-off
  // positions from overflowing.
  placed.left = static_cast<std::int64_t>(x) - target.originX_ - target.rect_.left + mask.left;
  placed.top = static_cast<std::int64_t>(y) - target.originY_ - target.rect_.top + mask.top;
  target.SyncClip();
  return target.FillPlacedGlyph(placed, static_cast<const SolidBrush&>(*brush));
}

// The glyph compositor is handed only a colour, a clip and a target, so a state with masks or
// another blend mode must go through the pipeline.
bool SwBasicSubTarget::CanCompositeGlyphs() const {
  const DrawingState& state = states_.back();
  if (state.blendMode != 0 || state.shapeMask || state.opacityMask || extraShapeMask_) return false;
  return colorBuffer_ && PixelFormat::GetBitsPerPixel(colorBuffer_->GetPixelFormat()) == 32;
}

bool SwBasicSubTarget::FillGlyph(const Geometry& geometry, const SolidBrush& brush, const Matrix& transform) {
  if (!CanCompositeGlyphs()) return false;
  // What the pipeline does with these: nothing.
  if (geometry.IsEmpty() || rect_.GetWidth() <= 0 || rect_.GetHeight() <= 0) return true;
  SwGlyphMasks::Placed placed;
  if (!SwGlyphMasks::Place(geometry, transform, placed)) return false;
  return FillPlacedGlyph(placed, brush);
}

bool SwBasicSubTarget::FillPlacedGlyph(const SwGlyphMasks::Placed& placed, const SolidBrush& brush) {
  if (!CanCompositeGlyphs()) return false;
  if (rect_.GetWidth() <= 0 || rect_.GetHeight() <= 0) return true;
  std::optional<SwGlyphCompositor::ClipMask> clip;
  // Settled before the lock, so an unusable clip is reported with nothing drawn yet.
  if (cachedClip_ && cachedClip_->HasMask()) {
    clip.emplace(*cachedClip_);
    if (!clip->IsUsable()) return false;
  }
  const std::uint32_t colour = compositor_.ColourOf(brush);
  const LockedData data = colorBuffer_->Lock(nullptr, static_cast<LockMode::Enum>(LockMode::Read | LockMode::Write));
  struct Unlock {
    BitmapBase* bitmap;
    ~Unlock() { bitmap->Unlock(); }
  } unlock{colorBuffer_.get()};
  // The locked data starts at target row bufferTop_, while the rows passed count from the target's
  // top, so the compositor needs bufferTop_ to find them.
  compositor_.Composite(placed, colour, clip ? &*clip : nullptr,
                        SwGlyphCompositor::Target{data.data, data.stride, rect_.GetWidth(), rect_.GetHeight(),
                                                  LocalTop(), LocalBottom(), bufferTop_});
  return true;
}

}  // namespace Graphics
