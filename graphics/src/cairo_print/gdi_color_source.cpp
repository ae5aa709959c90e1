#include "cairo_print/gdi_color_source.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/exception.h"
#include "graphics/gradient.h"
#include "graphics/gradient_brush.h"
#include "graphics/solid_brush.h"
#include "software/sw_color_source_factory.h"

namespace Graphics {

namespace {

bool IsFinite(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.e) &&
         std::isfinite(m.f);
}

bool IsInvertible(const Matrix& m) {
  const float determinant = m.GetDeterminant();
  return IsFinite(m) && determinant != 0.0f && std::isfinite(determinant);
}

double ClampedOpacity(float opacity) { return std::isfinite(opacity) ? std::clamp<double>(opacity, 0.0, 1.0) : 0.0; }

class GdiSolidColorSource : public GdiColorSource {
 public:
  using GdiColorSource::GdiColorSource;

 protected:
  GdiPaint CreatePaint(const Rect<float>*) override {
    const auto& brush = static_cast<const SolidBrush&>(*GetBrush());
    const Color& c = brush.GetColor();
    const double alpha = std::clamp<double>(c.a, 0.0, 1.0) * ClampedOpacity(brush.GetOpacity());
    return GdiPaint{AdoptPattern(Cairo().cairo_pattern_create_rgba(c.r, c.g, c.b, alpha)), 1.0};
  }
};

// True when `bounds` (device space) lies within the picture placed by `texture`, give or take
// a device pixel.
bool WithinPicture(const Rect<float>& bounds, const Matrix& texture, const Size<int>& size) {
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const Point<float> corners[] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  float left = 0, top = 0, right = 0, bottom = 0;
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    const Point<float> p = texture.TransformPoint(corners[i]);
    left = i == 0 ? p.x : std::min(left, p.x);
    right = i == 0 ? p.x : std::max(right, p.x);
    top = i == 0 ? p.y : std::min(top, p.y);
    bottom = i == 0 ? p.y : std::max(bottom, p.y);
  }
  // A turned or sheared picture pads its slanted edges inside its bounding box.
  const bool upright = texture.b == 0 && texture.c == 0;
  constexpr float kPixel = 1.0f;
  return upright && bounds.left >= left - kPixel && bounds.top >= top - kPixel && bounds.right <= right + kPixel &&
         bounds.bottom <= bottom + kPixel;
}

class GdiBitmapColorSource : public GdiColorSource {
 public:
  using GdiColorSource::GdiColorSource;

 protected:
  GdiPaint CreatePaint(const Rect<float>* bounds) override {
    const auto& brush = static_cast<const BitmapBrush&>(*GetBrush());
    const Matrix texture = BrushToDevice();
    if (!brush.GetBitmap() || !IsInvertible(texture)) return {};
    auto bitmap = GdiBitmap::FromSource(brush.GetBitmap());
    if (!bitmap->GetCairoSurface()) return {};
    CairoPattern pattern = AdoptPattern(Cairo().cairo_pattern_create_for_surface(bitmap->GetCairoSurface().get()));
    // A pattern's matrix maps device pixels to the bitmap's pixels.
    const cairo_matrix_t matrix = ToCairoMatrix(texture.GetInverse());
    Cairo().cairo_pattern_set_matrix(pattern.get(), &matrix);
    cairo_extend_t extend = CairoExtendOf(brush.GetExtendModeX(), brush.GetExtendModeY());
    // A padded picture is written as a new image of the padded area at every painting, without the
    // JPEG data it carries. Padding shows only outside the picture: a fill within it (a placed
    // image fills its own rectangle) writes the picture as it is, once however often it is painted.
    if (extend == CAIRO_EXTEND_PAD && bounds && WithinPicture(*bounds, texture, brush.GetBitmap()->GetSize())) {
      extend = CAIRO_EXTEND_NONE;
    }
    Cairo().cairo_pattern_set_extend(pattern.get(), extend);
    Cairo().cairo_pattern_set_filter(pattern.get(), CairoFilterOf(brush.GetInterpolationMode()));
    return GdiPaint{pattern, ClampedOpacity(brush.GetOpacity())};
  }
};

