#pragma once
// The description of an archive (a file, or bytes in memory that its maker keeps alive), opened
// afresh through its policy at every use.

#include <cstdint>
#include <string>

#include "panekit/zip/zip_handles.h"

namespace Zip {

template <typename OpenPolicy>
struct ZipFile {
  std::wstring fileName;
  // Empty for none.
  std::string password;
  const void* address = nullptr;
  std::uint32_t size = 0;

  // A new reading handle, null when the archive cannot be opened.
  HZIP Open() const { return OpenPolicy::Open(*this); }
};

struct OpenPolicyFile {
  static HZIP Open(const ZipFile<OpenPolicyFile>& file) {
    return Private::WrappedOpenZip(file.fileName.c_str(), file.password.empty() ? nullptr : file.password.c_str());
  }
};

struct OpenPolicyMemory {
  static HZIP Open(const ZipFile<OpenPolicyMemory>& file) {
    return Private::WrappedOpenZip(file.address, file.size, file.password.empty() ? nullptr : file.password.c_str());
  }
};

// Closes a reading handle when it goes.
class ZipHandleCloser {
 public:
  explicit ZipHandleCloser(HZIP zip) : zip_(zip) {}
  ~ZipHandleCloser() {
    if (zip_) Private::WrappedCloseZip(zip_);
  }
  ZipHandleCloser(const ZipHandleCloser&) = delete;
  ZipHandleCloser& operator=(const ZipHandleCloser&) = delete;
  HZIP Get() const { return zip_; }

 private:
  HZIP zip_;
};

}  // namespace Zip
