#pragma once
// Base of every hardware object whose GL object can be lost (a device reset) or evicted (the
// device ran out of memory). It is entered in its device's resource list from construction to
// destruction; the list tells it to release its GL object, after which it stays alive and
// reports IsAllocated false until its owner replaces it.

#include <boost/intrusive/list_hook.hpp>
#include <cstdint>
#include <memory>

namespace Graphics {

class D3D9Device;

using ResourceHook = boost::intrusive::list_base_hook<boost::intrusive::link_mode<boost::intrusive::auto_unlink>>;

class D3D9Resource : public ResourceHook {
 public:
  D3D9Resource(const D3D9Resource&) = delete;
  D3D9Resource& operator=(const D3D9Resource&) = delete;
  virtual ~D3D9Resource();

  virtual bool IsAllocated() const = 0;
  // Releases the GL object under the device lock and the resource's own lock. The base has none.
  virtual void ReleaseDeviceObject() {}

  const std::shared_ptr<D3D9Device>& GetDevice() const { return device_; }
  bool IsEvictable() const { return evictable_; }
  // The owner allows eviction (the bitmap cache does it for the textures it uploads).
  void SetEvictable(bool evictable) { evictable_ = evictable; }
  std::int32_t GetUseStamp() const { return useStamp_; }

 protected:
  // Registers the resource with the device (the permanent queue).
  explicit D3D9Resource(std::shared_ptr<D3D9Device> device);

 private:
  friend class D3D9ResourceList;

  std::shared_ptr<D3D9Device> device_;
  std::int32_t useStamp_ = 0;
  bool evictable_ = false;
};

}  // namespace Graphics
