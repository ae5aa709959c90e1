#include "core/page/render/shared_bands.h"

#include <utility>

namespace Core {

SharedBands::SharedBands(const Page& page, int count, std::size_t bandBytes, Work help)
    : page_(page), count_(count), bandBytes_(bandBytes), help_(std::move(help)) {}

bool SharedBands::HasBandsLeft() const {
  std::lock_guard<std::mutex> hold(lock_);
  return !closed_ && !failed_ && next_ < count_;
}

int SharedBands::Take() {
  std::lock_guard<std::mutex> hold(lock_);
  // After a failure nothing more is drawn: the page is lost anyway.
  if (closed_ || failed_ || next_ >= count_) return -1;
  return next_++;
}

void SharedBands::HandOn(int index, const std::function<void()>& handOn) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return turn_ == index; });
  if (!failed_) {
    // The turn is this band's alone: the others only take bands meanwhile.
    hold.unlock();
    bool handed = false;
    try {
      handOn();
      handed = true;
    } catch (...) {}
    hold.lock();
    if (!handed) failed_ = true;
  }
  PassLocked(index);
}

void SharedBands::Fail(int index) {
  std::unique_lock<std::mutex> hold(lock_);
  changed_.wait(hold, [&] { return turn_ == index; });
  failed_ = true;
  PassLocked(index);
}

void SharedBands::PassLocked(int index) {
  turn_ = index + 1;
  changed_.notify_all();
}

bool SharedBands::Failed() const {
  std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

void SharedBands::NoteStopped() {
  std::lock_guard<std::mutex> hold(lock_);
  stopped_ = true;
}

bool SharedBands::Stopped() const {
  std::lock_guard<std::mutex> hold(lock_);
  return stopped_;
}

bool SharedBands::Help(const std::function<void()>& leaving) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (closed_) return false;
    ++helpers_;
  }
  struct Leave {
    SharedBands& bands;
    const std::function<void()>& leaving;
    ~Leave() {
      if (leaving) leaving();
      std::lock_guard<std::mutex> hold(bands.lock_);
      --bands.helpers_;
      bands.changed_.notify_all();
    }
  } leave{*this, leaving};
  help_();
  return true;
}

void SharedBands::Close() {
  std::unique_lock<std::mutex> hold(lock_);
  closed_ = true;
  changed_.wait(hold, [&] { return helpers_ == 0; });
}

}  // namespace Core
