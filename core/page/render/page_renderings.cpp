// The rendering members of Core::Page: its three cached renderings (current, last completed,
// thumbnail), how they are prepared, filled and drawn, and the direct drawing for output.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/stream/content_stream_reader.h"
#include "core/content/stream/draw_content_in_pieces.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/page/page/page_annotations.h"
#include "core/page/page/page_colontitles.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/render/element_image.h"
#include "core/page/render/page_group.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/shared_bands.h"
#include "core/page/render/thumb_renderer.h"
#include "core/page/render/whole_page_limit.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"

namespace Core {

namespace {

using Order = PageLockOrder::Lock;

// A paint pass that the imaging library reports as failed is repeated this often at most.
constexpr int kPaintAttempts = 3;

class RenderLock {
 public:
  RenderLock(CompactMutex& mutex, Order lock, const void* owner) : order_(lock, owner), hold_(mutex) {}

 private:
  PageLockOrder::Scope order_;
  std::lock_guard<CompactMutex> hold_;
};

Math::Point SizeOf(const Graphics::RenderTarget& target) {
  const Graphics::Size<int> size = target.GetSize();
  return Math::Point(static_cast<float>(size.width), static_cast<float>(size.height));
}

// The device size of the page under the matrix.
Math::Point DeviceSize(const Math::Matrix& pageMatrix, const Math::Rectangle& crop) {
  const Math::Rectangle bounds =
      TransformBounds(pageMatrix, Math::Rectangle(0.0f, crop.GetHeight(), crop.GetWidth(), 0.0f));
  return Math::Point(bounds.GetWidth(), bounds.GetHeight());
}

// Top-down: top is the smaller y.
Math::Rectangle DeviceRect(float left, float top, float right, float bottom) {
  return Math::Rectangle(left, top, right, bottom);
}

std::shared_ptr<Graphics::Bitmap> NewBitmap(const Math::Rectangle& rect) {
  const int width = std::max(1, static_cast<int>(rect.GetWidth()));
  const int height = std::max(1, static_cast<int>(rect.GetHeight()));
  return std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32, 96.0f,
                                            96.0f);
}

// This worker's band bitmap: kept for its next band and its next page of the same width, so that
// bands neither pass memory from thread to thread nor give it back to the system between pages.
// Bands that were views of a page-sized bitmap, their memory moved on from band to band, cost
// eight workers on 1,000 pages of text 1.7-2.2 s of system time (page faults, remappings and the
// other processors' address caches flushed for each), more than the drawing gained.
std::shared_ptr<Graphics::Bitmap> BandBitmapOfThisThread(const Graphics::Size<int>& size, float dpiX, float dpiY) {
  thread_local std::shared_ptr<Graphics::Bitmap> band;
  // One that a consumer still holds is left to it.
  if (!band || band.use_count() > 1 || band->GetSize() != size || band->GetDpiX() != dpiX || band->GetDpiY() != dpiY)
    band = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, dpiX, dpiY);
  return band;
}

// Transparent black is all zero bytes: the whole block at once, and not at all where its memory
// was only just mapped.
void Clear(Graphics::Bitmap& bitmap) { bitmap.ZeroRows(0, bitmap.GetSize().height, false); }

// A rectangle of PDF space, whose top is the larger y, as the imaging library's.
Graphics::Rect<float> ToGraphicsRect(const Math::Rectangle& rect) {
  return Graphics::Rect<float>(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                               std::max(rect.left, rect.right), std::max(rect.top, rect.bottom));
}

Graphics::Matrix ToGraphics(const Math::Matrix& matrix) {
  Graphics::Matrix out;
  return ToGraphicsMatrix(out, matrix);
}

}  // namespace

void Page::WithdrawFromRenderer() {
  if (auto* renderer = dynamic_cast<PageRenderer*>(document_.GetPageRenderer())) renderer->Withdraw(*this);
}

void Page::CountRenderingsAsUnloaded() {
  if (auto* renderer = dynamic_cast<PageRenderer*>(document_.GetPageRenderer()))
    renderer->GetRenderingBudget().Unloaded(*this);
}

void Page::CountRenderingsAsLoaded() {
  if (auto* renderer = dynamic_cast<PageRenderer*>(document_.GetPageRenderer()))
    renderer->GetRenderingBudget().Forget(*this);
}

