/*
 * Tests the list of recent files in memory and then through the settings, where entries are
 * strings named File1, File2 and so on. The second test writes such values by hand, loads them,
 * saves a changed list and reads it back with a fresh one.
 */
#include "main/app/startup/recent_file_list.h"

#include <gtest/gtest.h>

#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "testing/temp_store_home.h"

namespace recent_file_list_test {
namespace {

using Entries = std::vector<std::wstring>;

std::shared_ptr<Common::Settings::ISettingsNode> Section() {
  return Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, Common::Settings::Keys::ProfilePath)
      ->GetChild(App::RecentFileList::kSection);
}

TEST(RecentFileListTest, NewestFirstWithoutRepeatsUpToItsSize) {
  App::RecentFileList list(3);
  // With room for three: the second /a.pdf moves to the front (a, b), then c gives c, a, b, and d
  // pushes b out.
  for (const char* path : {"/a.pdf", "/b.pdf", "/a.pdf", "/c.pdf", "/d.pdf"}) list.Add(path);
  EXPECT_EQ(list.Entries(), (Entries{L"/d.pdf", L"/c.pdf", L"/a.pdf"}));
  list.Remove(1);
  // Index 7 is past the end and must change nothing.
  list.Remove(7);
  EXPECT_EQ(list.Entries(), (Entries{L"/d.pdf", L"/a.pdf"}));
}

TEST(RecentFileListTest, KeptInTheProfileAcrossRuns) {
  KeloTest::TempStoreHome home;
  Section()->SetString(L"File1", L"/old.pdf");
  Section()->SetUInt(L"File2", 7);  // unreadable: skipped
  Section()->SetString(L"File4", L"/fourth.pdf");
  Section()->SetString(L"File7", L"/beyond.pdf");
  App::RecentFileList list(6);
  list.Load();
  EXPECT_EQ(list.Entries(), (Entries{L"/old.pdf", L"/fourth.pdf"}));
  list.Add("/new.pdf");
  list.Save();

  App::RecentFileList next(6);
  next.Load();
  EXPECT_EQ(next.Entries(), (Entries{L"/new.pdf", L"/old.pdf", L"/fourth.pdf"}));
  // Saving numbers the entries without gaps, so the path read from File4 ends up in File3.
  EXPECT_EQ(Section()->GetString(L"File3"), L"/fourth.pdf");
  EXPECT_EQ(Section()->GetString(L"File7"), L"/beyond.pdf");  // not the list's
}

}  // namespace
}  // namespace recent_file_list_test
