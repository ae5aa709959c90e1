#pragma once
// The base of the recognition commands: before every run it makes sure the OCR add-in is
// installed, downloading it when the engine is missing; a command that still has no engine
// afterwards ends disabled and does not run. Each command refreshes only itself.

#include "main/commands/table/command_action.h"

namespace Platform::Ui {
class Window;
}

namespace Commands {

class BaseRecognizeAction : public CommandAction {
 public:
  void BeforeExecute(const Command::ActionParams& params) override;
  void RefreshDependents(const Command::ActionParams& params) override { Refresh(params); }

 protected:
  // The window the recognition dialog belongs to: the main window.
  static Platform::Ui::Window* Owner();
};

}  // namespace Commands
