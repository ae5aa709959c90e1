// The layout table as a user meets it: the ten tabs in order, the shared groups on the first seven,
// the application menu with its separators, and the hidden mode's toolbar.

#include "main/ribbon/bar/ribbon_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "main/command/command_ids.h"

namespace ribbon_layout_test {
namespace {

// Keeps the table's order, so a comparison with the result checks both which controls stand on the
// tab and their sequence.
std::vector<int> IdsOn(std::span<const Ribbon::RibbonControlRow> rows, int tab) {
  std::vector<int> ids;
  for (const Ribbon::RibbonControlRow& row : rows)
    if (row.StandsOn(tab)) ids.push_back(row.id);
  return ids;
}

TEST(RibbonLayoutTest, TheTabsComeInOrderWithTheSharedGroupsAtTheHeadOfTheFirstSeven) {
  std::vector<int> tabs;
  for (const Ribbon::RibbonTabRow& tab : Ribbon::RibbonLayout::Tabs()) tabs.push_back(tab.id);
  // The whole vector is compared, so an added, missing or moved tab fails; the loop below relies
  // on this order when it takes the first seven by index.
  EXPECT_EQ(tabs,
            (std::vector<int>{CommandId::kViewTab, CommandId::kCreateAndConvertTab, CommandId::kEditAndInsertTab,
                              CommandId::kReviewTab, CommandId::kFormsTab, CommandId::kSecureAndSignTab,
                              CommandId::kOcrTab, CommandId::kOptionsTab, CommandId::kCustomTab, CommandId::kHelpTab}));
  for (std::size_t i = 0; i < 7; ++i) {
    const auto groups = Ribbon::RibbonLayout::Tabs()[i].groups;
    // Must be an ASSERT: with fewer than three groups, begin() + 3 below would run past the end of
    // the list.
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ((std::vector<int>(groups.begin(), groups.begin() + 3)),
              (std::vector<int>{CommandId::kModesGroup, CommandId::kZoomGroup, CommandId::kFindGroup}));
  }
  // Every group of every tab has its row.
  for (const Ribbon::RibbonTabRow& tab : Ribbon::RibbonLayout::Tabs())
    for (int group : tab.groups) EXPECT_NE(Ribbon::RibbonLayout::FindGroup(group), nullptr) << group;
}

TEST(RibbonLayoutTest, SomeControlsStandOnlyOnSomeTabs) {
  const auto search = Ribbon::RibbonLayout::FindGroup(CommandId::kFindGroup)->controls;
  const auto tools = Ribbon::RibbonLayout::FindGroup(CommandId::kToolsGroup)->controls;
  for (int tab : {CommandId::kViewTab, CommandId::kCreateAndConvertTab, CommandId::kEditAndInsertTab,
                  CommandId::kReviewTab, CommandId::kFormsTab, CommandId::kSecureAndSignTab, CommandId::kOcrTab}) {
    // The Find group is one shared row, yet its field highlight shows on View and Forms alone; on
    // Review, for example, the expected list is just kFind.
    const bool highlight = tab == CommandId::kViewTab || tab == CommandId::kFormsTab;
    EXPECT_EQ(IdsOn(search, tab), highlight ? (std::vector<int>{CommandId::kFind, CommandId::kFieldHighlight})
                                            : (std::vector<int>{CommandId::kFind}))
        << tab;
  }
  // The same group gives different lists by tab: Review drops the snapshot and keeps the
  // comparison, View has both.
  EXPECT_EQ(IdsOn(tools, CommandId::kReviewTab), std::vector<int>{CommandId::kCompareDocuments});
  EXPECT_EQ(IdsOn(tools, CommandId::kViewTab), (std::vector<int>{CommandId::kSnapshot, CommandId::kCompareDocuments}));
}

TEST(RibbonLayoutTest, TheApplicationMenuAndTheToolbarHoldTheirControlsInOrder) {
  std::vector<int> menu;
  std::vector<int> groupStarts;
  for (const Ribbon::RibbonControlRow& row : Ribbon::RibbonLayout::ApplicationMenu()) {
    menu.push_back(row.id);
    // A flagged row opens a new section, so the five starts cut the twelve entries into six
    // sections; New, at the top, is not flagged as it has nothing above it.
    if (row.beginGroup) groupStarts.push_back(row.id);
  }
  EXPECT_EQ(menu, (std::vector<int>{CommandId::kNewFileMenu, CommandId::kOpenFile, CommandId::kOpenFileFromWeb,
                                    CommandId::kCloseFile, CommandId::kSaveFile, CommandId::kSaveFileAs,
                                    CommandId::kOptimizedSave, CommandId::kDocumentProperties, CommandId::kSendFile,
                                    CommandId::kPrintFile, 57616, 57665}));
  EXPECT_EQ(groupStarts,
            (std::vector<int>{CommandId::kSaveFile, CommandId::kSendFile, CommandId::kPrintFile, 57616, 57665}));
  const auto newMenu = Ribbon::RibbonLayout::ApplicationMenu()[0];
  // The drop-down's rows are asked about tab 0, which is none of the ribbon's tab ids, and both
  // must still pass the filter.
  EXPECT_EQ(IdsOn(newMenu.bar, 0), (std::vector<int>{CommandId::kNewFile, CommandId::kNewFileFromTemplate}));
  EXPECT_EQ(newMenu.barIconSize, 32);

  const auto toolbar = Ribbon::RibbonLayout::HiddenModeToolbar();
  // Must be an ASSERT, since the checks below read rows up to index 26.
  ASSERT_EQ(toolbar.size(), 27u);
  EXPECT_EQ(toolbar[0].kind, Ribbon::RibbonControlKind::Bitmap);
  EXPECT_EQ(toolbar[10].id, CommandId::kGoToPage);
  EXPECT_EQ(toolbar[10].kind, Ribbon::RibbonControlKind::Edit);
  // Find previous and next run with the quick-find field's text.
  EXPECT_EQ(toolbar[25].source, 24);
  // A source is the index of a row in this same toolbar, not a command id. A row inserted before
  // the field shifts it, and both sources have to follow.
  EXPECT_EQ(toolbar[26].source, 24);
  // Ties the 24 above to the quick-find field, so the sources cannot match while pointing at some
  // other control.
  EXPECT_EQ(toolbar[24].id, CommandId::kQuickFind);
}

TEST(RibbonLayoutTest, ControlsThatStandForAnotherCommandRunIt) {
  const auto navigation = Ribbon::RibbonLayout::FindGroup(CommandId::kNavigationGroup)->controls;
  EXPECT_EQ(navigation[4].id, CommandId::kPageNumberField);
  // A control's id and the command it runs may differ: the page number field has its own id but
  // goes to the page.
  EXPECT_EQ(navigation[4].Command(), CommandId::kGoToPage);
  // Index 4 is the page number field checked above, so this control takes its text from there; the
  // index counts within the group's controls.
  EXPECT_EQ(navigation[5].source, 4);
  const auto sign = Ribbon::RibbonLayout::FindGroup(CommandId::kSignGroup)->controls;
  EXPECT_EQ(sign[1].id, CommandId::kSignatureButton);
  EXPECT_EQ(sign[1].Command(), CommandId::kSignature);
  // The icon is taken from the command that is run, not from the button's own id.
  EXPECT_EQ(sign[1].iconId, CommandId::kSignature);
  for (const Ribbon::RibbonControlRow& language :
       Ribbon::RibbonLayout::FindGroup(CommandId::kLanguageGroup)->controls[0].bar) {
    // All languages run one command, and the value, equal to the row's own id, tells it which
    // language was picked.
    EXPECT_EQ(language.Command(), CommandId::kLanguage);
    EXPECT_EQ(language.value, static_cast<unsigned>(language.id));
  }
  // Each id once in the list of every id shown.
  const auto all = Ribbon::RibbonLayout::AllIds();
  // A set drops repeats, so equal sizes mean that no id occurs twice.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
}  // namespace ribbon_layout_test
