// The layout table as a user meets it: the ten tabs in order, the shared groups on the first seven,
// the application menu with its separators, and the hidden mode's toolbar.

#include "main/ribbon/bar/ribbon_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace ribbon_layout_test {
namespace {

std::vector<int> IdsOn(std::span<const RibbonControlRow> rows, int tab) {
  std::vector<int> ids;
  for (const RibbonControlRow& row : rows)
    if (row.StandsOn(tab)) ids.push_back(row.id);
  return ids;
}

TEST(RibbonLayoutTest, TheTabsComeInOrderWithTheSharedGroupsAtTheHeadOfTheFirstSeven) {
  std::vector<int> tabs;
  for (const RibbonTabRow& tab : RibbonLayout::Tabs()) tabs.push_back(tab.id);
  EXPECT_EQ(tabs, (std::vector<int>{2211, 2202, 2203, 2209, 2558, 2210, 2640, 2208, 2590, 2205}));
  for (std::size_t i = 0; i < 7; ++i) {
    const auto groups = RibbonLayout::Tabs()[i].groups;
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ((std::vector<int>(groups.begin(), groups.begin() + 3)), (std::vector<int>{2212, 2216, 2215}));
  }
  // Every group of every tab has its row.
  for (const RibbonTabRow& tab : RibbonLayout::Tabs())
    for (int group : tab.groups) EXPECT_NE(RibbonLayout::FindGroup(group), nullptr) << group;
}

TEST(RibbonLayoutTest, SomeControlsStandOnlyOnSomeTabs) {
  const auto search = RibbonLayout::FindGroup(2215)->controls;
  const auto tools = RibbonLayout::FindGroup(2247)->controls;
  for (int tab : {2211, 2202, 2203, 2209, 2558, 2210, 2640}) {
    const bool highlight = tab == 2211 || tab == 2558;
    EXPECT_EQ(IdsOn(search, tab), highlight ? (std::vector<int>{57636, 2569}) : (std::vector<int>{57636})) << tab;
  }
  EXPECT_EQ(IdsOn(tools, 2209), std::vector<int>{2418});
  EXPECT_EQ(IdsOn(tools, 2211), (std::vector<int>{2411, 2418}));
}

TEST(RibbonLayoutTest, TheApplicationMenuAndTheToolbarHoldTheirControlsInOrder) {
  std::vector<int> menu;
  std::vector<int> groupStarts;
  for (const RibbonControlRow& row : RibbonLayout::ApplicationMenu()) {
    menu.push_back(row.id);
    if (row.beginGroup) groupStarts.push_back(row.id);
  }
  EXPECT_EQ(menu, (std::vector<int>{2452, 57601, 2738, 57602, 57603, 57604, 2575, 2403, 57612, 57607, 57616, 57665}));
  EXPECT_EQ(groupStarts, (std::vector<int>{57603, 57612, 57607, 57616, 57665}));
  const auto newMenu = RibbonLayout::ApplicationMenu()[0];
  EXPECT_EQ(IdsOn(newMenu.bar, 0), (std::vector<int>{57600, 2451}));
  EXPECT_EQ(newMenu.barIconSize, 32);

  const auto toolbar = RibbonLayout::HiddenModeToolbar();
  ASSERT_EQ(toolbar.size(), 27u);
  EXPECT_EQ(toolbar[0].kind, RibbonControlKind::Bitmap);
  EXPECT_EQ(toolbar[10].id, 2314);
  EXPECT_EQ(toolbar[10].kind, RibbonControlKind::Edit);
  // Find previous and next run with the quick-find field's text.
  EXPECT_EQ(toolbar[25].source, 24);
  EXPECT_EQ(toolbar[26].source, 24);
  EXPECT_EQ(toolbar[24].id, 1931);
}

TEST(RibbonLayoutTest, ControlsThatStandForAnotherCommandRunIt) {
  const auto navigation = RibbonLayout::FindGroup(2226)->controls;
  EXPECT_EQ(navigation[4].id, 2315);
  EXPECT_EQ(navigation[4].Command(), 2314);
  EXPECT_EQ(navigation[5].source, 4);
  const auto sign = RibbonLayout::FindGroup(2589)->controls;
  EXPECT_EQ(sign[1].id, 11551);
  EXPECT_EQ(sign[1].Command(), 2366);
  EXPECT_EQ(sign[1].iconId, 2366);
  for (const RibbonControlRow& language : RibbonLayout::FindGroup(2240)->controls[0].bar) {
    EXPECT_EQ(language.Command(), 2430);
    EXPECT_EQ(language.value, static_cast<unsigned>(language.id));
  }
  // Each id once in the list of every id shown.
  const auto all = RibbonLayout::AllIds();
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
}  // namespace ribbon_layout_test
