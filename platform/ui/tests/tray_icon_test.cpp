#include "platform/ui/tray_icon.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>

namespace UiTest {
namespace tray_icon_test {
namespace {

using namespace Platform::Ui;

// Offscreen there is no notification area: the icon takes nothing and says so.
TEST(TrayIconTest, WithoutANotificationAreaNothingIsShown) {
  if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a notification area";
  const auto icon = MakeTrayIcon();
  EXPECT_FALSE(icon->Available());
  const std::uint8_t notAPicture[] = {1, 2, 3};
  EXPECT_FALSE(icon->Show(notAPicture, L"Kelo PDF 5"));
  EXPECT_FALSE(icon->Shown());
  EXPECT_FALSE(icon->ShowMessage(L"Title", L"Text", 3000));
  icon->Hide();
  EXPECT_FALSE(icon->Shown());
}

}  // namespace
}  // namespace tray_icon_test
}  // namespace UiTest
