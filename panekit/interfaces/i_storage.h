#pragma once
// A source of named blocks of bytes (pages, style sheets, images, text tables). A storage never
// reports a missing name: it answers an empty item (no bytes, null pointer).

#include <boost/shared_ptr.hpp>

#include <string>

namespace Panekit {

class IStorageItem {
 public:
  IStorageItem() = default;
  IStorageItem(const IStorageItem&) = default;
  IStorageItem& operator=(const IStorageItem&) = default;

  // 0 for an empty item.
  virtual unsigned int Size() = 0;
  // Null for an empty item.
  virtual unsigned char* Pointer() = 0;
  // Writes the bytes to the file at `path` (nothing for an empty item or an empty path) and
  // answers `path`. The file is written beside and renamed into place, so a failure leaves what
  // was there before; failures are not reported.
  const std::wstring& SaveToFile(const std::wstring& path);

 protected:
  ~IStorageItem() = default;
};

class IStorage {
 public:
  IStorage() = default;
  IStorage(const IStorage&) = default;
  IStorage& operator=(const IStorage&) = default;

  // Never null.
  virtual boost::shared_ptr<IStorageItem> Load(const std::wstring& name) = 0;

 protected:
  ~IStorage() = default;
};

}  // namespace Panekit
