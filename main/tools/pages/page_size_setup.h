#pragma once
// Gives a list of pages of a loaded document one new size, as one undo step: each page's media and
// crop boxes become (0, 0, width, height) and every annotation that then lies outside the page is
// moved back inside. A page with content is resized only when the user agrees; on the worker path
// "Change All" answers for every later page. One page runs on the calling thread; more run on a
// worker (Run) that a progress dialog observes, and Cancel takes effect after the page in hand.
// An empty page list changes nothing and records nothing.
//
// Start runs Run on a thread of its own; a second Start waits for the earlier run first, and the
// destructor waits too.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/math/point.h"
#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/tools/pages/page_step_record.h"

namespace Core {
class Document;
class MultipleAction;
}  // namespace Core

namespace Tools {

class PageSizeSetup : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  enum class Answer { kYes, kNo, kChangeAll };
  // The question before a page with content is resized: its text and whether "Change All" is
  // offered. Called on the thread that resizes.
  using Ask = std::function<Answer(const std::wstring& text, bool offerChangeAll)>;

  PageSizeSetup(std::vector<int> pages, const Math::Point& size, Core::Document& document, Ask ask,
                PageStepRecord record);
  ~PageSizeSetup() override;
  PageSizeSetup(const PageSizeSetup&) = delete;
  PageSizeSetup& operator=(const PageSizeSetup&) = delete;

  void Start();
  void Wait();
  // The first page of the list, asked about with Yes and No only; no progress events.
  void RunSinglePage();
  // Every page of the list; false when the document is not loaded.
  bool Run();

  // Pages done times 100 over the pages, truncated.
  int GetProgress() const override;
  bool HasText() const override { return true; }
  // The label (else the number) of the next page of the list, and "(Page N of M)".
  std::wstring GetText() const override;
  bool IsDone() const override { return done_.load(); }
  bool IsCancellable() const override { return true; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancelled_.load(); }

  // The question asked before resizing the page (1-based number).
  static std::wstring QuestionText(int pageNumber);

 private:
  bool HasContent(int page) const;
  void ResizePage(Core::MultipleAction& group, int page);
  void Record(std::unique_ptr<Core::MultipleAction> group);
  void Advance();

  std::vector<int> pages_;
  Math::Point size_;
  Core::Document& document_;
  Ask ask_;
  PageStepRecord record_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<int> pagesDone_{0};
  std::thread worker_;
};

}  // namespace Tools