std::size_t Page::GetRenderingBytes() const {
  std::vector<std::shared_ptr<Graphics::Bitmap>> bitmaps;
  {
    RenderLock render(renderLock_, Order::Render, this);
    bitmaps.push_back(current_.bitmap);
    if (thumbnail_) bitmaps.push_back(thumbnail_->bitmap);
  }
  {
    RenderLock last(lastRenderingLock_, Order::LastRendering, this);
    if (lastCompleted_) bitmaps.push_back(lastCompleted_->bitmap);
  }
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < bitmaps.size(); ++i) {
    const auto& bitmap = bitmaps[i];
    if (!bitmap || std::find(bitmaps.begin(), bitmaps.begin() + static_cast<std::ptrdiff_t>(i), bitmap) !=
                       bitmaps.begin() + static_cast<std::ptrdiff_t>(i))
      continue;
    const Graphics::Size<int> size = bitmap->GetSize();
    bytes += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4u;
  }
  return bytes;
}

bool Page::PrepareRender(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                         Graphics::RuntimeMode::Enum mode) {
  if (visible.IsEmpty()) return false;
  // The checks read what the render lock guards, so they come after it.
  RenderLock render(renderLock_, Order::Render, this);
  if (current_.Covers(zoom, angle, visible)) return false;
  if (renderState_.load() == kRenderQueued) WithdrawFromRenderer();
  MeasureTarget(SizeOf(target));
  current_.zoom = zoom;
  current_.angle = angle;
  pageMatrix_ = GetPageToDeviceMatrix(zoom, angle, true);
  const Math::Point size = DeviceSize(pageMatrix_, GetCropBox());
  if (size.x > kWholePageLimit || size.y > kWholePageLimit) {
    current_.rect = visible;
  } else {
    current_.rect = DeviceRect(0.0f, 0.0f, std::ceil(size.x), std::ceil(size.y));
  }
  current_.bitmap = NewBitmap(current_.rect);
  current_.blank = true;
  current_.mode = mode;
  renderState_.store(kNotRendered);
  return true;
}

bool Page::PrepareThumbnail(const Graphics::RenderTarget& target, float zoom, float angle,
                            const Math::Rectangle& visible) {
  auto* thumbs = dynamic_cast<ThumbRenderer*>(document_.GetThumbRenderer());
  if (visible.IsEmpty()) {
    if (thumbs) thumbs->Withdraw(*this);
    return false;
  }
  {
    // A fitting thumbnail stays queued: a repaint before the thread reaches it must not drop it.
    RenderLock render(renderLock_, Order::Render, this);
    if (thumbnail_ && thumbnail_->Covers(zoom, angle, visible)) return false;
  }
  // Only the GUI thread prepares, so the record checked above still holds after the withdrawal.
  if (thumbs) thumbs->Withdraw(*this);
  RenderLock render(renderLock_, Order::Render, this);
  MeasureTarget(SizeOf(target));
  if (!thumbnail_) thumbnail_ = std::make_unique<PageRendering>();
  PageRendering& thumbnail = *thumbnail_;
  thumbnail.zoom = zoom;
  thumbnail.angle = angle;
  const Math::Point size = DeviceSize(GetPageToDeviceMatrix(zoom, angle, true), GetCropBox());
  if (static_cast<double>(size.x) * size.y < static_cast<double>(GetScreenPixelArea())) {
    thumbnail.rect = DeviceRect(0.0f, 0.0f, std::ceil(size.x), std::ceil(size.y));
  } else {
    thumbnail.rect = visible;
  }
  thumbnail.bitmap = NewBitmap(thumbnail.rect);
  thumbnail.blank = true;
  return true;
}

void Page::RequestRender(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                         IPageRenderingCallback* callback) {
  if (!PrepareRender(target, zoom, angle, visible)) return;
  if (auto* renderer = dynamic_cast<PageRenderer*>(document_.GetPageRenderer())) renderer->Enqueue(*this, callback);
}

void Page::RequestThumbnail(const Graphics::RenderTarget& target, float zoom, float angle,
                            const Math::Rectangle& visible) {
  if (!PrepareThumbnail(target, zoom, angle, visible)) return;
  if (auto* thumbs = dynamic_cast<ThumbRenderer*>(document_.GetThumbRenderer())) thumbs->Enqueue(*this);
}

