/*
 * Turns a brush into the object that yields its span colours, choosing by the brush's type tag and
 * then, for gradients, by the gradient's. A tri-mesh is the exception to direct construction: it
 * is first drawn into a bitmap sized from the fill's bounds, then sampled as an image. No state is
 * kept between calls, so asking twice for a tri-mesh source rasterises the mesh twice.
 */
#include "software/sw_color_source_factory.h"

#include <cmath>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "graphics/exception.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/tri_mesh_gradient.h"
#include "software/sw_bitmap_color_source.h"
#include "software/sw_linear_gradient_color_source.h"
#include "software/sw_radial_gradient_color_source.h"
#include "software/sw_solid_color_source.h"
#include "software/tri_mesh_rasterizer.h"
#include "types/float_math.h"

namespace Graphics {

namespace {
Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

// The order of the ends does not matter. An extent of 10.2 becomes 10.7 and gives 11; on whole
// extents the tie goes to the even side, so 10 stays 10 but 11 becomes 12, and 0 gives 0.
int BitmapExtent(float from, float to) {
  return FloatMath::SaturatedInt(FloatMath::RoundHalfEven(FloatMath::Abs(to - from) + 0.5f));
}

// Renders the mesh once into a bitmap over the bounds and samples that.
std::shared_ptr<SwColorSource> TriMeshSource(const GradientBrush& brush, const std::shared_ptr<TriMeshGradient>& mesh,
                                             const Matrix& placement, const Rect<float>& bounds) {
  // Mesh space to pixels: the brush transform applies first, then the inverse of the
  // pixel-to-brush placement, which must therefore be invertible.
  const Matrix u = placement.GetInverse() * brush.GetTransform();
  const Size<int> size = GetTriMeshBitmapSize(bounds);
  auto bitmap = NewShared<SysMemBitmap>(size, PixelFormat::PARGB32, 96.0f, 96.0f);
  // New pixel memory holds whatever was there before; what no triangle covers must be transparent.
  bitmap->ColorFill(nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
  // With bounds.left at 30, a vertex at pixel x 42 lands in column 12; the source's opposite
  // translation brings it back to 42. Opacity is left to the sampling.
  RasterizeTriMesh(mesh, bitmap, Translation(-bounds.left, -bounds.top) * u);
  return std::make_shared<SwBitmapColorSource>(bitmap, Translation(bounds.left, bounds.top), brush.GetOpacity());
}
}  // namespace

Size<int> GetTriMeshBitmapSize(const Rect<float>& bounds) {
  return Size<int>(BitmapExtent(bounds.left, bounds.right), BitmapExtent(bounds.top, bounds.bottom));
}

std::shared_ptr<SwColorSource> CreateSwColorSource(const std::shared_ptr<Brush>& brush, const Matrix& placement,
                                                   const Rect<float>& bounds) {
  // The static casts below rely on the type tag matching the object's real class; the brush must
  // not be null.
  switch (brush->GetType()) {
    case Brush::Type::Solid: return std::make_shared<SwSolidColorSource>(static_cast<const SolidBrush&>(*brush));
    case Brush::Type::Bitmap:
      return std::make_shared<SwBitmapColorSource>(static_cast<const BitmapBrush&>(*brush), placement);
    case Brush::Type::Gradient: {
      auto gradientBrush = std::static_pointer_cast<GradientBrush>(brush);
      const std::shared_ptr<Gradient> gradient = gradientBrush->GetGradient();
      // A brush without a gradient paints nothing.
      if (!gradient) return std::make_shared<SwSolidColorSource>(SolidBrush(0u));
      switch (gradient->GetType()) {
        case Gradient::Type::Linear:
          return std::make_shared<SwLinearGradientColorSource>(
              gradientBrush, static_cast<const LinearGradient&>(*gradient), placement);
        case Gradient::Type::Radial:
          return std::make_shared<SwRadialGradientColorSource>(
              *gradientBrush, static_cast<const RadialGradient&>(*gradient), placement);
        case Gradient::Type::TriMesh:
          return TriMeshSource(*gradientBrush, std::static_pointer_cast<TriMeshGradient>(gradient), placement, bounds);
      }
      // A gradient type without a case ends at the throw below, as patterns do.
      break;
    }
    case Brush::Type::Pattern: break;
  }
  throw Exception(ErrorText::NotImplemented);
}

}  // namespace Graphics
