// The loop of a program of views, offscreen: it ends when the last view window goes, and runs the
// actions of other threads on the GUI thread once it runs.

#include "panekit/host/webpane_loop.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "panekit/storage/file_system_storage.h"
#include "panekit/view/html_layout_init_guard.h"
#include "panekit/view/html_view.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace webpane_loop_test {
namespace {

std::filesystem::path Pages() { return std::filesystem::path(KELO_SOURCE_DIR) / "panekit/host/tests/gui/data/pages"; }

Panekit::HtmlView::Parameters ParametersWith(boost::shared_ptr<Panekit::IGuiLoop> loop) {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(Pages()));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  parameters.guiLoop = std::move(loop);
  return parameters;
}

class RecordingAction : public Panekit::IGuiLoopAction {
 public:
  RecordingAction(std::vector<int>& log, int id, std::function<void()> also = {})
      : log_(log), id_(id), also_(std::move(also)) {}
  void Execute() override {
    EXPECT_TRUE(Platform::Ui::GuiThread::IsCurrent());
    log_.push_back(id_);
    if (also_) also_();
  }

 private:
  std::vector<int>& log_;
  int id_;
  std::function<void()> also_;
};

class ThrowingAction : public Panekit::IGuiLoopAction {
 public:
  void Execute() override { throw std::runtime_error("the action failed"); }
};

TEST(WebpaneLoopTest, RunEndsWhenTheLastOfTwoViewsCloses) {
  Panekit::HTMLayoutInitGuard engine(nullptr);
  auto loop = boost::make_shared<Panekit::WebpaneLoop>();
  Panekit::HtmlView first(L"dialog.html", ParametersWith(loop));
  Panekit::HtmlView second(L"dialog.html", ParametersWith(loop));
  EXPECT_EQ(loop->WindowCount(), 2);
  std::vector<int> log;
  // Queued from another thread before the loop runs: it waits for Run.
  std::thread worker([&] { loop->ExecuteAction(boost::make_shared<RecordingAction>(log, 1, [&] { first.Close(); })); });
  worker.join();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(log.empty());
  // The first view's close leaves one window, whose own close is queued by the first action's
  // follower.
  loop->ExecuteAction(boost::make_shared<RecordingAction>(
      log, 2, [&] { loop->ExecuteAction(boost::make_shared<RecordingAction>(log, 3, [&] { second.Close(); })); }));
  loop->Run();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(loop->WindowCount(), 0);
  EXPECT_EQ(first.GetWindowHandler(), nullptr);
  EXPECT_EQ(second.GetWindowHandler(), nullptr);
}

TEST(WebpaneLoopTest, RunWithoutViewsRunsThePendingActionsAndReturns) {
  Panekit::WebpaneLoop loop;
  std::vector<int> log;
  loop.ExecuteAction(boost::make_shared<RecordingAction>(log, 7));
  loop.ExecuteAction(nullptr);
  loop.Run();
  EXPECT_EQ(log, std::vector<int>{7});
}

TEST(WebpaneLoopTest, AThrowingActionLeavesRunWithItsException) {
  Panekit::HTMLayoutInitGuard engine(nullptr);
  auto loop = boost::make_shared<Panekit::WebpaneLoop>();
  Panekit::HtmlView view(L"dialog.html", ParametersWith(loop));
  loop->ExecuteAction(boost::make_shared<ThrowingAction>());
  EXPECT_THROW(loop->Run(), std::runtime_error);
  view.Destroy();
  EXPECT_EQ(loop->WindowCount(), 0);
}

TEST(WebpaneLoopTest, ActionsLeftWhenTheLoopGoesNeverRun) {
  std::vector<int> log;
  {
    Panekit::WebpaneLoop loop;
    loop.ExecuteAction(boost::make_shared<RecordingAction>(log, 1));
  }
  KeloTest::ProcessEvents();
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace webpane_loop_test
