// The holder of a program of views, offscreen: the engine's start and stop, the loop its views
// share, and a new strategy or localizer on every request.

#include "panekit/host/html_view_holder.h"

#include <gtest/gtest.h>

#include <thread>

#include "host_test_support.h"
#include "panekit/host/html_move_window_strategy2.h"
#include "panekit/view/html_layout_init_guard.h"
#include "platform/ui/testing/gui_testing.h"

namespace html_view_holder_test {
namespace {

using host_test::DialogView;

class FlagAction : public Panekit::IGuiLoopAction {
 public:
  explicit FlagAction(int& runs) : runs_(runs) {}
  void Execute() override { ++runs_; }

 private:
  int& runs_;
};

TEST(HtmlViewHolderTest, TwoViewsOnTheHoldersLoopEndItsRunWhenBothClose) {
  const int before = Panekit::HTMLayoutActiveStarts();
  {
    Panekit::HtmlViewHolder holder;
    EXPECT_EQ(holder.GetLoop(), nullptr);
    holder.Init();
    EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before + 1);
    auto loop = holder.GetLoop();
    ASSERT_NE(loop, nullptr);
    DialogView first(L"dialog.html", host_test::ParametersWith(loop));
    DialogView second(L"dialog.html", host_test::ParametersWith(loop));
    first.InitializeComplete();
    second.InitializeComplete();
    int runs = 0;
    std::thread worker([&] { loop->ExecuteAction(boost::make_shared<FlagAction>(runs)); });
    worker.join();
    first.Close(1);
    second.Close(1);
    loop->Run();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(first.GetWindowHandler(), nullptr);
    EXPECT_EQ(second.GetWindowHandler(), nullptr);
  }
  EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before);
}

TEST(HtmlViewHolderTest, CopiesShareTheLoopAndTheEngine) {
  const int before = Panekit::HTMLayoutActiveStarts();
  auto holder = std::make_unique<Panekit::HtmlViewHolder>();
  holder->Init();
  Panekit::HtmlViewHolder copy(*holder);
  EXPECT_EQ(copy.GetLoop(), holder->GetLoop());
  holder.reset();
  // The copy's views still have their engine.
  EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before + 1);
  copy = Panekit::HtmlViewHolder();
  EXPECT_EQ(Panekit::HTMLayoutActiveStarts(), before);
  EXPECT_EQ(copy.GetLoop(), nullptr);
}

TEST(HtmlViewHolderTest, EveryRequestMakesANewObject) {
  Panekit::HtmlViewHolder holder;
  holder.Init();
  EXPECT_NE(holder.GetAnimateWindowStrategy(), holder.GetAnimateWindowStrategy());
  EXPECT_NE(holder.GetResizeWindowStrategy(), holder.GetResizeWindowStrategy());
  EXPECT_NE(holder.GetIgnoreExitStrategy(), holder.GetIgnoreExitStrategy());
  EXPECT_NE(holder.GetHtmlWindowRoundRectStrategy(4, 4), holder.GetHtmlWindowRoundRectStrategy(4, 4));
  EXPECT_NE(holder.GetHtmlLocalizer(), holder.GetHtmlLocalizer());
  EXPECT_NE(holder.GetLocalizer(), holder.GetLocalizer());
  EXPECT_EQ(holder.GetCloseStrategy(), nullptr);
  for (const bool menu : {true, false}) {
    auto move = boost::dynamic_pointer_cast<Panekit::HtmlMoveWindowStrategy2>(holder.GetMoveWindowStrategy(menu));
    ASSERT_NE(move, nullptr);
    EXPECT_FALSE(move->Transparent());
    EXPECT_EQ(move->ShowSystemMenu(), menu);
  }
}

}  // namespace
}  // namespace html_view_holder_test
