#pragma once
// The interface language (2430): the language menu's buttons run it with their ids 2431 to 2438
// (2439 is Chinese, which no table serves: the translator refuses it and nothing changes). The
// switch happens at once; the ribbon and every listening window follow the language-changed
// signal. Choosing the current language changes nothing but the caret's typing attributes, which
// go back to the language's defaults with a loaded document active.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class LanguageAction : public CommandAction {
 public:
  LanguageAction() { SubscribeTo({CommandId::kRecognizeLanguage}); }

  // The language number of a menu id: 2431 English (0) to 2439 Chinese (8); any other id English.
  static int LanguageOf(unsigned int id) { return id >= 2431 && id <= 2439 ? static_cast<int>(id - 2431) : 0; }

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasMainFrame()); }
};

}  // namespace Commands
