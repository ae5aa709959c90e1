#pragma once
// Waits for a page's text blocks without blocking the GUI thread: when they are not built yet, the
// builder runs on a thread of its own while a modal progress dialog keeps the events going, and
// Run returns once they are built. Nothing to wait for when they are built already. RunInPlace
// builds them without running events, for callers that events must not reach halfway. GUI thread.

#include <atomic>
#include <mutex>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace Core {
class Page;
}

namespace Tools {

class TextBlockBuildMng : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  explicit TextBlockBuildMng(Core::Page& page) : page_(page) {}

  // Whether the page has its text blocks afterwards (false when building failed).
  bool Run();
  // Builds on the calling thread and runs no events meanwhile: a pointer drag's later moves and its
  // release then wait in the queue and reach the drag in order, after its press. Whether the page
  // has its text blocks afterwards.
  bool RunInPlace();

  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }
  bool IsDone() const override { return done_.load(); }
  // The builder cannot stop halfway.
  bool IsCancellable() const override { return false; }
  bool Cancel() override { return false; }
  bool IsCancelled() const override { return false; }

 private:
  void Build();

  Core::Page& page_;
  std::atomic<int> progress_{0};
  std::atomic<bool> done_{false};
};

}  // namespace Tools
