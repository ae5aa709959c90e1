#pragma once
// Downloads the OCR add-in package with its signature on the worker thread and installs it into
// the OCR data folder, under the progress window; the installation only after the signature
// checks. A package that failed to install stays for another attempt, which installs it again
// without downloading. Messages are posted to the GUI thread.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "common/curl/file_downloader.h"
#include "main/webservices/download_worker.h"

namespace OCR {

class OCRDownloadAndInstallWorker : public WebServices::DownloadWorker {
 public:
  // A new download of `link` into a fresh folder of the temporary folder.
  explicit OCRDownloadAndInstallWorker(std::string link);
  // Installs `package` (its signature beside it), downloaded by an earlier worker of `link`.
  OCRDownloadAndInstallWorker(std::string link, std::wstring package);
  ~OCRDownloadAndInstallWorker() override;

  // "Installing..." while the package installs, else the download's caption.
  std::wstring GetProgressText() const override;
  // Finished, or cancelled (the window may close while the installation runs to its end).
  bool IsDone() const override;

  const std::string& GetLink() const { return link_; }
  bool IsDownloaded() const { return downloaded_.load(); }
  bool IsInstallingStarted() const { return installingStarted_.load(); }
  bool IsInstalled() const { return installed_.load(); }
  // The package's folder, made for this link.
  std::filesystem::path GetFolder() const;

  // The lock of the workers' list, which a worker holds for its whole job.
  static std::recursive_mutex& ListLock();

 protected:
  void Run() override;
  // The end of the download does not end the job.
  void OnCompleted() override {}

 private:
  void Install();

  std::string link_;
  Common::Curl::FileDownloader signatureDownloader_;
  const std::wstring installingText_;
  std::atomic<bool> downloaded_{false};
  std::atomic<bool> installingStarted_{false};
  std::atomic<bool> installed_{false};
  std::atomic<bool> finished_{false};
};

}  // namespace OCR
