#include "gles/d3d9_vertex_buffer.h"

#include "gles/d3d9_device.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9VertexBuffer::D3D9VertexBuffer(std::shared_ptr<D3D9Device> device)
    : D3D9Resource(device),
      declaration_(device->CreateVertexDeclaration({{0, VertexElement::Float2}, {8, VertexElement::Color}})) {}

void D3D9VertexBuffer::ReleaseDeviceObject() {
  ScopedResourceLock guard(GetDevice());
  std::lock_guard<std::recursive_mutex> own(lock_);
  buffer_.reset();
  declaration_.reset();
}

void D3D9VertexBuffer::Clear() {
  pending_.clear();
  uploaded_ = 0;
}

void D3D9VertexBuffer::Upload() {
  if (pending_.empty()) return;
  ScopedResourceLock guard(GetDevice());
  D3D9Device& device = *GetDevice();
  const int bytes = static_cast<int>(pending_.size() * sizeof(D3D9Vertex));
  if (!buffer_ || capacity_ < bytes) {
    buffer_ = device.CreateVertexBuffer(bytes);
    capacity_ = bytes;
  } else if (device.IsReady()) {
    // Orphaning: the GL hands out fresh storage instead of waiting for draws of the last batch.
    GLFunctions& gl = device.GetGL();
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer_->GetName());
    gl.BufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_DYNAMIC_DRAW);
  }
  if (buffer_) device.UploadVertices(buffer_, pending_.data(), bytes);
  uploaded_ += static_cast<int>(pending_.size());
  pending_.clear();
}

void D3D9VertexBuffer::Bind() {
  ScopedResourceLock guard(GetDevice());
  std::lock_guard<std::recursive_mutex> own(lock_);
  Upload();
  if (buffer_) GetDevice()->SetVertexSource(declaration_, buffer_, static_cast<int>(sizeof(D3D9Vertex)));
}

void D3D9VertexBuffer::Draw() {
  ScopedResourceLock guard(GetDevice());
  if (!IsAllocated() || pending_.size() + static_cast<std::size_t>(uploaded_) <= 2) return;
  Bind();
  GetDevice()->DrawTriangleStrip(uploaded_ - 2);
}

}  // namespace Graphics
