/*
 * Turns a cell of page content into a brush. Loading checks the box and the steps, then parses the
 * content against the pattern's own resources. CreateBrush combines the pattern matrix with the
 * target's transform, chooses between a repeating tile and a bitmap of the visible area, and
 * stores the result in the brush cache. Both bitmaps are filled through DrawCell, which clips and
 * draws the content at one offset. A cell may itself paint with patterns, so a stack of active
 * patterns for each thread stops recursion before the drawing lock is taken.
 */
#include "core/content/patterns/pattern_tiling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "graphics/solid_brush.h"

namespace Core {
namespace {

[[noreturn]] void ThrowLoadError() {
  KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::PatternTiling::DoLoad",
                  "Error while loading pattern");
}

// The tiling patterns being drawn on this thread, innermost last.
thread_local std::vector<const PatternTiling*> drawing;

// Marks a pattern as being drawn for as long as the object lives. Both checks throw before the
// push, so a refused scope leaves the stack as it was: no destructor runs for an object whose
// constructor threw. Another worker drawing the same pattern has its own stack and does not count
// as self-use.
class DrawingScope {
 public:
  explicit DrawingScope(const PatternTiling* pattern) {
    if (std::find(drawing.begin(), drawing.end(), pattern) != drawing.end()) {
      KELO_CORE_THROW(CContent_Stream_Exception, ObjectError::CannotLoad, "Core::PatternTiling::CreateBrush",
                      "Error while drawing pattern: the pattern uses itself");
    }
    // With a limit of 8, the ninth pattern in the nest is refused.
    if (static_cast<int>(drawing.size()) >= PatternTiling::kMaxNesting) {
      KELO_CORE_THROW(CContent_Stream_Exception, ObjectError::CannotLoad, "Core::PatternTiling::CreateBrush",
                      "Error while drawing pattern: patterns nest too deeply");
    }
    drawing.push_back(pattern);
  }
  ~DrawingScope() { drawing.pop_back(); }
  // A copy would pop an entry it never pushed.
  DrawingScope(const DrawingScope&) = delete;
  DrawingScope& operator=(const DrawingScope&) = delete;
};

// The result is finite and above zero, which the divisions in DrawTiles and MakeTileBrush rely on.
// A step of -6 reads as 6.
float ReadStep(const PDFObject& object, const char* key, IObjectSource* file) {
  const PDFObject* value = PDFObjectLoad::GetEntry(object, key);
  const PDFObjectNumber* number = value ? value->ToNumber(file) : nullptr;
  if (!number) ThrowLoadError();
  // A negative step repeats the same cells the other way round.
  const float step = std::fabs(number->AsReal());
  // Written as a negated comparison so that NaN is refused along with zero.
  if (!(step > 0) || !std::isfinite(step)) ThrowLoadError();
  return step;
}

// The premultiplied pixels of `drawn` averaged over boxes down to width x height (each a whole
// multiple of the drawn size or the same).
std::shared_ptr<Graphics::Bitmap> Average(Graphics::Bitmap& drawn, int width, int height) {
  const Graphics::Size<int> size = drawn.GetSize();
  const int boxWidth = size.width / width, boxHeight = size.height / height;
  auto averaged = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                     96.0f, 96.0f);
  const Graphics::LockedData from = drawn.Lock(nullptr, Graphics::LockMode::Read);
  const Graphics::LockedData to = averaged->Lock(nullptr, Graphics::LockMode::Write);
  const auto count = static_cast<std::uint64_t>(boxWidth) * static_cast<std::uint64_t>(boxHeight);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Premultiplied values weight each colour by its coverage, so transparent samples add
      // nothing and cannot tint the average.
      std::uint64_t sums[4] = {0, 0, 0, 0};
      for (int v = y * boxHeight; v < (y + 1) * boxHeight; ++v) {
        const std::uint8_t* row = from.data + static_cast<std::ptrdiff_t>(v) * from.stride;
        for (int u = x * boxWidth; u < (x + 1) * boxWidth; ++u) {
          for (int channel = 0; channel < 4; ++channel) sums[channel] += row[u * 4 + channel];
        }
      }
      std::uint8_t* out = to.data + static_cast<std::ptrdiff_t>(y) * to.stride + x * 4;
      // Adding half the count rounds to the nearest value: 16 samples, 8 of them 255, sum to 2040,
      // and (2040 + 8) / 16 gives 128.
      for (int channel = 0; channel < 4; ++channel)
        out[channel] = static_cast<std::uint8_t>((sums[channel] + count / 2) / count);
    }
  }
  averaged->Unlock();
  drawn.Unlock();
  return averaged;
}

