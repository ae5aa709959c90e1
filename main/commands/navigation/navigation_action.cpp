#include "main/commands/navigation/navigation_action.h"

NavigationAction::NavigationAction(int self) {
  for (const int id : {2312, 2313, 1935, 1936, 2314}) {
    if (id != self) SubscribeTo({id});
  }
}

void NavigationAction::ReportPage(const DocumentViewPort& view) {
  RefreshDependents(Params<int>(view.GetCentralPage()));
}
