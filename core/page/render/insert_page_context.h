#pragma once
// The progress of one page-insertion job: the inserting code steps it once per page and finishes
// it after the last, and a progress dialog observes it through both bases. The job cannot be
// cancelled through it. Step and Finish may be called from the job's thread while the dialog reads.

#include <atomic>
#include <string>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace Core {

class InsertPageContext : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  // Each step adds 100 / `pageCount` percent; nothing for a count of 0 or less.
  explicit InsertPageContext(int pageCount);
  ~InsertPageContext() override = default;

  // Rounded to the nearest whole percent, halves away from zero; not clamped.
  int GetProgress() const override;
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return std::wstring(); }

  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return false; }
  bool Cancel() override { return false; }
  bool IsCancelled() const override { return false; }

  void Step();
  // Progress exactly 100 and done.
  void Finish();

 private:
  std::atomic<float> progress_{0.0f};
  const float step_;
  std::atomic<bool> done_{false};
};

}  // namespace Core
