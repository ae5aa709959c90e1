// The page manager's auto-scroll while a drag holds the pointer outside the client area, on the
// manual timer: ten pixels per tick, the direction taken at the next tick, and ticks that go on
// at the end of the layout without moving anything.

#include <gtest/gtest.h>

#include "main/view/tests/fake_view.h"

namespace page_manager_auto_scroll_test {

namespace {

TEST(PageManagerAutoScrollTest, EndOfTheLayoutStopsTheMovementNotTheTicks) {
  ViewTest::Fixture f(ViewTest::Letters(2));
  f.view.client = Math::Point(900, 500);
  f.view.Relayout();
  auto& manager = f.view.GetPageManager();
  auto& state = manager.GetLayoutState();
  // The client's own edge is inside.
  EXPECT_FALSE(manager.UpdateAutoScroll({900, 500}));
  EXPECT_TRUE(manager.UpdateAutoScroll({450, 520}));
  EXPECT_EQ(f.view.timerInterval, 10u);
  manager.OnTimer();
  EXPECT_EQ(state.GetScrollY(), 10);
  // Beyond the right edge instead: the next tick goes right (nothing to scroll there), not down.
  EXPECT_TRUE(manager.UpdateAutoScroll({950, 300}));
  manager.OnTimer();
  EXPECT_EQ(state.GetScrollY(), 10);
  // Held below the end of the layout: the ticks go on, nothing moves, no new layout.
  EXPECT_TRUE(manager.UpdateAutoScroll({450, 520}));
  for (int tick = 0; tick < 1000; ++tick) {
    const int before = f.view.relayouts;
    manager.OnTimer();
    if (f.view.relayouts == before) break;
  }
  const int bottom = state.GetScrollY();
  const int relayouts = f.view.relayouts;
  for (int tick = 0; tick < 3; ++tick) manager.OnTimer();
  EXPECT_EQ(state.GetScrollY(), bottom);
  EXPECT_EQ(f.view.relayouts, relayouts);
  EXPECT_EQ(f.view.timerInterval, 10u);
  manager.StopAutoScroll();
  EXPECT_EQ(f.view.timerInterval, 0u);
}

}  // namespace

}  // namespace page_manager_auto_scroll_test
