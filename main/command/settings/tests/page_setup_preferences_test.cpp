#include "main/command/settings/page_setup_preferences.h"

#include <gtest/gtest.h>

#include "common/settings/settings_keys.h"
#include "common/settings/settings_node.h"
#include "common/settings/settings_values.h"
#include "testing/temp_store_home.h"

namespace page_setup_preferences_test {
namespace {

namespace Keys = Common::Settings::Keys;

std::shared_ptr<Common::Settings::ISettingsNode> Settings() {
  return Common::Settings::CreateNode(Platform::Registry::RootKey::CurrentUser, Keys::SettingsPath);
}

TEST(PageSetupPreferencesTest, NoSettingsGiveTheDefaultsAndSaveWritesThem) {
  KeloTest::TempStoreHome home;
  Command::PageSetupPreferences preferences;
  preferences.Load();
  EXPECT_EQ(preferences, (Command::PageSetupPreferences{1, 0}));
  preferences.Save();
  EXPECT_EQ(Settings()->GetChild(Keys::Measurment)->GetUInt(Keys::MeasurmentUnit), 1u);
  EXPECT_EQ(Settings()->GetChild(Keys::DefaultPageSizes)->GetString(Keys::DefaultPageSize), L"Letter");
}

TEST(PageSetupPreferencesTest, StoredValuesLoad) {
  struct Case {
    std::optional<std::uint32_t> unit;
    std::optional<std::wstring> paper;
    Command::PageSetupPreferences expected;
  };
  const Case cases[] = {
      {7, std::nullopt, {1, 0}},
      {0, std::nullopt, {0, 0}},
      {4, L"A4", {4, 9}},
      {std::nullopt, L"a4", {1, 0}},  // letter case counts
      {std::nullopt, L"Envelope #11 ", {1, 21}},
      {std::nullopt, L"Envelope #11", {1, 0}},  // an entry renamed since
      {std::nullopt, L"", {1, 0}},
  };
  for (const Case& c : cases) {
    KeloTest::TempStoreHome home;
    if (c.unit) Settings()->GetChild(Keys::Measurment)->SetUInt(Keys::MeasurmentUnit, *c.unit);
    if (c.paper) Settings()->GetChild(Keys::DefaultPageSizes)->SetString(Keys::DefaultPageSize, *c.paper);
    Command::PageSetupPreferences preferences{3, 5};
    preferences.Load();
    EXPECT_EQ(preferences, c.expected) << (c.paper ? c.paper->size() : 99);
  }
}

TEST(PageSetupPreferencesTest, AMistypedValueKeepsTheDefaultAndAnUnknownPaperSavesEmpty) {
  KeloTest::TempStoreHome home;
  Settings()->GetChild(Keys::Measurment)->SetString(Keys::MeasurmentUnit, L"3");
  Settings()->GetChild(Keys::DefaultPageSizes)->SetUInt(Keys::DefaultPageSize, 9);
  Command::PageSetupPreferences preferences;
  preferences.Load();
  EXPECT_EQ(preferences, (Command::PageSetupPreferences{1, 0}));

  Settings()->GetChild(Keys::DefaultPageSizes)->DeleteValue(Keys::DefaultPageSize);
  Command::PageSetupPreferences{2, 500}.Save();
  EXPECT_EQ(Settings()->GetChild(Keys::Measurment)->GetString(Keys::MeasurmentUnit), L"3");  // refused: kept
  EXPECT_EQ(Settings()->GetChild(Keys::DefaultPageSizes)->GetString(Keys::DefaultPageSize), L"");
}

}  // namespace
}  // namespace page_setup_preferences_test
