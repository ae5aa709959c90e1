#pragma once
// Check boxes that act as one choice, for dialogs with more than one choice group (the toolkit's
// radio buttons of a dialog are all one group): checking one clears the others of its group.

#include <initializer_list>

#include "platform/ui/dialog.h"

namespace Controls {

inline void SelectChoice(Platform::Ui::Dialog& dialog, std::initializer_list<int> group, int chosen) {
  for (const int id : group) dialog.SetChecked(id, id == chosen);
}

}  // namespace Controls
