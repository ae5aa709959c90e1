/*
 * Compares the revision under the selected signature with the active document, in steps that each
 * end the command when they yield nothing. The port's request names both documents, older side
 * first; then the comparison is created and run, and its result is opened. A run that fails has
 * its result discarded and is not tried again.
 */
#include "main/commands/compare/compare_signed_version_action.h"

#include <memory>
#include <optional>

#include "common/localization/localized_format.h"
#include "common/process/session.h"
#include "common/product_name.h"
#include "main/command/view_document_port.h"
#include "main/command/view_signatures_port.h"
#include "main/commands/compare/compare_port.h"

namespace Commands {

void CompareSignedVersionAction::Execute(const Command::ActionParams&) {
  auto* signatures = Command::GetActiveView<Command::ViewSignaturesPort>();
  auto* view = Command::GetActiveView<Command::ViewDocumentPort>();
  ComparePort* port = GetComparePort();
  // Update looks only for an active document view, so the signatures port and the compare port are
  // checked here before use.
  if (!signatures || !view || !port) return;
  const std::optional<Command::ViewSignaturesPort::SignedVersion> version = signatures->WriteSignedVersion();
  if (!version) return;
  const std::wstring user = Common::GetCurrentUserName();
  const std::optional<CompareRequest> request =
      port->FileRequest(version->file, view->GetDocument(), user, Common::kProductNameW);
  if (!request) return;
  const std::wstring title =
      Common::LocalizedFormat2(L"IDS_NEW_COMPARE_DOCUMENT_TITLE", version->revisionTitle, version->documentTitle);
  std::unique_ptr<DocumentComparison> comparison = port->CreateComparison({user, Common::kProductNameW, {}});
  if (!comparison) return;
  if (!port->RunComparison(*comparison, *request)) {
    comparison->DiscardResult();
    return;
  }
  // An empty formatted title gives way to the one the comparison made.
  port->OpenResult(comparison->GetResultPath(), title.empty() ? comparison->GetResultTitle() : title);
}

void CompareSignedVersionAction::Update(const Command::ActionParams&) {
  SetEnabled(Command::HasActiveDocumentView());
  SetVisible(true);
}

}  // namespace Commands
