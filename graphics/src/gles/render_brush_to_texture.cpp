#include "gles/render_brush_to_texture.h"

#include <cmath>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "gles/d3d9_device.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "software/sw_bitmap_surface.h"
#include "software/sw_render_target.h"

namespace Graphics {

namespace {
int WholePart(float from, float to) {
  const double length = std::trunc(static_cast<double>(to) - from);
  return std::isfinite(length) && length > 0 && length < 1 << 30 ? static_cast<int>(length) : 0;
}

class TransformRestore {
 public:
  explicit TransformRestore(Brush& brush) : brush_(brush), saved_(brush.GetTransform()) {}
  ~TransformRestore() { brush_.SetTransform(saved_); }
  TransformRestore(const TransformRestore&) = delete;
  TransformRestore& operator=(const TransformRestore&) = delete;

 private:
  Brush& brush_;
  Matrix saved_;
};
}  // namespace

std::shared_ptr<D3D9VidMemTexture> RenderBrushToTexture(const std::shared_ptr<D3D9Device>& device,
                                                        const std::shared_ptr<Brush>& brush, float left, float top,
                                                        float right, float bottom) {
  const int width = WholePart(left, right);
  const int height = WholePart(top, bottom);
  if (!device || !brush || width <= 0 || height <= 0) throw Exception(ErrorText::FailedToCreateTexture);
  auto bitmap = NewShared<SysMemBitmap>(Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f);
  {
    SwRenderTarget target(std::make_shared<SwFallbackSurface>(bitmap));
    TransformRestore restore(*brush);
    brush->SetTransform(Matrix(1.0f, 0.0f, 0.0f, 1.0f, -left, -top) * brush->GetTransform());
    auto area = NewShared<Geometry>();
    area->Rectangle(Rect<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    target.BeginPaint();
    try {
      target.Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
      target.FillGeometry(area, brush);
    } catch (...) {
      target.EndPaint();
      throw;
    }
    if (!target.EndPaint()) throw Exception(ErrorText::FailedToDraw);
  }
  auto texture =
      NewShared<D3D9VidMemTexture>(device, Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f, false);
  if (!texture->IsAllocated()) throw Exception(ErrorText::FailedToCreateTexture);
  texture->CopyFromSource(nullptr, bitmap, nullptr);
  return texture;
}

}  // namespace Graphics
