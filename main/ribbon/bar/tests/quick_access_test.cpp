// The quick-access row: always the six commands in ascending id, the mask deciding which show, and
// the mask kept in the settings store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/settings/settings_values.h"
#include "main/command/command_ids.h"
#include "main/ribbon/bar/quick_access_buttons.h"
#include "main/ribbon/bar/quick_access_control_serializer.h"
#include "testing/temp_store_home.h"

namespace quick_access_test {
namespace {

// A row of ids with hidden flags, as the ribbon's quick-access controls are.
class FakeRow : public Ribbon::QuickAccessRow {
 public:
  struct Entry {
    int id;
    bool hidden;
  };
  std::vector<Entry> entries;
  int Count() const override { return static_cast<int>(entries.size()); }
  int Id(int index) const override { return entries[static_cast<std::size_t>(index)].id; }
  bool IsHidden(int index) const override { return entries[static_cast<std::size_t>(index)].hidden; }
  void SetHidden(int index, bool hidden) override { entries[static_cast<std::size_t>(index)].hidden = hidden; }
  void RemoveAll() override { entries.clear(); }
};

int Add(Ribbon::QuickAccessRow& row, int id) {
  auto& fake = static_cast<FakeRow&>(row);
  fake.entries.push_back({id, false});
  return fake.Count() - 1;
}

std::vector<int> Ids(const FakeRow& row) {
  std::vector<int> ids;
  for (const FakeRow::Entry& entry : row.entries) ids.push_back(entry.id);
  return ids;
}

TEST(QuickAccessTest, TheRowHoldsTheSixCommandsAndTheMaskDecidesWhichShow) {
  const std::vector<int> order{CommandId::kNewFile,   CommandId::kOpenFile, CommandId::kSaveFile,
                               CommandId::kPrintFile, CommandId::kUndo,     CommandId::kRedo};
  struct Case {
    std::int32_t mask;
    std::int32_t shown;
  };
  // 127 has a bit above the six: it acts as 63.
  for (const Case c : {Case{63, 63}, Case{0, 0}, Case{55, 55}, Case{127, 63}, Case{-1, 63}, Case{8 | 64, 8}}) {
    FakeRow row;
    row.entries.push_back({CommandId::kZoomIn, false});  // something the toolkit added: gone after a restore
    Ribbon::QuickAccessBottons().Restore(c.mask, &row, Add);
    EXPECT_EQ(Ids(row), order) << c.mask;
    EXPECT_EQ(Ribbon::QuickAccessBottons().GetVisibleMask(&row), c.shown) << c.mask;
  }
  EXPECT_EQ(Ribbon::QuickAccessBottons().GetVisibleMask(nullptr), 0);
  // Controls of other commands do not count.
  FakeRow mixed;
  mixed.entries = {{CommandId::kZoomIn, false}, {CommandId::kPrintFile, false}, {CommandId::kUndo, true}};
  EXPECT_EQ(Ribbon::QuickAccessBottons().GetVisibleMask(&mixed), 8);
  // Without a row or a factory nothing happens.
  FakeRow untouched;
  untouched.entries = {{CommandId::kPrintFile, true}};
  Ribbon::QuickAccessBottons().Restore(63, &untouched, nullptr);
  EXPECT_EQ(untouched.Count(), 1);
}

TEST(QuickAccessTest, TheStoredMaskComesBackAndAMissingOneShowsAll) {
  KeloTest::TempStoreHome home;
  const Ribbon::QuickAccessControlSerializer serializer;
  FakeRow row;
  serializer.RestoreSaved(&row, Add);
  EXPECT_EQ(serializer.GetVisibleMask(&row), 63);
  // The user hides Print; closing stores 55.
  row.SetHidden(3, true);
  serializer.Save(&row);
  EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 55);
  FakeRow next;
  serializer.RestoreSaved(&next, Add);
  EXPECT_EQ(serializer.GetVisibleMask(&next), 55);
  EXPECT_TRUE(next.IsHidden(3));
  // No row saves nothing.
  serializer.Save(nullptr);
  EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 55);
}

}  // namespace
}  // namespace quick_access_test
