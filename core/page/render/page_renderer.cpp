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
#include "core/page/render/shared_bands.h"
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
      workers_.push_back(std::make_shared<Worker>(std::thread(&PageRenderer::Run, this, workers_.size())));
    } catch (...) {
      --busy_;
      throw;
    }
  }
}

PageRenderer::~PageRenderer() { Stop(); }

void PageRenderer::Enqueue(Page& page, IPageRenderingCallback* callback) {
  // Weighed by the worker that takes it (WeighShared), off the caller's thread.
  const bool mayShare = workerCount_ > 1 && callback && callback->GetBandBytes() > 0 && callback->SharesBands();
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopped_) return;
    const bool queued =
        std::any_of(queue_.begin(), queue_.end(), [&](const Entry& entry) { return entry.page == &page; });
    if (queued || page.IsRendered()) return;
    StartWorkersLocked();
    page.renderState_.store(Page::kRenderQueued);
    queue_.push_back(Entry{&page, callback, mayShare, false, false});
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

void PageRenderer::Run(std::size_t index) {
  while (Step(index)) {}
  std::lock_guard<std::mutex> hold(lock_);
  --busy_;
  idle_.notify_all();
}

bool PageRenderer::Step(std::size_t index) {
  // Past the workers that take pages of shared bands, a worker only draws their bands.
  const bool takesShared = index < sharedPageWorkers_;
  const auto mayTake = [&](const Entry& entry) { return takesShared || !entry.shared; };
  const auto requeue = [&](const Entry& weighed) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!stopped_) {
        queue_.push_back(weighed);
        // For a worker that takes it.
        work_.notify_all();
        return true;
      }
    }
    // Stopped meanwhile: drawn here as any page a worker has taken.
    return false;
  };
  Entry entry{};
  std::shared_ptr<SharedBands> help;
  {
    std::unique_lock<std::mutex> hold(lock_);
    std::list<Entry>::iterator taken = queue_.end();
    const auto find = [&] {
      // The page asked for last goes first.
      for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
        if (mayTake(*it)) return std::prev(it.base());
      }
      return queue_.end();
    };
    // Bands are taken without this lock: the ones found left are kept, not looked for again.
    while (!stopped_ && (taken = find()) == queue_.end() && !(help = BandsToHelpLocked())) {
      --busy_;
      idle_.notify_all();
      work_.wait(hold);
      ++busy_;
    }
    if (stopped_) return false;
    if (taken != queue_.end()) {
      help.reset();
      entry = *taken;
      queue_.erase(taken);
    }
  }
  if (help) {
    Help(*help);
    return true;
  }
  if (entry.mayShare && !entry.weighed) {
    // Weighed once; a heavy page goes back to the queue for a worker that takes such pages.
    entry.weighed = true;
    try {
      entry.shared = !IsLight(*entry.page);
    } catch (...) {
      LogCaught("core/page", "a queued page's content could not be weighed");
    }
    if (entry.shared && !takesShared && requeue(entry)) return true;
  }
  Process(entry);
  return true;
}

void PageRenderer::SetSharedPageWorkers(std::size_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  sharedPageWorkers_ = std::max<std::size_t>(count, 1);
  work_.notify_all();
}

std::shared_ptr<SharedBands> PageRenderer::BandsToHelpLocked() const {
  for (const auto& bands : shared_) {
    if (bands->HasBandsLeft()) return bands;
  }
  return nullptr;
}

void PageRenderer::OfferBands(const std::shared_ptr<SharedBands>& bands) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (stopped_) return;
    shared_.push_back(bands);
  }
  work_.notify_all();
}

void PageRenderer::WithdrawBands(const SharedBands& bands) {
  std::lock_guard<std::mutex> hold(lock_);
  shared_.remove_if([&](const std::shared_ptr<SharedBands>& offered) { return offered.get() == &bands; });
}

void PageRenderer::Help(SharedBands& bands) {
  std::size_t counted = 0;
  try {
    counted = budget_.Drawing(bands.GetPage(), bands.GetBandBytes());
  } catch (...) {
    LogCaught("core/page", "a helping worker's band could not be counted");
  }
  // The band's bytes are given back before the drawing worker can end the page: its callback then
  // sees only its own band counted.
  const auto giveBack = [&]() noexcept {
    budget_.Drawn(bands.GetPage(), counted);
    counted = 0;
  };
  bool helped = false;
  try {
    helped = bands.Help(giveBack);
  } catch (...) {
    // Its bands were given up (the page fails); the worker goes on.
    LogCaught("core/page", "a worker helping to draw a page's bands failed");
    helped = true;
  }
  if (!helped) giveBack();
}

bool PageRenderer::IsLight(Page& page) { return page.GetStoredContentBytes() <= kLightContentBytes; }

bool PageRenderer::WeighedLight(const Entry& entry) {
  if (entry.weighed) return !entry.shared;
  try {
    return IsLight(*entry.page);
  } catch (...) {
    LogCaught("core/page", "a queued page's content could not be weighed");
    return false;
  }
}

void PageRenderer::Process(const Entry& entry) {
  Page& page = *entry.page;
  // The page's rendering counts against the budget from now until its callback has seen it.
  std::size_t counted = 0;
  std::size_t bandBytes = entry.callback ? entry.callback->GetBandBytes() : 0;
  // A light page's few elements are walked again per band for little, while every worker holds a
  // band bitmap of its own: smaller bands there keep what many workers hold close to one's.
  if (bandBytes > 0 && WeighedLight(entry))
    bandBytes = std::clamp<std::size_t>(entry.callback->GetLightPageBandBytes(), 1, bandBytes);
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
        page.RenderQueuedInBands(
            cancel, bandBytes, entry.callback->WantsAnnotationsOverBands(), entry.callback->WantsNotesOverBands(),
            [&](const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) {
              entry.callback->BandDrawn(target, top, bottom);
            },
            entry.shared ? this : nullptr);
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
