#include "core/objects/file/pdf_file_object_streams.h"

#include <algorithm>

namespace Core {

bool DecodedObjectStream::FindObject(std::int32_t number, std::size_t& begin, std::size_t& end) const {
  const auto found = starts.find(number);
  if (found == starts.end() || found->second >= data.size()) return false;
  begin = found->second;
  const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), begin);
  end = next == boundaries.end() ? data.size() : std::min(*next, data.size());
  return true;
}

std::shared_ptr<const DecodedObjectStream> ObjectStreamCache::Find(std::int32_t number) {
  const auto found = index_.find(number);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->stream;
}

void ObjectStreamCache::Put(std::int32_t number, std::shared_ptr<const DecodedObjectStream> stream) {
  if (const auto found = index_.find(number); found != index_.end()) {
    bytes_ -= found->second->stream->data.size();
    entries_.erase(found->second);
    index_.erase(found);
  }
  bytes_ += stream->data.size();
  entries_.push_front(Entry{number, std::move(stream)});
  index_[number] = entries_.begin();
  while (entries_.size() > 1 && (entries_.size() > kMaxStreams || bytes_ > kMaxBytes)) {
    bytes_ -= entries_.back().stream->data.size();
    index_.erase(entries_.back().number);
    entries_.pop_back();
  }
}

void ObjectStreamCache::Clear() {
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

}  // namespace Core
