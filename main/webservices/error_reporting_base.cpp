/*
 * Gives a report dialog its documents page and the sending of its report, with retries.
 * SendWithRetry lets the dialog gather late data, submits the report, and repeats until it is
 * accepted or the user gives up. Documents are uploaded only after the service has given a report
 * number, since the upload is filed under it. The report is shared with the dialog, and the page
 * edits its attachment list in place. PlaceDocumentsPage must run before ShowDocumentsPage has any
 * effect.
 */
#include "main/webservices/error_reporting_base.h"

#include <algorithm>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/ui/cursor_picture.h"

namespace WebServices {

namespace {

constexpr auto& kCaption = Common::kProductNameW;

}  // namespace

ErrorReportingBase::ErrorReportingBase(std::shared_ptr<ErrorReport::Info> info, Platform::Ui::Window* owner,
                                       Common::WebServiceSettings service)
    : info_(std::move(info)), owner_(owner), service_(std::move(service)) {}

ErrorReportingBase::~ErrorReportingBase() {
  // The dialog part is still there: the page leaves its controls before it goes.
  if (page_ && pageHost_) pageHost_->RemoveItem(AttachDocumentsCtrl::kTemplateId);
}

// Builds the page below the control `below` and leaves it hidden. A second call replaces the
// earlier page, which must leave its host before the assignment to `page_` destroys it.
void ErrorReportingBase::PlaceDocumentsPage(Platform::Ui::Dialog& dialog, int below, bool sameWidth) {
  const Math::RECT box = dialog.ItemRect(below);
  if (page_ && pageHost_) pageHost_->RemoveItem(AttachDocumentsCtrl::kTemplateId);
  pageHost_ = &dialog;
  page_ = std::make_unique<AttachDocumentsCtrl>(info_->attachments, &dialog);
  // The page's size is given in dialog units and turned into pixels here, so it follows the
  // dialog's font.
  const Math::RECT size = page_->MapDialogRect({0, 0, 366, 92});
  page_->SetClientSize(size.right, size.bottom);
  // The page starts 10 pixels under the control. With the control's bottom at 300 and a page 150
  // high, it spans 310 to 460.
  dialog.EmbedWindow(AttachDocumentsCtrl::kTemplateId, *page_,
                     {box.left, box.bottom + 10, box.left + size.right, box.bottom + 10 + size.bottom});
  page_->Initialize();
  // Both widths have to change: the page lays out its own content, and the host's item must end at
  // the control's right edge.
  if (sameWidth) {
    page_->SetWidth(box.right - box.left);
    const Math::RECT placed = dialog.ItemRect(AttachDocumentsCtrl::kTemplateId);
    dialog.MoveItem(AttachDocumentsCtrl::kTemplateId, {placed.left, placed.top, box.right, placed.bottom});
  }
  // The page is hidden and the flag cleared together, because ShowDocumentsPage compares against
  // the flag to decide whether to resize.
  dialog.ShowItem(AttachDocumentsCtrl::kTemplateId, false);
  pageShown_ = false;
}

void ErrorReportingBase::ShowDocumentsPage(bool show) {
  // A repeated request for the same state must do nothing, or the dialog would grow or shrink
  // again each time.
  if (!page_ || !pageHost_ || show == pageShown_) return;
  Platform::Ui::Dialog& dialog = *pageHost_;
  const Math::RECT page = dialog.ItemRect(AttachDocumentsCtrl::kTemplateId);
  // The sign carries the direction. A page 150 high adds 150 to the dialog's height and to the
  // buttons' top when shown, and takes the same 150 away when hidden.
  const int h = (page.bottom - page.top) * (show ? 1 : -1);
  const Math::RECT client = dialog.ClientRect();
  dialog.SetClientSize(client.right, client.bottom + h);
  for (const int id : {Platform::Ui::DialogResult::Ok, Platform::Ui::DialogResult::Cancel}) {
    const Math::RECT button = dialog.ItemRect(id);
    dialog.MoveItem(id, {button.left, button.top + h, button.right, button.bottom + h});
  }
  dialog.ShowItem(AttachDocumentsCtrl::kTemplateId, show);
  pageShown_ = show;
  dialog.Invalidate();
}

// Returns whether the report itself was accepted. A failed or cancelled upload of documents does
// not change that answer, so it never causes the report to be sent twice.
bool ErrorReportingBase::UploadAttachments() {
  // A number left from an earlier try must not survive, since a failed call leaves the variable as
  // it was.
  reportNumber_ = -1;
  const bool accepted = info_->SendToBugTracker(reportNumber_, service_);
  // An empty path names no file: it is neither uploaded nor named.
  std::vector<std::wstring> paths;
  std::copy_if(info_->attachments.begin(), info_->attachments.end(), std::back_inserter(paths),
               [](const std::wstring& path) { return !path.empty(); });
  if (!accepted || reportNumber_ == -1 || !info_->attachDocuments || paths.empty()) return accepted;

  // The former worker is destroyed before the new one is built, so the two do not exist side by
  // side.
  worker_.reset();
  worker_ = std::make_unique<BatchUploadWorker>(paths, reportNumber_, nullptr, service_.Endpoint("/upload"));
  ObserverGUI::Controls::ProgressDialog dialog(worker_.get(), worker_.get(), owner_);
  dialog.SetText(Dialogs::DialogText(L"IDS_FILES_UPLOADING", L"Files Uploading..."));
  // The failure handler holds this slot and not the window itself, so the window can be exchanged
  // after the handler was made. During the upload it names the progress dialog, which is a local
  // and is gone once this method returns.
  const OwnerSlot slot = std::make_shared<Platform::Ui::Window*>(&dialog);
  // Set before the dialog's action can start the worker, so an early failure already finds its
  // handler.
  worker_->SetFailureHandler(MakeUploadFailureHandler(JoinFileNames(paths), slot));
  BatchUploadWorker& worker = *worker_;
  dialog.AddActionHandler([&worker] { worker.Start(); });
  dialog.DoModal();
  // The modal loop can end before the thread does; the thread must be over before the dialog is
  // detached and destroyed.
  worker_->WaitForThread();
  dialog.Detach();
  // A failure message still queued goes over the report dialog.
  *slot = owner_;
  return accepted;
}

// The answer means "finished", not "sent": true after success and also when the user declines to
// try again.
bool ErrorReportingBase::ShowSendResult(bool accepted) {
  if (accepted) {
    Message::Show(kCaption, Dialogs::DialogText(L"IDS_CRASH_MESSAGE_THANK_YOU", L"Thank you for submitting!"),
                  Message::Id::Ok, Message::Icon::Information, owner_);
    return true;
  }
  Message::Buttons buttons;
  buttons.Add(Dialogs::DialogText(L"Retry", L"Retry"), Message::Id::Yes);
  Message::MakeButtons(buttons, Message::Id::Cancel);
  const int chosen = Message::ShowButtons(
      kCaption,
      Dialogs::DialogText(L"IDS_CRASH_MESSAGE_FAILED",
                          L"Failed to report a bug.\nPlease check your:\n- Internet connection;\n- Firewall settings."),
      buttons, Message::Icon::Warning, owner_);
  // Only the Retry button, which has the id Yes, asks for another round; Cancel or any other
  // answer ends the loop.
  return chosen != Message::Id::Yes;
}

// The gather step may be empty. It runs before each try, so a retry sends freshly gathered data.
// The arrow cursor is restored before the result is shown, because the message waits for the user.
void ErrorReportingBase::SendWithRetry(const std::function<void(ErrorReport::Info&)>& gather) {
  bool accepted = false;
  do {
    if (owner_) Platform::Ui::ShowSystemCursor(*owner_, Platform::Ui::CursorShape::Wait);
    if (gather) gather(*info_);
    accepted = UploadAttachments();
    if (owner_) Platform::Ui::ShowSystemCursor(*owner_, Platform::Ui::CursorShape::Arrow);
  } while (!ShowSendResult(accepted));
}

std::function<void()> ErrorReportingBase::MakeUploadFailureHandler(const std::wstring& fileNames, OwnerSlot owner) {
  if (fileNames.empty()) return {};
  // The slot is read when the handler runs, not when it is made, so the message goes over
  // whichever window the slot names by then.
  return [fileNames, owner] { ShowUploadFailed(fileNames, owner ? *owner : nullptr); };
}

void ErrorReportingBase::ShowUploadFailed(const std::wstring& fileNames, Platform::Ui::Window* owner) {
  std::wstring text;
  try {
    text = (Common::LocalizationManager::MakeFormat(
                Dialogs::DialogText(L"IDS_UPLOAD_FAILED",
                                    L"The %1% file(s) has failed to upload.\nPlease check your:\n- "
                                    L"Internet connection;\n- Firewall settings.")) %
            fileNames)
               .str();
  } catch (const std::exception&) {
    // A translation with a broken placeholder shows nothing rather than throwing.
  }
  Message::Show(kCaption, text, Message::Id::Ok, Message::Icon::Error, owner);
}

// Keeps the part after the last slash and puts the separator after each name, the last one
// included: "/a/x.pdf" and "y.pdf" with "; " give "x.pdf; y.pdf; ". Empty paths add nothing, so a
// list of only empty paths gives an empty text, for which no failure handler is made.
std::wstring ErrorReportingBase::JoinFileNames(const std::vector<std::wstring>& paths, const std::wstring& separator) {
  std::wstring names;
  for (const std::wstring& path : paths) {
    if (path.empty()) continue;
    const std::size_t slash = path.find_last_of(L'/');
    names += (slash == std::wstring::npos ? path : path.substr(slash + 1)) + separator;
  }
  return names;
}

}  // namespace WebServices