Graphics::Matrix ToGraphics(const Math::Matrix& matrix) {
  Graphics::Matrix out;
  return ToGraphicsMatrix(out, matrix);
}

}  // namespace

// Defined here, where PageRepository and PageElementSequence are complete types, as deleting the
// unique_ptr members requires.
PatternTiling::PatternTiling() = default;
PatternTiling::~PatternTiling() = default;

void PatternTiling::DoLoad(const PDFObject& object, Repository* repository) {
  DoUnload();
  Pattern::DoLoad(object, repository);
  IObjectSource* file = FileOf(repository);
  // Accepts only entries that resolve to an integer; a real number or a missing entry gives the
  // fallback.
  auto integer = [&](const char* key, std::int32_t fallback) {
    const PDFObject* value = PDFObjectLoad::GetEntry(object, key);
    value = value ? value->Resolve(file) : nullptr;
    return value && value->GetType() == EPOT_Int
               ? static_cast<std::int32_t>(static_cast<const PDFObjectInt&>(*value).GetValue())
               : fallback;
  };
  paintType_ = integer("PaintType", 1);
  tilingType_ = integer("TilingType", 1);
  const PDFObject* box = PDFObjectLoad::GetEntry(object, "BBox");
  box = box ? box->Resolve(file) : nullptr;
  if (!box || box->GetType() != EPOT_Array) ThrowLoadError();
  bbox_ = static_cast<const PDFObjectArray&>(*box).GetRectangle(file);
  // Puts the corners in order first, so a box given by any two opposite corners passes the area
  // check and suits the cell arithmetic.
  bbox_.Normalize();
  if (bbox_.IsEmpty() || !std::isfinite(bbox_.GetWidth()) || !std::isfinite(bbox_.GetHeight())) ThrowLoadError();
  xStep_ = ReadStep(object, "XStep", file);
  yStep_ = ReadStep(object, "YStep", file);

  const PDFObject* resources = PDFObjectLoad::GetEntry(object, "Resources");
  // Checked before the resources are loaded and the content is parsed, so a refused pattern gets
  // neither.
  if (UsesItself(resources, file)) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::PatternTiling::DoLoad",
                    "Error while loading pattern: the pattern uses itself");
  }
  Document* document = repository ? repository->GetDocument() : nullptr;
  // Not an error: without a document there is no content, and the tile stays transparent.
  if (!document || !document->GetRepository()) return;
  resources_ = std::make_unique<PageRepository>(document->GetRepository());
  if (resources) resources_->LoadResources(resources);
  content_ = std::make_unique<PageElementSequence>();
  // The content is parsed against the pattern's own resources, so those have to be loaded by now.
  ParseContentStream(*content_, object, *resources_);
}

// Compares object numbers in the Pattern dictionary with the pattern's own, without resolving the
// entries. This finds direct self-use only; a longer cycle, such as A painting with B and B with
// A, is stopped by DrawingScope when it is drawn. A pattern without a reference has no number to
// compare and passes.
bool PatternTiling::UsesItself(const PDFObject* resources, IObjectSource* file) const {
  const PDFObjectReference* own = GetReference();
  const PDFObject* dictionary = resources ? resources->Resolve(file) : nullptr;
  if (!own || !dictionary || dictionary->GetType() != EPOT_Dictionary) return false;
  const PDFObject* patterns = static_cast<const PDFObjectDictionary&>(*dictionary).Get("Pattern");
  patterns = patterns ? patterns->Resolve(file) : nullptr;
  if (!patterns || patterns->GetType() != EPOT_Dictionary) return false;
  for (const auto& entry : static_cast<const PDFObjectDictionary&>(*patterns)) {
    const PDFObject* value = entry.second.get();
    if (value && value->GetType() == EPOT_Reference &&
        static_cast<const PDFObjectReference&>(*value).GetNumber() == own->GetNumber())
      return true;
  }
  return false;
}

