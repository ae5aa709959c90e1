#include "core/objects/file/pdf_file_object_table.h"

#include <limits>
#include <mutex>

namespace Core {

std::shared_ptr<PDFObjectIndirect> IndirectObjectTable::Find(std::int32_t number) const {
  std::shared_lock lock(mutex_);
  if (const auto found = changed_.find(number); found != changed_.end()) return found->second;
  if (const auto found = loaded_.find(number); found != loaded_.end()) return found->second;
  return nullptr;
}

std::shared_ptr<PDFObjectIndirect> IndirectObjectTable::InsertLoaded(std::shared_ptr<PDFObjectIndirect> object) {
  std::unique_lock lock(mutex_);
  const std::int32_t number = object->GetNumber();
  if (const auto found = changed_.find(number); found != changed_.end()) return found->second;
  return loaded_.emplace(number, std::move(object)).first->second;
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
  }
  changed_[number] = std::make_shared<PDFObjectIndirect>(number, generation, std::move(value));
}

void IndirectObjectTable::MarkChanged(std::int32_t number) {
  std::unique_lock lock(mutex_);
  const auto loaded = loaded_.find(number);
  if (loaded == loaded_.end()) return;
  changed_[number] = std::move(loaded->second);
  loaded_.erase(loaded);
}

void IndirectObjectTable::Clear() {
  std::unique_lock lock(mutex_);
  for (auto& [number, object] : loaded_) Retire(std::move(object));
  for (auto& [number, object] : changed_) Retire(std::move(object));
  loaded_.clear();
  changed_.clear();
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
