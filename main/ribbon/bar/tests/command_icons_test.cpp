// The pictures the ribbon shows for its groups (on the button of a folded group) and for the
// language rows: each has a drawing of its own at both sizes the ribbon uses.

#include "main/ribbon/bar/command_icons.h"

#include <gtest/gtest.h>

#include <set>

#include "graphics/bitmap.h"
#include "graphics/smart_bitmap.h"
#include "main/command/command_ids.h"
#include "main/ribbon/bar/ribbon_layout.h"

namespace command_icons_test {
namespace {

// The ids of the groups on the tabs and of the language popup and its rows; `languages` counts the rows.
std::set<int> GroupAndLanguageIds(std::size_t& languages) {
  std::set<int> ids;
  languages = 0;
  for (const Ribbon::RibbonTabRow& tab : Ribbon::RibbonLayout::Tabs())
    for (int group : tab.groups) ids.insert(group);
  // The user's own group has no picture until the user fills it.
  ids.erase(CommandId::kCustomGroup);
  if (const Ribbon::RibbonGroupRow* language = Ribbon::RibbonLayout::FindGroup(CommandId::kLanguageGroup))
    for (const Ribbon::RibbonControlRow& popup : language->controls) {
      ids.insert(popup.id);
      for (const Ribbon::RibbonControlRow& row : popup.bar) ids.insert(row.id);
      languages += popup.bar.size();
    }
  return ids;
}

// Pixels that are not wholly transparent.
int DrawnPixels(const Graphics::SmartBitmap& picture) {
  const std::shared_ptr<Graphics::Bitmap> bitmap = picture.GetBitmap();
  const Graphics::Size<int> size = bitmap->GetSize();
  const Graphics::LockedData data = bitmap->Lock(nullptr, Graphics::LockMode::Read);
  int drawn = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      if (data.data[y * data.stride + x * 4 + 3] != 0) ++drawn;
  bitmap->Unlock();
  return drawn;
}

TEST(CommandIconsTest, EveryGroupAndLanguageRowHasAPictureAtBothSizes) {
  std::size_t languages = 0;
  const std::set<int> ids = GroupAndLanguageIds(languages);
  // The language popup and its eight languages are among them.
  EXPECT_TRUE(ids.contains(CommandId::kLanguage));
  EXPECT_EQ(languages, 8u);
  for (int id : ids) {
    for (int size : {16, 32}) {
      Graphics::SmartBitmap picture;
      ASSERT_TRUE(Ribbon::CommandIcons::Load(id, size, picture)) << id << " at " << size;
      EXPECT_EQ(picture.GetWidth(), size) << id;
      EXPECT_EQ(picture.GetHeight(), size) << id;
      EXPECT_GT(DrawnPixels(picture), size) << id << " at " << size;
    }
  }
}

}  // namespace
}  // namespace command_icons_test
