#pragma once
// Downloads an address into a file on the worker thread. The file takes the target's place only
// when the whole answer arrived; a failed or cancelled download leaves no file there.

#include <atomic>
#include <string>

#include "common/curl/file_downloader.h"
#include "main/webservices/load_worker_base.h"

namespace WebServices {

class DownloadWorker : public LoadWorkerBase {
 public:
  // State bits.
  static constexpr unsigned Starting = 1, Downloading = 2, Finished = 4, Installing = 8;

  DownloadWorker(std::string url, std::wstring targetPath, FailureHandler onFailure);
  ~DownloadWorker() override;

  // "Downloading... " while the transfer runs, else empty.
  std::wstring GetProgressText() const override;
  // Cancelled, finished, or the download completed.
  bool IsDone() const override;

  // Read once the worker's thread has ended.
  bool GetResult() const { return result_.load(); }
  std::string GetContentType() const { return downloader_.GetContentType(); }
  const std::wstring& GetTargetPath() const { return targetPath_; }
  unsigned GetState() const { return state_.load(); }

 protected:
  void OnStart() override;
  void Run() override;
  void OnCompleted() override;
  void AddState(unsigned bits) { state_ |= bits; }

 private:
  Common::Curl::FileDownloader downloader_;
  std::wstring targetPath_;
  std::string url_;
  // Looked up on the GUI thread: the progress bar asks for it on the worker's.
  const std::wstring downloadingText_;
  std::atomic<unsigned> state_{Starting};
  std::atomic<bool> result_{false};
  std::atomic<bool> completed_{false};
};

}  // namespace WebServices
