// The library's own behaviours, made on the behaviour list's first use in this order (a later
// name hides an earlier one): each construction enters the object in the list.

#include "panekit/behaviors/behavior_capturable.h"
#include "panekit/behaviors/behavior_element_visibility_switcher_factory.h"
#include "panekit/behaviors/behavior_wizard.h"
#include "panekit/behaviors/collapsible_by_icon_and_title.h"
#include "panekit/behaviors/custom_behavior_list.h"
#include "panekit/behaviors/grid_with_tbody.h"
#include "panekit/behaviors/sortable_grid.h"
#include "panekit/behaviors/splitter.h"
#include "panekit/behaviors/tabs.h"

namespace Panekit::detail {

void MakePanekitBehaviors() {
  static splitter splitterBehavior;
  static grid gridBehavior;
  static sortable_grid sortableGridBehavior;
  static grid_with_tbody gridWithTbodyBehavior;
  static tabs tabsBehavior;
  static behavior_element_visibility_switcher_factory switcherBehavior;
  static behavior_capturable capturableBehavior;
  static behavior_wizard wizardBehavior;
  static collapsible_by_icon_and_title collapsibleBehavior;
}

}  // namespace Panekit::detail
