#pragma once
// The pages of a ZIP archive held as one resource of a module, unpacked into memory only: no
// loose file can stand in for an entry, and nothing is written to disk. Names are matched without
// regard to case; "file://" names are read from the file system as FileSystemStorage reads them.

#include <boost/shared_ptr.hpp>

#include <string>

#include "panekit/interfaces/i_storage.h"

namespace Platform {
class Resources;
}

namespace Panekit {

class SecureZipStorage : public IStorage {
 public:
  // The archive is the module's resource of that name and type, read in place. Raises
  // Common::WinException (1813 no resource of the type, 1814 none of the name) or
  // Zip::CantOpenFile when the bytes are no archive.
  SecureZipStorage(const Platform::Resources& module, const std::wstring& name, const std::wstring& type);
  SecureZipStorage(const SecureZipStorage&) = delete;
  SecureZipStorage& operator=(const SecureZipStorage&) = delete;
  ~SecureZipStorage();

  // An empty item for a name not in the archive, a folder or empty entry, an entry larger than
  // 64 MiB and a damaged one.
  boost::shared_ptr<IStorageItem> Load(const std::wstring& name) override;
  // One leading "/" dropped, the rest lower-cased; nothing else changes.
  std::wstring TransformName(const std::wstring& name) const;
  // The position of the key among the entries, -1 when absent.
  int GetIndex(const std::wstring& key) const;

 private:
  struct Private;
  boost::shared_ptr<Private> private_;
};

}  // namespace Panekit
