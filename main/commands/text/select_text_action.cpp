/*
 * Runs the select-text command: it asks for pages in a modal dialog and hands the lowest and
 * highest of them to the view. The edit tool is set before the dialog opens, so it stays on after
 * Cancel.
 */
#include "main/commands/text/select_text_action.h"

#include <algorithm>

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/tool.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/text/select_text_dialog.h"

namespace Commands {

void SelectTextAction::Execute(const Command::ActionParams& params) {
  Command::ViewNavigationPort* navigation = Command::GetActiveView<Command::ViewNavigationPort>();
  Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
  Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
  if (!navigation || !text || !tools) return;
  // The tool to come back to when the chosen pages hold no text: the one before the command.
  const int earlier = tools->GetTool();
  tools->SetTool(Command::Tool::kEdit);
  const int pageCount = navigation->GetPageCount();
  // The central page counts from 1, the dialog from 0. The inner max keeps the upper bound at 0
  // when there are no pages, as std::clamp needs ordered bounds.
  Commands::SelectTextDialog dialog(pageCount,
                                    std::clamp(navigation->GetCentralPage() - 1, 0, std::max(pageCount - 1, 0)));
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) {
    Refresh(params);
    return;
  }
  const std::vector<unsigned>& pages = dialog.GetPageRange();
  if (pages.empty()) return;
  if (tools->GetTool() != Command::Tool::kEdit) tools->SetTool(Command::Tool::kEdit);
  // The list may come unsorted, as 3, 1, 2, but has no gaps, so its two ends describe it.
  const auto [first, last] = std::minmax_element(pages.begin(), pages.end());
  if (!text->SelectText(static_cast<int>(*first), static_cast<int>(*last), true) && earlier != Command::Tool::kEdit)
    tools->SetTool(earlier);
}

}  // namespace Commands
