#pragma once
// A downloader that calls the completion callback after each successful download.

#include "common/curl/down_loader_base.h"

namespace Common::Curl {

class FileDownloader : public DownLoaderBase {
 public:
  FileDownloader(Progress progress, CancelQuery cancel, Completion completion)
      : DownLoaderBase(std::move(progress), std::move(cancel), std::move(completion), true) {}
};

}  // namespace Common::Curl
