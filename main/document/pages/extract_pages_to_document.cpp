/*
 * Takes a page range and target path from a modal dialog, gives them to an ExtractPages job and
 * lets the job's outcome decide what follows. Everything happens within one call, with the dialog
 * and the job as locals, so the controller and its document must outlive that call. A missing or
 * unloaded document, or a dialog not ended with Ok, returns before a job is made.
 */
#include "main/document/pages/extract_pages_to_document.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/file_open_port.h"
#include "main/dialogs/pages/operations/extract_pages_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/file_password_hand_over.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/extract_pages.h"

namespace Documents {

namespace {

constexpr int kExtractCaption = Dialogs::ExtractPagesDialog::TemplateId;
constexpr unsigned kExtractWarning = 2;

}  // namespace

void ExtractPagesToDocument(DocumentController& controller, int currentPage, Platform::Ui::Window* parent) {
  PDFDocument* document = controller.GetDocument();
  if (!document || !document->IsLoaded()) return;
  Command::FileOpenPort* files = Command::GetFileOpenManager();
  // Without a file port the name is the base plus " 1", whatever commit says: "Report" gives
  // "Report 1".
  const auto nextName = [files](const std::wstring& base, bool commit) {
    return files ? files->NextDocumentName(base, commit) : base + L" 1";
  };
  Dialogs::ExtractPagesDialog dialog(document->GetPathName(), document->IsWwf(), document->GetPageCount(), currentPage,
                                     nextName, parent);
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return;
  controller.ForEachView([](DocumentViewLink& view) { view.ClearSelection(); });
  const auto services = controller.Environment().services;
  ExtractPages job(*document, dialog.GetPageRange(), dialog.GetTargetPath(), [&controller, services] {
    // An empty services function is not called; the factory falls back to default
    // DocumentServices.
    return std::make_unique<PDFDocument>(controller.Ui(), services ? services() : Core::DocumentServices{});
  });
  const std::wstring caption = Dialogs::DialogTextById(kExtractCaption, L"Extract pages");
  // The lambda holds the local job by reference and the result is read right after, so the run
  // must be over when this returns.
  controller.Ui().RunJobWithProgress(&job, job, caption, [&job] { job.Run(); });
  if (job.Succeeded()) {
    // Passwords handed over for an opening that did not come go now.
    if (!files || !files->OpenPath(job.GetTargetPath())) FilePasswordHandOver::Take(job.GetTargetPath());
  } else if (!job.IsCancelled()) {
    controller.Ui().ShowCaptionedMessage(
        caption, Dialogs::DialogText(L"IDS_EXTRACT_PAGES_ERROR", L"Extract pages failed"), kExtractWarning);
  }
}

}  // namespace Documents
