#include "gles/d3d9_color_source.h"

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "gles/d3d9_bitmap_cache.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_gradient_texture.h"
#include "gles/render_brush_to_texture.h"
#include "gles/texture_mapping.h"
#include "graphics/bitmap_brush.h"
#include "graphics/exception.h"
#include "graphics/gradient_brush.h"
#include "graphics/solid_brush.h"

namespace Graphics {

namespace {

using Source = std::shared_ptr<D3D9ColorSource>;

Color Uniform(float opacity) { return Color(opacity, opacity, opacity, opacity); }

TextureMapping Normalising(const D3D9Texture& texture) {
  const Size<int> size = texture.GetSize();
  return TextureMapping::Scale(1.0 / size.width, 1.0 / size.height);
}

Source FromSolid(const SolidBrush& brush) {
  const Color& c = brush.GetColor();
  const float alpha = c.a * brush.GetOpacity();
  auto source = std::make_shared<D3D9ColorSource>();
  source->color = Color(c.r * alpha, c.g * alpha, c.b * alpha, alpha);
  return source;
}

Source FromBitmap(const std::shared_ptr<D3D9Device>& device, const BitmapBrush& brush, const TextureMapping& placement,
                  const Rect<float>& area) {
  const std::shared_ptr<BitmapSource> bitmap = brush.GetBitmap();
  if (!bitmap) return nullptr;
  const Size<int> size = bitmap->GetSize();
  // A bitmap without pixels paints nothing rather than an empty texture's black.
  if (size.width <= 0 || size.height <= 0) return nullptr;
  const auto toBrush = TextureMapping::Of(brush.GetTransform()).Inverse();
  const auto toUser = placement.Inverse();
  if (!toBrush || !toUser) return nullptr;
  auto source = std::make_shared<D3D9ColorSource>();
  const Size<int> largest = device->GetMaxTextureSize();
  if (size.width > largest.width || size.height > largest.height) {
    // Drawn by the software back end over the area, in render-target pixels, from a private copy
    // so that the caller's brush is never changed.
    auto copy = NewShared<BitmapBrush>(brush);
    copy->SetTransform((*toUser * TextureMapping::Of(brush.GetTransform())).ToMatrix());
    source->texture = RenderBrushToTexture(device, copy, area.left, area.top, area.right, area.bottom);
    source->matrix = (Normalising(*source->texture) * TextureMapping::Translation(-area.left, -area.top)).ToMatrix();
    return source;
  }
  source->texture = device->GetBitmapCache()->GetTexture(bitmap);
  source->color = Uniform(brush.GetOpacity());
  source->matrix = (Normalising(*source->texture) * *toBrush * placement).ToMatrix();
  source->extendX = brush.GetExtendModeX();
  source->extendY = brush.GetExtendModeY();
  source->interpolation = brush.GetInterpolationMode();
  return source;
}

Source FromGradient(const std::shared_ptr<D3D9Device>& device, const GradientBrush& brush,
                    const TextureMapping& placement, const Rect<float>& area,
                    const std::shared_ptr<D3D9ShaderCache>& shaders) {
  const auto toPixels = placement.Inverse();
  if (!toPixels) return nullptr;
  D3D9GradientTexture gradient(device, shaders);
  gradient.Build(brush.GetGradient(), *toPixels * TextureMapping::Of(brush.GetTransform()), area);
  if (!gradient.GetTexture()) return nullptr;
  const auto toTexels = gradient.GetMatrix().Inverse();
  if (!toTexels) return nullptr;
  auto source = std::make_shared<D3D9ColorSource>();
  source->color = Uniform(brush.GetOpacity());
  source->texture = gradient.GetTexture();
  source->matrix = (Normalising(*source->texture) * *toTexels).ToMatrix();
  // Strips are read between their texels; the images over the area texel for pixel.
  if (brush.GetGradient()->GetType() == Gradient::Type::Linear) source->interpolation = InterpolationMode::Linear;
  return source;
}

}  // namespace

std::shared_ptr<D3D9ColorSource> D3D9ColorSource::FromBrush(const std::shared_ptr<D3D9Device>& device,
                                                            const std::shared_ptr<Brush>& brush,
                                                            const Matrix& placement, const Rect<float>& area,
                                                            const std::shared_ptr<D3D9ShaderCache>& shaders) {
  if (!device || !brush) return nullptr;
  try {
    const TextureMapping toBrushSpace = TextureMapping::Of(placement);
    switch (brush->GetType()) {
      case Brush::Type::Solid: return FromSolid(static_cast<const SolidBrush&>(*brush));
      case Brush::Type::Bitmap: return FromBitmap(device, static_cast<const BitmapBrush&>(*brush), toBrushSpace, area);
      case Brush::Type::Gradient:
        return FromGradient(device, static_cast<const GradientBrush&>(*brush), toBrushSpace, area, shaders);
      case Brush::Type::Pattern: throw Exception(ErrorText::NotImplemented);
    }
  } catch (const Exception&) {}
  return nullptr;
}

}  // namespace Graphics