void Page::RenderNow(const Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible) {
  if (!PrepareRender(target, zoom, angle, visible)) return;
  const bool cancel = false;
  RenderQueued(cancel);
}

bool Page::PaintPass(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, const PageRendering& rendering,
                     const Math::Matrix& pageMatrix, const bool& cancel, bool contentHeld) {
  // What the bitmap covers, in PDF space.
  const Math::Rectangle clip = TransformBounds(pageMatrix.GetInverse(), rendering.rect);
  target->BeginPaint();
  target->PushState();
  // PDF space goes through the page matrix, then moves by the rendering's corner.
  target->TranslateTransform(-rendering.rect.left, -rendering.rect.top);
  target->MultiplyTransform(ToGraphics(pageMatrix));
  {
    std::optional<ContentLock> content;
    if (!contentHeld) content.emplace(*this);
    // The bitmap was cleared: the group is drawn straight onto it, and the view puts it on its
    // sheet.
    PageGroup::Draw(target, ToGraphicsRect(clip), PageGroup::Backdrop::Clear,
                    [&](const std::shared_ptr<Graphics::RenderTarget>& group) {
                      DrawContext context(group);
                      context.SetScreen(true);
                      context.SetClip(clip);
                      // A page drawn without being loaded has its content parsed as it is drawn.
                      if (ContentStreamReader* pieces = PieceContentOfThisThread()) {
                        DrawContentInPieces(*pieces, GetRepository(), context, cancel);
                      } else if (content_) {
                        content_->Draw(context, cancel);
                      }
                      if (IPageColontitles* items = Colontitles(); items && !cancel)
                        items->Draw(*this, context, cancel);
                    });
  }
  target->PopState();
  return target->EndPaint();
}

void Page::PaintRendering(PageRendering& rendering, const Math::Matrix& pageMatrix, const bool& cancel) {
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(rendering.bitmap, rendering.mode);
  for (int attempt = 0; attempt < kPaintAttempts; ++attempt) {
    // Each attempt starts from a clean bitmap.
    if (rendering.blank || attempt > 0) Clear(*rendering.bitmap);
    rendering.blank = false;
    if (PaintPass(target, rendering, pageMatrix, cancel)) return;
  }
  throw std::runtime_error("the page could not be drawn");
}

bool Page::RenderSharedBands(const PageRendering& rendering, int bandRows, const bool& cancel, const BandDrawn& drawn,
                             PageRenderer& helpers) {
  const Graphics::Size<int> size = rendering.bitmap->GetSize();
  const float dpiX = rendering.bitmap->GetDpiX();
  const float dpiY = rendering.bitmap->GetDpiY();
  const int count = (size.height + bandRows - 1) / bandRows;
  // The content stays as it is while any worker reads it: helpers take no page lock.
  ContentLock content(*this);
  // Helpers draw against what is left of this drawing's budget, until its deadline.
  const std::unique_ptr<DrawingWorkBudget::Limits> left = DrawingWorkBudget::Left();
  const auto deadline = std::chrono::steady_clock::now() + (left ? left->time : std::chrono::milliseconds(0));
  std::shared_ptr<SharedBands> bands;
  // Takes bands and draws them on the calling thread, into its own band bitmap, until none is left.
  const auto drawBands = [&] {
    const std::shared_ptr<Graphics::Bitmap> band =
        BandBitmapOfThisThread(Graphics::Size<int>(size.width, bandRows), dpiX, dpiY);
    const auto target = std::make_shared<Graphics::BitmapRenderTarget>(band, 0, size.height);
    band->ZeroRows(0, bandRows, false);
    for (int index = bands->Take(); index >= 0; index = bands->Take()) {
      const int top = index * bandRows;
      const int bottom = std::min(size.height, top + bandRows);
      bool painted = false;
      try {
        target->MoveBand(top);
        target->SetWrittenRows(top, bottom);
        for (int attempt = 0; attempt < kPaintAttempts && !painted; ++attempt) {
          if (attempt > 0) band->ZeroRows(0, bandRows, false);
          painted = PaintPass(target, rendering, pageMatrix_, cancel, true);
        }
      } catch (...) {
        painted = false;
      }
      if (painted) {
        bands->HandOn(index, [&] { drawn(target, top, bottom); });
      } else {
        bands->Fail(index);
      }
      band->ZeroRows(0, bandRows, false);
    }
  };
  const auto help = [&] {
    std::optional<DrawingWorkBudget> work;
    if (left) {
      const auto time =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      work.emplace(DrawingWorkBudget::Limits{left->elements, std::max(time, std::chrono::milliseconds(0))});
    }
    drawBands();
    if (work && work->Exceeded()) bands->NoteStopped();
  };
  bands = std::make_shared<SharedBands>(
      *this, count, static_cast<std::size_t>(size.width) * 4u * static_cast<std::size_t>(bandRows), help);
  // Whatever happens here, no helper reads this frame once it is left.
  struct Closing {
    PageRenderer& helpers;
    SharedBands& bands;
    ~Closing() {
      helpers.WithdrawBands(bands);
      bands.Close();
    }
  } closing{helpers, *bands};
  helpers.OfferBands(bands);
  drawBands();
  helpers.WithdrawBands(*bands);
  bands->Close();
  if (bands->Stopped()) DrawingWorkBudget::MarkSpent();
  return !bands->Failed();
}

