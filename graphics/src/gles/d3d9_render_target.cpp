#include "gles/d3d9_render_target.h"

#include "base/error_texts.h"
#include "gles/d3d9_basic_sub_target.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_layer_sub_target.h"
#include "gles/d3d9_surface.h"
#include "graphics/exception.h"

namespace Graphics {

D3D9RenderTarget::D3D9RenderTarget(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9Surface> surface)
    : device_(std::move(device)), surface_(std::move(surface)) {}

D3D9RenderTarget::~D3D9RenderTarget() {
  texture_.reset();
  surface_.reset();
  parents_.clear();
  current_.reset();
}

PixelFormat::Enum D3D9RenderTarget::GetPixelFormat() { return surface_->GetPixelFormat(); }
Size<int> D3D9RenderTarget::GetSize() { return surface_->GetSize(); }
float D3D9RenderTarget::GetDpiX() { return surface_->GetDpiX(); }
float D3D9RenderTarget::GetDpiY() { return surface_->GetDpiY(); }

Matrix D3D9RenderTarget::GetTransform() { return current_ ? current_->GetTransform() : Matrix(); }

void D3D9RenderTarget::SetTransform(const Matrix& transform) {
  if (Drawing()) current_->SetTransform(transform);
}

BlendMode::Enum D3D9RenderTarget::GetBlendMode() { return current_ ? current_->GetBlendMode() : BlendMode::Normal; }

void D3D9RenderTarget::SetBlendMode(BlendMode::Enum mode) {
  if (Drawing()) current_->SetBlendMode(mode);
}

void D3D9RenderTarget::BeginPaint() {
  if (current_) return;
  std::shared_ptr<D3D9RenderTexture> texture = surface_->BeginDraw();
  if (!texture) throw Exception(ErrorText::FailedToGetBackBuffer);
  auto basic = std::make_shared<D3D9BasicSubTarget>(device_);
  basic->SetColorTexture(texture);
  basic->Begin();
  texture_ = std::move(texture);
  current_ = std::move(basic);
  skipped_ = 0;
}

bool D3D9RenderTarget::EndPaint() {
  if (current_) {
    // Layers still open are dropped without being composited, as the software target does.
    while (!parents_.empty()) {
      try {
        current_->D3D9SubTarget::End();
      } catch (const Exception&) {}
      current_ = parents_.front();
      parents_.pop_front();
    }
    skipped_ = 0;
    std::shared_ptr<D3D9SubTarget> basic = std::move(current_);
    basic->End();
    basic.reset();
    texture_.reset();
    if (!surface_->EndDraw()) return false;
  }
  surface_->Present();
  return surface_->IsAllocated();
}

void D3D9RenderTarget::Flush() {
  if (current_) current_->DrawPending();
}

void D3D9RenderTarget::PushState() {
  if (current_) current_->PushState();
}

void D3D9RenderTarget::PopState() {
  if (current_) current_->PopState();
}

void D3D9RenderTarget::BeginLayer(const LayerParameters& parameters) {
  if (!current_) return;
  if (Skipping()) {
    ++skipped_;
    return;
  }
  std::shared_ptr<D3D9LayerSubTarget> layer;
  try {
    layer = current_->CreateLayer(parameters);
  } catch (const Exception&) {
    // A layer without its textures is an empty layer: counted, drawn as nothing, closed by its
    // EndLayer like any other.
    layer.reset();
  }
  if (!layer) {
    ++skipped_;
    return;
  }
  parents_.push_front(current_);
  current_ = layer;
  layer->Begin();
}

void D3D9RenderTarget::EndLayer() {
  if (!current_) return;
  if (Skipping()) {
    --skipped_;
    return;
  }
  if (parents_.empty()) return;
  // The layer leaves the stack whatever happens while it is closed and drawn.
  std::shared_ptr<D3D9SubTarget> layer = std::move(current_);
  current_ = parents_.front();
  parents_.pop_front();
  auto& group = static_cast<D3D9LayerSubTarget&>(*layer);
  group.End();
  current_->DrawLayer(group);
}

void D3D9RenderTarget::Clear(const Color& color) {
  if (Drawing()) current_->Clear(color);
}

void D3D9RenderTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (Drawing()) current_->SetOpacityMask(brush, type);
}

void D3D9RenderTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (Drawing()) current_->SetShapeMask(brush, type);
}

void D3D9RenderTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (Drawing()) current_->ClipGeometry(std::move(geometry), mode);
}

void D3D9RenderTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (Drawing()) current_->FillGeometry(geometry, brush);
}

}  // namespace Graphics
