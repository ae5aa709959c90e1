#include "common/curl/down_loader_base.h"

#include "common/text_conversion.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Common::Curl {

namespace {

constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.1; WOW64; SV1; .NET CLR 2.0.50727)";

}  // namespace

std::string DownLoaderBase::SetOptions(const std::string&) { return kUserAgent; }

bool DownLoaderBase::Download(const std::string& address, const std::wstring& path) {
  if (address.empty() || path.empty() || running_) return false;
  Platform::AtomicFile file;
  if (file.Create(Platform::ToPath(path)) != Platform::Error::Success) return false;
  running_ = true;
  bytes_ = 0;
  contentType_.clear();

  Platform::HttpCallbacks callbacks;
  callbacks.body = [&](const char* data, std::size_t size) {
    if (CancelRequested()) return false;
    if (file.Write(data, size) != Platform::Error::Success) return false;
    bytes_ += size;
    return true;
  };
  callbacks.progress = [&](std::int64_t total, std::int64_t done, std::int64_t, std::int64_t) {
    if (CancelRequested() || !progress_) return false;
    progress_(Percent(total, done));
    return true;
  };
  const Platform::HttpResult result = transfer_.Get(address, SetOptions(address), callbacks);
  running_ = false;
  bytes_ = 0;
  // A failed or cancelled download leaves no partial file; the target stays as it was.
  if (result != Platform::HttpResult::Ok || file.Commit() != Platform::Error::Success) return false;
  contentType_ = transfer_.ContentType();
  if (completionAfterDownload_ && completion_) completion_();
  return true;
}

}  // namespace Common::Curl