void Page::RenderQueuedInBands(const bool& cancel, std::size_t bandBytes, bool annotations, bool notes,
                               const BandDrawn& drawn, PageRenderer* helpers) {
  std::optional<RenderLock> render;
  render.emplace(renderLock_, Order::Render, this);
  if (renderState_.load() == kRendered) return;
  if (!current_.bitmap) {
    int queued = kRenderQueued;
    renderState_.compare_exchange_strong(queued, kNotRendered);
    return;
  }
  // The rendering as it is now: a band that finds it replaced (prepared anew) stops.
  const PageRendering rendering = current_;
  const std::shared_ptr<Graphics::Bitmap> kept = rendering.bitmap;
  const Graphics::Size<int> size = kept->GetSize();
  // Content parsed as it is drawn cannot be drawn again band after band: it comes as one band,
  // drawn into the rendering itself.
  const bool whole = PieceContentOfThisThread() != nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(size.width, 1)) * 4u;
  const int height = std::max(size.height, 1);
  const int mostRows =
      static_cast<int>(std::clamp<std::size_t>(bandBytes / rowBytes, 1, static_cast<std::size_t>(height)));
  // As many bands as the budget's rows need, made as even as they can be: a page of 709 rows in
  // bands of at most 277 is three bands of 237, each bitmap a seventh smaller.
  const int bandCount = (height + mostRows - 1) / mostRows;
  const int bandRows = whole ? size.height : (height + bandCount - 1) / bandCount;
  const bool withAnnotations = annotations && annotationsRead_.load() && annotations_;
  if (helpers && !whole && !withAnnotations && bandRows < size.height) {
    // The render lock stays held, as below without annotations.
    current_.blank = false;
    if (!RenderSharedBands(rendering, bandRows, cancel, drawn, *helpers))
      throw std::runtime_error("the page could not be drawn");
    if (cancel) {
      current_.bitmap.reset();
      renderState_.store(kNotRendered);
      return;
    }
    current_.bitmap.reset();
    current_.blank = true;
    renderState_.store(kRendered);
    return;
  }
  // Each band is drawn as the whole rendering is, pixel for pixel, into a bitmap of its own rows:
  // the rendering's bitmap never takes memory.
  std::shared_ptr<Graphics::Bitmap> band;
  std::shared_ptr<Graphics::BitmapRenderTarget> target;
  if (whole) {
    band = kept;
    target = std::make_shared<Graphics::BitmapRenderTarget>(kept, rendering.mode);
  } else {
    band = BandBitmapOfThisThread(Graphics::Size<int>(size.width, bandRows), kept->GetDpiX(), kept->GetDpiY());
    target = std::make_shared<Graphics::BitmapRenderTarget>(band, 0, size.height);
  }
  // A bitmap just made reads as zero already; one kept from the last band is cleared.
  band->ZeroRows(0, bandRows, false);
  current_.blank = false;
  for (int top = 0; top < size.height; top += bandRows) {
    const int bottom = std::min(size.height, top + bandRows);
    if (!render) render.emplace(renderLock_, Order::Render, this);
    if (current_.bitmap != kept) return;
    if (!whole) target->MoveBand(top);
    target->SetWrittenRows(top, bottom);
    bool painted = false;
    for (int attempt = 0; attempt < kPaintAttempts && !painted; ++attempt) {
      if (attempt > 0) band->ZeroRows(0, bandRows, false);
      painted = PaintPass(target, rendering, pageMatrix_, cancel);
    }
    if (!painted) throw std::runtime_error("the page could not be drawn");
    if (cancel) {
      current_.bitmap.reset();
      renderState_.store(kNotRendered);
      return;
    }
    if (withAnnotations) {
      // As DrawPage draws annotations alone over the rendering; the annotation lock is taken
      // with no other page lock held.
      render.reset();
      RenderLock hold(annotationLock_, Order::Annotation, this);
      target->BeginPaint();
      target->PushState();
      MeasureTarget(SizeOf(*target));
      target->SetTransform(ToGraphics(GetPageToDeviceMatrix(rendering.zoom, rendering.angle, true) * Math::Matrix()));
      DrawContext context(target);
      context.SetScreen(false);
      context.SetClip(GetCropBox());
      context.SetDrawNotes(notes);
      annotations_->Draw(context);
      target->PopState();
      if (!target->EndPaint()) throw std::runtime_error("the page's annotations could not be drawn");
    }
    drawn(target, top, bottom);
    if (!whole) band->ZeroRows(0, bottom - top, false);
  }
  if (!render) render.emplace(renderLock_, Order::Render, this);
  if (current_.bitmap != kept) return;
  // The rows went to the consumer: nothing is kept of them, and the page asks for no new drawing.
  current_.bitmap.reset();
  current_.blank = true;
  renderState_.store(kRendered);
}

