#include "main/webservices/batch_upload_worker.h"

#include "common/web/internet_settings.h"

namespace WebServices {

BatchUploadWorker::BatchUploadWorker(std::vector<std::wstring> paths, int reportNumber, FailureHandler onFailure,
                                     std::string url)
    : LoadWorkerBase(std::move(onFailure)),
      uploader_(
          url, reportNumber, [this](int percent) { SetProgress(percent); }, [this] { NotifyCompleted(); },
          [this] { return IsCancelled(); }),
      paths_(std::move(paths)) {
  Platform::HttpOptions options;
  options.proxy = InternetSettings::GetTransferProxy(url);
  uploader_.SetTransferOptions(options);
}

BatchUploadWorker::~BatchUploadWorker() { StopAndWait(); }

void BatchUploadWorker::Run() {
  result_ = Execute([this] { return uploader_.Upload(paths_); });
  // Completion follows the failure handling, so that a failure message is posted before the
  // dialog learns that the upload ended; a cancelled or failed upload ends the dialog too.
  NotifyCompleted();
}

void BatchUploadWorker::OnCompleted() {
  // The uploader reports a success itself as well; the dialog hears of the end once.
  if (done_.exchange(true)) return;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

}  // namespace WebServices
