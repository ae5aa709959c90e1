#include "main/app/session/close_request.h"

#include <gtest/gtest.h>

#include "common/settings/settings_values.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/frame/windows/main_frame.h"
#include "platform/timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/modal.h"
#include "testing/temp_store_home.h"

namespace close_request_test {
namespace {

constexpr int kTick = 0x7101, kAsk = 0x7102, kWatchdog = 0x7103;

class NoMessages : public App::MessagePort {
 public:
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { return 1; }
};

// A request that comes while a box is up (the first start's, a user's question) cancels the box,
// then closes the frame, and the event loop that runs after the box ends at once: the program
// does not stay behind without a window.
TEST(CloseRequestTest, ARequestDuringAModalCancelsItThenClosesTheFrameAndEndsTheLoop) {
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  NoMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  // Another window stays up, so that only the request ends the loop below.
  Platform::Ui::FrameWindow other;
  other.Show();

  auto timers = Platform::TimerService::Current();
  timers->Set(kTick, 20, [&services](int) { App::CloseRequest::Step(services.Frame()); });
  timers->Set(kAsk, 10, [timers](int id) {
    timers->Kill(id);
    App::CloseRequest::Request();
  });
  // Bounds the wait: a loop that does not end gives 99.
  timers->Set(kWatchdog, 5000, [](int) { Platform::Ui::Application::Quit(99); });

  const int answer =
      Platform::Ui::Modal::MessageBox({L"Save the changes?", L"Kelo PDF 5", Platform::Ui::MessageBoxType::YesNoCancel});
  EXPECT_EQ(answer, Platform::Ui::DialogResult::Cancel);
  // The box went first; the frame is still there and the request still stands.
  EXPECT_TRUE(services.Frame()->Window().IsVisible());
  EXPECT_TRUE(App::CloseRequest::IsPending());

  EXPECT_EQ(Platform::Ui::Application::Run(), 0);
  EXPECT_FALSE(services.Frame()->Window().IsVisible());
  EXPECT_FALSE(App::CloseRequest::IsPending());
  timers->Kill(kTick);
  timers->Kill(kWatchdog);
  application.ExitInstance();
}

// A quit asked for inside a modal's loop (before any main loop runs) is not lost: the next loop
// returns its code at once.
TEST(CloseRequestTest, AQuitInsideAModalLoopEndsTheNextLoopAtOnce) {
  auto timers = Platform::TimerService::Current();
  timers->Set(kAsk, 10, [timers](int id) {
    timers->Kill(id);
    Platform::Ui::Application::Quit(7);
  });
  timers->Set(kWatchdog, 5000, [](int) { Platform::Ui::Application::Quit(99); });
  Platform::Ui::Modal::MessageBox({L"Working", L"Kelo PDF 5", Platform::Ui::MessageBoxType::Ok});
  EXPECT_EQ(Platform::Ui::Application::Run(), 7);
  timers->Kill(kWatchdog);
}

}  // namespace
}  // namespace close_request_test