void Page::RenderQueued(const bool& cancel) {
  RenderLock render(renderLock_, Order::Render, this);
  if (renderState_.load() == kRendered) return;
  if (!current_.bitmap) {
    // Dropped after it was queued: nothing to fill, and the page is no longer waiting.
    int queued = kRenderQueued;
    renderState_.compare_exchange_strong(queued, kNotRendered);
    return;
  }
  PaintRendering(current_, pageMatrix_, cancel);
  {
    RenderLock last(lastRenderingLock_, Order::LastRendering, this);
    if (lastCompleted_) {
      *lastCompleted_ = current_;
    } else {
      lastCompleted_ = std::make_unique<PageRendering>(current_);
    }
  }
  renderState_.store(kRendered);
}

void Page::RenderThumbnail(const bool&) {
  RenderLock render(renderLock_, Order::Render, this);
  if (!thumbnail_ || !thumbnail_->bitmap) return;
  const bool cancel = false;
  PaintRendering(*thumbnail_, GetPageToDeviceMatrix(thumbnail_->zoom, thumbnail_->angle, true), cancel);
}

void Page::MarkRenderFailed() {
  int queued = kRenderQueued;
  renderState_.compare_exchange_strong(queued, kRenderFailed);
}

bool Page::Render(Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                  const Math::Point& origin, bool direct) {
  const Math::Point floored(std::floor(origin.x), std::floor(origin.y));
  Math::Rectangle part = visible;
  part -= floored;
  // The current record changes only on this thread; its pixels only while the state is not 1.
  if (renderState_.load() == kRendered && current_.Covers(zoom, angle, part)) {
    target.PushState();
    target.TranslateTransform(floored.x + current_.rect.left, floored.y + current_.rect.top);
    DrawBitmapOnTarget(target, current_.bitmap, direct);
    target.PopState();
    return true;
  }
  {
    RenderLock last(lastRenderingLock_, Order::LastRendering, this);
    if (lastCompleted_ && lastCompleted_->bitmap) {
      const PageRendering& completed = *lastCompleted_;
      if (part.GetWidth() > 0.0f && part.GetHeight() > 0.0f) {
        // Bitmap pixels -> that rendering's device space -> PDF space -> the requested device
        // space -> the view.
        Math::Matrix map;
        map.Translate(completed.rect.left, completed.rect.top, false);
        map.Multiply(GetPageToDeviceMatrix(completed.zoom, completed.angle, true).GetInverse());
        map.Multiply(GetPageToDeviceMatrix(zoom, angle, true));
        map.Translate(floored.x, floored.y, false);
        target.PushState();
        if (completed.zoom != zoom) target.SetInterpolationMode(Graphics::InterpolationMode::Linear);
        target.MultiplyTransform(ToGraphics(map));
        DrawBitmapOnTarget(target, completed.bitmap, direct);
        target.PopState();
      }
      return false;
    }
  }
  if (!current_.bitmap) return false;
  // A worker may be writing the prepared bitmap: it is shown only when no worker holds it, and a
  // blank one shows nothing.
  std::unique_lock<CompactMutex> render(renderLock_, std::try_to_lock);
  if (render.owns_lock() && !current_.blank) {
    target.PushState();
    target.TranslateTransform(floored.x + current_.rect.left, floored.y + current_.rect.top);
    DrawBitmapOnTarget(target, current_.bitmap, direct);
    target.PopState();
  }
  return true;
}

