#pragma once
// What the bug-report and crash-report dialogs share: the page of attached documents below their
// check box, sending the report, uploading the attached documents under a progress dialog, telling
// the user the outcome and offering a retry. GUI thread only; the upload runs on its worker's
// thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/web/web_service_settings.h"
#include "main/webservices/attach_documents_ctrl.h"
#include "main/webservices/batch_upload_worker.h"
#include "main/webservices/error_report_info.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace WebServices {

class ErrorReportingBase {
 public:
  // Where a message about the upload goes: the progress dialog while it runs, else the report
  // dialog. Shared with handlers that may run after the progress dialog has gone.
  using OwnerSlot = std::shared_ptr<Platform::Ui::Window*>;

  // `owner` is the report dialog.
  ErrorReportingBase(std::shared_ptr<ErrorReport::Info> info, Platform::Ui::Window* owner,
                     Common::WebServiceSettings service = Common::WebServiceSettings::Read());
  // Destroys the upload worker, which waits for its thread.
  virtual ~ErrorReportingBase();

  // Sends the report and, when it was accepted and asks for attached documents, uploads them
  // under a progress dialog. Whether the report was accepted; the upload does not change it.
  bool UploadAttachments();
  // The thank-you message (true), or the failure message with Retry (false) and Cancel (true):
  // whether the report dialog may close.
  bool ShowSendResult(bool accepted);
  // Gathers the report and sends it, with the wait cursor over the report dialog, until the
  // outcome's message lets the dialog close.
  void SendWithRetry(const std::function<void(ErrorReport::Info&)>& gather);

  // The page of the report's documents, made in `dialog` below its control `below` and hidden;
  // with `sameWidth` as wide as that control. A page made before goes first.
  void PlaceDocumentsPage(Platform::Ui::Dialog& dialog, int below, bool sameWidth);
  // Shows or hides the page: the dialog grows or shrinks by its height, OK and Cancel with it.
  void ShowDocumentsPage(bool show);
  AttachDocumentsCtrl* Documents() { return page_.get(); }

  // The report number of the last send; -1 when none was given.
  int ReportNumber() const { return reportNumber_; }
  const std::shared_ptr<ErrorReport::Info>& Report() const { return info_; }

  // A handler that shows the upload failure naming `fileNames` over the slot's window; empty for
  // empty names.
  static std::function<void()> MakeUploadFailureHandler(const std::wstring& fileNames, OwnerSlot owner);
  static void ShowUploadFailed(const std::wstring& fileNames, Platform::Ui::Window* owner);
  // The file name of every non-empty path, each followed by `separator`, in list order.
  static std::wstring JoinFileNames(const std::vector<std::wstring>& paths, const std::wstring& separator = L"; ");

 private:
  std::shared_ptr<ErrorReport::Info> info_;
  Platform::Ui::Window* owner_;
  Common::WebServiceSettings service_;
  std::unique_ptr<BatchUploadWorker> worker_;
  std::unique_ptr<AttachDocumentsCtrl> page_;
  Platform::Ui::Dialog* pageHost_ = nullptr;
  bool pageShown_ = false;
  int reportNumber_ = -1;
};

}  // namespace WebServices
