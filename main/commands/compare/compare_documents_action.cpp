/*
 * Asks for two documents, compares them and opens the result fitted to width in facing pages.
 * Execute repeats CompareOnce for as long as it answers AskAgain, and each pass gathers the open
 * documents and asks for a request anew. The dialog, the comparison and the opening of the result
 * all go through the installed ComparePort, so one must be installed before Update can enable the
 * command; without it Execute returns at once.
 */
#include "main/commands/compare/compare_documents_action.h"

#include <utility>

#include "common/process/session.h"
#include "common/product_name.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/settings/view_modes.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/compare/compare_manager.h"

namespace Commands {

namespace {

ComparePort* installedPort = nullptr;
constexpr auto& kProgram = Common::kProductNameW;

}  // namespace

// Hands back the port that was there before, so a caller can restore it. The pointer is not owned
// here, and null removes the port.
ComparePort* InstallComparePort(ComparePort* port) { return std::exchange(installedPort, port); }
ComparePort* GetComparePort() { return installedPort; }

bool ComparePort::RunComparison(DocumentComparison& comparison, const CompareRequest& request) {
  return RunComparisonWithProgress(comparison, request);
}

// Both ends zero mean the whole document: 0 and 0 with 12 pages give 1 to 12, while 3 to 5 passes
// unchanged.
std::pair<int, int> CompareDocumentsAction::PageRange(int start, int end, int count) {
  if (start == 0 && end == 0) return {1, count};
  return {start, end};
}

void CompareDocumentsAction::Execute(const Command::ActionParams&) {
  ComparePort* port = GetComparePort();
  if (!Command::HasMainFrame() || !port) return;
  // The dialog comes back after every failed comparison until the user cancels it.
  while (CompareOnce(*port) == Outcome::AskAgain) {}
}

CompareDocumentsAction::Outcome CompareDocumentsAction::CompareOnce(ComparePort& port) {
  const std::wstring user = Common::GetCurrentUserName();
  std::vector<Command::DocumentPort*> documents;
  // Without an active document view the list stays empty, and the dialog is still shown.
  if (Command::HasActiveDocumentView()) {
    for (Command::DocumentPort* document : port.OpenDocuments())
      if (document && document->IsLoaded()) documents.push_back(document);
  }
  std::optional<CompareRequest> request = port.AskRequest(documents, user, kProgram);
  if (!request) return Outcome::Done;
  std::tie(request->firstStart, request->firstEnd) =
      PageRange(request->firstStart, request->firstEnd, request->firstCount);
  std::tie(request->secondStart, request->secondEnd) =
      PageRange(request->secondStart, request->secondEnd, request->secondCount);

  std::unique_ptr<DocumentComparison> comparison = port.CreateComparison({user, kProgram, {}});
  if (!comparison) return Outcome::Done;
  if (!port.RunComparison(*comparison, *request)) {
    comparison->DiscardResult();
    return Outcome::AskAgain;
  }
  // No title was asked for: the comparison's own names the result.
  if (!port.OpenResult(comparison->GetResultPath(), comparison->GetResultTitle())) return Outcome::Done;
  // Fetched after OpenResult, so the layout goes to the view active by then; with none, the
  // command ends with the result opened.
  if (Command::ViewZoomPort* view = Command::GetActiveView<Command::ViewZoomPort>()) {
    view->SetFittingAndLayout(PageManager::kFitWidth, PageManager::kFacingContinuous);
    Command::ActionRegistry::Run(CommandId::kFacingContinuous);
    Command::ActionRegistry::Notify(CommandId::kPageLayoutGroup);
    Command::ActionRegistry::Notify(CommandId::kFittingGroup);
    for (const int id : {CommandId::kZoom, CommandId::kFittingMenu, CommandId::kPageLayoutMenu})
      Command::ActionRegistry::Refresh(id);
  }
  return Outcome::Done;
}

void CompareDocumentsAction::Update(const Command::ActionParams&) {
  SetEnabled(Command::HasMainFrame() && GetComparePort());
}

}  // namespace Commands