void Page::DrawBitmapOnTarget(Graphics::RenderTarget& target, const std::shared_ptr<Graphics::Bitmap>& bitmap,
                              bool direct) {
  if (!bitmap) return;
  if (direct) {
    target.DrawBitmap(bitmap, 1.0f);
    return;
  }
  const Graphics::Matrix saved = target.GetTransform();
  target.SetTransform(Graphics::Matrix::Identity());
  auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
  brush->SetInterpolationMode(target.GetInterpolationMode());
  brush->SetTransform(saved);
  target.FillRectangle(
      Graphics::Rect<float>(0.0f, 0.0f, static_cast<float>(target.GetWidth()), static_cast<float>(target.GetHeight())),
      brush);
  target.SetTransform(saved);
}

bool Page::DrawCachedThumbnail(Graphics::RenderTarget& target, float zoom, float angle, const Math::Rectangle& visible,
                               const Math::Point& origin) {
  Math::Rectangle part = visible;
  part -= origin;
  const Math::Rectangle wide =
      DeviceRect(std::floor(part.left), std::floor(part.top), std::ceil(part.right), std::ceil(part.bottom));
  // The thumbnail thread may be writing the bitmap: it is shown only when the thread does not hold it.
  std::unique_lock<CompactMutex> render(renderLock_, std::try_to_lock);
  if (!render.owns_lock() || !thumbnail_ || !thumbnail_->Covers(zoom, angle, wide)) return false;
  const PageRendering& thumbnail = *thumbnail_;
  if (thumbnail.blank) return true;
  target.PushState();
  target.TranslateTransform(thumbnail.rect.left + visible.left - wide.left,
                            thumbnail.rect.top + visible.top - wide.top);
  target.SetInterpolationMode(Graphics::InterpolationMode::Linear);
  target.DrawBitmap(thumbnail.bitmap, 1.0f);
  target.PopState();
  return true;
}

void Page::Invalidate() {
  RenderLock render(renderLock_, Order::Render, this);
  current_ = PageRendering();
  thumbnail_.reset();
  renderState_.store(kNotRendered);
}

void Page::DropRenderings() {
  if (renderState_.load() == kRenderQueued) WithdrawFromRenderer();
  {
    RenderLock render(renderLock_, Order::Render, this);
    current_ = PageRendering();
    thumbnail_.reset();
  }
  RenderLock last(lastRenderingLock_, Order::LastRendering, this);
  lastCompleted_.reset();
}

PageRendering Page::GetCurrentRendering() const {
  RenderLock render(renderLock_, Order::Render, this);
  return current_;
}

PageRendering Page::GetLastCompletedRendering() const {
  RenderLock last(lastRenderingLock_, Order::LastRendering, this);
  return lastCompleted_ ? *lastCompleted_ : PageRendering();
}

PageRendering Page::GetThumbnailRendering() const {
  RenderLock render(renderLock_, Order::Render, this);
  return thumbnail_ ? *thumbnail_ : PageRendering();
}

