#pragma once
// The library's own thread for one acquisition: it starts the device, reads the pages (one from a
// flatbed, pages until the feeder is empty from a feeder) and queues them for the caller's thread.
// While it runs, only it calls SANE on the device; it stops and is joined before anyone else does.
// It reads at most two pages ahead of the caller.

#include <sane/sane.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "scanbridge/bitmap.h"

namespace Twain {

struct AcquiredItem {
  enum Kind {
    Page,  // a whole page in `image`
    Failure,  // the page broke off with `status` (SANE_STATUS_CANCELLED: cancelled)
    End,  // no page could be started: `status` says why (SANE_STATUS_NO_DOCS: the feeder is empty)
  };
  Kind kind = End;
  SANE_Status status = SANE_STATUS_GOOD;
  std::unique_ptr<Bitmap> image;
};

class AcquisitionThread {
 public:
  AcquisitionThread(SANE_Handle handle, bool feeder, std::size_t maxPageBytes);
  ~AcquisitionThread();
  AcquisitionThread(const AcquisitionThread&) = delete;
  AcquisitionThread& operator=(const AcquisitionThread&) = delete;

  // The kind and status of the first queued item, without taking it; nothing while none is queued.
  std::optional<std::pair<AcquiredItem::Kind, SANE_Status>> Front();
  // The next item, waiting for it. After the thread ended with nothing left: an End.
  AcquiredItem Take();
  // Ends the acquisition after the page in hand, cancels the device's scan and joins the thread.
  void Stop();

 private:
  void Run();
  void Push(AcquiredItem item);

  SANE_Handle handle_;
  bool feeder_;
  std::size_t maxPageBytes_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<AcquiredItem> queue_;
  bool stopping_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace Twain
