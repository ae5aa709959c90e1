#pragma once
// What every transfer object has: the caller's progress, cancel and completion callbacks, and the
// transfer it runs on the caller's thread. Any callback may be empty.

#include <boost/core/noncopyable.hpp>
#include <functional>

#include "platform/http_transfer.h"

namespace Common::Curl {

class LoaderBase : private boost::noncopyable {
 public:
  using Progress = std::function<void(int percent)>;
  using CancelQuery = std::function<bool()>;
  using Completion = std::function<void()>;

  virtual ~LoaderBase() = default;

  // The size limit and deadline of each following transfer; Platform::HttpLimits gives the
  // defaults. A transfer past either fails.
  void SetLimits(const Platform::HttpLimits& limits) { transfer_.SetLimits(limits); }
  // The time-out and proxy of each following transfer.
  void SetTransferOptions(const Platform::HttpOptions& options) { transfer_.SetOptions(options); }

 protected:
  LoaderBase(Progress progress, CancelQuery cancel, Completion completion)
      : progress_(std::move(progress)), cancel_(std::move(cancel)), completion_(std::move(completion)) {}

  bool CancelRequested() const { return cancel_ && cancel_(); }
  // `done` of `total` as a whole percentage, 0 while the total is unknown.
  static int Percent(std::int64_t total, std::int64_t done);

  Progress progress_;
  CancelQuery cancel_;
  Completion completion_;
  Platform::HttpTransfer transfer_;
};

}  // namespace Common::Curl
