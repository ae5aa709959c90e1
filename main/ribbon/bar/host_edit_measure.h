#pragma once
// The theme's edit measure as the platform's bars ask it: the ribbon's edits and the hidden
// mode's toolbar edits are laid out by the same tested function.

#include "platform/ui/edit_metrics.h"

namespace Ribbon {

Platform::Ui::EditLayout MeasureHostEdit(const Platform::Ui::EditMetrics& metrics);

}  // namespace Ribbon
