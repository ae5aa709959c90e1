// The default layout and fitting of new views, kept in the settings store.

#include <gtest/gtest.h>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/settings/page_fitting_setting.h"
#include "main/command/settings/view_layout_setting.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tests/recording_control.h"
#include "main/commands/tests/fake_workspace.h"
#include "testing/temp_store_home.h"

namespace view_defaults_test {
namespace {

// The settings node of that name below the settings path, for writing raw values past the setting
// classes, which the tests use to store what those classes would not.
std::shared_ptr<Common::Settings::ISettingsNode> Node(const wchar_t* name) {
  return Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->GetChild(name);
}

TEST(ViewDefaultsTest, StoredLayoutsOutsideTheLayoutsReadAsContinuous) {
  KeloTest::TempStoreHome home;
  // Nothing has been stored yet, so both settings give their default, 1.
  EXPECT_EQ(Command::ViewLayoutSetting::Load(), 1);
  EXPECT_EQ(Command::PageFittingSetting::Load(), 1);
  struct Case {
    std::uint32_t stored;
    int read;
  };
  // 0 and 4 are the ends of the valid range and come back as stored; 5 is the first value beyond
  // it. 0xFFFFFFFF would turn into -1 as a 32-bit int, so a check of the upper end alone after
  // such a conversion would let it through.
  for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{5, 1}, Case{7, 1}, Case{0xFFFFFFFF, 1}}) {
    Node(L"ViewLayout")->SetUInt(L"LayoutValue", c.stored);
    EXPECT_EQ(Command::ViewLayoutSetting::Load(), c.read) << c.stored;
  }
  // A value of another type reads as the default too.
  Node(L"PageFitting")->SetString(L"PageFitting", L"2");
  EXPECT_EQ(Command::PageFittingSetting::Load(), 1);
}

TEST(ViewDefaultsTest, TheFittingSelectorWritesItsOwnValue) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // Gives the layout a value other than its default, so that a later overwrite by the fitting
  // selector would show.
  Command::ActionRegistry::RunWith(CommandId::kDocumentViewSelector, Command::Params<int>(2));
  EXPECT_EQ(Command::ViewLayoutSetting::Load(), 2);
  Command::ActionRegistry::Refresh(CommandId::kPageViewSelector);
  ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kPageViewSelector)->IsEnabled());
  Command::ActionRegistry::RunWith(CommandId::kPageViewSelector, Command::Params<int>(4));
  EXPECT_EQ(Command::PageFittingSetting::Load(), 4);
  // Still 2 after the fitting became 4: the two selectors do not write to each other's setting.
  EXPECT_EQ(Command::ViewLayoutSetting::Load(), 2);
  EXPECT_GE(workspace.frame.zoomRefills, 1);
}

TEST(ViewDefaultsTest, AFlipperDefaultDisablesTheFittingSelectorAndKeepsItsValue) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // Stored before the flipper becomes the default; 2 differs both from the default of 1 and from
  // the 1 tried below, so either kind of loss would be noticed.
  Command::PageFittingSetting::Save(2);
  Command::ActionRegistry::RunWith(CommandId::kDocumentViewSelector, Command::Params<int>(4));
  Command::ActionRegistry::Refresh(CommandId::kPageViewSelector);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kPageViewSelector)->IsEnabled());
  // Calls Execute despite the disabled state: the action itself must refuse the 1, and the stored
  // 2 stays.
  Command::ActionRegistry::Get(CommandId::kPageViewSelector)->Execute(Command::Params<int>(1));
  EXPECT_EQ(Command::PageFittingSetting::Load(), 2);
}

TEST(ViewDefaultsTest, TheSelectorsShowTheStoredValues) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  Command::ViewLayoutSetting::Save(3);
  // Keeps the last layout it was sent. It starts at -1, which is no layout, so the 3 expected
  // below can only come from a notification; parameters of another type are passed over.
  struct Seen : KeloTest::RecordingControl {
    int layout = -1;
    void Refresh(const Command::ActionParams& params) override {
      if (const auto* value = Command::AsParams<PageManager::Layout>(params)) layout = value->value;
    }
  } control;
  const auto selector = Command::ActionRegistry::Get(CommandId::kDocumentViewSelector);
  selector->AddControl(&control);
  selector->Refresh(Command::EmptyParams);
  EXPECT_EQ(control.layout, 3);
  EXPECT_GE(workspace.frame.layoutRefills, 1);
  // The control is a local object given to the action by address, so it is taken off before it
  // goes out of scope.
  selector->RemoveControl(&control);
}

}  // namespace
}  // namespace view_defaults_test
