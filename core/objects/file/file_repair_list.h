#pragma once
// The repairs made on one file, in the order made. Safe from any thread: one small lock of its
// own, taken last and never held while calling out.
//
// A hostile file can ask for a repair per object. The list keeps the first kMaxListed entries in
// full and only counts the others, per kind, so its memory stays small; a rebuild of the table is
// always listed.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/objects/file/file_repair.h"

namespace Core {

class FileRepairList {
 public:
  static constexpr std::size_t kMaxListed = 1000;

  void Add(FileRepair repair);
  // The entries listed, oldest first.
  std::vector<FileRepair> Get() const;
  // Every repair of the kind made, listed or not.
  std::size_t Count(FileRepair::Kind kind) const;
  // Repairs made but not listed.
  std::size_t Unlisted() const;
  void Clear();

 private:
  static constexpr std::size_t kKinds = static_cast<std::size_t>(FileRepair::Kind::ContentCut) + 1;

  mutable std::mutex mutex_;
  std::vector<FileRepair> listed_;
  std::size_t counts_[kKinds] = {};
  std::size_t unlisted_ = 0;
};

}  // namespace Core
