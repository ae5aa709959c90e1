#pragma once
// Loads pages on one background thread ahead of their use, the page requested last first. The
// thread runs only while the queue holds work. A page fails to load at most once here: it is
// marked failed and not queued again, and the thread goes on with the next page.
//
// Those who need a page loaded (renderers, thumbnails) wait for it with WaitUntilSettled instead
// of queueing it again and again.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "core/document/document/document_services.h"

namespace Core {

class Page;
class PDFFile;

class PageLoader : public IPageLoader {
 public:
  // Called on the loader thread after each page it took, with whether the page loaded.
  using Listener = std::function<void(Page& page, bool loaded)>;

  explicit PageLoader(PDFFile& file);
  ~PageLoader() override;
  PageLoader(const PageLoader&) = delete;
  PageLoader& operator=(const PageLoader&) = delete;

  // Queues the page (load state 2) unless it is queued, loaded or failed; starts the thread.
  void Enqueue(Page& page);
  // Takes a queued page out (load state 0); answers whether it was queued.
  bool Withdraw(Page& page);
  void CancelAll() override;

  // Waits until the page is neither queued nor being loaded; false when the time ran out.
  bool WaitUntilSettled(const Page& page, std::chrono::milliseconds timeout);
  // Waits until the thread has ended (the queue ran empty or was cancelled); false on time-out.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);
  // Set before pages are queued.
  void SetListener(Listener listener);
  std::size_t GetQueueSize() const;
  bool IsRunning() const;

 private:
  void Run(std::uint64_t generation);

  std::list<Page*> queue_;
  mutable std::mutex lock_;
  std::condition_variable settled_;
  std::thread thread_;
  bool running_ = false;
  // Tells a thread that was cancelled from the one started after it.
  std::uint64_t generation_ = 0;
  Page* current_ = nullptr;
  PDFFile& file_;
  Listener listener_;
};

}  // namespace Core
