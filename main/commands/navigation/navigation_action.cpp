#include "main/commands/navigation/navigation_action.h"

#include "main/command/command_ids.h"

namespace Commands {

NavigationAction::NavigationAction(int self) {
  for (const int id : {CommandId::kGoToNextPage, CommandId::kGoToPrevPage, CommandId::kGoToHomePage,
                       CommandId::kGoToEndPage, CommandId::kGoToPage}) {
    if (id != self) SubscribeTo({id});
  }
}

void NavigationAction::ReportPage(const Command::ViewNavigationPort& view) {
  RefreshDependents(Command::Params<int>(view.GetCentralPage()));
}

}  // namespace Commands