void PatternTiling::DoUnload() {
  // Cached brushes show the old content, so a reload must not find them.
  brushes_.Clear();
  // The content goes before the resources it was parsed with.
  content_.reset();
  resources_.reset();
}

// Callers check content_ first, since it is dereferenced here. The pushed state confines the
// offset and the clip to this cell, so the next one starts from the same pattern-space transform.
void PatternTiling::DrawCell(const std::shared_ptr<Graphics::RenderTarget>& target, const DrawContext& context,
                             float dx, float dy) {
  target->PushState();
  target->MultiplyTransform(Graphics::Matrix(1, 0, 0, 1, dx, dy));
  const Graphics::Matrix transform = target->GetTransform();
  if (transform.b == 0 && transform.c == 0) {
    // Clipped in pixels: a BBox edge that falls on a pixel edge up to float error must not leave
    // a partly covered row at the tile's border, which the repeat would show as a seam.
    auto snap = [](float v) {
      // 9.995 becomes 10, while 9.5 stays and keeps its partial coverage.
      const float rounded = std::round(v);
      return std::fabs(v - rounded) < 0.01f ? rounded : v;
    };
    const Graphics::Point<float> a = transform.TransformPoint(Graphics::Point<float>(bbox_.left, bbox_.bottom));
    const Graphics::Point<float> b = transform.TransformPoint(Graphics::Point<float>(bbox_.right, bbox_.top));
    // The corners are already in pixels, so the clip is set under the identity. Taking the minimum
    // and maximum orders them again when the transform flips an axis.
    target->SetTransform(Graphics::Matrix());
    target->ClipRectangle(Graphics::Rect<float>(snap(std::min(a.x, b.x)), snap(std::min(a.y, b.y)),
                                                snap(std::max(a.x, b.x)), snap(std::max(a.y, b.y))),
                          Graphics::CombineMode::Intersect);
    // The content is still in pattern space and needs the full transform back.
    target->SetTransform(transform);
  } else {
    // With b or c set, two transformed corners need not bound the cell, so the box is clipped in
    // pattern space.
    target->ClipRectangle(Graphics::Rect<float>(bbox_.left, bbox_.bottom, bbox_.right, bbox_.top),
                          Graphics::CombineMode::Intersect);
  }
  DrawContext cell = DrawContext::CreateChild(context);
  cell.SetClip(bbox_);
  // A cell's text is part of the paint it tiles, which no text reader writes as text.
  cell.SetDrawText(true);
  // The cell is drawn to its end, as a partly drawn one would be kept in the brush cache.
  const bool cancel = false;
  content_->Draw(cell, cancel);
  target->PopState();
}

void PatternTiling::DrawTiles(const std::shared_ptr<Graphics::RenderTarget>& target, const DrawContext& context,
                              const Math::Rectangle& visible) {
  if (!content_) return;
  // Cells whose BBox reaches into the visible rectangle: cell k covers k x step + BBox.
  const double firstX = std::floor((static_cast<double>(visible.left) - bbox_.right) / xStep_) + 1;
  // With a step of 10, a BBox from 0 to 10 and a visible range from 0 to 64, the first cell is
  // floor(-1) + 1 = 0 and the last is ceil(6.4) - 1 = 6. Cells that only touch the range at an
  // edge are left out.
  const double lastX = std::ceil((static_cast<double>(visible.right) - bbox_.left) / xStep_) - 1;
  const double firstY = std::floor((static_cast<double>(visible.bottom) - bbox_.top) / yStep_) + 1;
  const double lastY = std::ceil((static_cast<double>(visible.top) - bbox_.bottom) / yStep_) - 1;
  // The negated test also leaves on NaN bounds.
  if (!(lastX >= firstX && lastY >= firstY)) return;
  // Counted in doubles, so a huge number of cells cannot overflow an integer before it meets the
  // limit. Beyond the limit nothing is drawn and the area stays transparent.
  if ((lastX - firstX + 1) * (lastY - firstY + 1) > kMaxCells) return;
  // Same ascending order as in MakeTileBrush, so overlapping cells stack alike in both kinds of
  // brush.
  for (double i = firstX; i <= lastX; ++i) {
    for (double j = firstY; j <= lastY; ++j) {
      DrawCell(target, context, static_cast<float>(i * xStep_), static_cast<float>(j * yStep_));
    }
  }
}

