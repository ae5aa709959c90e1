// The state each layout starts in and the changes between the layouts: which state follows,
// which page is current and where the view stands afterwards.

#include <gtest/gtest.h>

#include <typeinfo>

#include "main/view/flipper/state_flipper.h"
#include "main/view/layout/multiply_state.h"
#include "main/view/layout/page_rows_state.h"
#include "main/view/layout/state_simplest_single.h"
#include "main/view/tests/fake_view.h"

namespace layout_transitions_test {
namespace {

using View::PageManager;
using ViewTest::Fixture;
using ViewTest::Letters;

const std::type_info& StateOf(Fixture& f) { return typeid(f.view.GetPageManager().GetLayoutState()); }

TEST(LayoutTransitionsTest, EachLayoutStartsInItsState) {
  struct Case {
    int layout;
    const std::type_info& state;
  };
  const Case cases[] = {
      {PageManager::kSingle, typeid(View::StateSingle)},
      {PageManager::kContinuous, typeid(View::StateContinuous)},
      {PageManager::kFacing, typeid(View::StateFacing)},
      {PageManager::kFacingContinuous, typeid(View::StateFacingContinuous)},
      // The page flip is reached only by switching to it.
      {PageManager::kFlipper, typeid(View::StateContinuous)},
      {PageManager::kSimplestSingle, typeid(View::StateSimplestSingle)},
      {PageManager::kMultiple, typeid(View::MultiplyState)},
      {99, typeid(View::StateContinuous)},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(3), c.layout);
    EXPECT_EQ(StateOf(f), c.state) << c.layout;
  }
}

TEST(LayoutTransitionsTest, Transitions) {
  struct Case {
    const char* name;
    int from;
    int page;  // made current before the change
    int scrollX;  // set before the change
    int anchorPage;  // the view's anchor, 0-based; -1 for none
    int to;
    const std::type_info& state;
    int current;
    int scrollXAfter;  // after the relayout
  };
  // Six letter pages in a client 600 × 900: one page is wider than the client, a row of two
  // (1236) much wider.
  const Case cases[] = {
      // A right-hand page gives way to its left partner, the view moving across by its width and
      // the facing gap.
      {"single p4 to facing", PageManager::kSingle, 4, 0, -1, PageManager::kFacing, typeid(View::StateFacing), 3, 620},
      {"single p3 to facing", PageManager::kSingle, 3, 0, -1, PageManager::kFacing, typeid(View::StateFacing), 3, 0},
      {"single p4 to facing continuous", PageManager::kSingle, 4, 0, -1, PageManager::kFacingContinuous,
       typeid(View::StateFacingContinuous), 3, 620},
      {"single to continuous", PageManager::kSingle, 4, 0, -1, PageManager::kContinuous, typeid(View::StateContinuous),
       4, 0},
      {"single to itself", PageManager::kSingle, 2, 0, -1, PageManager::kSingle, typeid(View::StateSingle), 2, 0},
      {"continuous p2 to facing", PageManager::kContinuous, 2, 0, -1, PageManager::kFacing, typeid(View::StateFacing),
       1, 620},
      // With an anchor on page index 3 its pair's left page becomes current.
      {"continuous anchored to facing", PageManager::kContinuous, 1, 0, 3, PageManager::kFacing,
       typeid(View::StateFacing), 3, 620},
      {"continuous anchored to single", PageManager::kContinuous, 1, 0, 4, PageManager::kSingle,
       typeid(View::StateSingle), 5, 0},
      // Scrolled across past the left page, the right-hand page becomes current.
      {"facing right page to single", PageManager::kFacing, 3, 620, -1, PageManager::kSingle, typeid(View::StateSingle),
       4, 0},
      {"facing left page to single", PageManager::kFacing, 3, 0, -1, PageManager::kSingle, typeid(View::StateSingle), 3,
       0},
      {"facing to continuous", PageManager::kFacing, 5, 0, -1, PageManager::kContinuous, typeid(View::StateContinuous),
       5, 0},
      {"facing to facing continuous", PageManager::kFacing, 3, 0, -1, PageManager::kFacingContinuous,
       typeid(View::StateFacingContinuous), 3, 0},
      // The anchor point is kept at the left edge, as far as the layout reaches (1236 − 600).
      {"facing continuous anchored to facing", PageManager::kFacingContinuous, 1, 0, 3, PageManager::kFacing,
       typeid(View::StateFacing), 3, 636},
      {"facing continuous to single", PageManager::kFacingContinuous, 3, 0, -1, PageManager::kSingle,
       typeid(View::StateSingle), 3, 0},
      // The book's spreads keep the first page alone: pages 2 and 3 form one spread.
      {"facing to flip", PageManager::kFacing, 3, 0, -1, PageManager::kFlipper, typeid(View::StateFlipper), 2, 0},
      {"single p5 to flip", PageManager::kSingle, 5, 0, -1, PageManager::kFlipper, typeid(View::StateFlipper), 4, 0},
      // A view made with the page flip places continuously until it switches.
      {"made as a book, to single", PageManager::kFlipper, 3, 0, -1, PageManager::kSingle, typeid(View::StateSingle), 3,
       0},
  };
  for (const Case& c : cases) {
    Fixture f(Letters(6), c.from);
    f.view.client = {600, 900};
    f.view.Relayout();
    f.view.GoToPage(c.page);
    auto& manager = f.view.GetPageManager();
    if (c.scrollX != 0) {
      manager.SetHorizontalPosition(c.scrollX);
      f.view.Relayout();
    }
    f.view.anchorPage = c.anchorPage;
    f.view.anchorOffset = {300, 450};
    f.view.SetLayout(c.to);
    EXPECT_EQ(StateOf(f), c.state) << c.name;
    EXPECT_EQ(f.view.GetCurrentPage(), c.current) << c.name;
    EXPECT_EQ(manager.GetLayoutState().GetScrollX(), c.scrollXAfter) << c.name;
    EXPECT_FALSE(f.view.Placed().empty()) << c.name;
  }
}

}  // namespace
}  // namespace layout_transitions_test
