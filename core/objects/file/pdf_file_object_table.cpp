#include "core/objects/file/pdf_file_object_table.h"

#include <limits>
#include <mutex>

namespace Core {

std::shared_ptr<PDFObjectIndirect> IndirectObjectTable::Find(std::int32_t number, bool keep) {
  std::shared_ptr<PDFObjectIndirect> found;
  bool forWriter = false;
  {
    std::shared_lock lock(mutex_);
    if (const auto changed = changed_.find(number); changed != changed_.end()) return changed->second;
    if (const auto loaded = loaded_.find(number); loaded != loaded_.end()) found = loaded->second;
    forWriter = found && keep && forWriterCount_.load(std::memory_order_acquire) != 0 && forWriter_.count(number) != 0;
  }
  if (forWriter) {
    // Handed out from now on. The copy held here keeps it from being released meanwhile.
    std::unique_lock lock(mutex_);
    if (forWriter_.erase(number) != 0) forWriterCount_.store(forWriter_.size(), std::memory_order_release);
  }
  return found;
}

std::shared_ptr<PDFObjectIndirect> IndirectObjectTable::InsertLoaded(std::shared_ptr<PDFObjectIndirect> object,
                                                                     bool forWriter) {
  std::unique_lock lock(mutex_);
  const std::int32_t number = object->GetNumber();
  if (const auto found = changed_.find(number); found != changed_.end()) return found->second;
  const auto [slot, inserted] = loaded_.emplace(number, std::move(object));
  if (inserted && forWriter) {
    forWriter_.insert(number);
  } else if (!forWriter) {
    forWriter_.erase(number);
  }
  forWriterCount_.store(forWriter_.size(), std::memory_order_release);
  return slot->second;
}

std::int32_t IndirectObjectTable::Add(std::shared_ptr<PDFObject> value) {
  std::unique_lock lock(mutex_);
  while (changed_.count(next_) != 0 || loaded_.count(next_) != 0) ++next_;
  const std::int32_t number = next_;
  if (next_ < std::numeric_limits<std::int32_t>::max()) ++next_;
  changed_[number] = std::make_shared<PDFObjectIndirect>(number, 0, std::move(value));
  return number;
}

void IndirectObjectTable::Set(std::int32_t number, std::shared_ptr<PDFObject> value) {
  std::unique_lock lock(mutex_);
  std::uint16_t generation = 0;
  if (const auto found = changed_.find(number); found != changed_.end()) {
    generation = found->second->GetGeneration();
    Retire(std::move(found->second));
  } else if (const auto loaded = loaded_.find(number); loaded != loaded_.end()) {
    generation = loaded->second->GetGeneration();
    Retire(std::move(loaded->second));
    loaded_.erase(loaded);
    if (forWriter_.erase(number) != 0) forWriterCount_.store(forWriter_.size(), std::memory_order_release);
  }
  changed_[number] = std::make_shared<PDFObjectIndirect>(number, generation, std::move(value));
}

void IndirectObjectTable::MarkChanged(std::int32_t number) {
  std::unique_lock lock(mutex_);
  const auto loaded = loaded_.find(number);
  if (loaded == loaded_.end()) return;
  changed_[number] = std::move(loaded->second);
  loaded_.erase(loaded);
  // A changed object is the caller's: it stays.
  if (forWriter_.erase(number) != 0) forWriterCount_.store(forWriter_.size(), std::memory_order_release);
}

void IndirectObjectTable::Clear() {
  std::unique_lock lock(mutex_);
  for (auto& [number, object] : loaded_) Retire(std::move(object));
  for (auto& [number, object] : changed_) Retire(std::move(object));
  loaded_.clear();
  changed_.clear();
  forWriter_.clear();
  forWriterCount_.store(0, std::memory_order_release);
}

std::size_t IndirectObjectTable::ReleaseWriterReads() {
  if (forWriterCount_.load(std::memory_order_acquire) == 0) return 0;
  std::vector<std::shared_ptr<PDFObjectIndirect>> freed;
  {
    std::unique_lock lock(mutex_);
    for (auto number = forWriter_.begin(); number != forWriter_.end();) {
      const auto found = loaded_.find(*number);
      if (found == loaded_.end()) {
        number = forWriter_.erase(number);
        continue;
      }
      // Whoever holds the indirect object or its value (the writer, while it writes it) keeps it.
      const std::shared_ptr<PDFObjectIndirect>& object = found->second;
      if (object.use_count() > 1 || object->GetValue().use_count() > 1) {
        ++number;
        continue;
      }
      freed.push_back(std::move(found->second));
      loaded_.erase(found);
      number = forWriter_.erase(number);
    }
    forWriterCount_.store(forWriter_.size(), std::memory_order_release);
  }
  // Freed outside the lock: a large value takes its time.
  return freed.size();
}

bool IndirectObjectTable::ReleaseUnshared(std::int32_t number) {
  if (forWriterCount_.load(std::memory_order_acquire) == 0) return false;
  std::shared_ptr<PDFObjectIndirect> freed;
  {
    std::unique_lock lock(mutex_);
    if (forWriter_.count(number) == 0) return false;
    const auto found = loaded_.find(number);
    if (found != loaded_.end()) {
      const std::shared_ptr<PDFObjectIndirect>& object = found->second;
      if (object.use_count() > 1 || object->GetValue().use_count() > 1) return false;
      freed = std::move(found->second);
      loaded_.erase(found);
    }
    forWriter_.erase(number);
    forWriterCount_.store(forWriter_.size(), std::memory_order_release);
  }
  // Freed outside the lock.
  return freed != nullptr;
}

std::size_t IndirectObjectTable::ReleaseSetAside() {
  std::vector<std::shared_ptr<PDFObjectIndirect>> freed;
  {
    std::unique_lock lock(mutex_);
    freed.swap(retired_);
  }
  // Freed outside the lock: a large value takes its time.
  return freed.size();
}

std::size_t IndirectObjectTable::CountWriterReads() const { return forWriterCount_.load(std::memory_order_acquire); }

std::size_t IndirectObjectTable::CountSetAside() const {
  std::shared_lock lock(mutex_);
  return retired_.size();
}

std::int32_t IndirectObjectTable::GetNextNumber() const {
  std::shared_lock lock(mutex_);
  return next_;
}

void IndirectObjectTable::RaiseNextNumber(std::int32_t atLeast) {
  std::unique_lock lock(mutex_);
  if (atLeast > next_) next_ = atLeast;
}

IndirectObjectTable::Objects IndirectObjectTable::GetLoaded() const {
  std::shared_lock lock(mutex_);
  return loaded_;
}

IndirectObjectTable::Objects IndirectObjectTable::GetChanged() const {
  std::shared_lock lock(mutex_);
  return changed_;
}

void IndirectObjectTable::Retire(std::shared_ptr<PDFObjectIndirect> object) {
  if (object) retired_.push_back(std::move(object));
}

}  // namespace Core
