/*
 * Turns on the clipped-text tip for one dialog item at construction.
 */
#include "main/dialogs/skin/tool_tip_combo.h"

#include "platform/ui/dialog.h"

namespace Dialogs {

ToolTipCombo::ToolTipCombo(Platform::Ui::Dialog& dialog, int id) : id_(id) { dialog.SetItemTipWhenClipped(id, true); }

}  // namespace Dialogs
