#pragma once
// Downloads an address into a file. The file is written under a temporary name beside the target
// and takes the target's place only when the whole answer has arrived: a failed, refused (HTTP
// error status), cancelled, too large or overdue download (see LoaderBase::SetLimits) leaves the
// target as it was and answers false.

#include <string>

#include "common/curl/loader_base.h"

namespace Common::Curl {

class DownLoaderBase : public LoaderBase {
 public:
  ~DownLoaderBase() override = default;

  // False at once for an empty address or path, and while a download of this object runs. A
  // downloader without a progress callback stops at its first progress report.
  bool Download(const std::string& address, const std::wstring& path);
  // The content type of the last successful download; empty when the server gave none.
  std::string GetContentType() const { return contentType_; }

 protected:
  DownLoaderBase(Progress progress, CancelQuery cancel, Completion completion, bool completionAfterDownload)
      : LoaderBase(std::move(progress), std::move(cancel), std::move(completion)),
        completionAfterDownload_(completionAfterDownload) {}

  // The user agent the request carries.
  virtual std::string SetOptions(const std::string& address);

 private:
  bool completionAfterDownload_;
  bool running_ = false;
  std::uint64_t bytes_ = 0;
  std::string contentType_;
};

}  // namespace Common::Curl
