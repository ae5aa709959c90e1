/*
 * Runs the crop job under a progress dialog, settles what a cancel leaves, saves the outcome over
 * the request's file and asks the file-open port to show it. The creator owns the document until
 * TakeResult moves it here, and it is destroyed before the file is opened. If the file did not
 * open, the end of the function drops its passwords and removes it.
 */
#include "main/document/pages/crop_to_new_document.h"

#include <system_error>

#include "common/process/session.h"
#include "common/product_name.h"
#include "core/document/document/document.h"
#include "core/objects/write/save_context.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/file_open_port.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_ui.h"
#include "main/document/files/file_password_hand_over.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

namespace {

// The text after a line break, where the table's text has one.
std::wstring LastLine(const std::wstring& text) {
  const auto brk = text.rfind(L'\n');
  return brk == std::wstring::npos ? text : text.substr(brk + 1);
}

// Only Yes keeps the pages; whatever else the dialog returns counts as a refusal.
bool KeepCompleted(Platform::Ui::Window* owner) {
  Message::Buttons buttons;
  Message::MakeButtons(buttons, Message::Id::Yes);
  Message::MakeButtons(buttons, Message::Id::No);
  const std::wstring question =
      LastLine(Dialogs::DialogText(L"IDS_SAVE_COMPLETED_IMPORT_REQUEST", L"Do you want to save data imported?"));
  return Message::ShowButtons(Common::kProductNameW, question, buttons, Message::Icon::Warning, owner) ==
         Message::Id::Yes;
}

}  // namespace

bool CropToNewDocument(CropRequest request, DocumentUi& ui, CropedDocumentCreator::DocumentMaker make,
                       Platform::Ui::Window* owner) {
  // Copied out first, because the request is moved into the creator below and the path is still
  // needed for saving, opening and removal.
  const std::filesystem::path path = request.path;
  bool opened = false;
  {
    CropedDocumentCreator creator(std::move(request), std::move(make));
    const std::wstring caption =
        LastLine(Dialogs::DialogText(L"IDS_CREATING_NEW_DOCUMENT", L"Creating New Document..."));
    ui.RunJobWithProgress(&creator, creator, caption, [&creator] { creator.Run(); });
    creator.Wait();
    // With no page completed the && skips the question and passes false, so the result is dropped
    // unasked.
    if (creator.IsCancelled() && creator.GetResult())
      creator.KeepCompletedPages(creator.GetCompletedPages() > 0 && KeepCompleted(owner));
    if (std::unique_ptr<Core::Document> result = creator.TakeResult()) {
      result->SetAuthorInfo(Core::DocumentAuthorInfo{Common::GetCurrentUserName(), Common::kProductNameW, L""});
      Core::SaveContext context;
      const bool saved = result->Save(path, false, context) == Core::Document::kSaved;
      // The file keeps its source's protection; its opening needs no second question.
      if (auto* pdf = dynamic_cast<PDFDocument*>(result.get()); pdf && saved)
        FilePasswordHandOver::Hand(path, pdf->KnownPasswords());
      // The workspace opens its own document from the file.
      result.reset();
      Command::FileOpenPort* files = Command::GetFileOpenManager();
      opened = saved && files && files->OpenAsTemporary(path, Dialogs::DialogText(L"IDS_SNAPSHOT_TITLE", L"Snapshot"));
    }
  }
  // Passwords handed over for an opening that did not come go now.
  if (!opened) FilePasswordHandOver::Take(path);
  if (!opened) {
    // This overload reports failure through the code instead of throwing, so a file that cannot be
    // removed does not change the answer.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  return opened;
}

}  // namespace Documents
