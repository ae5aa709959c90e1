#pragma once
// Fills the prepared thumbnail renderings of pages on one background thread, which runs only
// while there is work; the page asked for last goes first. After each thumbnail the finished
// signal is raised on that thread; listeners pass the news on themselves.
//
// Threads: every member may be called from any thread; CancelAll from a listener does not wait
// for itself. Pages are borrowed until they are drawn, withdrawn or cancelled. A page that is not
// loaded is loaded on the thread (waiting for the page loader when the loader has it); a page that
// fails to load or draw is skipped.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "core/document/document/document_services.h"

namespace Core {

class Page;
class PDFFile;

class ThumbRenderer : public IThumbRenderer {
 public:
  explicit ThumbRenderer(PDFFile& file);
  ~ThumbRenderer() override;
  ThumbRenderer(const ThumbRenderer&) = delete;
  ThumbRenderer& operator=(const ThumbRenderer&) = delete;

  boost::signals2::connection Connect(const std::function<void()>& listener);
  // Queues the page unless it is queued; starts the thread when none runs.
  void Enqueue(Page& page);
  void Withdraw(Page& page);
  // Empties the queue and waits for the page being drawn; a later Enqueue starts anew.
  void CancelAll() override;

  std::size_t GetQueueSize() const;
  bool IsRunning() const;
  // Waits until the thread has ended; false on time-out.
  bool WaitUntilIdle(std::chrono::milliseconds timeout);

 private:
  void Run(std::uint64_t generation);
  void Draw(Page& page);

  std::list<Page*> queue_;
  mutable std::mutex lock_;
  std::condition_variable ended_;
  std::thread thread_;
  bool idle_ = true;
  // Tells a thread that was cancelled from the one started after it.
  std::uint64_t generation_ = 0;
  PDFFile& file_;
  boost::signals2::signal<void()> finished_;
};

}  // namespace Core
