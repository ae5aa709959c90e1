#pragma once
// The caret's searches as the view and the search pane run them, for the tests: a quick-find
// pass on a thread of its own with the notifications it raised, and a find all to its end with
// everything its listener heard.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/text/caret.h"

namespace TextTest {

class SearchRecorder : public Core::ISearchAll {
 public:
  void Started() override {
    std::lock_guard lock(mutex_);
    ++started;
  }
  void PageReached(int page) override {
    std::lock_guard lock(mutex_);
    pages.push_back(page);
  }
  void ResultFound(std::shared_ptr<Core::SearchResult> result) override {
    std::lock_guard lock(mutex_);
    results.push_back(std::move(result));
  }
  void Finished() override {
    std::lock_guard lock(mutex_);
    ++finished;
    done_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished > 0; });
  }

  int started = 0;
  int finished = 0;
  std::vector<int> pages;
  std::vector<std::shared_ptr<Core::SearchResult>> results;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
};

// A find all to its end, the caret's thread joined.
inline std::unique_ptr<SearchRecorder> RunFindAll(Core::CCaret& caret, const std::wstring& text,
                                                  bool matchCase = false) {
  auto recorder = std::make_unique<SearchRecorder>();
  const bool started = caret.StartFindAll(text, matchCase, recorder.get());
  EXPECT_TRUE(started) << "a find all starts";
  if (!started) return recorder;
  recorder->Wait();
  caret.StopFindAll();
  return recorder;
}

// One pass on a thread of its own, in reverse mode when backward, as the view runs it.
inline std::vector<bool> QuickFindPass(Core::CCaret& caret, const std::wstring& text, bool backward = false,
                                       bool restart = false, bool continuing = false) {
  std::vector<bool> raised;
  const boost::signals2::scoped_connection connection =
      caret.ConnectFindNotification([&raised](bool found) { raised.push_back(found); });
  auto context = std::make_shared<Core::QuickFindContext>();
  context->info = {text, backward};
  context->restart = restart;
  context->continuing = continuing;
  if (backward) caret.SetReverseMode();
  std::thread([&caret, context] { caret.QuickFind(context); }).join();
  caret.ClearReverseMode();
  return raised;
}

inline std::string ShowPosition(const Core::TextPosition& at) {
  const Core::TextIndices i = at.GetIndices();
  return "{" + std::to_string(i.page) + "," + std::to_string(i.block) + "," + std::to_string(i.paragraph) + "," +
         std::to_string(i.word) + "," + std::to_string(i.part) + "," + std::to_string(i.symbol) + "}";
}

}  // namespace TextTest
