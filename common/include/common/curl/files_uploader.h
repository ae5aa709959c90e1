#pragma once
// Posts files with a bug number to a bug-tracking web service: per file the parts "sendfile[]"
// (the file), "filename" (its name in UTF-8) and "submit" ("send"), then "bugId" and
// "productName".

#include "common/curl/uploader_base.h"

namespace Common::Curl {

class FilesUploader : public UploaderBase {
 public:
  static constexpr int kNoBug = -1;

  FilesUploader(std::string address, int bugId, Progress progress, Completion completion, CancelQuery cancel)
      : UploaderBase(std::move(progress), std::move(cancel), std::move(completion)),
        address_(std::move(address)),
        bugId_(bugId) {}

  // False without network activity for kNoBug, no files or a file that cannot be read; false when
  // the post fails, the server answers with an error status or the upload is cancelled.
  bool Upload(const std::vector<std::wstring>& paths);

 protected:
  std::string SetOptions() override { return address_; }
  bool BuildForm(const std::vector<std::wstring>& paths) override;

 private:
  std::string address_;
  int bugId_;
};

}  // namespace Common::Curl
