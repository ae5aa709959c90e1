#pragma once
// Uploads a report's attachments with its number on the worker thread.

#include <atomic>
#include <string>
#include <vector>

#include "common/curl/files_uploader.h"
#include "main/webservices/load_worker_base.h"

namespace WebServices {

class BatchUploadWorker : public LoadWorkerBase {
 public:
  // The transfer goes through the user's proxy when one is set.
  BatchUploadWorker(std::vector<std::wstring> paths, int reportNumber, FailureHandler onFailure, std::string url);
  ~BatchUploadWorker() override;

  std::wstring GetProgressText() const override { return {}; }
  // True once the upload has ended, however it ended.
  bool IsDone() const override { return done_.load(); }
  // Read once the worker's thread has ended.
  bool GetResult() const { return result_.load(); }

 protected:
  void Run() override;
  void OnCompleted() override;

 private:
  Common::Curl::FilesUploader uploader_;
  std::vector<std::wstring> paths_;
  std::atomic<bool> done_{false};
  std::atomic<bool> result_{false};
};

}  // namespace WebServices
