/*
 * Paints a function of two variables by sampling it into a bitmap. DoLoad keeps the domain, the
 * matrix and the function; MakeBrush sizes a grid from the device size of the domain, evaluates
 * the function at the centre of each cell and places the bitmap back over the domain. The
 * smoothness argument is not used, so only the transform and the domain decide how fine the grid
 * is.
 */
#include "core/content/shadings/shading_function.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/shadings/pdf_object_load.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/render_target.h"

namespace Core {
namespace {

// Samples along one side: about one per device pixel of that side.
int SampleCount(float dx, float dy) {
  const float extent = std::hypot(dx, dy);
  // The negated test also catches NaN. An extent of 3.2 gives 4 samples, and an infinite one is
  // cut to kMaxSamples before the cast to int.
  if (!(extent >= 1.0f)) return 1;
  return static_cast<int>(std::min(std::ceil(extent), static_cast<float>(ShadingFunction::kMaxSamples)));
}

}  // namespace

ShadingFunction::~ShadingFunction() = default;

void ShadingFunction::DoLoad(const PDFObject& object, Repository* repository) {
  Shading::DoLoad(object, repository);
  IObjectSource* file = FileOf(repository);
  const std::vector<float> domain = PDFObjectLoad::GetPDFObjectNumbers(PDFObjectLoad::GetEntry(object, "Domain"), file);
  xmin_ = 0, xmax_ = 1, ymin_ = 0, ymax_ = 1;
  if (domain.size() >= 4) {
    xmin_ = domain[0];
    xmax_ = domain[1];
    ymin_ = domain[2];
    ymax_ = domain[3];
  }
  // Starts from the default matrix, which stays in force when the entry is missing or is not an
  // array.
  matrix_ = Math::Matrix();
  const PDFObject* matrix = PDFObjectLoad::GetEntry(object, "Matrix");
  matrix = matrix ? matrix->Resolve(file) : nullptr;
  if (matrix && matrix->GetType() == EPOT_Array) matrix_ = static_cast<const PDFObjectArray&>(*matrix).GetMatrix(file);
  const PDFObject* function = PDFObjectLoad::GetEntry(object, "Function");
  if (!function) ThrowShadingLoadError("Core::ShadingFunction::DoLoad");
  function_.Read(function, file);
}

void ShadingFunction::DoUnload() {
  function_.Clear();
  Shading::DoUnload();
}

Math::Rectangle ShadingFunction::GetBounds() const { return TransformBounds(matrix_, bbox_); }

std::shared_ptr<Graphics::Brush> ShadingFunction::MakeBrush(const DrawContext& context, float) {
  const auto& target = context.GetTarget();
  const float width = xmax_ - xmin_, height = ymax_ - ymin_;
  // A domain with an empty or non-finite side gives no brush, since the cell sizes below would be
  // zero or meaningless.
  if (!std::isfinite(width) || !std::isfinite(height) || width == 0 || height == 0) return nullptr;
  // Domain to device: the sample grid follows the device size of the domain's two sides.
  const Math::Matrix toDevice = matrix_ * context.GetTransform();
  const auto e = toDevice.GetElements();
  // (a, b) and (c, d) are where the matrix sends the x and y unit vectors, so scaling them by
  // width and height gives the domain's two sides in device space, also under rotation or skew.
  const int columns = SampleCount(e.a * width, e.b * width);
  const int rows = SampleCount(e.c * height, e.d * height);
  const float dx = width / static_cast<float>(columns), dy = height / static_cast<float>(rows);

  // A transparent border of one pixel: the clamped brush paints nothing beyond the domain.
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(columns + 2, rows + 2),
                                                   Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(columns + 2) * static_cast<std::size_t>(rows + 2), 0u);
  const ColorSpace* space = GetColorSpace().get();
  std::vector<float> point(2);
  for (int row = 0; row < rows; ++row) {
    // The half step samples cell centres: 4 rows over 0..1 give dy = 0.25 and samples at 0.125,
    // 0.375, 0.625 and 0.875.
    point[1] = ymin_ + (static_cast<float>(row) + 0.5f) * dy;
    for (int column = 0; column < columns; ++column) {
      point[0] = xmin_ + (static_cast<float>(column) + 0.5f) * dx;
      // The + 1 on row and column skips the border. With 4 columns a bitmap row holds 6 pixels, so
      // the first sample lands at index 7. Samples are opaque, so they need no premultiplying for
      // the PARGB format.
      pixels[static_cast<std::size_t>(row + 1) * static_cast<std::size_t>(columns + 2) +
             static_cast<std::size_t>(column + 1)] = ShadingRGB(space, function_.Evaluate(point));
    }
  }
  bitmap->CopyFromMemory(nullptr, pixels.data(), (columns + 2) * 4, (columns + 2) * 4);
  auto brush = std::make_shared<Graphics::BitmapBrush>(bitmap);
  // Bitmap pixel (1, 1) starts at (xmin, ymin) of the domain.
  Math::Matrix place(dx, 0, 0, dy, xmin_ - dx, ymin_ - dy);
  Graphics::Matrix transform;
  // Bitmap pixels go to the domain through place, then to the shading's space through matrix_, and
  // last through the target's transform. The two products write their factors in opposite orders,
  // so neither can be reordered to match the other.
  ToGraphicsMatrix(transform, place * matrix_);
  brush->SetTransform(target->GetTransform() * transform);
  return brush;
}

}  // namespace Core
