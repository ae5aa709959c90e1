#include "acquisition_thread.h"

#include <utility>

#include "page_reader.h"
#include "sane_calls.h"

namespace Twain {
namespace {

constexpr std::size_t kPagesAhead = 2;

}  // namespace

AcquisitionThread::AcquisitionThread(SANE_Handle handle, bool feeder, std::size_t maxPageBytes)
    : handle_(handle), feeder_(feeder), maxPageBytes_(maxPageBytes), thread_([this] { Run(); }) {}

AcquisitionThread::~AcquisitionThread() { Stop(); }

void AcquisitionThread::Push(AcquiredItem item) {
  std::lock_guard lock(lock_);
  queue_.push_back(std::move(item));
  changed_.notify_all();
}

void AcquisitionThread::Run() {
  for (bool first = true; feeder_ || first; first = false) {
    {
      std::unique_lock lock(lock_);
      changed_.wait(lock, [this] { return stopping_ || queue_.size() < kPagesAhead; });
      if (stopping_) break;
    }
    const int threadsBeforeStart = ProcessThreadCount();
    const SANE_Status started = Sane().start(handle_);
    if (started != SANE_STATUS_GOOD) {
      Push({AcquiredItem::End, started, nullptr});
      break;
    }
    ScannedPage page = ReadPage(handle_, maxPageBytes_, threadsBeforeStart);
    if (page.status != SANE_STATUS_GOOD) {
      Push({AcquiredItem::Failure, page.status, nullptr});
      break;
    }
    Push({AcquiredItem::Page, SANE_STATUS_GOOD, std::move(page.image)});
    if (!feeder_) Push({AcquiredItem::End, SANE_STATUS_NO_DOCS, nullptr});
  }
  {
    std::unique_lock lock(lock_);
    finished_ = true;
    changed_.notify_all();
    // The device goes back to idle only when the acquisition is stopped: a device that failed in
    // the middle of a page may still have its reader starting up, and a cancel is safe only once
    // that reader writes or has ended (see ReadPage).
    changed_.wait(lock, [this] { return stopping_; });
  }
  Sane().cancel(handle_);
}

std::optional<std::pair<AcquiredItem::Kind, SANE_Status>> AcquisitionThread::Front() {
  std::lock_guard lock(lock_);
  if (queue_.empty()) return std::nullopt;
  return std::make_pair(queue_.front().kind, queue_.front().status);
}

AcquiredItem AcquisitionThread::Take() {
  std::unique_lock lock(lock_);
  changed_.wait(lock, [this] { return !queue_.empty() || finished_; });
  if (queue_.empty()) return {AcquiredItem::End, SANE_STATUS_CANCELLED, nullptr};
  AcquiredItem item = std::move(queue_.front());
  queue_.pop_front();
  changed_.notify_all();
  return item;
}

void AcquisitionThread::Stop() {
  {
    std::lock_guard lock(lock_);
    stopping_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace Twain
