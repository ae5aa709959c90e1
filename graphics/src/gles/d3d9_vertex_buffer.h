#pragma once
// The strip vertices of one batch: sinks append them, Bind streams them to a GL buffer (orphaned
// before every upload, grown to the exact size of a larger batch) and binds the one vertex
// layout, position then colour, stride 12. A device reset releases the buffer and the layout for
// good: the owner replaces the object.

#include <memory>
#include <mutex>
#include <vector>

#include "gles/d3d9_resource.h"
#include "gles/d3d9_vertex.h"
#include "gles/gpu_object.h"

namespace Graphics {

class D3D9VertexBuffer : public D3D9Resource {
 public:
  explicit D3D9VertexBuffer(std::shared_ptr<D3D9Device> device);

  bool IsAllocated() const override { return declaration_ != nullptr; }
  void ReleaseDeviceObject() override;

  void Clear();
  // Copies the pending vertices into the GL buffer. On failure the pending vertices stay and the
  // uploaded count is unchanged.
  void Upload();
  void Bind();
  // Binds and draws the batch as one strip when it has more than two vertices.
  void Draw();

  std::vector<D3D9Vertex>& GetPending() { return pending_; }
  int GetUploadedCount() const { return uploaded_; }
  int GetCapacity() const { return capacity_; }

 private:
  GpuHandle buffer_;
  VertexDeclaration declaration_;
  int uploaded_ = 0;
  int capacity_ = 0;
  std::vector<D3D9Vertex> pending_;
  std::recursive_mutex lock_;
};

}  // namespace Graphics