std::shared_ptr<Graphics::Brush> PatternTiling::MakeTileBrush(const DrawContext& context,
                                                              const Math::Matrix& toDevice) {
  const auto e = toDevice.GetElements();
  // The lengths of the transformed axes give the step in device pixels under rotation too.
  const double deviceWidth = std::hypot(e.a, e.b) * xStep_;
  const double deviceHeight = std::hypot(e.c, e.d) * yStep_;
  // The 0.01 keeps float error from adding a pixel: 10.005 gives 10, while 7.2 gives 8.
  const int width = static_cast<int>(std::max(1.0, std::ceil(deviceWidth - 0.01)));
  const int height = static_cast<int>(std::max(1.0, std::ceil(deviceHeight - 0.01)));
  // A step below one device pixel is drawn finely and averaged down to that one pixel: its
  // colour and coverage, not the cell's content stretched over a pixel it only partly covers.
  const int drawnWidth = deviceWidth < 1.0 ? kSubPixelSamples : width;
  const int drawnHeight = deviceHeight < 1.0 ? kSubPixelSamples : height;
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(drawnWidth, drawnHeight),
                                                   Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  // Tile pixel (u, v) is pattern point (left + u * XStep / width, bottom + v * YStep / height).
  const Math::Matrix drawnToPattern(xStep_ / static_cast<float>(drawnWidth), 0, 0,
                                    yStep_ / static_cast<float>(drawnHeight), bbox_.left, bbox_.bottom);
  // Differs from drawnToPattern only when samples are averaged down: the cell is drawn at the
  // finer size, but the brush has to map the final bitmap.
  const Math::Matrix tileToPattern(xStep_ / static_cast<float>(width), 0, 0, yStep_ / static_cast<float>(height),
                                   bbox_.left, bbox_.bottom);
  auto tile = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  tile->BeginPaint();
  tile->Clear(0u);
  tile->SetTransform(ToGraphics(drawnToPattern.GetInverse()));
  if (content_) {
    DrawContext tileContext(tile);
    tileContext.SetScreen(context.IsScreen());
    // This cell and the cells before it whose BBox reaches into it.
    const int backX = std::min(16, static_cast<int>(std::ceil(bbox_.GetWidth() / xStep_ - 0.0001f)) - 1);
    // A BBox of 20 with a step of 10 gives ceil(1.9999) - 1 = 1 earlier cell, and a BBox equal to
    // the step gives none; the small subtraction absorbs float error. At most 16 earlier cells are
    // drawn in each direction.
    const int backY = std::min(16, static_cast<int>(std::ceil(bbox_.GetHeight() / yStep_ - 0.0001f)) - 1);
    // Later cells start at the tile's far edge and cannot reach into it. The tile's own cell comes
    // last, on top of the earlier ones.
    for (int i = -std::max(backX, 0); i <= 0; ++i) {
      for (int j = -std::max(backY, 0); j <= 0; ++j) {
        DrawCell(tile, tileContext, static_cast<float>(i) * xStep_, static_cast<float>(j) * yStep_);
      }
    }
  }
  tile->EndPaint();
  // Follows EndPaint, since averaging reads the finished pixels.
  if (drawnWidth != width || drawnHeight != height) bitmap = Average(*bitmap, width, height);
  auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
  // Tile pixels go to pattern space and then to the device. For a step of 7.2 at scale 1 the 8
  // pixels shrink by 0.9, so the repeat keeps the exact step despite the rounded bitmap size.
  brush->SetTransform(ToGraphics(tileToPattern * toDevice));
  brush->SetExtendModeX(Graphics::ExtendMode::Repeat);
  brush->SetExtendModeY(Graphics::ExtendMode::Repeat);
  return brush;
}

