#include "tools/kelo-bench/all_pages_run.h"

#include <stdexcept>

#include "core/document/document/document.h"
#include "core/document/document/resource_kind.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "tools/kelo-bench/page_drawing.h"

namespace KeloBench {

AllPagesRun::AllPagesRun(Core::Document& document, int dpi, std::string pattern, std::size_t inFlight, bool annotations,
                         Graphics::RuntimeMode::Enum mode, std::size_t bandBytes, std::size_t lightBandBytes)
    : document_(document),
      dpi_(dpi),
      zoom_(ZoomForDpi(dpi)),
      pattern_(std::move(pattern)),
      limit_(inFlight),
      annotations_(annotations),
      mode_(mode),
      bandBytes_(bandBytes),
      lightBandBytes_(std::min(lightBandBytes, bandBytes)) {}

std::vector<int> AllPagesRun::Run() {
  auto& renderer = dynamic_cast<Core::PageRenderer&>(*document_.GetPageRenderer());
  // Only measured: the page's screen area matters to thumbnails, not here.
  Graphics::BitmapRenderTarget screen(WhitePage(Graphics::Size<int>(1, 1), dpi_), Graphics::RuntimeMode::Software);
  const int count = document_.GetPageCount();
  const std::size_t slots = std::max<std::size_t>(limit_, 1);
  callbacks_.reserve(slots);
  idle_.reserve(slots);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    callbacks_.push_back(std::make_unique<Callback>(*this));
    idle_.push_back(callbacks_.back().get());
  }
  for (int index = 0; index < count; ++index) {
    Callback* callback = nullptr;
    {
      std::unique_lock<std::mutex> hold(lock_);
      changed_.wait(hold, [this] { return busy_ < limit_ && !idle_.empty(); });
      ++busy_;
      callback = idle_.back();
      idle_.pop_back();
    }
    callback->Assign(index);
    auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
    const Math::Point size = page.GetRotatedSize();
    const Math::Rectangle whole(0.0f, 0.0f, size.x * zoom_ / 100.0f, size.y * zoom_ / 100.0f);
    if (!page.PrepareRender(screen, zoom_, 0.0f, whole, mode_)) {
      Finish(index, false, *callback);
      continue;
    }
    renderer.Enqueue(page, callback);
  }
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [this] { return busy_ == 0; });
  std::sort(failed_.begin(), failed_.end());
  std::sort(stopped_.begin(), stopped_.end());
  return failed_;
}

bool AllPagesRun::Band(int index, Callback& callback, const std::shared_ptr<Graphics::BitmapRenderTarget>& target,
                       int top, int bottom) {
  try {
    if (pattern_.empty()) return true;
    if (!callback.output_) callback.output_ = NewOutput(index);
    callback.output_->Add(target->GetBitmap(), top, bottom, top);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<PagePngOutput> AllPagesRun::NewOutput(int index) {
  auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
  const Graphics::Size<int> size = OutputSize(page, zoom_);
  if (size.width == 0) throw std::runtime_error("the page is too large or empty at this resolution");
  return std::make_unique<PagePngOutput>(OutputName(pattern_, index + 1), size, dpi_);
}

void AllPagesRun::Done(int index, Callback& callback) {
  auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
  bool drawn = page.IsRendered() && !callback.bandFailed_;
  const bool banded = callback.GetBandBytes() > 0;
  if (drawn && banded && !pattern_.empty()) {
    try {
      if (callback.output_) callback.output_->Finish();
      drawn = callback.output_ != nullptr;
    } catch (const std::exception&) {
      drawn = false;
    }
  }
  if (drawn && !banded && annotations_) {
    // Annotations are not part of the page's rendering: they are drawn over it, into the
    // rendering itself, which goes with this page anyway.
    try {
      const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
      auto target = std::make_shared<Graphics::BitmapRenderTarget>(rendering, mode_);
      target->BeginPaint();
      page.DrawPage(target, zoom_, 0.0f, Math::Matrix(), false, false, true, false, true);
      drawn = target->EndPaint();
    } catch (const std::exception&) {
      drawn = false;
    }
  }
  if (drawn && !banded && !pattern_.empty()) {
    try {
      // Strip by strip as bands are: the rendering is the only whole page held.
      auto output = NewOutput(index);
      const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
      output->Add(rendering, 0, rendering->GetSize().height);
      output->Finish();
    } catch (const std::exception&) {
      drawn = false;
    }
  }
  callback.output_.reset();
  callback.bandFailed_ = false;
  page.DropRenderings();
  // The page's element tree goes now; its resources stay in use for a while, for the pages
  // after it that share them (fonts, images), which would otherwise be read again. Its shadings
  // go with it: what they hold is the brushes made for this page's placements, and a shading of
  // a page written inline (as TikZ writes them) is never another page's.
  auto resources = std::make_unique<Core::PageRepository>(document_.GetRepository());
  for (std::int32_t kind = 0; kind < Core::kResourceKindCount; ++kind) {
    if (kind == Core::ERK_Shading) continue;
    for (const auto& [name, resource] : page.GetRepository().GetEntries(kind)) resources->AddResource(resource);
  }
  page.Unload();
  std::unique_ptr<Core::PageRepository> released;
  {
    std::lock_guard<std::mutex> hold(lock_);
    recent_.push_back(std::move(resources));
    if (recent_.size() > kKeptResources) {
      released = std::move(recent_.front());
      recent_.pop_front();
    }
  }
  released.reset();
  Finish(index, drawn, callback);
}

void AllPagesRun::Stopped(int index) {
  std::lock_guard<std::mutex> hold(lock_);
  stopped_.push_back(index + 1);
}

void AllPagesRun::Finish(int index, bool drawn, Callback& callback) {
  // Told under the lock: once the last page is counted, Run may return and this object go, so a
  // worker that told after letting go of the lock could wake a condition that no longer exists
  // (a worker hung there, and crashed once, as the program ended).
  std::lock_guard<std::mutex> hold(lock_);
  if (!drawn) failed_.push_back(index + 1);
  // The worker that counts the page touches the callback no more, so the next page may take it.
  idle_.push_back(&callback);
  --busy_;
  if (counted_) counted_(index + 1, drawn);
  changed_.notify_all();
}

}  // namespace KeloBench
