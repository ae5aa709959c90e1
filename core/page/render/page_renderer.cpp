#include "core/page/render/page_renderer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/content/elements/drawing_work_budget.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/xobjects/type3_glyph_cache.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/render/page_rendering_callback.h"
#include "graphics/glyph_coverage_cache.h"
#include "platform/processors.h"

namespace Core {

PageRenderer::Worker::~Worker() {
  if (thread_.joinable()) thread_.join();
}

PageRenderer::PageRenderer(PDFFile& file, unsigned workers)
    : file_(file), budget_(RenderingBudget::kDefaultLimit, &DrawingBitmapCache::Shared()) {
  // The glyphs kept for the pages count under the same limit: Type 3 glyphs before outlines'.
  budget_.AddCache([] { return Type3GlyphCache::GetTotalBytes(); },
                   [](std::size_t bytes) { Type3GlyphCache::TrimAllTo(bytes); });
  budget_.AddCache([] { return Graphics::GlyphCoverageCache::GetBytes(); },
                   [](std::size_t bytes) { Graphics::GlyphCoverageCache::TrimTo(bytes); });
  if (workers == 0) workers = Platform::UsableProcessorCount();
  workerCount_ = workers;
}

void PageRenderer::StartWorkersLocked() {
  while (workers_.size() < workerCount_) {
    // Counted busy until it first waits for work.
    ++busy_;
    try {
      workers_.push_back(std::make_shared<Worker>(std::thread(&PageRenderer::Run, this)));
    } catch (...) {
      --busy_;
      throw;
    }
  }
}

PageRenderer::~PageRenderer() { Stop(); }

void PageRenderer::Enqueue(Page& page, IPageRenderingCallback* callback) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopped_) return;
    const bool queued =
        std::any_of(queue_.begin(), queue_.end(), [&](const Entry& entry) { return entry.page == &page; });
    if (queued || page.IsRendered()) return;
    StartWorkersLocked();
    page.renderState_.store(Page::kRenderQueued);
    queue_.push_back(Entry{&page, callback});
  }
  work_.notify_one();
}

void PageRenderer::Withdraw(Page& page) {
  std::lock_guard<std::mutex> hold(lock_);
  if (stopped_) return;
  const auto found =
      std::find_if(queue_.begin(), queue_.end(), [&](const Entry& entry) { return entry.page == &page; });
  if (found == queue_.end()) return;
  queue_.erase(found);
  page.renderState_.store(Page::kNotRendered);
  idle_.notify_all();
}

void PageRenderer::Stop() {
  std::list<std::shared_ptr<Worker>> workers;
  {
    std::unique_lock<std::mutex> hold(lock_);
    queue_.clear();
    stopped_ = true;
    work_.notify_all();
    idle_.wait(hold, [this] { return busy_ == 0; });
    workers.swap(workers_);
  }
  // Destroying the workers joins their threads.
  workers.clear();
}

std::size_t PageRenderer::GetWorkerCount() const { return workerCount_; }

std::size_t PageRenderer::GetQueueSize() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

bool PageRenderer::IsQueued(const Page& page) const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::any_of(queue_.begin(), queue_.end(), [&](const Entry& entry) { return entry.page == &page; });
}

bool PageRenderer::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return idle_.wait_for(hold, timeout, [this] { return queue_.empty() && busy_ == 0; });
}

void PageRenderer::Run() {
  while (Step()) {}
  std::lock_guard<std::mutex> hold(lock_);
  --busy_;
  idle_.notify_all();
}

bool PageRenderer::Step() {
  Entry entry{};
  {
    std::unique_lock<std::mutex> hold(lock_);
    while (queue_.empty() && !stopped_) {
      --busy_;
      idle_.notify_all();
      work_.wait(hold);
      ++busy_;
    }
    if (stopped_) return false;
    // The page asked for last goes first.
    entry = queue_.back();
    queue_.pop_back();
  }
  Process(entry);
  return true;
}

void PageRenderer::Process(const Entry& entry) {
  Page& page = *entry.page;
  // The page's rendering counts against the budget from now until its callback has seen it.
  std::size_t counted = 0;
  const std::size_t bandBytes = entry.callback ? entry.callback->GetBandBytes() : 0;
  try {
    // Drawn in bands, the page holds about one band at a time.
    counted =
        bandBytes > 0 ? budget_.Drawing(page, std::min(bandBytes, page.GetRenderingBytes())) : budget_.Drawing(page);
  } catch (...) {
    // Not counted (the renderings could not be measured); the budget settles after the drawing.
    LogCaught("core/page", "a queued page's renderings could not be measured");
  }
  struct Counted {
    ~Counted() { budget.Drawn(page, bytes); }
    RenderingBudget& budget;
    const Page& page;
    std::size_t bytes;
  } countedScope{budget_, page, counted};
  bool begun = false;
  bool stopped = false;
  try {
    if (entry.callback) entry.callback->BeginRendering();
    begun = true;
    PageLockOrder::Scope order(PageLockOrder::Lock::FileAccess, &file_);
    PDFFile::AccessGuard access(file_);
    const bool cancel = false;
    const auto draw = [&] {
      // The page's drawing, its bands and its annotations together. The budget opens with the
      // drawing: reading a page of tens of megabytes of content before it (or waiting for
      // another thread's load of it) must not use it up and leave the page blank.
      const DrawingWorkBudget work;
      if (bandBytes == 0) {
        page.RenderQueued(cancel);
      } else {
        page.RenderQueuedInBands(cancel, bandBytes, entry.callback->WantsAnnotationsOverBands(),
                                 entry.callback->WantsNotesOverBands(),
                                 [&](const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) {
                                   entry.callback->BandDrawn(target, top, bottom);
                                 });
      }
      stopped = work.Exceeded();
    };
    // Annotations drawn over the bands are read first, with none of the page's locks held.
    const bool annotations = bandBytes > 0 && entry.callback->WantsAnnotationsOverBands();
    if (annotations) page.ReadAnnotationsOfLoadedPage();
    if (!page.DrawLoaded(draw, annotations)) throw std::runtime_error("the page could not be loaded");
  } catch (...) {
    // One page's failure neither ends the worker nor leaves the page queued for ever.
    LogCaught("core/page", "a queued page was not drawn; marked failed");
    page.MarkRenderFailed();
  }
  // What the drawing cached counts against the renderer's budget, with no page lock held.
  try {
    budget_.Settle();
  } catch (...) {
    // Memory not given back now is given back after the next page.
    LogCaught("core/page", "the rendering budget was not settled after a page");
  }
  if (!begun || !entry.callback) return;
  try {
    if (stopped) entry.callback->DrawingStopped();
    entry.callback->EndRendering();
  } catch (...) {
    // The caller's failure is its own; the worker goes on.
    LogCaught("core/page", "a page renderer's caller failed at the end of a page");
  }
}

}  // namespace Core
