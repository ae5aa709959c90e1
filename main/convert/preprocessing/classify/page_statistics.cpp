/*
 * Classifies a page by its image count and whether it has text, then uses that class to judge
 * single elements: on a textless page with one image the element always counts, while on other
 * pages with images its share of the crop area decides.
 */
#include "main/convert/preprocessing/classify/page_statistics.h"

#include "core/content/elements/graphics_object.h"
#include "core/content/images/raster_image.h"

namespace Converter::DocumentAnalyzer {

// A box of 100 by 200 inside an area of 500 by 800 gives 20000 / 400000 = 0.05.
float GetCoverage(const Core::GraphicsObject& element, const Math::Rectangle& rect) {
  Math::Rectangle area = rect;
  area.Normalize();
  const double whole = static_cast<double>(area.GetWidth()) * static_cast<double>(area.GetHeight());
  // Written as a negation so that a NaN area returns 0 before the division, just as an empty one
  // does.
  if (!(whole > 0.0)) return 0.0f;
  // Bounds are computed on demand by the element, which the page lends read-only.
  Math::Rectangle box = const_cast<Core::GraphicsObject&>(element).GetBoundingRect();
  box.Normalize();
  box.Intersect(area);
  const double covered = static_cast<double>(box.GetWidth()) * static_cast<double>(box.GetHeight());
  return static_cast<float>(covered / whole);
}

// A count of zero or less gives NoImages whatever hasText says.
PageStatistics::PageStatistics(int images, bool hasText) : imageCount(images), valid(true) {
  if (images <= 0) {
    contentKind = NoImages;
  } else if (images == 1) {
    contentKind = hasText ? OneImageAndText : OneImage;
  } else {
    contentKind = hasText ? SeveralImagesAndText : SeveralImages;
  }
}

bool PageStatistics::IsSignificantImage(const Core::RasterImage& image, const Math::Rectangle& crop) const {
  return IsSignificantElement(image, crop);
}

bool PageStatistics::IsSignificantElement(const Core::GraphicsObject& element, const Math::Rectangle& crop) const {
  switch (contentKind) {
    case OneImage: return true;
    case SeveralImages:
    case OneImageAndText:
    case SeveralImagesAndText: return GetCoverage(element, crop) >= kMinCoverage;
    default: return false;
  }
}

}  // namespace Converter::DocumentAnalyzer
