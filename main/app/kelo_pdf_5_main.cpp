// The workspace program: the application's start-up, the event loop while the main frame lives,
// and the shut-down. SIGTERM and SIGINT close the open modals and then the main frame as the user
// would.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "main/app/session/close_request.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/crash_hooks.h"
#include "main/app/startup/program_startup.h"
#include "main/frame/windows/main_frame.h"
#include "platform/timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "platform/wide_path.h"

namespace App {

namespace {

void RequestClose(int) { CloseRequest::Request(); }

constexpr int kCloseRequestTimer = 0x4B50;

class PlatformMessages : public MessagePort {
 public:
  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned type) override {
    return Platform::Ui::Modal::MessageBox({text, caption, type});
  }
};

int Run(int argc, char** argv) {
  CrashHooks::Install(CrashHooks::DefaultReportFolder(), CrashHooks::DefaultReporter());
  // A request that comes before the frame exists closes it as soon as it does.
  std::signal(SIGTERM, RequestClose);
  std::signal(SIGINT, RequestClose);
  Platform::Ui::Application gui(argc, argv);
  std::vector<std::wstring> arguments;
  // Through the path road, so that a file name whose bytes are not UTF-8 still names its file.
  for (int i = 1; i < argc; ++i) arguments.push_back(Platform::FromPath(std::filesystem::path(argv[i])));

  PlatformMessages messages;
  ProgramStartup services(messages);
  int code = 0;
  // The timer ticks inside modal loops too, so a request reaches a program that waits on a box.
  Platform::TimerService::Current()->Set(kCloseRequestTimer, 100,
                                         [&services](int) { CloseRequest::Step(services.Frame()); });
  {
    Application application(services);
    if (application.InitInstance(arguments) && services.Frame()) Platform::Ui::Application::Run();
    code = application.ExitInstance();
  }
  Platform::TimerService::Current()->Kill(kCloseRequestTimer);
  return code;
}

}  // namespace

}  // namespace App

int main(int argc, char** argv) { return App::Run(argc, argv); }
