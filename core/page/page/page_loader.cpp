#include "core/page/page/page_loader.h"

#include <algorithm>
#include <utility>

#include "core/objects/file/pdf_file.h"
#include "core/page/page/page.h"

namespace Core {

PageLoader::PageLoader(PDFFile& file) : file_(file) {}

PageLoader::~PageLoader() { CancelAll(); }

void PageLoader::Enqueue(Page& page) {
  std::thread finished;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (std::find(queue_.begin(), queue_.end(), &page) != queue_.end()) return;
    if (&page == current_) return;
    // Only from not loaded: a thread that loads the page directly sets its state under the load
    // lock, not this one, and a loaded page marked queued would be parsed a second time.
    int state = Page::kNotLoaded;
    if (!page.loadState_.compare_exchange_strong(state, Page::kQueued)) return;
    queue_.push_back(&page);
    if (!running_) {
      running_ = true;
      finished = std::move(thread_);
      thread_ = std::thread(&PageLoader::Run, this, ++generation_);
    }
  }
  // The previous thread ended when its queue ran empty (CancelAll joins the ones it stops).
  if (finished.joinable()) finished.join();
}

bool PageLoader::Withdraw(Page& page) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = std::find(queue_.begin(), queue_.end(), &page);
  if (found == queue_.end()) return false;
  queue_.erase(found);
  // A page loaded directly meanwhile stays loaded.
  int queued = Page::kQueued;
  page.loadState_.compare_exchange_strong(queued, Page::kNotLoaded);
  settled_.notify_all();
  return true;
}

void PageLoader::CancelAll() {
  std::thread stopped;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (Page* page : queue_) {
      int queued = Page::kQueued;
      page->loadState_.compare_exchange_strong(queued, Page::kNotLoaded);
    }
    queue_.clear();
    running_ = false;
    stopped = std::move(thread_);
  }
  settled_.notify_all();
  if (!stopped.joinable()) return;
  // From the loader thread itself (a listener) there is nothing to wait for.
  if (stopped.get_id() == std::this_thread::get_id()) {
    stopped.detach();
  } else {
    stopped.join();
  }
}

bool PageLoader::WaitUntilSettled(const Page& page, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return settled_.wait_for(hold, timeout, [&] {
    return current_ != &page && std::find(queue_.begin(), queue_.end(), &page) == queue_.end();
  });
}

bool PageLoader::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return settled_.wait_for(hold, timeout, [&] { return !running_; });
}

void PageLoader::SetListener(Listener listener) {
  std::lock_guard<std::mutex> hold(lock_);
  listener_ = std::move(listener);
}

std::size_t PageLoader::GetQueueSize() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

bool PageLoader::IsRunning() const {
  std::lock_guard<std::mutex> hold(lock_);
  return running_;
}

void PageLoader::Run(std::uint64_t generation) {
  for (;;) {
    Page* page = nullptr;
    Listener listener;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (generation != generation_ || !running_ || queue_.empty()) {
        if (generation == generation_) running_ = false;
        settled_.notify_all();
        return;
      }
      // The page requested last goes first.
      page = queue_.back();
      queue_.pop_back();
      current_ = page;
      listener = listener_;
    }
    const bool loaded = page->LoadFromLoader(file_);
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (current_ == page) current_ = nullptr;
    }
    settled_.notify_all();
    if (listener) listener(*page, loaded);
  }
}

}  // namespace Core
