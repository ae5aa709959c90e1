#include "main/ocr/engine/recognition_image.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/matrix_helpers.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject_image.h"
#include "core/page/page/page.h"
#include "core/page/render/element_image.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/engine/ocr_image.h"

namespace OCR {

namespace {

// The page seen at zoom 100 with its own rotation: what the rendering for recognition draws.
Math::Matrix RenderingMatrix(const Core::Page& page) { return page.GetPageToDeviceMatrix(100.0f, 0.0f, true); }

bool NeedsRendering(Core::Page& page, const Core::RasterImage* element) {
  return IsImageTurned(page, element) || IsMaskedRasterImage(element);
}

// A decoded image has the screen's resolution until it is written, while the engine reads text
// by its size in dots per inch: at 96 the cells of a 300-dpi scan's table go unread. The image
// takes the resolution of its place on the page, as writing would give it; the placement of the
// recognised page reads the same value.
void SetResolutionFromPlace(Core::Image& image, const Core::RasterImage& element) {
  const auto scales = element.GetParams().matrix.Decompose();
  if (scales.scaleX == 0 || scales.scaleY == 0 || image.GetWidth() <= 0 || image.GetHeight() <= 0) return;
  const float x = std::round(static_cast<float>(image.GetWidth()) * 72.0f / std::fabs(scales.scaleX));
  const float y = std::round(static_cast<float>(image.GetHeight()) * 72.0f / std::fabs(scales.scaleY));
  if (std::isfinite(x) && std::isfinite(y) && x >= 1.0f && y >= 1.0f) image.SetResolution(x, y);
}

}  // namespace

bool IsImageTurned(Core::Page& page, const Core::RasterImage* element) {
  if (!element) return false;
  const float d = static_cast<float>(page.GetRotation()) - element->GetParams().matrix.Decompose().rotation;
  const float x = std::fabs(std::fmod(d, 360.0f));
  return (x > 89.0f && x < 91.0f) || (x > 179.0f && x < 181.0f) || (x > 269.0f && x < 271.0f);
}

bool IsMaskedRasterImage(const Core::PageElement* element) {
  const auto* raster = dynamic_cast<const Core::RasterImage*>(element);
  if (!raster) return false;
  const auto image = std::dynamic_pointer_cast<Core::XObjectImage>(raster->GetXObject());
  return image && (image->GetSoftMask() || image->GetMask() || !image->GetColorKey().empty());
}

std::shared_ptr<Core::Image> GetImageForRecognition(Core::Page& page, const Core::RasterImage* element) {
  if (!element) return nullptr;
  if (NeedsRendering(page, element)) {
    auto& drawn = const_cast<Core::RasterImage&>(*element);
    return Core::Image::FromBitmap(page.RenderElementToBitmap(drawn, RenderingMatrix(page)));
  }
  std::shared_ptr<Core::Image> image = Core::GetElementImage(*element);
  if (image) SetResolutionFromPlace(*image, *element);
  return image;
}

Math::Matrix GetImagePlacement(Core::Page& page, const Core::RasterImage* element) {
  if (!element) return {};
  const std::shared_ptr<Core::Image> image = Core::GetElementImage(*element);
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0) return {};
  const auto w = static_cast<float>(image->GetWidth());
  const auto h = static_cast<float>(image->GetHeight());
  const Math::Matrix& elementMatrix = element->GetParams().matrix;
  if (NeedsRendering(page, element)) {
    // The rendering's pixels, y down from the corner of the element's device box, at 96 dpi: a
    // recognised point (x, y up) is pixel (kx, height - ky), which the page matrix takes back.
    const Math::Matrix toPage = RenderingMatrix(page);
    const Math::Matrix toDevice = Math::Matrix(1.0f / w, 0.0f, 0.0f, -1.0f / h, 0.0f, 1.0f) * elementMatrix * toPage;
    const Math::Rectangle box = Core::TransformBounds(toDevice, Math::Rectangle(0.0f, h, w, 0.0f));
    const float height = std::floor(box.GetHeight() + 1.0f);
    const float k = static_cast<float>(EngineDpi(Core::Page::kPixelsPerInch)) / 72.0f;
    Math::Matrix placement(k, 0.0f, 0.0f, -k, 0.0f, height);
    placement.Translate(std::min(box.left, box.right), std::min(box.top, box.bottom), false);
    placement.Multiply(toPage.GetInverse());
    return placement;
  }
  // The recognised page has the image's size at the resolution the engine was given.
  SetResolutionFromPlace(*image, *element);
  const float sx = static_cast<float>(EngineDpi(image->GetResolutionX())) / 72.0f;
  const float sy = static_cast<float>(EngineDpi(image->GetResolutionY())) / 72.0f;
  return Math::Matrix(sx / w, 0.0f, 0.0f, sy / h, 0.0f, 0.0f) * elementMatrix;
}

bool IsEngineAvailable() { return ABBYOCRImpl::IsEngineInstalled(); }

}  // namespace OCR
