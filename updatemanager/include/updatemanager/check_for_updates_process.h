#pragma once
// The update modes: what a check offers and reports over its list of updaters. Automatic at
// start-up (silent but for the offers), manual on the user's request (a message for a failure or
// for everything being current).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "updatemanager/updater_base.h"

namespace UpdateManager {

using Updaters = std::vector<std::shared_ptr<UpdaterBase>>;

class ICheckForUpdatesProcces {
 public:
  virtual ~ICheckForUpdatesProcces() = default;
  virtual bool Process(Updaters::const_iterator first, Updaters::const_iterator last) = 0;
};

// Returns true only when the user accepted the program's own update (the start then ends); the
// other products' updates are offered after the program's, whatever their order.
class AutomaticModeUpdate : public ICheckForUpdatesProcces {
 public:
  bool Process(Updaters::const_iterator first, Updaters::const_iterator last) override;
};

// Offers every outdated product in order; then the error callback when any could not be checked,
// or the up-to-date callback (with the names of the products other than the program) when every
// one is current. Either callback may be empty.
class ManualModeUpdate : public ICheckForUpdatesProcces {
 public:
  using ErrorCallback = std::function<void()>;
  using UpToDateCallback = std::function<void(const std::vector<std::wstring>& names)>;

  ManualModeUpdate(ErrorCallback onError, UpToDateCallback onUpToDate)
      : onError_(std::move(onError)), onUpToDate_(std::move(onUpToDate)) {}

  bool Process(Updaters::const_iterator first, Updaters::const_iterator last) override;

 private:
  void Error() const {
    if (onError_) onError_();
  }

  ErrorCallback onError_;
  UpToDateCallback onUpToDate_;
};

}  // namespace UpdateManager
