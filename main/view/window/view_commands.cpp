#include "main/view/window/view_commands.h"

#include "main/command/actions/action_registry.h"

namespace View {

void RegistryViewCommands::Run(int id) { ActionRegistry::Run(id); }

void RegistryViewCommands::RunWithFlag(int id, bool flag) { ActionRegistry::RunWith(id, Params<bool>(flag)); }

void RegistryViewCommands::Refresh(int id) { ActionRegistry::Refresh(id); }

void RegistryViewCommands::Notify(int group) { ActionRegistry::Notify(group); }

}  // namespace View