void Page::DrawPage(const std::shared_ptr<Graphics::RenderTarget>& target, float zoom, float angle,
                    const Math::Matrix& extra, bool extraFirst, bool content, bool annotations, bool printing,
                    bool notes) {
  target->PushState();
  MeasureTarget(SizeOf(*target));
  const Math::Matrix pageMatrix = GetPageToDeviceMatrix(zoom, angle, true);
  target->SetTransform(ToGraphics(extraFirst ? extra * pageMatrix : pageMatrix * extra));
  auto contextOn = [this, printing, notes](const std::shared_ptr<Graphics::RenderTarget>& on) {
    DrawContext context(on);
    context.SetScreen(false);
    context.SetPrinting(printing);
    context.SetDrawNotes(notes);
    context.SetClip(GetCropBox());
    return context;
  };
  // A page the workers loaded has its annotations read now, before any of its locks is taken.
  if (annotations) ReadAnnotationsOfLoadedPage();
  auto drawAnnotations = [&](const DrawContext& context) {
    RenderLock hold(annotationLock_, Order::Annotation, this);
    annotations_->Draw(context);
  };
  if (content) {
    // Content and annotations make the page group, put on whatever the target holds (the paper).
    PageGroup::Draw(target, ToGraphicsRect(GetCropBox()), PageGroup::Backdrop::Paper,
                    [&](const std::shared_ptr<Graphics::RenderTarget>& group) {
                      const DrawContext context = contextOn(group);
                      const bool cancel = false;
                      {
                        ContentLock hold(*this);
                        // A page drawn without being loaded (DrawLoaded) has its content parsed as
                        // it is drawn.
                        if (ContentStreamReader* pieces = PieceContentOfThisThread()) {
                          DrawContentInPieces(*pieces, GetRepository(), context, cancel);
                        } else if (content_) {
                          content_->Draw(context, cancel);
                        }
                      }
                      if (IPageColontitles* items = Colontitles()) items->Draw(*this, context, cancel);
                      if (annotations) drawAnnotations(context);
                    });
  } else if (annotations) {
    // Annotations alone go over a page that the target holds already, inside its group.
    drawAnnotations(contextOn(target));
  }
  target->PopState();
}

void Page::DrawHighlight(const std::shared_ptr<Graphics::RenderTarget>& target) {
  DrawContext context(target);
  if (contentLock_.try_lock()) {
    {
      PageLockOrder::Scope order(Order::Content, this);
      if (content_) content_->DrawSelection(target);
    }
    contentLock_.unlock();
  }
  if (IPageColontitles* items = Colontitles()) items->DrawHighlights(*this, context);
}

void Page::DrawHighlightAt(const std::shared_ptr<Graphics::RenderTarget>& target, const Math::Rectangle& placement) {
  Math::Matrix matrix = pageMatrix_;
  matrix.Translate(placement.left, placement.top, false);
  target->SetTransform(ToGraphics(matrix));
  DrawHighlight(target);
}

std::shared_ptr<Graphics::Bitmap> Page::RenderElementToBitmap(PageElement& element, const Math::Matrix& matrix) {
  const std::shared_ptr<Image> image = GetElementImage(element);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return nullptr;
  const auto w = static_cast<float>(image->GetWidth());
  const auto h = static_cast<float>(image->GetHeight());
  // Image pixels -> the unit square -> the element's space -> device.
  Math::Matrix toDevice(1.0f / w, 0.0f, 0.0f, -1.0f / h, 0.0f, 1.0f);
  if (const auto* graphics = dynamic_cast<const GraphicsObject*>(&element))
    toDevice.Multiply(graphics->GetParams().matrix);
  toDevice.Multiply(matrix);
  const Math::Rectangle box = TransformBounds(toDevice, Math::Rectangle(0.0f, h, w, 0.0f));
  const float width = box.GetWidth() + 1.0f, height = box.GetHeight() + 1.0f;
  if (!(width >= 1.0f && height >= 1.0f) || static_cast<double>(width) * height > 400e6) return nullptr;
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height)),
                                         Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  const float left = std::min(box.left, box.right);
  const float top = std::min(box.top, box.bottom);
  const bool cancel = false;
  for (int attempt = 0; attempt < kPaintAttempts; ++attempt) {
    target->BeginPaint();
    target->PushState();
    target->Clear(0x00FFFFFFu);
    target->TranslateTransform(-left, -top);
    target->MultiplyTransform(ToGraphics(matrix));
    element.Draw(DrawContext(target), cancel);
    target->PopState();
    if (target->EndPaint()) return bitmap;
  }
  return nullptr;
}

std::shared_ptr<Graphics::Bitmap> Page::RenderElementAtPage(PageElement& element) {
  return RenderElementToBitmap(element, pageMatrix_);
}

}  // namespace Core
