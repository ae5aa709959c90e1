#include "panekit/zip/unzip_process.h"

#include "panekit/zip/zip_exceptions.h"
#include "panekit/zip/zip_handles.h"

namespace Zip {

struct UnZipProcess::Impl {
  HZIP zip = nullptr;
  int index = 0;
  int count = 0;
};

UnZipProcess::UnZipProcess(const std::wstring& archive, const std::wstring& folder) : impl_(std::make_unique<Impl>()) {
  impl_->zip = Private::WrappedOpenZip(archive.c_str(), nullptr);
  if (!impl_->zip) throw CantOpenFile();
  Private::WrappedSetUnzipBaseDir(impl_->zip, folder.c_str());
  Private::ZIPENTRYSTRUCT entry{};
  Private::WrappedGetZipItem(impl_->zip, -1, &entry);
  impl_->count = entry.index;
}

UnZipProcess::~UnZipProcess() {
  if (impl_->zip) Private::WrappedCloseZip(impl_->zip);
}

void UnZipProcess::Next() {
  Private::ZIPENTRYSTRUCT entry{};
  // The name is the archive's own; the reader keeps it under the folder or refuses it.
  if (Private::WrappedGetZipItem(impl_->zip, impl_->index, &entry) == ZR_OK)
    Private::WrappedUnzipItem(impl_->zip, impl_->index, entry.name);
  ++impl_->index;
}

int UnZipProcess::Progress() {
  if (impl_->count <= 0) return 100;
  return static_cast<int>(100.0 / impl_->count * impl_->index);
}

bool UnZipProcess::IsDone() { return impl_->index >= impl_->count; }

}  // namespace Zip
