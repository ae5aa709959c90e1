// The PDF core's notification handed to the application: only bit 0x10000 of a code names the
// text shown; a code whose text the tables do not hold shows nothing.

#include <gtest/gtest.h>

#include "common/localization/localization_manager.h"
#include "main/app/startup/application.h"
#include "platform/registry.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/temp_store_home.h"

namespace core_message_test {
namespace {

TEST(CoreMessageTest, OnlyTheHighBitNamesTheText) {
  const struct {
    int code, id;
  } cases[] = {{6, 0}, {0x10006, 0x10000}, {0x10000, 0x10000}, {0x3FFFF, 0x10000}, {0, 0}, {-1, 0x10000}};
  for (const auto& c : cases) EXPECT_EQ(App::Application::CoreMessageTextId(c.code), c.id) << c.code;

  KeloTest::TempStoreHome settings;
  ASSERT_TRUE(Common::LocalizationManager::Instance().Initialize(Platform::Registry::RootKey::CurrentUser));
  // The tables hold no texts 0 and 65536: no message box comes (an unanswered one would throw).
  KeloTest::ScriptedResponder responder;
  App::Application::ShowCoreMessage(6);
  App::Application::ShowCoreMessage(0x10006);
  EXPECT_TRUE(responder.Seen().empty());
}

}  // namespace
}  // namespace core_message_test
