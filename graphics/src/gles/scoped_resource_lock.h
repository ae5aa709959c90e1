#pragma once
// Holds the device lock, and keeps the device alive, for a scope: a whole resource operation runs
// under it. Taking it again on the same thread does not block. Lock order: a bitmap's cache lock,
// then the device lock, then the resource list's lock, then a resource's own lock.

#include <memory>

#include "gles/d3d9_device.h"

namespace Graphics {

class ScopedResourceLock {
 public:
  explicit ScopedResourceLock(std::shared_ptr<D3D9Device> device) : device_(std::move(device)) { device_->lock(); }
  ~ScopedResourceLock() { device_->unlock(); }
  ScopedResourceLock(const ScopedResourceLock&) = delete;
  ScopedResourceLock& operator=(const ScopedResourceLock&) = delete;

 private:
  std::shared_ptr<D3D9Device> device_;
};

}  // namespace Graphics
