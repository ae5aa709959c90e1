// The option commands toggle their stored value in a private settings store, and show it.

#include "main/commands/program/value_option_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "main/command/command_table_services.h"
#include "main/command/settings/graphics_capabilities.h"
#include "testing/temp_store_home.h"

namespace value_option_action_test {
namespace {

// The stored value is read through the settings functions as well as through the check mark, so a
// command that only changed its own display would fail.
TEST(ValueOptionActionTest, EachCommandTogglesItsOwnValue) {
  // LeftToRightReadingAction is paired with the right-to-left value on purpose: its check mark
  // means right-to-left reading.
  const struct {
    const char* classKey;
    bool (*read)();
    void (*write)(bool);
  } cases[] = {
      {"AllowAutomaticUpdateAction", &Common::Settings::ReadAllowAutomaticUpdates,
       &Common::Settings::WriteAllowAutomaticUpdates},
      {"LeftToRightReadingAction", &Common::Settings::ReadRightToLeftReading,
       &Common::Settings::WriteRightToLeftReading},
      {"OpenInFullScreenAction", &Common::Settings::ReadOpenInFullScreen, &Common::Settings::WriteOpenInFullScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.classKey);
    // A new store for each case, so every value starts out unset, reads as false, and sees nothing
    // of the case before.
    KeloTest::TempStoreHome home;
    const std::shared_ptr<Command::Action> command = Command::WorkspaceCommandTable().create(c.classKey);
    ASSERT_NE(command, nullptr);
    command->Update(Command::EmptyParams);
    EXPECT_TRUE(command->IsEnabled());
    EXPECT_FALSE(command->IsChecked());
    command->Execute(Command::EmptyParams);
    EXPECT_TRUE(c.read());
    command->Update(Command::EmptyParams);
    EXPECT_TRUE(command->IsChecked());
    // Another writer of the value (a dialog) shows at the next update.
    c.write(false);
    command->Update(Command::EmptyParams);
    EXPECT_FALSE(command->IsChecked());
    // From the false just written, two clicks give true and then false: Execute negates what the
    // store holds at that moment, not what the command last showed.
    command->Execute(Command::EmptyParams);
    command->Execute(Command::EmptyParams);
    EXPECT_FALSE(c.read());
  }
  // Each command writes only its own value.
  KeloTest::TempStoreHome home;
  // The loop's stores are gone, so all three values start as false again and only the clicked one
  // may turn true.
  Command::WorkspaceCommandTable().create("OpenInFullScreenAction")->Execute(Command::EmptyParams);
  EXPECT_TRUE(Common::Settings::ReadOpenInFullScreen());
  EXPECT_FALSE(Common::Settings::ReadRightToLeftReading());
  EXPECT_FALSE(Common::Settings::ReadAllowAutomaticUpdates());
}

TEST(ValueOptionActionTest, DrawingOptionsNeedTheHardwareTheyStandFor) {
  // Stored "missing" reads as on, as a first start finds it.
  struct Row {
    const char* classKey;
    bool (*read)();
    // The first flag gates GPU drawing, the second image smoothing. In both unavailable rows the
    // other flag is true, which shows that it does not help.
    Command::GraphicsCapabilities found;
    bool enabled, checked;
    // Without the hardware Execute returns before writing, so the missing value still reads true.
    // With it, the click turns true into false.
    bool storedAfterClick;
  };
  const Row rows[] = {
      {"UseGPUAcceleratedGraphicsAction",
       &Common::Settings::ReadUseGpuAcceleratedGraphics,
       {false, true},
       false,
       false,
       true},
      {"UseGPUAcceleratedGraphicsAction",
       &Common::Settings::ReadUseGpuAcceleratedGraphics,
       {true, true},
       true,
       true,
       false},
      {"GraphicsSettingsSmoothImagesAction", &Common::Settings::ReadSmoothImages, {true, false}, false, false, true},
      {"GraphicsSettingsSmoothImagesAction", &Common::Settings::ReadSmoothImages, {false, true}, true, true, false},
  };
  // Current() gives access to one shared object that the loop overwrites, so this has to be a
  // copy; a reference would change along with it.
  const Command::GraphicsCapabilities before = Command::GraphicsCapabilities::Current();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.classKey) + (row.enabled ? " available" : " unavailable"));
    KeloTest::TempStoreHome home;
    // Set before the command is updated or clicked, since both look the capability up again at
    // each call.
    Command::GraphicsCapabilities::Current() = row.found;
    const std::shared_ptr<Command::Action> command = Command::WorkspaceCommandTable().create(row.classKey);
    ASSERT_NE(command, nullptr);
    command->Update(Command::EmptyParams);
    EXPECT_EQ(command->IsEnabled(), row.enabled);
    // An unavailable option shows unchecked although its stored value reads true, because Update
    // requires both.
    EXPECT_EQ(command->IsChecked(), row.checked);
    command->Execute(Command::EmptyParams);
    EXPECT_EQ(row.read(), row.storedAfterClick);
  }
  // Puts the shared capabilities back for the tests that run later in the same process.
  Command::GraphicsCapabilities::Current() = before;
}

}  // namespace
}  // namespace value_option_action_test
