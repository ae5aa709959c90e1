#pragma once
// The items the storages answer: a mapped file, an unpacked archive entry, and the empty item of
// every name that cannot be resolved.

#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <boost/shared_array.hpp>

#include <filesystem>

#include "panekit/interfaces/i_storage.h"

namespace Panekit {

class EmptyItem final : public IStorageItem {
 public:
  unsigned int Size() override { return 0; }
  unsigned char* Pointer() override { return nullptr; }
};

// A whole file mapped read-only; empty when the file cannot be opened or mapped, has no bytes,
// or is 4 GiB or larger.
class FileSystemItem final : public IStorageItem {
 public:
  explicit FileSystemItem(const std::filesystem::path& path);
  FileSystemItem(const FileSystemItem&) = delete;
  FileSystemItem& operator=(const FileSystemItem&) = delete;
  ~FileSystemItem() = default;

  unsigned int Size() override;
  unsigned char* Pointer() override;

 private:
  boost::interprocess::file_mapping file_;
  boost::interprocess::mapped_region view_;
};

// An archive entry unpacked into memory of its own.
class SecureZipItem final : public IStorageItem {
 public:
  SecureZipItem(boost::shared_array<unsigned char> bytes, unsigned long size) : bytes_(std::move(bytes)), size_(size) {}
  SecureZipItem(const SecureZipItem&) = delete;
  SecureZipItem& operator=(const SecureZipItem&) = delete;
  ~SecureZipItem() = default;

  unsigned int Size() override { return static_cast<unsigned int>(size_); }
  unsigned char* Pointer() override { return bytes_.get(); }

 private:
  boost::shared_array<unsigned char> bytes_;
  unsigned long size_;
};

}  // namespace Panekit
