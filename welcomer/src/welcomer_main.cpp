// The getting-started program: one frameless window of pages about the product, in the language
// the settings name. It takes no switches. A second start hands its request to the running window
// and ends; SIGTERM (the workspace program ending it) closes the window as its close button does.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>

#include "platform/timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/window_frame.h"
#include "welcomer/instance_channel.h"
#include "welcomer/main_view.h"
#include "welcomer/presenter_holder.h"
#include "welcomer/view_controller_impl.h"

namespace {

std::atomic<bool> endRequested{false};
void RequestEnd(int) { endRequested.store(true); }
constexpr int kEndRequestTimer = 0x574C;

void ComeToFront() {
  const auto main = Welcomer::ViewControllerImpl::Instance().GetMainView();
  if (!main) return;
  if (auto* window = main->GetWindowHandler()) Platform::Ui::BringToFront(*window);
}

}  // namespace

int main(int argc, char** argv) {
  if (Welcomer::InstanceChannel::HandToRunning()) return 0;
  std::signal(SIGTERM, RequestEnd);
  Platform::Ui::Application gui(argc, argv);
  Welcomer::InstanceChannel channel;
  // Another start won the channel meanwhile: its window is the one.
  if (!channel.Listen(ComeToFront)) return Welcomer::InstanceChannel::HandToRunning() ? 0 : 1;
  auto& controller = Welcomer::ViewControllerImpl::Instance();
  try {
    controller.Init();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "welcomer: the window cannot be shown: %s\n", error.what());
    return 1;
  }
  Welcomer::PresenterHolder::Instance().Init();
  Platform::TimerService::Current()->Set(kEndRequestTimer, 100, [](int) {
    if (!endRequested.exchange(false)) return;
    if (const auto main = Welcomer::ViewControllerImpl::Instance().GetMainView()) main->Close();
  });
  controller.GetLoop()->Run();
  Platform::TimerService::Current()->Kill(kEndRequestTimer);
  return 0;
}
