/*
 * Runs one file download on a worker thread and publishes its progress, state and result through
 * atomics that other threads may read. The downloader calls back into the worker for progress, for
 * the cancel test and on completion.
 */
#include "main/webservices/download_worker.h"

#include "main/dialogs/skin/dialog_text.h"

namespace WebServices {

DownloadWorker::DownloadWorker(std::string url, std::wstring targetPath, FailureHandler onFailure)
    : LoadWorkerBase(std::move(onFailure)),
      downloader_([this](int percent) { SetProgress(percent); }, [this] { return IsCancelled(); },
                  [this] { NotifyCompleted(); }),
      targetPath_(std::move(targetPath)),
      url_(std::move(url)),
      downloadingText_(Dialogs::DialogText(L"IDS_DOWNLOADING", L"Downloading... ")) {}

// The thread uses this class's members, so it must end before they are destroyed; a base
// destructor would run too late.
DownloadWorker::~DownloadWorker() { StopAndWait(); }

std::wstring DownloadWorker::GetProgressText() const {
  if ((state_.load() & Downloading) == 0) return {};
  return downloadingText_;
}

// Completion may be signalled before Download returns, so a true answer here does not mean that
// the result is already stored.
bool DownloadWorker::IsDone() const { return IsCancelled() || (state_.load() & Finished) != 0 || completed_.load(); }

void DownloadWorker::OnStart() { state_ = Starting; }

void DownloadWorker::Run() {
  Execute([this] {
    state_ |= Downloading;
    result_ = downloader_.Download(url_, targetPath_);
    return result_.load();
  });
}

void DownloadWorker::OnCompleted() {
  completed_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

}  // namespace WebServices
