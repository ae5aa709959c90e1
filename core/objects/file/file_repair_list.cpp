/*
 * Counts each repair by kind, then either lists it or adds to the unlisted count, under one mutex.
 */
#include "core/objects/file/file_repair_list.h"

#include <utility>

namespace Core {

void FileRepairList::Add(FileRepair repair) {
  std::lock_guard lock(mutex_);
  const auto kind = static_cast<std::size_t>(repair.kind);
  // A kind declared after ContentCut would be listed but not counted.
  if (kind < kKinds) ++counts_[kind];
  // With 1000 listed, a TokenSkipped only raises unlisted_; a TableRebuilt becomes entry 1001.
  if (listed_.size() < kMaxListed || repair.kind == FileRepair::Kind::TableRebuilt) {
    listed_.push_back(std::move(repair));
  } else {
    ++unlisted_;
  }
}

std::vector<FileRepair> FileRepairList::Get() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so a later Add or Clear leaves the caller's entries intact.
  return listed_;
}

std::size_t FileRepairList::Count(FileRepair::Kind kind) const {
  std::lock_guard lock(mutex_);
  const auto index = static_cast<std::size_t>(kind);
  return index < kKinds ? counts_[index] : 0;
}

std::size_t FileRepairList::Unlisted() const {
  std::lock_guard lock(mutex_);
  return unlisted_;
}

void FileRepairList::Clear() {
  std::lock_guard lock(mutex_);
  listed_.clear();
  for (std::size_t& count : counts_) count = 0;
  unlisted_ = 0;
}

}  // namespace Core
