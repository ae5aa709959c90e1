/*
 * Turns the requests of a document's scripts into calls on its controller. Page and zoom requests
 * go to the controller's first view; while there is none, the getters answer nullopt and the
 * setters do nothing. Scripts count pages from 0 and the view from 1, so the conversion is made
 * here, in both directions.
 */
#include "main/document/program/program_script_host.h"

#include <exception>

#include "main/command/permissions/permission.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/mail_composer.h"
#include "main/document/program/program_document_services.h"
#include "platform/module_path.h"
#include "platform/ui/modal.h"

namespace Documents {

Core::Document* ProgramScriptHost::GetDocument() { return controller_.GetDocument(); }

std::optional<int> ProgramScriptHost::GetCurrentPage() {
  // The view's page 1 reaches the script as 0; GoToPage adds the 1 back.
  if (DocumentViewLink* view = controller_.GetFirstView()) return view->GetCurrentPage() - 1;
  return std::nullopt;
}

void ProgramScriptHost::GoToPage(int index) {
  if (DocumentViewLink* view = controller_.GetFirstView()) view->GoToPage(index + 1);
}

std::optional<float> ProgramScriptHost::GetZoom() {
  if (DocumentViewLink* view = controller_.GetFirstView()) return view->GetZoom();
  return std::nullopt;
}

void ProgramScriptHost::SetZoom(float percent) {
  if (DocumentViewLink* view = controller_.GetFirstView()) view->SetZoomFactor(percent);
}

bool ProgramScriptHost::MayPrint() {
  return controller_.GetPermissions().IsAllowed(Command::Permission::kPrint, false);
}

void ProgramScriptHost::Print() {
  // Asks again here, so a caller that did not consult MayPrint first is still refused, silently.
  if (MayPrint()) controller_.Print();
}

void ProgramScriptHost::CloseWithPrompt() { controller_.CloseWithPrompt(); }

void ProgramScriptHost::Mail(const JavaScript::MailRequest& request) { controller_.SendByMail(request); }

std::optional<std::filesystem::path> ProgramScriptHost::BrowseForFile() {
  Platform::Ui::FileDialogRequest request;
  // "*" rather than "*.*": files without an extension are files too.
  request.filters = {{L"All Files(*.*)", L"*"}};
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  // A cancel and an accepted dialog without a path look the same to the script; of several paths
  // the first counts.
  if (!result.accepted || result.paths.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(result.paths.front(), error);
  // When the path cannot be made absolute, it is returned as the user picked it.
  return error ? result.paths.front() : full;
}

std::unique_ptr<Core::Document> ProgramScriptHost::LoadEmptyTemplate() {
  const auto self = Platform::ExecutablePath();
  if (!self) return nullptr;
  const auto path = self->parent_path() / "Templates" / "Empty.template";
  std::error_code error;
  // The error_code overload answers false instead of throwing, so an unreadable path ends like a
  // missing template, in null.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  auto blank = std::make_unique<PDFDocument>(controller_.Ui(), ProgramDocumentServices());
  try {
    // A Load that returns false and one that throws a std::exception both lead to the null below.
    if (blank->Load(path)) return blank;
  } catch (const std::exception&) {}
  return nullptr;
}

void ProgramScriptHost::ShowInsertedPage(int index) {
  // Every view is laid out again before the jump, because the old layouts do not know the inserted
  // page. Index 0 then goes to the view's page 1.
  controller_.ForEachView([](DocumentViewLink& view) { view.Relayout(); });
  if (DocumentViewLink* view = controller_.GetFirstView()) {
    view->InvalidateAnnotations();
    view->GoToPage(index + 1);
  }
}

void ProgramScriptHost::LayersChanged(bool states) {
  // True reports changed layer states, false only changed names; the controller handles the two
  // separately.
  if (states)
    controller_.OnOptionalContentChanged();
  else
    controller_.OnLayersRenamed();
}

}  // namespace Documents
