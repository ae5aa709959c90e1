#pragma once
// Keeps what the user marked on one page as a header or footer of the document. Scan looks for
// the marked objects, alike, on every page of the marked page's parity, then of the other parity
// (a worker may run it under a progress dialog; Cancel stops it between pages and nothing
// changes); Commit then turns the matches into one item, as one undo step, on every page when both
// parities hold them, else on the marked page's parity only. The result code tells which: 0
// nowhere (or stopped), 1 every page, 2 even page numbers, 3 odd page numbers. Progress runs to
// 50 over the scans and to 100 over the commit; the job is done when Scan has ended.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"

namespace Core {
class Colontitle;
class ColontitleTextRange;
class CoreColontitleMng;
class PageElement;
}  // namespace Core

namespace Tools {

class ColontitleMng : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  enum Result { kNotFound = 0, kAllPages = 1, kEvenPages = 2, kOddPages = 3 };

  // `startPage` is the 0-based page the objects and text ranges were marked on.
  ColontitleMng(Core::CoreColontitleMng& manager, int startPage, std::vector<Core::PageElement*> marked,
                std::vector<std::shared_ptr<Core::ColontitleTextRange>> ranges = {});
  ColontitleMng(const ColontitleMng&) = delete;
  ColontitleMng& operator=(const ColontitleMng&) = delete;

  // Any thread; the result code. Reads the pages only.
  int Scan();
  // GUI thread, after Scan: the item made, null when Scan found nothing.
  std::shared_ptr<Core::Colontitle> Commit();
  int GetResultCode() const { return result_.load(); }

  // The message that tells the user a result code (none for 1).
  static std::wstring ResultText(int code);

  int GetProgress() const override { return progress_.load(); }
  bool HasText() const override { return false; }
  std::wstring GetText() const override { return {}; }
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

 private:
  // Every other page from `first`; false when one lacks the marked objects or Cancel came.
  bool ScanPages(int first);
  void Post(float progress);
  void Finish();

  Core::CoreColontitleMng& manager_;
  int startPage_;
  std::vector<Core::PageElement*> marked_;
  std::vector<std::shared_ptr<Core::ColontitleTextRange>> ranges_;
  float step_ = 0;
  float reached_ = 0;
  std::atomic<int> progress_{0};
  std::atomic<int> result_{kAllPages};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  bool committed_ = false;
};

}  // namespace Tools
