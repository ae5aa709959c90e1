#include "main/view/window/view_commands.h"

#include "main/command/actions/action_registry.h"

namespace View {

void RegistryViewCommands::Run(int id) { Command::ActionRegistry::Run(id); }

void RegistryViewCommands::RunWithFlag(int id, bool flag) {
  Command::ActionRegistry::RunWith(id, Command::Params<bool>(flag));
}

void RegistryViewCommands::Refresh(int id) { Command::ActionRegistry::Refresh(id); }

void RegistryViewCommands::Notify(int group) { Command::ActionRegistry::Notify(group); }

}  // namespace View
