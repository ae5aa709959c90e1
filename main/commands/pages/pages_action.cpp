/*
 * Runs a page command in a fixed order: Execute collects the active view's ports, selects the edit
 * tool, reads the page position and hands over to the subclass's Perform. A false result leads to
 * Refresh, because no change notice follows that would update the command. UpdateFor derives the
 * enabled state from the same ports together with permissions, tool and layout, while the
 * remaining helpers give Perform its start page and its checks.
 */
#include "main/commands/pages/pages_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_pages_port.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

PagesAction::PagesAction(unsigned kind, bool pageList) : kind_(kind) {
  SubscribeTo({CommandId::kSaveFile, CommandId::kUndo, CommandId::kRedo, CommandId::kTypeText});
  if (pageList) SubscribeTo({CommandId::kGoToPage, CommandId::kZoom});
}

int PagesAction::StartPage(int currentPage, const Command::ActionParams& params) {
  // A payload of another type fails the cast, and the current page is made 0-based: page 7 gives
  // 6.
  if (const auto* page = dynamic_cast<const Command::Params<int>*>(&params)) return page->value;
  return currentPage - 1;
}

bool PagesAction::Allowed(unsigned kind) {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  // Without a permissions object nothing is restricted.
  return !permissions || permissions->IsAllowed(kind, true);
}

Command::DocumentPort* PagesAction::LoadedDocument() {
  Command::DocumentPort* document = Command::GetActiveDocument();
  return document && document->IsLoaded() ? document : nullptr;
}

void PagesAction::Execute(const Command::ActionParams& params) {
  const Command::ActiveViewPorts view = Command::GetActiveViewPorts();
  if (!view.tools || !view.navigation || !view.pages) return;
  // Comes before Perform, so the edit tool stays selected even when the dialog is cancelled.
  view.tools->SetTool(Command::Tool::kEdit);
  const int current = view.navigation->GetCentralPage();
  const int count = view.navigation->GetPageCount();
  // A change is told to every view of the document by its controller.
  if (!Perform(count, current, Dialogs::SkinDialog::MainWindow(), *view.pages, params)) Refresh(params);
}

void PagesAction::UpdateFor(unsigned kind) {
  const Command::ActiveViewPorts view = Command::GetActiveViewPorts();
  if (!view.tools || !view.pages) {
    Disable();
    return;
  }
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  const int tool = view.tools->GetTool();
  // The zoom port is optional here: without one the layout cannot turn the command off.
  SetEnabled((!permissions || permissions->IsOffered(kind)) && tool != Command::Tool::kClipping &&
             tool != Command::Tool::kCrop && !(view.zoom && view.zoom->GetLayout() == PageManager::kFlipper));
}

}  // namespace Commands