// Linear, radial and tri-mesh gradients alike: the software colour source of the brush fills a
// premultiplied texture over the whole-pixel bounds of the fill, one row at a time.
class GdiGradientColorSource : public GdiColorSource {
 public:
  using GdiColorSource::GdiColorSource;

 protected:
  GdiPaint CreatePaint(const Rect<float>* bounds) override {
    if (!bounds || !(bounds->right > bounds->left) || !(bounds->bottom > bounds->top)) return {};
    if (!IsFinite(BrushToDevice())) return {};
    const int left = static_cast<int>(std::floor(bounds->left));
    const int top = static_cast<int>(std::floor(bounds->top));
    const int width = static_cast<int>(std::ceil(bounds->right)) - left;
    const int height = static_cast<int>(std::ceil(bounds->bottom)) - top;
    auto texture = NewShared<GdiBitmap>(Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f);
    if (!texture->GetCairoSurface()) return {};
    // A copy carries the brush-to-device transform, so the caller's brush stays as it is.
    auto brush = std::make_shared<GradientBrush>(static_cast<const GradientBrush&>(*GetBrush()));
    brush->SetTransform(BrushToDevice());
    const std::shared_ptr<SwColorSource> source =
        CreateSwColorSource(brush, Matrix(1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(left), static_cast<float>(top)),
                            Rect<float>(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
    const LockedData locked = texture->Lock(nullptr, LockMode::Write);
    for (int y = 0; y < height; ++y) {
      source->GetSpan(0, width, y,
                      reinterpret_cast<std::uint32_t*>(locked.data + static_cast<std::ptrdiff_t>(y) * locked.stride));
    }
    texture->Unlock();
    CairoPattern pattern = AdoptPattern(Cairo().cairo_pattern_create_for_surface(texture->GetCairoSurface().get()));
    cairo_matrix_t matrix;
    Cairo().cairo_matrix_init_translate(&matrix, -left, -top);
    Cairo().cairo_pattern_set_matrix(pattern.get(), &matrix);
    // Texture pixels sit on device pixels: no resampling, and nothing fades at the texture's edge.
    Cairo().cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    Cairo().cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    return GdiPaint{pattern, 1.0};
  }
};

}  // namespace

GdiPaint GdiColorSource::GetPaint(const Rect<float>* bounds) {
  if (!made_) {
    paint_ = CreatePaint(bounds);
    made_ = true;
  }
  return paint_;
}

Matrix GdiColorSource::BrushToDevice() const {
  if (origin_ == Matrix::Identity()) return brush_->GetTransform();
  return origin_.GetInverse() * brush_->GetTransform();
}

std::shared_ptr<GdiColorSource> CreateGdiColorSource(const std::shared_ptr<Brush>& brush, const Matrix& origin) {
  switch (brush->GetType()) {
    case Brush::Type::Solid: return std::make_shared<GdiSolidColorSource>(brush, origin);
    case Brush::Type::Bitmap: return std::make_shared<GdiBitmapColorSource>(brush, origin);
    case Brush::Type::Pattern: return nullptr;
    case Brush::Type::Gradient: {
      const std::shared_ptr<Gradient> gradient = static_cast<const GradientBrush&>(*brush).GetGradient();
      if (!gradient) return nullptr;
      switch (gradient->GetType()) {
        case Gradient::Type::Linear:
        case Gradient::Type::Radial:
        case Gradient::Type::TriMesh: return std::make_shared<GdiGradientColorSource>(brush, origin);
        default: throw Exception(ErrorText::NotImplemented);
      }
    }
    default: throw Exception(ErrorText::NotImplemented);
  }
}

cairo_extend_t CairoExtendOf(ExtendMode::Enum x, ExtendMode::Enum y) {
  if (x == ExtendMode::Clamp && y == ExtendMode::Clamp) return CAIRO_EXTEND_PAD;
  if (x == ExtendMode::Mirror && y == ExtendMode::Mirror) return CAIRO_EXTEND_REFLECT;
  return CAIRO_EXTEND_REPEAT;
}

cairo_filter_t CairoFilterOf(InterpolationMode::Enum mode) {
  switch (mode) {
    case InterpolationMode::Linear: return CAIRO_FILTER_BILINEAR;
    case InterpolationMode::HighQuality: return CAIRO_FILTER_GOOD;
    default: return CAIRO_FILTER_NEAREST;
  }
}

}  // namespace Graphics
