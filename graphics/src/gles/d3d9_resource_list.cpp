#include "gles/d3d9_resource_list.h"

namespace Graphics {

D3D9ResourceList::~D3D9ResourceList() { ReleaseAll(); }

void D3D9ResourceList::Add(D3D9Resource* resource) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  resource->unlink();
  if (resource->IsEvictable()) {
    inUse_.push_back(*resource);
    Touch(resource);
  } else {
    permanent_.push_back(*resource);
  }
}

void D3D9ResourceList::Remove(D3D9Resource* resource) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  resource->unlink();
}

void D3D9ResourceList::Touch(D3D9Resource* resource) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!resource->IsEvictable() || resource->useStamp_ != 0) return;
  resource->useStamp_ = useLevel_;
  resource->unlink();
  inUse_.push_back(*resource);
}

void D3D9ResourceList::BeginUse() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  ++useLevel_;
}

void D3D9ResourceList::EndUse() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto first = inUse_.begin();
  while (first != inUse_.end() && first->useStamp_ != useLevel_) ++first;
  for (auto it = first; it != inUse_.end(); ++it) it->useStamp_ = 0;
  evictable_.splice(evictable_.end(), inUse_, first, inUse_.end());
  --useLevel_;
}

void D3D9ResourceList::Renew() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  EndUse();
  BeginUse();
}

bool D3D9ResourceList::EvictOne() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (evictable_.empty()) return false;
  D3D9Resource& last = evictable_.back();
  last.ReleaseDeviceObject();
  last.unlink();
  return true;
}

void D3D9ResourceList::ReleaseAll() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  for (Queue* queue : {&permanent_, &evictable_, &inUse_}) {
    for (D3D9Resource& resource : *queue) resource.ReleaseDeviceObject();
  }
  for (Queue* queue : {&permanent_, &evictable_, &inUse_}) queue->clear();
}

std::int32_t D3D9ResourceList::GetUseLevel() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return useLevel_;
}

std::size_t D3D9ResourceList::PermanentCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return permanent_.size();
}

std::size_t D3D9ResourceList::InUseCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return inUse_.size();
}

std::size_t D3D9ResourceList::EvictableCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return evictable_.size();
}

}  // namespace Graphics