// Renders the device rectangle pixel for pixel: the shift moves its corner to bitmap pixel 0, and
// the brush's transform moves it back. This relies on the caller having rounded the rectangle to
// whole pixels. An empty rectangle gives null, which CreateBrush turns into a transparent brush.
std::shared_ptr<Graphics::Brush> PatternTiling::MakeAreaBrush(const DrawContext& context, const Math::Matrix& toDevice,
                                                              const Math::Rectangle& device) {
  const int width = static_cast<int>(device.GetWidth());
  const int height = static_cast<int>(device.GetHeight());
  if (width <= 0 || height <= 0) return nullptr;
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  auto area = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  area->BeginPaint();
  area->Clear(0u);
  const Math::Matrix shift(1, 0, 0, 1, -device.left, -device.bottom);
  area->SetTransform(ToGraphics(toDevice * shift));
  DrawContext areaContext(area);
  areaContext.SetScreen(context.IsScreen());
  if (IsInvertible(toDevice)) DrawTiles(area, areaContext, TransformBounds(toDevice.GetInverse(), device));
  area->EndPaint();
  auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
  brush->SetTransform(Graphics::Matrix(1, 0, 0, 1, device.left, device.bottom));
  return brush;
}

std::shared_ptr<Graphics::Brush> PatternTiling::CreateBrush(const DrawContext& context, std::uint32_t argb) {
  const auto& target = context.GetTarget();
  if (!target) return nullptr;
  const Graphics::Matrix transform = target->GetTransform();
  Math::Matrix base;
  ToMathMatrix(base, transform);
  const Math::Matrix toDevice = matrix_ * base;
  // A singular matrix flattens the plane to a line or a point, leaving no area to tile.
  if (!IsInvertible(toDevice)) return std::make_shared<Graphics::SolidBrush>(0u);

  const auto e = toDevice.GetElements();
  const double tilePixels = std::ceil(std::hypot(e.a, e.b) * xStep_) * std::ceil(std::hypot(e.c, e.d) * yStep_);
  // A step of 10 both ways at scale 200 needs 2000 x 2000 = 4,000,000 pixels and stays a tile; at
  // 210 it needs 4,410,000, above the limit of 4,194,304. The negated comparison sends NaN to the
  // visible area as well.
  const bool large = xStep_ > kLargeStep || yStep_ > kLargeStep || !(tilePixels <= kMaxTilePixels);
  BrushCache::Key key = BrushCache::MakeKey(transform);
  Math::Rectangle device;
  if (large) {
    // The visible area on the device, within the target.
    const Math::Rectangle targetArea(0.0f, static_cast<float>(target->GetHeight()),
                                     static_cast<float>(target->GetWidth()), 0.0f);
    // The clip is in the space of the target's transform, so the pattern matrix is not applied to
    // it. An empty clip counts as no clip.
    device = context.GetClip().IsEmpty() ? targetArea : TransformBounds(base, context.GetClip());
    if (!device.Intersect(targetArea)) return std::make_shared<Graphics::SolidBrush>(0u);
    // Rounded outwards, so that pixels only partly visible at the edges are covered.
    device.left = std::floor(device.left);
    device.bottom = std::floor(device.bottom);
    device.right = std::ceil(device.right);
    device.top = std::ceil(device.top);
    // An area brush fits only its own rectangle, so the rectangle joins the key; a repeating tile
    // serves any area under the same transform.
    key.area = {device.left, device.bottom, device.right, device.top};
  }
  std::shared_ptr<Graphics::Brush> tile = brushes_.Find(key);
  if (!tile) {
    // Must come before the lock: a pattern reached again from its own cell would otherwise wait
    // for a mutex its thread already holds.
    const DrawingScope scope(this);
    // Drawing closes the cell's paths in the model: one worker draws the cell at a time.
    const std::lock_guard<std::mutex> guard(drawLock_);
    tile = large ? MakeAreaBrush(context, toDevice, device) : MakeTileBrush(context, toDevice);
    brushes_.Store(key, tile);
  }
  if (!tile) return std::make_shared<Graphics::SolidBrush>(0u);
  if (paintType_ == 2) {
    // Only the tile's alpha counts, as the shape; colours set inside the cell have no effect. The
    // mask is still set on the target when this returns.
    target->SetShapeMask(tile, Graphics::SoftMaskType::Alpha);
    return std::make_shared<Graphics::SolidBrush>(argb);
  }
  return tile;
}

}  // namespace Core
