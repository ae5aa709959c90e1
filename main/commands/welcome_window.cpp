#include "main/commands/welcome_window.h"

#include <chrono>
#include <memory>
#include <system_error>

#include "common/process/getting_started_channel.h"
#include "common/process/process_creator.h"
#include "common/process/process_list.h"
#include "common/win_ex.h"
#include "platform/local_channel.h"
#include "platform/process_handle.h"

namespace {

constexpr std::chrono::milliseconds kWelcomeAnswerPatience{3000};

}  // namespace

WelcomeWindow& WelcomeWindow::Instance() {
  static WelcomeWindow window;
  return window;
}

std::filesystem::path WelcomeWindow::ProgramIn(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  return folder / Common::GettingStarted::kProgramName;
}

bool WelcomeWindow::BringToTop() {
  namespace Channel = Common::GettingStarted;
  if (!Common::ProcessList().Contains(Channel::kProgramName)) return false;
  const auto answer =
      Platform::LocalChannel::Send(Channel::kChannelName, {Channel::kComeToFront, {}}, kWelcomeAnswerPatience);
  return answer.has_value() && answer->result == 1;
}

void WelcomeWindow::Show(const std::filesystem::path& folder) {
  if (BringToTop()) {
    shown_ = true;
    return;
  }
  // A process of that name that does not answer is not this user's window: the new one decides.
  const std::filesystem::path program = ProgramIn(folder);
  if (program.empty()) return;
  try {
    ProcessCreator(program, {}).Start();
    shown_ = true;
  } catch (const Common::WinEx&) {
    // The window is an offer; the program goes on without it.
  }
}

void WelcomeWindow::Close() {
  if (!shown_) return;
  shown_ = false;
  Common::ProcessList processes;
  for (const auto& entry : processes.Entries()) {
    if (entry.exeName != Common::GettingStarted::kProgramName) continue;
    Platform::ErrorCode error = 0;
    // Another user's process refuses the signal; that is the answer wanted.
    if (const auto handle = Platform::ProcessHandle::Open(entry.processId, error)) handle->RequestEnd();
  }
}
