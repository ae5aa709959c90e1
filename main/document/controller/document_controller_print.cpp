// Handing the document out: printing (the permission, then the print dialog and the job of
// main/print) and mailing its file.

#include <algorithm>

#include "common/text_conversion.h"
#include "core/document/labels/pdf_page_labels.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "main/document/program/mail_composer.h"
#include "main/print/print_manager.h"

namespace Documents {

// Prints through a job that lives just for this call. The source lends it raw pointers to the
// document and to this controller's permissions, so both must stay alive until the job is done. A
// permission refused here is told to the user, and no job is made.
void DocumentController::Print() {
  PDFDocument* document = GetDocument();
  if (!document || !IsLoaded()) return;
  if (!permissions_.IsAllowed(Command::Permission::kPrint, true)) return;
  Printing::PrintManager::Source source;
  source.document = document;
  // The job is known by the file's name; an unsaved document by its title.
  source.title =
      document->HasNoPath() ? Common::WideToUtf8(document->GetTitle()) : document->GetPathName().filename().string();
  source.permissions = &permissions_;
  // The job counts pages from 0 and the label lookup from 1: index 0 asks for label 1. Without
  // labels the result is an empty string.
  source.label = [document](int index) {
    const Core::PDFPageLabels* labels = document->GetPageLabels();
    return labels && labels->HasLabels() ? labels->GetLabel(index + 1) : std::wstring();
  };
  // The view's page is 1-based, the job's 0-based: page 5 becomes 4, and a view that reports 0 is
  // held at 0 instead of -1.
  if (DocumentViewLink* view = FirstView()) source.currentPage = std::max(view->GetCurrentPage() - 1, 0);
  source.owner = Dialogs::SkinDialog::MainWindow();
  Printing::PrintManager job(std::move(source));
  if (!job.Print()) {
    ui_.ShowMessage(Dialogs::DialogText(L"IDS_DOCUMENT_PRINT_ERROR", L"Document Print Error"), DocumentUi::kIconError);
  }
}

// True means that the file on disk holds the document as it is now. A document with a path and no
// changes passes without a question; otherwise the user must agree and the save must succeed.
bool DocumentController::PrepareToSend() {
  PDFDocument* document = GetDocument();
  if (!document) return false;
  if (!document->HasNoPath() && !document->IsModified()) return true;
  if (!ui_.AskOkCancel(Dialogs::DialogText(L"IDS_NEED_TO_SAVE",
                                           L"Need to save document first to perform this operation. Continue?"))) {
    return false;
  }
  return DoFileSave();
}

void DocumentController::SendByMail(const JavaScript::MailRequest& request) {
  if (!PrepareToSend()) return;
  PDFDocument* document = GetDocument();
  // Asked again after the save: in a hidden environment SaveDocumentAs leaves the path unset, so a
  // successful save may still give no file to attach.
  if (!document || document->HasNoPath()) return;
  // A composer set in the environment takes the place of the built-in one.
  const auto compose = environment_.composeMail ? environment_.composeMail : &MailComposer::Open;
  if (!compose(request, document->GetPathName())) {
    ui_.ShowMessage(Dialogs::DialogText(L"IDS_SEND_MAIL_FAILED", L"Mail agent error. Try to attach a file manually."),
                    DocumentUi::kIconError);
  }
}

}  // namespace Documents
