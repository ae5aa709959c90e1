#pragma once
// Pages and their files read from a folder, each file mapped read-only rather than copied.

#include <boost/shared_ptr.hpp>

#include <string>

#include "panekit/interfaces/i_storage.h"

namespace Panekit {

class FileSystemStorage : public IStorage {
 public:
  FileSystemStorage() = default;
  FileSystemStorage(const FileSystemStorage&) = default;
  FileSystemStorage& operator=(const FileSystemStorage&) = default;
  ~FileSystemStorage() = default;

  // The folder names are joined to ("\" becomes "/", the path normalised).
  void SetBaseDir(const std::wstring& folder);
  // The file of the name under the base folder, or, for a name beginning with "file://" (any
  // case), the file the rest names. An empty item for a missing, unreadable or empty file.
  boost::shared_ptr<IStorageItem> Load(const std::wstring& name) override;

  // "\" as "/", a "/" between folder and name unless one is there, then normalised: "."
  // elements dropped, an element and a following ".." dropped together, no trailing "/" but the
  // root's, "." for nothing.
  static std::wstring JoinGeneric(const std::wstring& folder, const std::wstring& name);
  // The "file://" rule that the archive storage shares: the mapped file, or nothing when the
  // name does not begin with the prefix.
  static boost::shared_ptr<IStorageItem> LoadFileUrl(const std::wstring& name, bool* matched);

 private:
  std::wstring baseDir_;
};

boost::shared_ptr<IStorage> CreateFileSystemStorage();

}  // namespace Panekit
