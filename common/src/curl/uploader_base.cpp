#include "common/curl/uploader_base.h"

namespace Common::Curl {

bool UploaderBase::RunUpload() {
  Platform::HttpCallbacks callbacks;
  callbacks.progress = [&](std::int64_t, std::int64_t, std::int64_t total, std::int64_t sent) {
    if (progress_) progress_(Percent(total, sent));
    return !CancelRequested();
  };
  const Platform::HttpResult result = transfer_.PostForm(SetOptions(), form_, callbacks);
  // The next upload starts from an empty form.
  form_.clear();
  if (result != Platform::HttpResult::Ok) return false;
  if (completion_) completion_();
  return true;
}

}  // namespace Common::Curl
