#include "core/page/render/thumb_renderer.h"

#include <algorithm>
#include <utility>

#include "core/objects/base/caught_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"

namespace Core {

ThumbRenderer::ThumbRenderer(PDFFile& file) : file_(file) {}

ThumbRenderer::~ThumbRenderer() { CancelAll(); }

boost::signals2::connection ThumbRenderer::Connect(const std::function<void()>& listener) {
  return finished_.connect(listener);
}

void ThumbRenderer::Enqueue(Page& page) {
  std::thread finished;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (std::find(queue_.begin(), queue_.end(), &page) != queue_.end()) return;
    queue_.push_back(&page);
    if (!idle_) return;
    idle_ = false;
    finished = std::move(thread_);
    thread_ = std::thread(&ThumbRenderer::Run, this, ++generation_);
  }
  // The previous thread ended when its queue ran empty.
  if (finished.joinable()) finished.join();
}

void ThumbRenderer::Withdraw(Page& page) {
  std::lock_guard<std::mutex> hold(lock_);
  queue_.remove(&page);
}

void ThumbRenderer::CancelAll() {
  std::thread running;
  {
    std::lock_guard<std::mutex> hold(lock_);
    queue_.clear();
    idle_ = true;
    ++generation_;
    running = std::move(thread_);
  }
  ended_.notify_all();
  if (!running.joinable()) return;
  // From the thread itself (a listener) there is nothing to wait for.
  if (running.get_id() == std::this_thread::get_id()) {
    running.detach();
  } else {
    running.join();
  }
}

std::size_t ThumbRenderer::GetQueueSize() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

bool ThumbRenderer::IsRunning() const {
  std::lock_guard<std::mutex> hold(lock_);
  return !idle_;
}

bool ThumbRenderer::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return ended_.wait_for(hold, timeout, [this] { return idle_; });
}

void ThumbRenderer::Run(std::uint64_t generation) {
  for (;;) {
    Page* page = nullptr;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (generation != generation_) return;
      if (queue_.empty()) {
        idle_ = true;
        ended_.notify_all();
        return;
      }
      // The page asked for last goes first.
      page = queue_.back();
      queue_.pop_back();
    }
    Draw(*page);
  }
}

void ThumbRenderer::Draw(Page& page) {
  try {
    PageLockOrder::Scope order(PageLockOrder::Lock::FileAccess, &file_);
    PDFFile::AccessGuard access(file_);
    const bool cancel = false;
    if (!page.DrawLoaded([&] { page.RenderThumbnail(cancel); })) return;
  } catch (...) {
    // A page that cannot be drawn keeps its blank thumbnail; the thread goes on.
    LogCaught("core/page", "a page's thumbnail was not drawn");
    return;
  }
  try {
    finished_();
  } catch (...) {
    // A listener's failure is its own; the thread goes on.
    LogCaught("core/page", "a listener of drawn thumbnails failed");
  }
}

}  // namespace Core
