#include "panekit/interfaces/i_storage.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace Panekit {

const std::wstring& IStorageItem::SaveToFile(const std::wstring& path) {
  unsigned char* bytes = Pointer();
  const unsigned int size = Size();
  if (path.empty() || bytes == nullptr || size == 0) return path;
  // Written beside the target and renamed over it: a failed write leaves the old file, or none.
  Platform::AtomicFile file;
  if (file.Create(Platform::ToPath(path)) == Platform::Error::Success &&
      file.Write(bytes, size) == Platform::Error::Success)
    file.Commit();
  return path;
}

}  // namespace Panekit
