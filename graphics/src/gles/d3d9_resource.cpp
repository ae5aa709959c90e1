#include "gles/d3d9_resource.h"

#include "gles/d3d9_device.h"

namespace Graphics {

D3D9Resource::D3D9Resource(std::shared_ptr<D3D9Device> device) : device_(std::move(device)) {
  device_->RegisterResource(this);
}

D3D9Resource::~D3D9Resource() {
  device_->UnregisterResource(this);
  unlink();
}

}  // namespace Graphics
