// The frame-side save operations of a document: Save, Save As and its formats, and the
// save-changes question.

#include "core/document/save/optimized_save_manager.h"
#include "main/command/permissions/permission.h"
#include "main/command/settings/save_route.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/controller/document_window.h"
#include "main/document/files/pdf_document.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

// Format codes as they pass through the Save As dialog: they are the keys of SaveAsFormats and
// come back in the choice's format. The map sorts by them, so their values also set the order of
// the offered filters.
constexpr int kPdf = 1, kPdfOptimized = 2, kWord = 4, kExcel = 8, kText = 2048, kWwf = 4096;
// Kinds of the permission object: exporting to a word processor, a spreadsheet, plain text.
constexpr unsigned kExportWord = Command::Permission::kConvertToWord,
                   kExportExcel = Command::Permission::kConvertToExcel,
                   kExportText = Command::Permission::kConvertToTxt;

// The manager is one shared instance, so the switch stays on for later saves until it is turned
// off. ShowSaveAs therefore sets it around each save it makes.
void SetOptimizedSave(bool on) {
  auto& settings = Core::OptimizedSaveManager::Instance();
  if (on)
    settings.EnableAll();
  else
    settings.DisableAll();
}

}  // namespace

// The route is chosen from the path alone. Save As counts as success only when ShowSaveAs returns
// 1, so a cancelled dialog gives false, and callers such as SaveModified stop there.
bool DocumentController::DoFileSave() {
  if (!document_) return false;
  if (Command::ChooseSaveRoute(document_->GetPathName()) == Command::SaveRoute::kSaveAs)
    return ShowSaveAs(false, false) == 1;
  return SaveToPath(document_->GetPathName(), false);
}

// With keepCurrentFile the written file is a mere copy: path, modified flag and title stay as they
// were. Otherwise the document moves over to the new file, and its state changes only after the
// write has succeeded.
bool DocumentController::SaveDocumentAs(const std::filesystem::path& path, bool keepCurrentFile) {
  if (!SaveToPath(path, keepCurrentFile)) return false;
  if (keepCurrentFile) return true;
  // A hidden environment keeps the old path, yet the document still counts as saved.
  if (!environment_.hidden) document_->SetPathName(path);
  document_->SetModifiedFlag(false);
  document_->SetUnsavedNew(false);
  if (window) window->RefreshTitle();
  return true;
}

// An ordinary visible document gets the codes 1, 2 and 4096; a wwf document gets 4096 without the
// two PDF entries. The exports are added only on request and where permitted.
std::map<int, std::wstring> DocumentController::SaveAsFormats(bool allFormats) const {
  std::map<int, std::wstring> formats;
  const bool wwf = document_ && document_->IsWwf();
  if (!wwf) formats[kPdf] = Dialogs::DialogText(L"IDF_PDF", L"PDF Files (*.pdf)");
  formats[kWwf] = Dialogs::DialogText(L"IDF_WWF", L"Form Templates (*.wwf)");
  if (!wwf && !environment_.hidden)
    formats[kPdfOptimized] = Dialogs::DialogText(L"IDF_PDF_OPTIMIZED", L"Optimized PDF Files (*.pdf)");
  if (allFormats) {
    // The check cannot be called on a const object, hence the cast. It is asked with false, as
    // filling a list must not bring up refusal messages.
    auto& permissions = const_cast<Command::DocumentPermissions&>(permissions_);
    if (permissions.IsAllowed(kExportWord, false))
      formats[kWord] = Dialogs::DialogText(L"IDF_MSW", L"Word Documents (*.docx)");
    if (permissions.IsAllowed(kExportExcel, false))
      formats[kExcel] = Dialogs::DialogText(L"IDF_MSE", L"Excel Workbooks (*.xlsx)");
    if (permissions.IsAllowed(kExportText, false))
      formats[kText] = Dialogs::DialogText(L"IDF_TEXT", L"Text Files (*.txt)");
  }
  return formats;
}

std::wstring DocumentController::SaveAsInitialName() const {
  return (document_ ? document_->GetTitle() : std::wstring()) + L" Copy";
}

// Returns 1 after a successful save and 0 for everything else, a cancel and a failed save alike.
int DocumentController::ShowSaveAs(bool allFormats, bool preselectOptimized) {
  if (!document_) return 0;
  const auto formats = SaveAsFormats(allFormats);
  int filterIndex = 0;
  // The dialog counts filters from 1 in map order. With the codes 1, 2 and 4096, the optimized one
  // stands at distance 1 and gives index 2; 0 leaves the first filter chosen.
  if (preselectOptimized && !environment_.hidden && formats.count(kPdfOptimized))
    filterIndex = static_cast<int>(std::distance(formats.begin(), formats.find(kPdfOptimized))) + 1;
  // The dialog opens beside the document's file; a document without one leaves it to the dialog.
  const auto choice =
      ui_.AskSavePath(formats, document_->GetPathName().parent_path(), SaveAsInitialName(), filterIndex);
  if (!choice) return 0;
  // Done after the dialog, so a cancel leaves selections alone, and before the write, so that
  // pencil work in progress is finished in each view first.
  ForEachView([](DocumentViewLink& view) {
    view.FinishPencil();
    view.ClearSelection();
  });
  bool saved = false;
  switch (choice->format) {
    case kPdfOptimized:
      SetOptimizedSave(true);
      saved = SaveDocumentAs(choice->path, false);
      // Turned off again whether or not the save succeeded, or the next plain save would be
      // optimized too.
      SetOptimizedSave(false);
      break;
    case kWord:
    case kExcel:
    case kText:
      // No converter is built in: say so, and keep the document as it is.
      ui_.ShowMessage(FormatText(Dialogs::DialogText(L"IDS_CONVERSION_FAILED", L"The file %1% could not be converted."),
                                 Platform::FromPath(choice->path.filename())),
                      DocumentUi::kIconError);
      return 0;
    default:
      SetOptimizedSave(false);
      saved = SaveDocumentAs(choice->path, false);
      break;
  }
  return saved ? 1 : 0;
}

// True means that the caller may go on, not that a file was written: an unmodified document and
// the answer No both give true. Yes passes on the save's result, so cancelling the Save As dialog
// also holds the caller back.
bool DocumentController::SaveModified() {
  if (!document_ || !document_->IsModified()) return true;
  const std::wstring text =
      FormatText(Dialogs::DialogText(L"IDS_ASK_TO_SAVE", L"Save changes to %1%?"), document_->DisplayName());
  const int answer = ui_.AskYesNoCancel(text);
  if (answer == DocumentUi::kCancel) return false;
  if (answer == DocumentUi::kYes) return DoFileSave();
  return true;
}

}  // namespace Documents
