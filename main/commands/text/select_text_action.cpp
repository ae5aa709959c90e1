#include "main/commands/text/select_text_action.h"

#include <algorithm>

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/command/tool.h"
#include "main/dialogs/pages/select_text_dialog.h"

namespace Commands {

void SelectTextAction::Execute(const Command::ActionParams& params) {
  Command::DocumentViewPort* view = Command::GetActiveDocumentView();
  if (!view) return;
  // The tool to come back to when the chosen pages hold no text: the one before the command.
  const int earlier = view->GetTool();
  view->SetTool(Command::Tool::kEdit);
  const int pageCount = view->GetPageCount();
  Dialogs::SelectTextDialog dialog(pageCount, std::clamp(view->GetCentralPage() - 1, 0, std::max(pageCount - 1, 0)));
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) {
    Refresh(params);
    return;
  }
  const std::vector<unsigned>& pages = dialog.GetPageRange();
  if (pages.empty()) return;
  if (view->GetTool() != Command::Tool::kEdit) view->SetTool(Command::Tool::kEdit);
  const auto [first, last] = std::minmax_element(pages.begin(), pages.end());
  if (!view->SelectText(static_cast<int>(*first), static_cast<int>(*last), true) && earlier != Command::Tool::kEdit)
    view->SetTool(earlier);
}

}  // namespace Commands
