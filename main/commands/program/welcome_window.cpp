#include "main/commands/program/welcome_window.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

#include "common/process/getting_started_channel.h"
#include "common/process/process_creator.h"
#include "common/process/process_list.h"
#include "common/win_ex.h"
#include "main/command/actions/frame_accessors.h"
#include "platform/local_channel.h"
#include "platform/process_handle.h"
#include "platform/wide_path.h"

namespace Commands {

namespace {

constexpr std::chrono::milliseconds kWelcomeAnswerPatience{3000};

// Ours is the program beside this one: another program of the same name elsewhere is not.
std::filesystem::path OwnProgram() {
  return WelcomeWindow::ProgramIn(Platform::ToPath(Command::GetModuleDirectory())).lexically_normal();
}

// The process of the window answering on this session's channel, as it says; 0 without an answer.
std::uint32_t AnsweringProcess() {
  namespace Channel = Common::GettingStarted;
  const auto answer =
      Platform::LocalChannel::Send(Channel::kChannelName, {Channel::kWhichProcess, {}}, kWelcomeAnswerPatience);
  std::uint32_t processId = 0;
  if (!answer || answer->result != 1) return 0;
  const auto [end, failure] =
      std::from_chars(answer->payload.data(), answer->payload.data() + answer->payload.size(), processId);
  if (failure != std::errc() || end != answer->payload.data() + answer->payload.size()) return 0;
  return processId;
}

// Whether the process runs the program beside this one.
bool RunsOwnProgram(std::uint32_t processId) {
  if (processId == 0) return false;
  const std::filesystem::path program = OwnProgram();
  Common::ProcessList processes;
  for (const auto& entry : processes.Entries())
    if (entry.processId == processId && entry.exePath == program) return true;
  return false;
}

}  // namespace

WelcomeWindow& WelcomeWindow::Instance() {
  static WelcomeWindow window;
  return window;
}

std::filesystem::path WelcomeWindow::ProgramIn(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  return folder / Platform::ToPath(Common::GettingStarted::kProgramName);
}

bool WelcomeWindow::BringToTop() {
  namespace Channel = Common::GettingStarted;
  // Only the window that answers on this session's channel, and only when it runs the program
  // beside this one: a copy elsewhere answering there is not ours to raise, even while our
  // program runs for another session.
  if (!RunsOwnProgram(AnsweringProcess())) return false;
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
    ProcessCreator creator(program, {});
    creator.Start();
    startedId_ = creator.ProcessId();
    shown_ = true;
  } catch (const Common::WinEx&) {
    // The window is an offer; the program goes on without it.
  }
}

void WelcomeWindow::Close() {
  if (!shown_) return;
  shown_ = false;
  // The window on this session's channel says which process it is: that one is ended, never a
  // window of another session that only shares the program's name.
  std::uint32_t processId = AnsweringProcess();
  // No answer yet: the window this program started may still be on its way up.
  if (processId == 0) processId = std::exchange(startedId_, 0);
  if (!RunsOwnProgram(processId)) return;
  Platform::ErrorCode error = 0;
  if (const auto handle = Platform::ProcessHandle::Open(processId, error)) handle->RequestEnd();
}

}  // namespace Commands
