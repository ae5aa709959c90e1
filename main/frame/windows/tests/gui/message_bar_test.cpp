// The frame's message bar: hidden without a document, shown and hidden with its command, its text
// in the interface language, and its close button hiding the command.

#include <gtest/gtest.h>

#include "common/localization/localization_manager.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_registry.h"
#include "main/frame/status_bar/xtp_message_bar.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "platform/registry.h"
#include "platform/ui/message_bar_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/temp_store_home.h"

namespace message_bar_test {
namespace {

TEST(MessageBarTest, TheBarFollowsItsCommandSpeaksTheLanguageAndClosesTheCommand) {
  KeloTest::TempStoreHome home;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  struct English {
    ~English() { Common::LocalizationManager::Instance().SetLanguage(0); }
  } english;
  Frame::FrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.Window().Resize(1280, 800);
  frame.Window().Show();
  KeloTest::ProcessEvents();
  auto* bar = dynamic_cast<Platform::Ui::MessageBarWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::MessageBar));
  ASSERT_NE(bar, nullptr);
  const auto action = Command::ActionRegistry::Get(CommandId::kMessageBar);
  ASSERT_NE(action, nullptr);
  // No document: hidden.
  Command::ActionRegistry::Refresh(CommandId::kMessageBar);
  EXPECT_FALSE(action->IsVisible());
  EXPECT_FALSE(bar->IsVisible());
  const std::wstring message = bar->Message();
  EXPECT_EQ(message, texts.GetStringById(Frame::XTPMessageBar::kText));
  EXPECT_NE(message.find(L"font"), std::wstring::npos);
  EXPECT_EQ(bar->CloseTooltip(), L"Close");

  action->SetVisible(true);
  EXPECT_TRUE(bar->IsVisible());
  texts.SetLanguage(5);
  EXPECT_NE(bar->Message(), message);
  EXPECT_EQ(bar->Message(), texts.GetStringById(Frame::XTPMessageBar::kText));
  texts.SetLanguage(0);
  EXPECT_EQ(bar->Message(), message);

  // The close button: the command hides with the bar.
  bar->PressClose();
  EXPECT_FALSE(action->IsVisible());
  EXPECT_FALSE(bar->IsVisible());
}

}  // namespace
}  // namespace message_bar_test
