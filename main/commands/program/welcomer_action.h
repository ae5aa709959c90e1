#pragma once
// The getting-started commands: 2362 shows the getting-started window (enabled while its program
// lies in this program's folder), and the option 2676 decides, through "ShowPresentation", whether
// the program shows it at start.

#include <filesystem>

#include "common/settings/settings_values.h"
#include "main/command/actions/frame_accessors.h"
#include "main/commands/program/welcome_window.h"
#include "main/commands/table/command_action.h"
#include "platform/wide_path.h"

namespace Commands {

class WelcomerAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    WelcomeWindow::Instance().Show(Platform::ToPath(Command::GetModuleDirectory()));
  }
  void Update(const Command::ActionParams&) override {
    const std::filesystem::path program = WelcomeWindow::ProgramIn(Platform::ToPath(Command::GetModuleDirectory()));
    if (program.empty()) return;
    std::error_code error;
    if (std::filesystem::is_regular_file(program, error)) {
      Enable();
    } else {
      Disable();
    }
  }
};

class ShowWelcomerAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    Common::Settings::WriteShowPresentation(!Common::Settings::ReadShowPresentation());
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Enable();
    SetChecked(Common::Settings::ReadShowPresentation());
  }
};

}  // namespace Commands
